#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "foundation/util/action.h"

namespace game::TrevikGames::Utils {

/// An event hub keyed by event type, callable from any thread: a lock guards the table only, and handlers run on
/// the publishing thread outside it. A handler's error is swallowed (no log) and the others still run. Its state
/// belongs to the run; make the first call on the main thread, where the run makes it.
class Observer {
public:
    class ISubscription : public IDisposable {
    public:
        virtual bool IsDisposed() const = 0;
    };
    /// Unsubscribes by handler on its first Dispose(), so other subscriptions of the same handler go too.
    class Subscription final : public ISubscription {
    public:
        explicit Subscription(std::function<void()> unsubscribe) : _unsubscribeAction(std::move(unsubscribe)) {}
        void Dispose() override {
            if (_isDisposed) return;
            _isDisposed = true;
            _unsubscribeAction();
        }
        bool IsDisposed() const override { return _isDisposed; }

    private:
        std::function<void()> _unsubscribeAction;
        bool _isDisposed = false;
    };

    template <class TEvent>
    using Handler = Action<const TEvent&>;

    /// An empty handler raises std::invalid_argument("handler").
    template <class TEvent>
    static std::shared_ptr<ISubscription> Subscribe(const Handler<TEvent>& handler, bool once = false) {
        if (!handler) throw std::invalid_argument("handler");
        const void* identity = handler.Identity();
        auto call = [handler](const void* evt) { handler(*static_cast<const TEvent*>(evt)); };
        AddEntry(typeid(TEvent), HandlerEntry{identity, std::move(call), once, handler});
        return std::make_shared<Subscription>([identity] { UnsubscribeInternal(typeid(TEvent), identity); });
    }
    template <class TEvent>
    static std::shared_ptr<ISubscription> SubscribeOnce(Handler<TEvent> handler) {
        return Subscribe<TEvent>(std::move(handler), true);
    }
    template <class TEvent>
    static void Unsubscribe(const Handler<TEvent>& handler) {
        if (handler) UnsubscribeInternal(typeid(TEvent), handler.Identity());
    }
    template <class TEvent>
    static void Publish(const TEvent& evt) {
        PublishInternal(typeid(TEvent), &evt);
    }
    template <class TEvent>
    static void Clear() {
        ClearType(typeid(TEvent));
    }
    static void ClearAll();
    template <class TEvent>
    static size_t GetHandlerCount() {
        return CountOf(typeid(TEvent));
    }

private:
    struct HandlerEntry {
        const void* identity;
        std::function<void(const void*)> call;
        bool Once;
        std::any keepAlive;  // the Action, so its identity is not reused while subscribed
        uint64_t serial = 0;
    };
    static void AddEntry(std::type_index type, HandlerEntry entry);
    static void UnsubscribeInternal(std::type_index type, const void* identity);
    static void PublishInternal(std::type_index type, const void* evt);
    static void ClearType(std::type_index type);
    static size_t CountOf(std::type_index type);
    struct State;
    static State& GetState();
};

}  // namespace game::TrevikGames::Utils
