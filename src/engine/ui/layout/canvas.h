#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/rect.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/draw_list.h"
#include "engine/ui/layout/rect_transform.h"

namespace engine {

template <class T>
class Class;
class Graphic;
class Object;

enum class CanvasMode : uint8_t {
    Overlay,       // on top of every camera, in screen pixels
    ScreenCamera,  // covering the screen but drawn by one camera, so it sorts with that camera's world
    World,         // a flat panel in the world: `worldSize` canvas units, 100 of them to a world unit
};

class Canvas;

/// Maps an element's layout frame to what the draw list takes (screen pixels, or world units through a camera or
/// the canvas's object), and carries the group alpha and the sort key of the canvas. Graphics paint through it.
class UiPainter {
public:
    UiPainter(DrawList& list, const Canvas& canvas, SortKey key) : _list(list), _canvas(canvas), _key(key) {}

    /// An axis-aligned quad of the element's frame with a region of `texture` (0..1, v up; null: white).
    void Quad(const Rect& local, const Rect& uv, Color color, Texture* texture, Material* material);
    /// A convex polygon (a fan from the first point) with a uv per point.
    void Polygon(const glm::vec2* points, const glm::vec2* uvs, int count, Color color, Texture* texture,
                 Material* material);
    /// Screen pixels per unit of the element's frame: what sprites and glyphs are rasterised for.
    float PixelScale() const;
    /// Moves a point of the element's frame onto the nearest screen pixel corner (screen-space canvases only), so
    /// glyphs drawn from it land on whole pixels.
    glm::vec2 Snap(glm::vec2 local) const;
    /// The product of the group alphas above the element.
    float Alpha() const { return _alpha; }
    DrawList& List() { return _list; }

private:
    friend class Canvas;
    glm::vec3 Out(glm::vec2 local) const;

    DrawList& _list;
    const Canvas& _canvas;
    SortKey _key;
    Affine2 _toCanvas;
    float _alpha = 1.0f;
};

/// One graphic under a point, with what the groups above it allow.
struct UiHit {
    Graphic* graphic = nullptr;
    int depth = 0;  // draw order inside its canvas: higher is on top
};

/// The root of a tree of interface rectangles. It lays them out (when dirty), draws them in hierarchy order (a
/// parent under its children, later siblings on top), applies groups and masks, and answers hit tests. The sorting
/// order decides which canvas draws on top and which is asked first for a tap. A canvas inside another canvas is
/// part of the outer one.
class Canvas : public Component, public Drawer {
public:
    CanvasMode Mode() const { return _mode; }
    void SetMode(CanvasMode mode);
    /// ScreenCamera mode: the camera that draws it (null: the main camera).
    void SetCamera(Camera* camera);
    /// The camera set for ScreenCamera mode, or null when it follows the main camera.
    Camera* AssignedCamera() const { return _camera.Get(); }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    const std::string& SortingLayer() const { return _sortingLayer; }
    void SetSortingLayer(std::string layer) { _sortingLayer = std::move(layer); }
    /// World mode: the panel's size in canvas units; its object's position is the panel's centre.
    glm::vec2 WorldSize() const { return _worldSize; }
    void SetWorldSize(glm::vec2 size);

    /// Screen pixels per canvas unit (from a CanvasScaler on the same object, else 1).
    float ScaleFactor() const;
    /// The root rectangle in canvas units: the screen divided by the scale factor, or the world size.
    glm::vec2 Size() const;
    /// The screen the canvas lays out for, in pixels.
    glm::ivec2 ScreenSize() const;

    /// Lays the tree out again if anything changed since the last time.
    void EnsureLayout();
    void MarkDirty() { _dirty = true; }

    /// Canvas units to draw-list coordinates (pixels for Overlay, world units otherwise), and screen pixels back
    /// to canvas units (false when there is no camera to map through).
    glm::vec3 CanvasToOutput(glm::vec2 canvas) const;
    bool ScreenToCanvas(glm::vec2 pixel, glm::vec2& canvas) const;
    glm::vec2 CanvasToScreen(glm::vec2 canvas) const;

    /// Every raycast-target graphic under the screen pixel whose groups let rays through and whose masks show
    /// it, bottom first.
    void Raycast(glm::vec2 pixel, std::vector<UiHit>& hits);

    void Draw(DrawList& list) override;
    int DrawLayer() const override;
    /// A screen-camera canvas draws with its camera only.
    bool BoundToCamera() const override { return _mode == CanvasMode::ScreenCamera; }

    /// The enabled root canvases of the run, in the order they were enabled.
    static const std::vector<Canvas*>& All();

    static void Describe(Class<Canvas>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Walk;
    void Layout(Object& object, const Rect& parentRect, const Affine2& parentToCanvas);
    void Visit(Object& object, Walk& walk);
    void Register();
    void Unregister();

    CanvasMode _mode = CanvasMode::Overlay;
    Handle<Camera> _camera;
    int _sortingOrder = 0;
    std::string _sortingLayer = "Default";
    glm::vec2 _worldSize{1080.0f, 1920.0f};
    bool _dirty = true;
    bool _registered = false;
    glm::ivec2 _laidOutScreen{0};
    float _laidOutScale = 0.0f;
    Rect _root;
};

}  // namespace engine
