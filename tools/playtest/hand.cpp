/*
 * Plays back one queued frame of input per call, after the stick axis, which is sent until zero
 * has gone out once.
 */
#include "hand.h"

namespace playtest {

void Hand::Pump(engine::Input& input) {
    if (_axisSet) {
        input.SetStickAxis(_axis);
        _axisSet = _axis != glm::vec2(0.0f);
    }
    if (_frames.empty()) return;
    std::vector<Action> frame = std::move(_frames.front());
    _frames.pop_front();
    for (const Action& action : frame)
        action(input);
}

}  // namespace playtest
