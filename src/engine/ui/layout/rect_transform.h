#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/rect.h"

namespace engine {

template <class T>
class Class;
class Canvas;

/// A scale and an offset: how one layout frame maps into another (interface rectangles never rotate).
struct Affine2 {
    glm::vec2 scale{1.0f};
    glm::vec2 offset{0.0f};

    glm::vec2 Apply(glm::vec2 p) const { return offset + scale * p; }
    glm::vec2 Invert(glm::vec2 p) const { return (p - offset) / scale; }
    Rect Apply(const Rect& r) const {
        const glm::vec2 a = Apply(r.Min()), b = Apply(r.Max());
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }
    Affine2 Then(const Affine2& inner) const { return {scale * inner.scale, Apply(inner.offset)}; }
};

/// An interface rectangle placed in its parent's rectangle. Units are canvas units (reference pixels of the
/// canvas scaler), y up, as the rest of the engine. Anchors are fractions of the parent's rectangle; with both
/// anchors equal the rectangle has a fixed size (`sizeDelta`), with them apart it stretches and `sizeDelta` is what
/// is added to the anchored span. `anchoredPosition` moves the pivot away from its anchored point.
/// Layout runs in the canvas when something changed (setters mark it dirty) and before it is read.
class RectTransform : public Component {
public:
    glm::vec2 AnchorMin() const { return _anchorMin; }
    glm::vec2 AnchorMax() const { return _anchorMax; }
    glm::vec2 Pivot() const { return _pivot; }
    glm::vec2 AnchoredPosition() const { return _anchoredPosition; }
    glm::vec2 SizeDelta() const { return _sizeDelta; }
    /// A visual scale about the pivot (a pressed button shrinks); children follow it.
    glm::vec2 Scale() const { return _scale; }
    /// A scale about the pivot that only drawing sees (a pressed button shrinks), so the area that takes taps does
    /// not move under the finger.
    glm::vec2 VisualScale() const { return _visualScale; }
    void SetVisualScale(glm::vec2 v) { _visualScale = v; }
    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 v);
    void SetAnchoredPosition(glm::vec2 v);
    void SetSizeDelta(glm::vec2 v);
    void SetScale(glm::vec2 v);
    /// Fills the parent, with insets (left, bottom, right, top) in canvas units.
    void Stretch(glm::vec4 insets = glm::vec4(0.0f));
    /// Fixed size at an anchor point (both anchors and the pivot there) and an offset from it.
    void Place(glm::vec2 anchor, glm::vec2 size, glm::vec2 position = glm::vec2(0.0f));

    /// This rectangle in its own layout frame (the parent's frame, scaled about the pivot).
    Rect LocalRect() const;
    glm::vec2 Size() const { return LocalRect().Size(); }
    /// The map from this rectangle's frame to canvas units.
    Affine2 ToCanvas() const;
    /// This rectangle in canvas units, after every scale above it.
    Rect CanvasRect() const;
    /// This rectangle on the screen in pixels, origin top-left, y down (screen-space canvases).
    Rect ScreenRect() const;
    /// A screen pixel (top-left origin) in this rectangle's frame; false when the canvas cannot map it.
    bool ScreenToLocal(glm::vec2 pixel, glm::vec2& local) const;

    /// The root canvas this rectangle is laid out in, or null.
    Canvas* GetCanvas() const;
    void MarkDirty();

    static void Describe(Class<RectTransform>& type);

protected:
    void OnEnable() override { MarkDirty(); }
    void OnDisable() override { MarkDirty(); }

private:
    friend class Canvas;
    friend class LayoutGroup;
    friend class LinearLayoutGroup;
    friend class GridLayoutGroup;
    void EnsureLayout() const;

    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
    glm::vec2 _anchoredPosition{0.0f};
    glm::vec2 _sizeDelta{100.0f};
    glm::vec2 _scale{1.0f};
    glm::vec2 _visualScale{1.0f};

    // Written by the canvas's layout pass.
    Rect _rect;         // in the own frame
    Affine2 _toCanvas;  // own frame to canvas units
};

}  // namespace engine
