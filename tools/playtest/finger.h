#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "hand.h"

namespace playtest {

/// The player's one finger, through a hand: it holds the on-screen stick or taps, never both at once. Where no stick
/// is on screen (a scene without one) the joystick axis is pushed instead, as the keys do. Everything it does is
/// queued on the hand for the frames to come.
class Finger {
public:
    explicit Finger(Hand& hand) : _hand(hand) {}

    /// Pushes the stick to `axis` (y up; zero lets go) from the next frame on. False when no stick is on screen: the
    /// joystick axis is then pushed, and nothing is queued.
    bool PushStick(glm::vec2 axis);
    /// Leaves the on-screen stick, if held.
    void LetGoOfStick();
    /// Steers for this frame: a new deflection only when it changed, so a held stick is not dragged for nothing.
    void Steer(glm::vec2 axis);
    /// Ends steering: the stick (or the axis) goes back to rest.
    void StopSteering();
    /// Steering since the last stop, lift or tap.
    bool Steering() const { return _steered.has_value(); }
    /// Lifts the finger off the stick, for a touch of another kind.
    void Lift();
    /// Lifts the finger, then presses and releases at `centre`, a frame apart.
    void Tap(glm::vec2 centre);

private:
    Hand& _hand;
    std::optional<glm::vec2> _stickAt;  // where the finger pressed the on-screen stick, while it is held
    std::optional<glm::vec2> _steered;  // the deflection last steered, while steering
    glm::vec2 _stickOffset{0.0f};
};

}  // namespace playtest
