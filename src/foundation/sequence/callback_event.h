#pragma once

#include <vector>

#include "engine/registry/scene_event.h"
#include "foundation/util/action.h"

namespace game {

/// An interface event: the calls authored in a file ("calls") and the listeners code adds at run time. Copyable,
/// so a run that must outlive its object can take its own copy.
class CallbackEvent {
public:
    engine::SceneEvent calls;

    void AddListener(Action<> listener) { _listeners.push_back(std::move(listener)); }
    void RemoveListener(const Action<>& listener) { std::erase(_listeners, listener); }
    /// The authored calls (a gone target is logged and skipped), then the listeners in order; a listener's error
    /// reaches the caller.
    void Invoke() const {
        calls.Invoke();
        const std::vector<Action<>> listeners = _listeners;
        for (const Action<>& listener : listeners)
            listener();
    }
    bool Empty() const { return calls.Empty() && _listeners.empty(); }

private:
    std::vector<Action<>> _listeners;
};

}  // namespace game
