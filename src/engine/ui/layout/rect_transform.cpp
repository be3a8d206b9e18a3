/*
 * Stores how a rectangle is anchored in its parent and answers where it ended up. Changes are
 * passed on as a dirty mark to the outermost enabled canvas; the readers first have that canvas
 * bring its layout up to date, then use the cached _rect and _toCanvas. With no such canvas,
 * marking and updating do nothing and LocalRect, ToCanvas and CanvasRect work from the values last
 * stored.
 */
#include "engine/ui/layout/rect_transform.h"

#include "engine/core/object.h"
#include "engine/registry/registry.h"
#include "engine/ui/layout/canvas.h"

namespace engine {

void RectTransform::SetAnchorMin(glm::vec2 v) {
    // Setting an equal value costs no layout, so callers may repeat a setter every frame.
    if (v == _anchorMin) return;
    _anchorMin = v;
    MarkDirty();
}
void RectTransform::SetAnchorMax(glm::vec2 v) {
    if (v == _anchorMax) return;
    _anchorMax = v;
    MarkDirty();
}
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    if (min == _anchorMin && max == _anchorMax) return;
    _anchorMin = min;
    _anchorMax = max;
    MarkDirty();
}
void RectTransform::SetPivot(glm::vec2 v) {
    if (v == _pivot) return;
    _pivot = v;
    MarkDirty();
}
void RectTransform::SetAnchoredPosition(glm::vec2 v) {
    if (v == _anchoredPosition) return;
    _anchoredPosition = v;
    MarkDirty();
}
void RectTransform::SetSizeDelta(glm::vec2 v) {
    if (v == _sizeDelta) return;
    _sizeDelta = v;
    MarkDirty();
}
void RectTransform::SetScale(glm::vec2 v) {
    if (v == _scale) return;
    _scale = v;
    MarkDirty();
}

void RectTransform::Stretch(glm::vec4 insets) {
    _anchorMin = glm::vec2(0.0f);
    _anchorMax = glm::vec2(1.0f);
    _pivot = glm::vec2(0.5f);
    // With the anchors at the parent's corners the size delta is negative by the insets. Insets
    // (10, 20, 30, 40) give a size delta of (-40, -60) and, with the centred pivot, a position of
    // (-10, -10).
    _sizeDelta = {-(insets.x + insets.z), -(insets.y + insets.w)};
    _anchoredPosition = {(insets.x - insets.z) * 0.5f, (insets.y - insets.w) * 0.5f};
    MarkDirty();
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
    // Sharing one point lets the rectangle sit flush: anchor (1, 1) at position 0 puts its
    // top-right corner on the parent's.
    _anchorMin = _anchorMax = _pivot = anchor;
    _sizeDelta = size;
    _anchoredPosition = position;
    MarkDirty();
}

Canvas* RectTransform::GetCanvas() const {
    Canvas* found = nullptr;
    // Walks from the own object to the root and keeps overwriting the result, so the outermost
    // enabled canvas wins over nested ones.
    for (Object* at = &GetObject(); at; at = at->Parent())
        if (Canvas* canvas = at->GetComponent<Canvas>(); canvas && canvas->Enabled()) found = canvas;
    return found;
}

void RectTransform::MarkDirty() {
    if (Canvas* canvas = GetCanvas()) canvas->MarkDirty();
}

void RectTransform::EnsureLayout() const {
    if (Canvas* canvas = GetCanvas()) canvas->EnsureLayout();
}

Rect RectTransform::LocalRect() const {
    EnsureLayout();
    return _rect;
}

Affine2 RectTransform::ToCanvas() const {
    EnsureLayout();
    return _toCanvas;
}

Rect RectTransform::CanvasRect() const {
    EnsureLayout();
    return _toCanvas.Apply(_rect);
}

Rect RectTransform::ScreenRect() const {
    const Canvas* canvas = GetCanvas();
    // Without a canvas there is no mapping to pixels, so the result is an empty rectangle.
    if (!canvas) return {};
    const Rect area = CanvasRect();
    const glm::vec2 a = canvas->CanvasToScreen(area.Min()), b = canvas->CanvasToScreen(area.Max());
    // Canvas y goes up and screen y goes down, so the mapped corners swap vertically; sorting them
    // keeps the height positive.
    const glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::ScreenToLocal(glm::vec2 pixel, glm::vec2& local) const {
    const Canvas* canvas = GetCanvas();
    glm::vec2 point;
    // On failure `local` is left as the caller passed it.
    if (!canvas || !canvas->ScreenToCanvas(pixel, point)) return false;
    local = ToCanvas().Invert(point);
    return true;
}

void RectTransform::Describe(Class<RectTransform>& type) {
    type.Field("_anchorMin", &RectTransform::_anchorMin)
        .Field("_anchorMax", &RectTransform::_anchorMax)
        .Field("_pivot", &RectTransform::_pivot)
        .Field("_anchoredPosition", &RectTransform::_anchoredPosition)
        .Field("_sizeDelta", &RectTransform::_sizeDelta)
        .Field("_scale", &RectTransform::_scale);
}

}  // namespace engine
