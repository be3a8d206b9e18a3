/*
 * Scrolls a content rectangle by drag, inertia and an elastic spring. Drag events place the
 * content relative to where the drag began, while the late update measures velocity during the
 * drag and, after it, coasts or pulls the content back. Both rely on Overshoot, which returns the
 * correction that brings the content back to its limits, and both move it through
 * SetContentPosition, which holds disabled axes still. Limits are compared in canvas space, and
 * the resulting offsets are added to the anchored position.
 */
#include "engine/ui/widgets/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/registry/registry.h"
#include "engine/time/clock.h"
#include "engine/ui/layout/canvas.h"
#include "engine/ui/layout/rect_transform.h"

namespace engine {
namespace {

// How far content pulled past an end by `over` is drawn: less and less as it is pulled further.
float Rubber(float over, float viewSize) {
    // The result keeps the sign of `over` and stays below viewSize however far the pull goes.
    // Pulled 100 past the end of a 400 view, the content is drawn about 48 past it.
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / (std::abs(over) * 0.55f / viewSize + 1.0f)) * viewSize * (over < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring toward `target`, reaching it in about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps a smoothing time of zero from dividing by zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x). It stays between 0 and 1 for any positive step, so a long frame cannot
    // make the spring blow up.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Crossing the target ends the motion exactly there, so the spring doesn't swing past it and
    // back.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

}  // namespace

void ScrollRect::SetContent(RectTransform* content) {
    _content = content ? Handle<RectTransform>(content) : Handle<RectTransform>();
}

void ScrollRect::SetViewport(RectTransform* viewport) {
    _viewport = viewport ? Handle<RectTransform>(viewport) : Handle<RectTransform>();
}

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* viewport = _viewport.Get()) return viewport;
    return GetObject().GetComponent<RectTransform>();
}

glm::vec2 ScrollRect::Overshoot(glm::vec2 delta) const {
    const RectTransform* content = _content.Get();
    const RectTransform* viewport = Viewport();
    if (!content || !viewport || _movement == ScrollMovement::Unrestricted) return glm::vec2(0.0f);
    const Rect c = content->CanvasRect(), v = viewport->CanvasRect();
    // Shifting the rectangles by `delta` lets a move be tested before it is made. With a view from
    // 0 to 300 and content from -200 to 300, a delta of -40 puts the content's top at 260 and
    // returns +40.
    const glm::vec2 cMin = c.Min() + delta, cMax = c.Max() + delta;
    glm::vec2 offset(0.0f);
    if (_horizontal) {
        // Short content is pinned to one edge in both directions; testing both ends would demand
        // two different corrections.
        if (c.width <= v.width)
            offset.x = v.x - cMin.x;  // short content rests at the left
        else if (cMin.x > v.x)
            offset.x = v.x - cMin.x;
        else if (cMax.x < v.x + v.width)
            offset.x = v.x + v.width - cMax.x;
    }
    if (_vertical) {
        const float top = v.y + v.height;
        if (c.height <= v.height)
            offset.y = top - cMax.y;  // and at the top
        else if (cMax.y < top)
            offset.y = top - cMax.y;
        else if (cMin.y > v.y)
            offset.y = v.y - cMin.y;
    }
    return offset;
}

glm::vec2 ScrollRect::PointerInViewport(glm::vec2 pixel) const {
    const RectTransform* viewport = Viewport();
    const Canvas* canvas = viewport ? viewport->GetCanvas() : nullptr;
    glm::vec2 point(0.0f);
    // Without a canvas the point stays at zero. Dragging uses only the difference between two such
    // points.
    if (canvas) canvas->ScreenToCanvas(pixel, point);
    return point;
}

void ScrollRect::SetContentPosition(glm::vec2 position) {
    RectTransform* content = _content.Get();
    if (!content) return;
    const glm::vec2 now = content->AnchoredPosition();
    if (!_horizontal) position.x = now.x;
    if (!_vertical) position.y = now.y;
    content->SetAnchoredPosition(position);
}

void ScrollRect::OnBeginDrag(const PointerEvent& event) {
    RectTransform* content = _content.Get();
    if (!content) return;
    _dragging = true;
    _velocity = glm::vec2(0.0f);
    _pointerStart = PointerInViewport(event.position);
    // Each drag event starts again from this position instead of adding steps, so after pulling
    // past an end the content meets the pointer again at the same spot on the way back.
    _contentStart = content->AnchoredPosition();
}

void ScrollRect::OnDrag(const PointerEvent& event) {
    RectTransform* content = _content.Get();
    const RectTransform* viewport = Viewport();
    if (!_dragging || !content || !viewport) return;
    glm::vec2 position = _contentStart + (PointerInViewport(event.position) - _pointerStart);
    // Overshoot expects a displacement from where the content is now, not from where the drag
    // began.
    const glm::vec2 over = Overshoot(position - content->AnchoredPosition());
    if (_movement == ScrollMovement::Elastic) {
        const glm::vec2 view = viewport->CanvasRect().Size();
        // Adding `over` brings the content back to its end, and subtracting the damped, equally
        // signed pull lets it out again. An `over` of -100 in a 400 view leaves it about 48 past
        // the end.
        if (over.x != 0.0f) position.x = position.x + over.x - Rubber(over.x, view.x);
        if (over.y != 0.0f) position.y = position.y + over.y - Rubber(over.y, view.y);
    } else if (_movement == ScrollMovement::Clamped) {
        position += over;
    }
    SetContentPosition(position);
}

void ScrollRect::OnLateUpdate() {
    RectTransform* content = _content.Get();
    if (!content) return;
    // Unscaled time keeps scrolling alive while game time is slowed or stopped.
    const float dt = Time::UnscaledDeltaTime();
    // The velocity estimate below divides by dt.
    if (dt <= 0.0f) return;
    const glm::vec2 over = Overshoot(glm::vec2(0.0f));
    if (!_dragging && (over != glm::vec2(0.0f) || _velocity != glm::vec2(0.0f))) {
        glm::vec2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (_movement == ScrollMovement::Elastic && over[axis] != 0.0f) {
                float speed = _velocity[axis];
                // The target is the present position plus its correction, that is the end itself,
                // worked out anew each frame.
                position[axis] = SmoothDamp(position[axis], position[axis] + over[axis], speed, _elasticity, dt);
                _velocity[axis] = std::abs(speed) < 1.0f ? 0.0f : speed;
            } else if (_inertia) {
                // Raising the per-second rate to dt makes the slowdown independent of frame rate:
                // at 0.135, a speed of 1000 falls to 135 after one second at 30 or 60 frames.
                _velocity[axis] *= std::pow(_decelerationRate, dt);
                // Without this cut-off the exponential decay would creep on long after the
                // movement stopped being visible.
                if (std::abs(_velocity[axis]) < 1.0f) _velocity[axis] = 0.0f;
                position[axis] += _velocity[axis] * dt;
            } else {
                _velocity[axis] = 0.0f;
            }
        }
        if (_movement == ScrollMovement::Clamped) {
            // Overshoot reads the content's actual rectangle, so the new position has to be
            // applied before it can be corrected; the call after this block then applies the
            // correction.
            SetContentPosition(position);
            position += Overshoot(glm::vec2(0.0f));
        }
        SetContentPosition(position);
    }
    if (_dragging && _inertia) {
        // The release velocity: recent movement weighs most.
        const glm::vec2 moved = (content->AnchoredPosition() - _previousPosition) / dt;
        // At 60 frames a second the newest sample weighs about 0.17. The cap holds the blend at
        // the sample itself for frames longer than 0.1 s instead of extrapolating beyond it.
        _velocity = glm::mix(_velocity, moved, std::min(1.0f, dt * 10.0f));
    }
    // Stored outside drags too, so the first frame of a new drag is compared with the previous
    // frame and not with the last drag.
    _previousPosition = content->AnchoredPosition();
}

glm::vec2 ScrollRect::NormalizedPosition() const {
    const RectTransform* content = _content.Get();
    const RectTransform* viewport = Viewport();
    if (!content || !viewport) return glm::vec2(0.0f);
    const Rect c = content->CanvasRect(), v = viewport->CanvasRect();
    glm::vec2 result(0.0f);
    // The divisor is the scrollable distance: content 500 wide in a 300 view, shifted 50 to the
    // left, gives 50 / 200 = 0.25. Content that fits stays at 0, and an elastic pull can take the
    // value outside 0 to 1.
    if (c.width > v.width) result.x = (v.x - c.x) / (c.width - v.width);
    if (c.height > v.height) result.y = ((c.y + c.height) - (v.y + v.height)) / (c.height - v.height);
    return result;
}

void ScrollRect::Describe(Class<ScrollRect>& type) {
    type.Field("_content", &ScrollRect::_content)
        .Field("_viewport", &ScrollRect::_viewport)
        .Field("_horizontal", &ScrollRect::_horizontal)
        .Field("_vertical", &ScrollRect::_vertical)
        .Field("_movement", &ScrollRect::_movement)
        .Field("_elasticity", &ScrollRect::_elasticity)
        .Field("_inertia", &ScrollRect::_inertia)
        .Field("_decelerationRate", &ScrollRect::_decelerationRate);
}

}  // namespace engine
