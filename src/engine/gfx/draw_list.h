#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/rect.h"

namespace engine {

class Camera;
class Gpu;
class Material;
class Texture;

/// One vertex of the sprite batch: 24 bytes.
struct Vertex {
    glm::vec3 position;
    glm::vec2 uv;
    uint32_t color;  // RGBA8, straight alpha; see PackColor
};

inline uint32_t PackColor(Color c) {
    auto byte = [](float v) {
        return static_cast<uint32_t>((v <= 0.0f ? 0.0f : v >= 1.0f ? 1.0f : v) * 255.0f + 0.5f);
    };
    return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

/// Where a draw falls in the frame: by sorting layer value, then order, then submission order.
struct SortKey {
    int layer = 0;  // a sorting layer's value (Renderer::SortingLayerValue)
    int order = 0;
};

/// What one pass draws through: a camera's view of the world, or the screen in pixels (origin top-left, y down).
struct View {
    glm::mat4 viewProjection{1.0f};
    Rect worldRect;           // what the pass sees, in its own units (world units, or pixels for the screen)
    float pixelsPerUnit = 1;  // screen pixels per unit: what a sprite's raster size is chosen from
    glm::ivec2 pixelSize{0};  // the target's size in pixels
    uint32_t cullingMask = ~0u;
    const Camera* camera = nullptr;  // null for the screen pass
};

/// The per-frame draw submission. Drawers add quads, triangles and custom steps; the renderer sorts them by key
/// (stably, so equal keys keep submission order) and merges neighbours that share a texture, material and clip
/// into one draw call. Textures and materials passed in must live until the frame is drawn.
class DrawList {
public:
    const View& GetView() const { return _view; }

    /// A textured quad by its corners: lower-left, lower-right, upper-right, upper-left. `uv` is 0..1 in the
    /// texture; null texture draws white. Null material: the default sprite material.
    void Quad(const glm::vec3 (&corners)[4], const Rect& uv, Color color, Texture* texture, Material* material,
              SortKey key);
    /// Reserves `vertexCount` vertices for the caller to fill, and copies `indices` (relative to the first reserved
    /// vertex, three per triangle). The pointer is valid until the next submission.
    Vertex* Triangles(Texture* texture, Material* material, SortKey key, int vertexCount, const uint32_t* indices,
                      int indexCount);
    /// A step of its own at this place in the order (a light map, a render-to-texture pass). It may change targets
    /// and state through `gpu`; the batch is restored afterwards.
    void Custom(SortKey key, std::function<void(Gpu& gpu)> draw);
    /// Restricts later submissions to a rectangle of the target in pixels (origin top-left), intersected with the
    /// enclosing clip. Pairs with PopClip.
    void PushClip(Rect pixels);
    void PopClip();

    int ItemCount() const { return static_cast<int>(_items.size()); }

private:
    friend class Renderer;
    friend class Lighting;  // draws unlit renderers' submissions again into the light map
    struct Item {
        uint64_t key;  // layer, order, then sequence
        Texture* texture;
        Material* material;
        int clip;  // index into _clips, -1 none
        uint32_t firstIndex;
        uint32_t indexCount;
        int custom;  // index into _customs, -1 none
    };
    void Reset(const View& view);
    uint64_t NextKey(SortKey key);

    View _view;
    std::vector<Vertex> _vertices;
    std::vector<uint32_t> _indices;
    std::vector<Item> _items;
    std::vector<std::function<void(Gpu&)>> _customs;
    std::vector<Rect> _clips;
    std::vector<int> _clipStack;
    bool _onlyQuads = true;  // every item so far a Quad: the index buffer is the fixed quad pattern
};

/// Immediate GPU calls for custom steps. Pixels-sized targets; nothing here outlives the step.
class Gpu {
public:
    virtual ~Gpu() = default;
    /// Null: back to the pass's own target.
    virtual void SetTarget(class RenderTarget* target) = 0;
    virtual glm::ivec2 TargetSize() const = 0;
    virtual void Clear(Color color) = 0;
    virtual void Draw(Material& material, Texture* texture, const glm::mat4& viewProjection, const Vertex* vertices,
                      int vertexCount, const uint32_t* indices, int indexCount) = 0;
    virtual const View& GetView() const = 0;
};

/// Anything that submits draws each frame. World drawers are asked once per camera whose culling mask includes
/// their object layer (or, for those bound to one camera, by that camera whatever it culls); screen drawers once a
/// frame after every camera, in pixels.
class Drawer {
public:
    virtual ~Drawer() = default;
    virtual void Draw(DrawList& list) = 0;
    /// The object layer (0..31) a camera's culling mask is checked against.
    virtual int DrawLayer() const { return 0; }
    /// Drawn only by a camera of its own choosing, so no culling mask applies (an interface canvas on its camera:
    /// that camera can cull every world layer and still show the interface).
    virtual bool BoundToCamera() const { return false; }

private:
    friend class Renderer;
    int _drawerSlot = -1;
};

enum class DrawSpace : uint8_t { World, Screen };

}  // namespace engine
