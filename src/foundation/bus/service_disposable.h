#pragma once

#include <functional>
#include <utility>

#include "engine/core/event.h"
#include "foundation/util/action.h"

namespace game {

/// Removes one handler from a bus instance or a reactive property each time Dispose() is called: nothing marks it
/// as disposed, so disposing twice removes two occurrences when the handler was added twice. It holds what it
/// removes from weakly: once that instance or property is gone, Dispose() does nothing.
class ServiceDisposable final : public IDisposable {
public:
    ServiceDisposable() = default;
    explicit ServiceDisposable(std::function<void()> action) : _action(std::move(action)) {}

    void Dispose() override {
        if (_action) _action();
    }

    /// A subscription that disposes this once when it ends (with its holder, typically a component).
    engine::Subscription Scoped() const { return engine::Subscription(_action); }

private:
    std::function<void()> _action;
};

}  // namespace game
