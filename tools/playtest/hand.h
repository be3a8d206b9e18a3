#pragma once

#include <deque>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/input/input.h"

namespace playtest {

/// The player's finger and keys: the only way a scenario reaches the game. Actions are queued in frames; each
/// frame the run pumps this source, which hands over the next frame's events (so a press and its release land in
/// different frames, as a finger's do). While the stick is pushed by the axis (a scene with no on-screen stick) it
/// is fed every frame.
class Hand final : public engine::InputSource {
public:
    using Action = std::function<void(engine::Input&)>;

    /// Adds a frame of events after those already queued.
    void Queue(std::vector<Action> frame) { _frames.push_back(std::move(frame)); }
    bool Idle() const { return _frames.empty(); }
    /// The joystick axis fed each frame until set back to zero (then zero once, to let go).
    bool AxisPushed() const { return _axis != glm::vec2(0.0f); }
    void SetAxis(glm::vec2 axis) {
        _axis = axis;
        _axisSet = true;
    }

    void Pump(engine::Input& input) override;

private:
    std::deque<std::vector<Action>> _frames;
    glm::vec2 _axis{0.0f};
    bool _axisSet = false;
};

}  // namespace playtest
