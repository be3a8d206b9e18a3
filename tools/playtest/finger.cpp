#include "finger.h"

#include "screen_reader.h"

namespace playtest {

bool Finger::PushStick(glm::vec2 axis) {
    const std::optional<screen::StickPlace> stick = screen::FindStick();
    if (!stick) {
        _hand.SetAxis(axis);
        return false;
    }
    // A push begun before the stick showed (a level still loading) is let go, or it would go on adding to the
    // on-screen stick's deflection from then on.
    if (_hand.AxisPushed()) _hand.SetAxis(glm::vec2(0.0f));
    if (axis == glm::vec2(0.0f)) {
        LetGoOfStick();
        return true;
    }
    _stickOffset = glm::vec2(axis.x, -axis.y) * stick->radiusPixels;  // screen y runs down
    if (!_stickAt) {
        const glm::vec2 centre = stick->centre;
        _hand.Queue({[centre](engine::Input& input) { input.PressPointer(centre); }});
        _stickAt = centre;
    }
    const glm::vec2 to = *_stickAt + _stickOffset;
    _hand.Queue({[to](engine::Input& input) { input.MovePointer(to); }});
    return true;
}

void Finger::LetGoOfStick() {
    if (!_stickAt) return;
    const glm::vec2 at = *_stickAt + _stickOffset;
    _hand.Queue({[at](engine::Input& input) { input.ReleasePointer(at); }});
    _stickAt.reset();
}

void Finger::Steer(glm::vec2 axis) {
    if (_steered && glm::distance(*_steered, axis) < 1e-3f && _hand.Idle()) return;
    _steered = axis;
    PushStick(axis);
}

void Finger::StopSteering() {
    _steered.reset();
    PushStick(glm::vec2(0.0f));
}

void Finger::Lift() {
    _steered.reset();
    LetGoOfStick();
}

void Finger::Tap(glm::vec2 centre) {
    Lift();
    _hand.Queue({[centre](engine::Input& input) { input.PressPointer(centre); }});
    _hand.Queue({[centre](engine::Input& input) { input.ReleasePointer(centre); }});
}

}  // namespace playtest
