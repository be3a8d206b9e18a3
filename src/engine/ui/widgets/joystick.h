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

/// The on-screen stick. Its own rectangle is the touch area (give it a raycast-target image, clear if need be).
/// Pressed there, a floating stick moves its base to the touch; a fixed one stays. Dragging moves the knob, held
/// within `radius` canvas units of the base's centre, and feeds the deflection (-1..1 each axis, y up) to
/// Input::SetStickAxis every frame until the pointer lets go, when the axis returns to zero. With `_hideWhenReleased`
/// the base (and the knob on it) shows only while held, where the finger came down.
class Joystick : public Component, public PointerPressHandler {
public:
    void SetBase(RectTransform* base);
    void SetKnob(RectTransform* knob);
    void SetRadius(float radius) { _radius = radius; }
    /// Canvas units from the base's centre to a full deflection.
    float Radius() const { return _radius; }
    RectTransform* Base() const { return _base.Get(); }
    RectTransform* Knob() const { return _knob.Get(); }
    void SetHideWhenReleased(bool hide);
    void SetFloating(bool floating) { _floating = floating; }
    void SetDeadZone(float fraction) { _deadZone = fraction; }
    glm::vec2 Axis() const { return _axis; }
    bool Held() const { return _held; }

    void OnPointerDown(const PointerEvent& event) override;

    static void Describe(Class<Joystick>& type);

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override { Release(); }

private:
    void Release();
    void ShowBase(bool shown);
    bool ToArea(glm::vec2 pixel, glm::vec2& local) const;

    Handle<RectTransform> _base;
    Handle<RectTransform> _knob;
    float _radius = 120.0f;
    bool _floating = true;
    float _deadZone = 0.08f;
    bool _hideWhenReleased = false;
    bool _held = false;
    glm::vec2 _centre{0.0f};  // in the area's frame
    glm::vec2 _axis{0.0f};
    glm::vec2 _restingBase{0.0f};
    bool _restingKnown = false;
};

}  // namespace engine
