#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/widgets/graphic.h"

namespace engine {

template <class T>
class Class;

enum class ScrollMovement : uint8_t {
    Unrestricted,
    Elastic,  // may be pulled past the ends, and springs back
    Clamped,  // stops at the ends
};

/// Moves its content rectangle by dragging inside its viewport (its own rectangle unless one is set). Let go, the
/// content keeps moving and slows down (inertia), and springs back when pulled past an end (elasticity is the
/// spring's smoothing time in seconds). Content shorter than the viewport rests at the top (left). A tap on a
/// button inside still clicks; a drag that begins on it scrolls instead. Pair it with a RectMask on the viewport.
class ScrollRect : public Component, public PointerDragHandler, public PointerPressHandler {
public:
    void SetContent(RectTransform* content);
    void SetViewport(RectTransform* viewport);
    void SetAxes(bool horizontal, bool vertical) { _horizontal = horizontal, _vertical = vertical; }
    void SetMovement(ScrollMovement movement) { _movement = movement; }
    void SetInertia(bool on) { _inertia = on; }
    void SetElasticity(float seconds) { _elasticity = seconds; }
    glm::vec2 Velocity() const { return _velocity; }
    bool Dragging() const { return _dragging; }
    /// 0 at the top (left), 1 at the bottom (right).
    glm::vec2 NormalizedPosition() const;

    void OnPointerDown(const PointerEvent& event) override { _velocity = glm::vec2(0.0f); }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override { _dragging = false; }

    static void Describe(Class<ScrollRect>& type);

protected:
    void OnLateUpdate() override;

private:
    RectTransform* Viewport() const;
    /// How far the content must move (canvas units) to sit inside the viewport after moving by `delta`.
    glm::vec2 Overshoot(glm::vec2 delta) const;
    glm::vec2 PointerInViewport(glm::vec2 pixel) const;
    void SetContentPosition(glm::vec2 position);

    Handle<RectTransform> _content;
    Handle<RectTransform> _viewport;
    bool _horizontal = false;
    bool _vertical = true;
    ScrollMovement _movement = ScrollMovement::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;  // velocity kept after one second

    bool _dragging = false;
    glm::vec2 _pointerStart{0.0f};
    glm::vec2 _contentStart{0.0f};
    glm::vec2 _velocity{0.0f};
    glm::vec2 _previousPosition{0.0f};
};

}  // namespace engine
