#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "foundation/bus/service_disposable.h"
#include "foundation/util/action.h"

namespace game {

/// A value that tells its subscribers when it changes (the level's game state, a tutorial step's state).
/// Subscribers first hear of the next change, not of the current value. Main thread only.
template <class T>
class ReactProperty {
public:
    using Callback = Action<const T&>;

    ReactProperty() = default;
    explicit ReactProperty(T value) : _value(std::move(value)) {}
    /// A copy holds the value, not the subscribers.
    ReactProperty(const ReactProperty& other) : _value(other._value) {}
    ReactProperty(ReactProperty&&) noexcept = default;
    ReactProperty& operator=(ReactProperty&&) noexcept = default;
    ReactProperty& operator=(const ReactProperty& other) {
        SetValue(other._value);
        return *this;
    }

    const T& Value() const { return _value; }
    /// Equal to the current value: nothing. Otherwise stores it, then calls each subscriber with it in order.
    void SetValue(T value) {
        if (value == _value) return;
        _value = std::move(value);
        if (!_callbacks || _callbacks->list->empty()) return;
        // A subscriber may destroy this property: the others get their own copy of the value.
        const T current = _value;
        const auto snapshot = _callbacks->list;
        for (const Callback& callback : *snapshot)
            callback(current);
    }

    /// The disposable removes `callback` again; it does nothing once this property is gone.
    ServiceDisposable Subscription(Callback callback) {
        if (!_callbacks) _callbacks = std::make_shared<State>();
        auto list = std::make_shared<List>(*_callbacks->list);
        list->push_back(callback);
        _callbacks->list = std::move(list);
        return ServiceDisposable([weak = std::weak_ptr<State>(_callbacks), callback = std::move(callback)] {
            auto state = weak.lock();
            if (!state) return;
            const List& current = *state->list;
            for (size_t i = current.size(); i-- > 0;) {
                if (current[i] == callback) {
                    auto list = std::make_shared<List>(current);
                    list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
                    state->list = std::move(list);
                    return;
                }
            }
        });
    }

    size_t SubscriberCount() const { return _callbacks ? _callbacks->list->size() : 0; }

private:
    using List = std::vector<Callback>;
    struct State {
        std::shared_ptr<const List> list = std::make_shared<List>();
    };

    T _value{};
    std::shared_ptr<State> _callbacks;  // made at the first subscription; disposables hold it weakly
};

}  // namespace game
