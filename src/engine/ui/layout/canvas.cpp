/*
 * Lays out a tree of rectangles in canvas units, with the origin at the bottom left and y up, then
 * walks it to paint or to hit test. Draw and Raycast both call EnsureLayout, which stores in each
 * RectTransform its rectangle and its map to the canvas, and then share Visit, which paints or
 * tests depending on which pointer its Walk holds. UiPainter carries points from an element's
 * frame through the canvas to the draw list. Register and Unregister keep the renderer's drawers
 * and the per-run canvas list in step.
 */
#include "engine/ui/layout/canvas.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/per_run.h"
#include "engine/core/run.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/renderer.h"
#include "engine/registry/registry.h"
#include "engine/ui/layout/canvas_scaler.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/widgets/graphic.h"

namespace engine {
namespace {

struct CanvasList {
    std::vector<Canvas*> canvases;
};

constexpr float kWorldUnitsPerCanvasUnit = 0.01f;  // 100 canvas units to a world unit, as art pixels are

// The search starts at the parent, so a canvas does not find itself, and disabled canvases do not
// count.
bool HasCanvasAbove(const Object& object) {
    for (const Object* at = object.Parent(); at; at = at->Parent())
        if (Canvas* canvas = at->GetComponent<Canvas>(); canvas && canvas->Enabled()) return true;
    return false;
}

}  // namespace

// ---- UiPainter ----

glm::vec3 UiPainter::Out(glm::vec2 local) const {
    // Two steps: the element's frame to canvas units, then canvas units to pixels or world units,
    // depending on the mode.
    return _canvas.CanvasToOutput(_toCanvas.Apply(local));
}

void UiPainter::Quad(const Rect& local, const Rect& uv, Color color, Texture* texture, Material* material) {
    if (local.width <= 0.0f || local.height <= 0.0f) return;
    color.a *= _alpha;
    if (color.a <= 0.0f) return;
    // The corners run from the lower left, counter-clockwise while y points up.
    const glm::vec3 corners[4] = {Out(local.Min()), Out({local.x + local.width, local.y}), Out(local.Max()),
                                  Out({local.x, local.y + local.height})};
    _list.Quad(corners, uv, color, texture, material, _key);
}

void UiPainter::Polygon(const glm::vec2* points, const glm::vec2* uvs, int count, Color color, Texture* texture,
                        Material* material) {
    if (count < 3) return;
    color.a *= _alpha;
    if (color.a <= 0.0f) return;
    std::vector<uint32_t> indices;
    indices.reserve(static_cast<size_t>(count - 2) * 3);
    // Each triangle shares point 0, which is right only for convex shapes. Five points give
    // (0,1,2), (0,2,3) and (0,3,4), nine indices in all.
    for (int i = 1; i + 1 < count; ++i) {
        indices.push_back(0);
        indices.push_back(static_cast<uint32_t>(i));
        indices.push_back(static_cast<uint32_t>(i + 1));
    }
    // The returned vertices are filled in below, one per point, so uvs must hold count entries
    // too.
    Vertex* v = _list.Triangles(texture, material, _key, count, indices.data(), static_cast<int>(indices.size()));
    const uint32_t packed = PackColor(color);
    for (int i = 0; i < count; ++i)
        v[i] = {Out(points[i]), uvs[i], packed};
}

float UiPainter::PixelScale() const {
    float perCanvasUnit = _canvas.ScaleFactor();
    if (_canvas.Mode() == CanvasMode::World) {
        const glm::vec3 scale = _canvas.GetObject().LossyScale();
        // With 200 pixels to a world unit and an object scale of 1.5, one canvas unit covers 200 ×
        // 0.01 × 1.5 = 3 pixels. The absolute value keeps the result positive for a flipped
        // object.
        perCanvasUnit = _list.GetView().pixelsPerUnit * kWorldUnitsPerCanvasUnit * std::abs(scale.y);
    }
    return perCanvasUnit * std::abs(_toCanvas.scale.y);
}

glm::vec2 UiPainter::Snap(glm::vec2 local) const {
    if (_canvas.Mode() == CanvasMode::World) return local;
    // The point goes to screen pixels, is rounded, and comes back. At a scale factor of 2, with an
    // element frame equal to the canvas, x 10.3 becomes pixel 20.6, then 21, and returns as 10.5.
    const glm::vec2 pixel = glm::round(_canvas.CanvasToScreen(_toCanvas.Apply(local)));
    glm::vec2 back;
    if (!_canvas.ScreenToCanvas(pixel, back)) return local;
    return _toCanvas.Invert(back);
}

// ---- Canvas ----

const std::vector<Canvas*>& Canvas::All() {
    return PerRun<CanvasList>().canvases;
}

void Canvas::SetMode(CanvasMode mode) {
    if (mode == _mode) return;
    const bool registered = _registered;
    // The draw space is handed over at registration, so a mode change has to register again. That
    // also moves the canvas to the end of All(), where it is asked first among equal sorting
    // orders.
    if (registered) Unregister();
    _mode = mode;
    if (registered) Register();
    _dirty = true;
}

void Canvas::SetCamera(Camera* camera) {
    // No dirty mark is needed: EnsureLayout compares the screen size and scale itself, and
    // ScreenSize follows the camera.
    _camera = camera ? Handle<Camera>(camera) : Handle<Camera>();
}

void Canvas::SetWorldSize(glm::vec2 size) {
    _worldSize = size;
    _dirty = true;
}

void Canvas::OnEnable() {
    if (HasCanvasAbove(GetObject())) return;  // drawn by the outer canvas
    Register();
    _dirty = true;
}

void Canvas::OnDisable() {
    Unregister();
}

void Canvas::Register() {
    if (_registered) return;
    _registered = true;
    Renderer::Current().AddDrawer(*this, _mode == CanvasMode::Overlay ? DrawSpace::Screen : DrawSpace::World);
    PerRun<CanvasList>().canvases.push_back(this);
}

void Canvas::Unregister() {
    if (!_registered) return;
    _registered = false;
    // The renderer and the canvas list are touched only while a run is current; otherwise clearing
    // the flag is enough.
    if (Run::TryCurrent()) {
        Renderer::Current().RemoveDrawer(*this);
        std::erase(PerRun<CanvasList>().canvases, this);
    }
}

glm::ivec2 Canvas::ScreenSize() const {
    if (_mode == CanvasMode::ScreenCamera) {
        const Camera* camera = _camera ? _camera.Get() : Camera::Main();
        if (camera) return camera->PixelSize();
    }
    return Renderer::Current().ScreenSize();
}

float Canvas::ScaleFactor() const {
    if (_mode == CanvasMode::World) return 1.0f;
    const CanvasScaler* scaler = GetObject().GetComponent<CanvasScaler>();
    // A disabled scaler counts as none.
    if (!scaler || !scaler->Enabled()) return 1.0f;
    return scaler->ScaleFor(glm::vec2(ScreenSize()));
}

glm::vec2 Canvas::Size() const {
    if (_mode == CanvasMode::World) return _worldSize;
    // A screen of 1080 by 1920 pixels at a scale factor of 2 is 540 by 960 canvas units.
    return glm::vec2(ScreenSize()) / ScaleFactor();
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 canvas) const {
    if (_mode == CanvasMode::World) {
        const Camera* camera = Camera::Main();
        return camera ? camera->WorldToScreen(CanvasToOutput(canvas)) : glm::vec2(0.0f);
    }
    const float scale = ScaleFactor();
    // Canvas y runs up from the bottom and pixel y down from the top. On a screen 1920 pixels high
    // at scale 2, canvas y 100 lands on pixel row 1720.
    return {canvas.x * scale, static_cast<float>(ScreenSize().y) - canvas.y * scale};
}

glm::vec3 Canvas::CanvasToOutput(glm::vec2 canvas) const {
    switch (_mode) {
        case CanvasMode::Overlay:
            return {CanvasToScreen(canvas), 0.0f};
        case CanvasMode::ScreenCamera: {
            const Camera* camera = _camera ? _camera.Get() : Camera::Main();
            if (!camera) return {CanvasToScreen(canvas), 0.0f};
            return {camera->ScreenToWorld(CanvasToScreen(canvas)), 0.0f};
        }
        case CanvasMode::World:
            break;
    }
    // The panel's centre sits at the object's origin. On a panel of 1080 by 1920 units, the upper
    // right corner is (5.4, 9.6) before the object's own transform.
    const glm::vec2 centred = (canvas - _worldSize * 0.5f) * kWorldUnitsPerCanvasUnit;
    return GetObject().TransformPoint({centred, 0.0f});
}

bool Canvas::ScreenToCanvas(glm::vec2 pixel, glm::vec2& canvas) const {
    if (_mode != CanvasMode::World) {
        const float scale = ScaleFactor();
        canvas = {pixel.x / scale, (static_cast<float>(ScreenSize().y) - pixel.y) / scale};
        return true;
    }
    const Camera* camera = Camera::Main();
    // On failure the output argument is left untouched.
    if (!camera) return false;
    const glm::vec3 local = GetObject().InverseTransformPoint({camera->ScreenToWorld(pixel), 0.0f});
    // Undoes the centring and unit scale of CanvasToOutput.
    canvas = glm::vec2(local) / kWorldUnitsPerCanvasUnit + _worldSize * 0.5f;
    return true;
}

int Canvas::DrawLayer() const {
    return GetObject().Layer();
}

// ---- Layout ----

void Canvas::EnsureLayout() {
    const glm::ivec2 screen = ScreenSize();
    const float scale = ScaleFactor();
    // The screen size and scale are part of the test, so a resized window or a changed scaler
    // triggers a new layout without MarkDirty.
    if (!_dirty && screen == _laidOutScreen && scale == _laidOutScale) return;
    // Cleared before the walk, because clearing it afterwards would lose a MarkDirty made during
    // it.
    _dirty = false;
    _laidOutScreen = screen;
    _laidOutScale = scale;
    const glm::vec2 size = Size();
    _root = {0.0f, 0.0f, size.x, size.y};
    Object& self = GetObject();
    // The canvas's own rectangle is set to the whole root area; its anchors and size are not
    // consulted.
    if (RectTransform* own = self.GetComponent<RectTransform>()) {
        own->_rect = _root;
        own->_toCanvas = {};
    }
    for (size_t i = 0; i < self.ChildCount(); ++i)
        Layout(self.Child(i), _root, {});
    // Laying out writes fields through the setters' back doors only; anything marked dirty meanwhile was a
    // component reacting to its own size, which the next frame picks up.
}

void Canvas::Layout(Object& object, const Rect& parentRect, const Affine2& parentToCanvas) {
    RectTransform* rect = object.GetComponent<RectTransform>();
    // An object without a rectangle is transparent to layout: its children are placed against the
    // nearest rectangle above.
    if (!rect) {
        for (size_t i = 0; i < object.ChildCount(); ++i)
            Layout(object.Child(i), parentRect, parentToCanvas);
        return;
    }
    // Anchors are fractions of the parent and _sizeDelta is added to the span between them. In a
    // parent from 0 to 100, anchors 0 and 1 with a delta of -20, pivot 0.5 and position 0 give
    // size 80 and pivot 50, so the element runs from 10 to 90.
    auto place = [&] {
        const glm::vec2 from = parentRect.Min() + rect->_anchorMin * parentRect.Size();
        const glm::vec2 to = parentRect.Min() + rect->_anchorMax * parentRect.Size();
        const glm::vec2 size = to - from + rect->_sizeDelta;
        const glm::vec2 pivotAt = from + (to - from) * rect->_pivot + rect->_anchoredPosition;
        const glm::vec2 min = pivotAt - size * rect->_pivot;
        rect->_rect = {min.x, min.y, size.x, size.y};
        // The offset keeps the pivot in place while scaling: with scale 2 and pivot 50, x 50 stays
        // at 50 and 60 moves to 70. The parent's map is applied after this one.
        rect->_toCanvas = parentToCanvas.Then({rect->_scale, pivotAt - rect->_scale * pivotAt});
    };
    place();
    LayoutGroup* group = object.GetComponent<LayoutGroup>();
    if (group && group->Enabled() && object.ActiveInHierarchy()) {
        const glm::vec2 before = rect->_sizeDelta;
        group->FitSelf(*rect);
        // FitSelf may have changed the size, so the rectangle is computed again before Arrange
        // receives it. Arrange runs ahead of the child loop, so anything it sets on the children
        // is in place when they are laid out.
        if (rect->_sizeDelta != before) place();
        group->Arrange(*rect);
    }
    for (size_t i = 0; i < object.ChildCount(); ++i)
        Layout(object.Child(i), rect->_rect, rect->_toCanvas);
}

// ---- Drawing and hit tests ----

struct Canvas::Walk {
    UiPainter* painter = nullptr;        // drawing
    std::vector<UiHit>* hits = nullptr;  // or hit testing at `point` (canvas units)
    glm::vec2 point{0.0f};
    float alpha = 1.0f;
    bool blocks = true;
    int clipped = 0;  // masks above that hide the point
    int depth = 0;
    Affine2 visual;  // canvas units to canvas units: the visual scales above, for drawing
};

void Canvas::Visit(Object& object, Walk& walk) {
    if (!object.ActiveInHierarchy()) return;
    // What the walk inherits is saved here and restored at the end, so one child's groups, masks
    // and scales do not reach its siblings. The depth is left out on purpose, as it counts on
    // through the whole walk.
    const float alpha = walk.alpha;
    const bool blocks = walk.blocks;
    const int clipped = walk.clipped;
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        if (auto* group = dynamic_cast<CanvasGroup*>(&object.ComponentAt(i)); group && group->Enabled()) {
            // Groups multiply: 0.5 inside 0.5 gives 0.25. Once a group stops blocking rays, no
            // group below can turn that back on. A group also covers the graphics on its own
            // object.
            walk.alpha *= std::clamp(group->Alpha(), 0.0f, 1.0f);
            walk.blocks = walk.blocks && group->BlocksRaycasts();
        }
    }
    RectTransform* rect = object.GetComponent<RectTransform>();
    RectMask* mask = rect ? object.GetComponent<RectMask>() : nullptr;
    if (mask && !mask->Enabled()) mask = nullptr;
    const Affine2 visual = walk.visual;
    // The visual scale applies to painting only; hit tests keep using the laid-out rectangles.
    if (rect && walk.painter && rect->_visualScale != glm::vec2(1.0f)) {
        const Rect r = rect->_rect;
        // The pivot is taken where the scales above have already moved it, so nested scales each
        // grow around the pivot as displayed.
        const glm::vec2 pivot = walk.visual.Apply(rect->_toCanvas.Apply(r.Min() + rect->_pivot * r.Size()));
        walk.visual = Affine2{rect->_visualScale, pivot - rect->_visualScale * pivot}.Then(walk.visual);
    }
    if (rect) {
        for (size_t i = 0; i < object.ComponentCount(); ++i) {
            auto* graphic = dynamic_cast<Graphic*>(&object.ComponentAt(i));
            if (!graphic || !graphic->Enabled() || graphic->IsDestroying()) continue;
            if (walk.painter) {
                // This skips only the graphic, not the children. Alpha plays no part in the hit
                // test branch, so a fully transparent target can still be hit.
                if ((mask && !mask->ShowGraphic()) || walk.alpha <= 0.0f) continue;
                // One painter serves the whole walk, so its map and alpha must be set again before
                // each Paint.
                walk.painter->_toCanvas = walk.visual.Then(rect->_toCanvas);
                walk.painter->_alpha = walk.alpha;
                graphic->Paint(*walk.painter, rect->_rect);
            } else if (graphic->RaycastTarget() && walk.blocks && walk.clipped == 0) {
                // The point is in canvas units and is taken back into the element's own frame for
                // the test.
                if (graphic->HitTest(rect->_toCanvas.Invert(walk.point))) walk.hits->push_back({graphic, walk.depth});
                // Rises for each target tested, hit or not. Parents come before children and
                // earlier siblings before later ones, so hits are appended with the topmost last.
                ++walk.depth;
            }
        }
    }
    // Records whether a clip was pushed, so that PopClip stays paired. The mask is applied after
    // the object's own graphics and therefore limits only its children.
    bool pushed = false;
    if (mask) {
        const Rect area = walk.painter ? walk.visual.Apply(rect->CanvasRect()) : rect->CanvasRect();
        if (walk.painter) {
            if (_mode != CanvasMode::World) {
                const glm::vec2 a = CanvasToScreen(area.Min()), b = CanvasToScreen(area.Max());
                // The y flip turns the lower canvas corner into the larger pixel y, so the corners
                // are sorted again before the clip's size is taken.
                const glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
                walk.painter->List().PushClip({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
                pushed = true;
            }
        } else if (!area.Contains(walk.point)) {
            // Children are still visited, but the hit branch tests nothing while this count is
            // above zero.
            ++walk.clipped;
        }
    }
    for (size_t i = 0; i < object.ChildCount(); ++i)
        Visit(object.Child(i), walk);
    if (pushed) walk.painter->List().PopClip();
    walk.alpha = alpha;
    walk.blocks = blocks;
    walk.clipped = clipped;
    walk.visual = visual;
}

void Canvas::Draw(DrawList& list) {
    if (_mode == CanvasMode::ScreenCamera) {
        const Camera* camera = _camera ? _camera.Get() : Camera::Main();
        // Draw can be called for views of other cameras; this canvas appears only in the view of
        // its own.
        if (list.GetView().camera != camera) return;
    }
    EnsureLayout();
    const SortKey key{Renderer::Current().SortingLayerValue(_sortingLayer), _sortingOrder};
    UiPainter painter(list, *this, key);
    Walk walk;
    walk.painter = &painter;
    Visit(GetObject(), walk);
}

void Canvas::Raycast(glm::vec2 pixel, std::vector<UiHit>& hits) {
    // Layout comes first because a hit test may run before the canvas has been drawn with its
    // latest changes.
    EnsureLayout();
    Walk walk;
    // Hits are appended to the caller's vector without clearing it, and nothing is added when the
    // pixel cannot be mapped.
    walk.hits = &hits;
    if (!ScreenToCanvas(pixel, walk.point)) return;
    Visit(GetObject(), walk);
}

void Canvas::Describe(Class<Canvas>& type) {
    // Only settings are described. The registration and layout state is left out, as it is built
    // up while running.
    type.Field("_mode", &Canvas::_mode)
        .Field("_camera", &Canvas::_camera)
        .Field("_sortingOrder", &Canvas::_sortingOrder)
        .Field("_sortingLayer", &Canvas::_sortingLayer)
        .Field("_worldSize", &Canvas::_worldSize);
}

}  // namespace engine
