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
class Object;
class Texture;

/// One vertex of the sprite batch: 24 bytes.
struct Vertex {
    glm::vec3 position;
    glm::vec2 uv;
    uint32_t color;  // RGBA8, straight alpha; see PackColor
};

inline uint32_t PackColor(Color c) {
    // All four channels at once (clamped, rounded): it runs for every quad of every frame.
    const glm::ivec4 bytes(glm::clamp(glm::vec4(c.r, c.g, c.b, c.a), 0.0f, 1.0f) * 255.0f + 0.5f);
    return static_cast<uint32_t>(bytes.x | (bytes.y << 8) | (bytes.z << 16)) | (static_cast<uint32_t>(bytes.w) << 24);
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
    DrawList();
    const View& GetView() const { return _view; }

    /// A textured quad by its corners: lower-left, lower-right, upper-right, upper-left. `uv` is 0..1 in the
    /// texture; null texture draws white. Null material: the default sprite material.
    void Quad(const glm::vec3 (&corners)[4], const Rect& uv, Color color, Texture* texture, Material* material,
              SortKey key);
    /// An upright quad, the same as Quad with corners (x0, y0), (x1, y0), (x1, y1), (x0, y1) at depth `z`: what an
    /// unturned sprite is, without making its corners first.
    void UprightQuad(float x0, float y0, float x1, float y1, float z, const Rect& uv, Color color, Texture* texture,
                     Material* material, SortKey key);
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

    /// Submissions so far, a run of like ones in a row (same place in the order, texture, material and clip) as one.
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
    /// The item of the four vertices just added.
    void AddQuadItem(Texture* texture, Material* material, SortKey key);
    void AddItem(SortKey key, Texture* texture, Material* material, uint32_t firstIndex, uint32_t indexCount,
                 int custom);
    /// Room for `count` more vertices (or indices) at the end, returned uninitialised: the arrays only grow, and a
    /// frame refills them from the start without clearing.
    Vertex* AddVertices(size_t count);
    uint32_t* AddIndices(size_t count);
    size_t VertexCount() const { return _vertexCount; }
    const Vertex* Vertices() const { return _vertices.data(); }
    /// Every item's indices. While the list holds only quads they are the fixed quad pattern and are written out
    /// here, on first need, rather than by each Quad call.
    const uint32_t* Indices();
    size_t IndexCount() const { return _indexCount; }
    /// Writes out the pattern of the quads so far and stops using it: something else than a quad follows.
    void LeaveQuadPattern();

    View _view;
    std::vector<Vertex> _vertices;   // the first _vertexCount are this frame's
    std::vector<uint32_t> _indices;  // the first _indexCount are this frame's (quads: see Indices)
    size_t _vertexCount = 0;
    size_t _indexCount = 0;
    size_t _patternIndices = 0;  // while only quads: how many of the indices Indices() has written out
    std::vector<Item> _items;
    std::vector<std::function<void(Gpu&)>> _customs;
    std::vector<Rect> _clips;
    std::vector<int> _clipStack;
    bool _onlyQuads = true;  // every item so far a Quad: the indices are the fixed quad pattern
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
    /// The object this drawer draws, if it is one object's: its layer is then the draw layer, and its transform is
    /// fetched ahead. Asked once, on registration.
    virtual const Object* DrawObject() const { return nullptr; }
    /// Drawn only by a camera of its own choosing, so no culling mask applies (an interface canvas on its camera:
    /// that camera can cull every world layer and still show the interface).
    virtual bool BoundToCamera() const { return false; }

private:
    friend class Renderer;
    int _drawerSlot = -1;
};

enum class DrawSpace : uint8_t { World, Screen };

}  // namespace engine
