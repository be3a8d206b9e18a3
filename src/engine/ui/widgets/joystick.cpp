/*
 * Turns a held pointer into a stick axis for the input system. A press fixes the stick's centre,
 * and from then on each update polls the pointer, moves the knob and writes the axis. Letting go
 * or disabling the component both end in Release, which puts the knob, base and axis back. Pointer
 * positions and the centre are kept in the touch area's local frame so that they can be
 * subtracted.
 */
#include "engine/ui/widgets/joystick.h"

#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/registry/registry.h"
#include "engine/ui/layout/rect_transform.h"

namespace engine {

void Joystick::SetBase(RectTransform* base) {
    _base = base ? Handle<RectTransform>(base) : Handle<RectTransform>();
    // A new base has its own resting place, so the next press must record it again.
    _restingKnown = false;
}

void Joystick::SetKnob(RectTransform* knob) {
    _knob = knob ? Handle<RectTransform>(knob) : Handle<RectTransform>();
}

bool Joystick::ToArea(glm::vec2 pixel, glm::vec2& local) const {
    // Success implies that the area exists, which OnPointerDown relies on when it later uses its
    // own `area` pointer unchecked.
    const RectTransform* area = GetObject().GetComponent<RectTransform>();
    return area && area->ScreenToLocal(pixel, local);
}

void Joystick::SetHideWhenReleased(bool hide) {
    _hideWhenReleased = hide;
    ShowBase(_held || !hide);
}

void Joystick::ShowBase(bool shown) {
    // Only a direct child is switched. If the base were this very object, hiding it would turn off
    // the touch area too.
    if (RectTransform* base = _base.Get(); base && base->GetObject().Parent() == &GetObject())
        base->GetObject().SetActive(shown);
}

void Joystick::OnEnable() {
    if (_hideWhenReleased) ShowBase(_held);
}

void Joystick::OnPointerDown(const PointerEvent& event) {
    glm::vec2 local;
    if (!ToArea(event.position, local)) return;
    _held = true;
    if (_hideWhenReleased) ShowBase(true);
    RectTransform* base = _base.Get();
    const RectTransform* area = GetObject().GetComponent<RectTransform>();
    // Recorded before the base is first moved and then kept, so repeated presses don't take a
    // floated position for the resting one.
    if (base && !_restingKnown) {
        _restingBase = base->AnchoredPosition();
        _restingKnown = true;
    }
    if (base && _floating && base->GetObject().Parent() == &GetObject()) {
        // The base's anchored point in the area's frame, so its centre lands under the finger.
        const Rect r = area->LocalRect();
        // In an area 400 x 300 with its minimum at (-200, -150) and both anchors at zero, the
        // anchor point is (-200, -150). A touch at (-100, -50) then gives a centred base the
        // anchored position (100, 100).
        const glm::vec2 anchorAt =
            r.Min() + (base->AnchorMin() + (base->AnchorMax() - base->AnchorMin()) * base->Pivot()) * r.Size();
        const Rect b = base->LocalRect();
        const glm::vec2 pivotToCentre = b.Center() - (b.Min() + base->Pivot() * b.Size());
        base->SetAnchoredPosition(local - anchorAt - pivotToCentre);
        _centre = local;
    } else if (base) {
        // A fixed base need not be a child of the area, so its centre goes through canvas space
        // into the area's frame.
        _centre = base->CanvasRect().Center();
        _centre = area->ToCanvas().Invert(_centre);
    } else {
        _centre = local;
    }
    // Applies the press at once, so touching a fixed stick off its centre deflects it without
    // waiting for the next update.
    OnUpdate();
}

void Joystick::OnUpdate() {
    if (!_held) return;
    Input& input = Run::Current().GetInput();
    if (!input.PointerHeld()) {
        Release();
        return;
    }
    glm::vec2 local;
    if (!ToArea(input.PointerPosition(), local)) return;
    glm::vec2 offset = local - _centre;
    const float length = glm::length(offset);
    // With radius 120, an offset of (240, 0) becomes (120, 0) and the axis (1, 0). At a dead zone
    // of 0.08, offsets under 9.6 units give a zero axis, though the knob still follows them.
    if (length > _radius && length > 0.0f) offset *= _radius / length;
    _axis = _radius > 0.0f ? offset / _radius : glm::vec2(0.0f);
    if (glm::length(_axis) < _deadZone) _axis = glm::vec2(0.0f);
    if (RectTransform* knob = _knob.Get()) knob->SetAnchoredPosition(offset);
    // Inside the dead zone the axis is zero, which leaves the keys in charge.
    input.SetStickAxis(_axis);
}

void Joystick::Release() {
    // OnDisable calls this even when nothing is held; returning here leaves the input's axis
    // untouched in that case.
    if (!_held) return;
    _held = false;
    _axis = glm::vec2(0.0f);
    if (RectTransform* knob = _knob.Get()) knob->SetAnchoredPosition(glm::vec2(0.0f));
    if (RectTransform* base = _base.Get(); base && _restingKnown && _floating) base->SetAnchoredPosition(_restingBase);
    if (_hideWhenReleased) ShowBase(false);
    // Disabling may happen when there is no current run, hence the checked lookup here.
    if (Run* run = Run::TryCurrent()) run->GetInput().SetStickAxis(glm::vec2(0.0f));
}

void Joystick::Describe(Class<Joystick>& type) {
    type.Field("_base", &Joystick::_base)
        .Field("_knob", &Joystick::_knob)
        .Field("_radius", &Joystick::_radius)
        .Field("_floating", &Joystick::_floating)
        .Field("_deadZone", &Joystick::_deadZone)
        .Field("_hideWhenReleased", &Joystick::_hideWhenReleased);
}

}  // namespace engine
