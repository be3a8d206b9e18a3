#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

/// Ends a subscription when disposed or destroyed. Safe to outlive what it subscribed to. Move-only.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> unsubscribe) : _unsubscribe(std::move(unsubscribe)) {}
    Subscription(Subscription&& other) noexcept : _unsubscribe(std::exchange(other._unsubscribe, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Dispose();
            _unsubscribe = std::exchange(other._unsubscribe, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Dispose(); }

    void Dispose() {
        if (auto unsubscribe = std::exchange(_unsubscribe, nullptr)) unsubscribe();
    }
    bool Active() const { return static_cast<bool>(_unsubscribe); }

private:
    std::function<void()> _unsubscribe;
};

/// A multicast event. Raising it calls a snapshot of the handlers in subscription order, so handlers added or
/// removed by a handler take effect from the next raise. Main thread only.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : _state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        const uint64_t id = _state->nextId++;
        _state->entries.push_back({id, std::make_shared<Handler>(std::move(handler))});
        return Subscription([weak = std::weak_ptr<State>(_state), id] {
            if (auto state = weak.lock())
                std::erase_if(state->entries, [id](const Entry& entry) { return entry.id == id; });
        });
    }

    void Raise(Args... args) const {
        if (_state->entries.empty()) return;
        // Keep the state alive: a handler may destroy the event's owner.
        const std::shared_ptr<State> state = _state;
        std::vector<Entry> snapshot = state->entries;
        for (const Entry& entry : snapshot)
            (*entry.handler)(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

    size_t HandlerCount() const { return _state->entries.size(); }
    void Clear() { _state->entries.clear(); }

private:
    struct Entry {
        uint64_t id;
        std::shared_ptr<Handler> handler;
    };
    struct State {
        std::vector<Entry> entries;
        uint64_t nextId = 1;
    };
    std::shared_ptr<State> _state;
};

}  // namespace engine
