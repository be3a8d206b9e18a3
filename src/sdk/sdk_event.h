#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace sdk {

/// An event of a vendor SDK's object. Handlers are added for the object's life and never removed; the SDK raises
/// it on whatever thread it reports from, so adding and raising may happen on different threads. Raising calls a
/// snapshot of the handlers in the order they were added, outside the lock, so a handler may add another (heard
/// from the next raise) or let the object go.
template <class... Args>
class SdkEvent {
public:
    using Handler = std::function<void(Args...)>;

    void Add(Handler handler) {
        std::lock_guard lock(_mutex);
        _handlers.push_back(std::make_shared<Handler>(std::move(handler)));
    }
    void Raise(Args... args) const {
        std::vector<std::shared_ptr<Handler>> snapshot;
        {
            std::lock_guard lock(_mutex);
            snapshot = _handlers;
        }
        for (const auto& handler : snapshot)
            (*handler)(args...);
    }
    size_t HandlerCount() const {
        std::lock_guard lock(_mutex);
        return _handlers.size();
    }

private:
    mutable std::mutex _mutex;
    std::vector<std::shared_ptr<Handler>> _handlers;
};

}  // namespace sdk
