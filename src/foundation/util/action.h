#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace game {

/// A callable with identity: copies of one Action compare equal, two Actions made separately never do (even from
/// the same lambda). The bus, the reactive properties and the observer remove handlers by this equality, the way
/// a delegate is removed by the one that was added. An empty Action is equal only to another empty one.
template <class... Args>
class Action {
public:
    Action() = default;
    Action(std::nullptr_t) {}
    template <class F>
        requires(!std::same_as<std::remove_cvref_t<F>, Action> && std::is_invocable_v<F&, Args...>)
    Action(F function) : _function(std::make_shared<std::function<void(Args...)>>(std::move(function))) {}

    void operator()(Args... args) const { (*_function)(std::forward<Args>(args)...); }
    explicit operator bool() const { return _function != nullptr; }
    /// Shared by copies; what equality compares.
    const void* Identity() const { return _function.get(); }

    friend bool operator==(const Action& a, const Action& b) { return a._function == b._function; }

private:
    std::shared_ptr<std::function<void(Args...)>> _function;
};

/// What a subscription hands back: Dispose() ends it.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace game
