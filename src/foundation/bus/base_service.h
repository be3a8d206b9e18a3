#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "foundation/bus/service_disposable.h"
#include "foundation/util/action.h"

namespace game {

template <class T = void>
class BaseService;

/// `BaseService<>`: the base of every message class, so that instances of different classes sit side by side in
/// the bus registry. Its virtuals serve the forms of the bus that name a class at run time (scene-authored
/// messages).
template <>
class BaseService<void> {
public:
    BaseService() = default;
    BaseService(const BaseService&) = default;
    BaseService& operator=(const BaseService&) = default;
    virtual ~BaseService() = default;

    /// Calls every handler with this object itself.
    virtual void Execute() = 0;
    /// Calls every handler with `sender` when it is an object of this instance's message class; false (and no
    /// call) otherwise.
    virtual bool ExecuteWith(BaseService& sender) = 0;
    /// The message class of this object (its run-time type).
    std::type_index ServiceType() const { return typeid(*this); }

    /// The command of the message. For a registered instance: whatever the last sender wrote into it.
    std::string name;
};

namespace detail {
/// The class name without namespace or enclosing classes: "GameplayService".
std::string SimpleTypeName(const std::type_info& type);
}  // namespace detail

/// A message class: `T` is the class itself (`class GameplayService : public BaseService<GameplayService>`). It
/// keeps its subscribers' handlers in subscription order. The list is replaced, never edited, so a dispatch walks a
/// snapshot: handlers added during it first run on the next send, handlers removed during it still run in it if not
/// yet reached. Copying a message copies its payload, not its subscribers. Main thread only.
template <class T>
class BaseService : public BaseService<> {
public:
    using Handler = Action<T&>;

    BaseService& operator=(const BaseService& other) {
        name = other.name;
        return *this;
    }

    /// Appends `action` (a handler added twice is called twice); the disposable removes it again.
    virtual ServiceDisposable Add(Handler action) {
        auto& state = State();
        auto list = std::make_shared<List>(state.list ? *state.list : List{});
        list->push_back(action);
        state.list = std::move(list);
        return CreateDisposable(std::move(action));
    }
    /// Replaces the whole list by `action` alone. Disposables of earlier handlers only remove their own handler
    /// if it is still there.
    virtual ServiceDisposable Override(Handler action) {
        State().list = std::make_shared<List>(List{action});
        return CreateDisposable(std::move(action));
    }
    void Execute() override { Execute(static_cast<T&>(*this)); }
    /// Calls every handler with `t`, in subscription order. A handler that throws ends the dispatch and the error
    /// reaches the sender. `t` is shared, not copied: what a handler writes into it, later handlers read.
    virtual void Execute(T& t) {
        if (!_state || !_state->list || _state->list->empty()) return;
        const std::shared_ptr<const List> snapshot = _state->list;  // lives to the end even if this object dies
        for (const Handler& handler : *snapshot)
            handler(t);
    }
    bool ExecuteWith(BaseService<>& sender) override {
        auto* typed = dynamic_cast<T*>(&sender);
        if (!typed) return false;
        Execute(*typed);
        return true;
    }

    size_t HandlerCount() const { return _state && _state->list ? _state->list->size() : 0; }

private:
    friend T;
    BaseService() = default;
    BaseService(const BaseService& other) : BaseService<>(other) {}

    using List = std::vector<Handler>;
    struct Handlers {
        std::shared_ptr<const List> list;
    };
    Handlers& State() {
        if (!_state) _state = std::make_shared<Handlers>();
        return *_state;
    }
    /// Removes the last occurrence of `action` while this object lives; nothing once it is gone.
    ServiceDisposable CreateDisposable(Handler action) {
        return ServiceDisposable([weak = std::weak_ptr<Handlers>(_state), action = std::move(action)] {
            auto state = weak.lock();
            if (!state || !state->list) return;
            const List& current = *state->list;
            for (size_t i = current.size(); i-- > 0;) {
                if (current[i] == action) {
                    auto list = std::make_shared<List>(current);
                    list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
                    state->list = std::move(list);
                    return;
                }
            }
        });
    }

    std::shared_ptr<Handlers> _state;  // made at the first subscription; disposables hold it weakly
};

}  // namespace game
