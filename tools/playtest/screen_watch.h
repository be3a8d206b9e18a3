#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "trace.h"

namespace playtest {

/// Traces the screen stack ({"kind": "screen", "stack": [...]}, bottom first) at each change. It only watches:
/// the screen framework is left to set itself up when the game first uses it, and is watched from the frame after.
class ScreenWatch {
public:
    explicit ScreenWatch(Trace& trace) : _trace(trace) {}

    /// After each frame.
    void AfterFrame();
    /// The top screen's name, or none while no screen is open.
    std::optional<std::string> Top() const;
    /// That screen is on top and the stack is at rest.
    bool AtRest(const std::string& screen) const;

private:
    void Write();

    Trace& _trace;
    engine::Subscription _changes;
    std::vector<std::string> _written;
};

}  // namespace playtest
