#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/event.h"

namespace sdk {

/// A multicast event that a vendor SDK raises from any of its threads (or from the frame loop) while the game
/// subscribes on the main thread. Raising calls a snapshot of the handlers in subscription order, each outside the
/// list's lock. Ending a subscription waits until a call of that handler running on another thread has returned,
/// so that once the subscription is gone its handler's captures may be freed; a handler may end its own
/// subscription, or subscribe more, from inside its call.
template <class... Args>
class SdkEvent {
public:
    using Handler = std::function<void(Args...)>;

    SdkEvent() = default;
    SdkEvent(const SdkEvent&) = delete;
    SdkEvent& operator=(const SdkEvent&) = delete;

    [[nodiscard]] engine::Subscription Subscribe(Handler handler) {
        auto entry = std::make_shared<Entry>();
        entry->handler = std::move(handler);
        {
            std::lock_guard lock(_state->mutex);
            _state->entries.push_back(entry);
        }
        return engine::Subscription([weak = std::weak_ptr<State>(_state), entry] {
            {
                std::lock_guard calling(entry->calling);  // a call on another thread ends first
                entry->live = false;
            }
            if (auto state = weak.lock()) {
                std::lock_guard lock(state->mutex);
                std::erase(state->entries, entry);
            }
        });
    }

    void Raise(const Args&... args) const {
        std::vector<std::shared_ptr<Entry>> snapshot;
        {
            std::lock_guard lock(_state->mutex);
            snapshot = _state->entries;
        }
        for (const auto& entry : snapshot) {
            std::lock_guard calling(entry->calling);
            if (entry->live) entry->handler(args...);
        }
    }

    size_t HandlerCount() const {
        std::lock_guard lock(_state->mutex);
        return _state->entries.size();
    }

private:
    struct Entry {
        std::recursive_mutex calling;  // held during each call: re-entrant for a handler that unsubscribes itself
        bool live = true;
        Handler handler;
    };
    struct State {
        std::mutex mutex;  // guards the list only, never held during a call
        std::vector<std::shared_ptr<Entry>> entries;
    };
    std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace sdk
