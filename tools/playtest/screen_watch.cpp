/*
 * Each change of the screen stack becomes one trace line: AfterFrame subscribes once the manager
 * is set up, then the change event and each frame's end both call Write, whose stored list also
 * answers Top.
 */
#include "screen_watch.h"

#include <nlohmann/json.hpp>

#include "presentation/screens/manager.h"

namespace playtest {

using game::Vx::View::Manager;

void ScreenWatch::AfterFrame() {
    if (!_changes.Active()) {
        if (!Manager::IsSetUp()) return;
        _changes = Manager::StackChanged().Subscribe([this] { Write(); });
    }
    Write();
}

void ScreenWatch::Write() {
    std::vector<std::string> names = Manager::StackNames();
    // Both callers may report the same stack, so only a differing list is written.
    if (names == _written) return;
    _written = names;
    _trace.Write("screen", nlohmann::ordered_json{{"stack", names}});
}

std::optional<std::string> ScreenWatch::Top() const {
    if (!Manager::IsSetUp() || _written.empty()) return std::nullopt;
    return _written.back();
}

bool ScreenWatch::AtRest(const std::string& screen) const {
    return Manager::IsSetUp() && !_written.empty() && _written.back() == screen && Manager::AtRest();
}

}  // namespace playtest
