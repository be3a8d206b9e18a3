#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/bus/base_service.h"

namespace game {

/// The message bus: per message class, registered instances by name, each with its subscribers' handlers.
/// Sending hands one object to every handler of the matching instance, synchronously, on the sender's stack; a
/// handler that sends runs that nested dispatch to its end first. Instances are created by the first subscription
/// only, so a message sent before anyone subscribed is dropped silently. The registry lives in the run.
class ServicesDispatch {
public:
    /// The instances of one class, in registration order.
    class InstanceMap {
    public:
        std::shared_ptr<BaseService<>> Find(const std::string& name) const;
        void Insert(const std::string& name, std::shared_ptr<BaseService<>> instance);
        bool Erase(const std::string& name);
        const std::shared_ptr<BaseService<>>* First() const {
            return _order.empty() ? nullptr : &_order.front().second;
        }
        const std::vector<std::pair<std::string, std::shared_ptr<BaseService<>>>>& Entries() const { return _order; }

    private:
        std::unordered_map<std::string, size_t> _index;  // into _order
        std::vector<std::pair<std::string, std::shared_ptr<BaseService<>>>> _order;
    };
    using Registry = std::unordered_map<std::type_index, InstanceMap>;

    /// Subscribes to the instance named after T's simple name ("GameplayService"), creating it when missing.
    template <class T>
    static ServiceDisposable Add(typename BaseService<T>::Handler action) {
        return FindOrCreate<T>(SimpleName<T>())->Add(std::move(action));
    }
    template <class T>
    static ServiceDisposable Add(const std::string& name, typename BaseService<T>::Handler action) {
        return FindOrCreate<T>(name)->Add(std::move(action));
    }
    template <class T>
    static ServiceDisposable Override(const std::string& name, typename BaseService<T>::Handler action) {
        return FindOrCreate<T>(name)->Override(std::move(action));
    }

    /// Sends `t` to the instance named after T's simple name; dropped when none is registered.
    template <class T>
    static void Execute(T& t) {
        Execute<T>(SimpleName<T>(), t);
    }
    template <class T>
        requires(!std::is_reference_v<T>)
    static void Execute(T&& t) {
        T& held = t;
        Execute<T>(SimpleName<T>(), held);
    }
    /// Sends the named instance itself.
    template <class T>
    static void Execute(const std::string& name) {
        // The dispatch holds the instance: a handler may remove it from the registry meanwhile.
        if (std::shared_ptr<T> instance = Find<T>(name)) instance->Execute();
    }
    template <class T>
    static void Execute(const std::string& name, T& t) {
        if (std::shared_ptr<T> instance = Find<T>(name)) instance->Execute(t);
    }
    template <class T>
    static void ExecuteAndRemove(const std::string& name) {
        Execute<T>(name);
        Remove<T>(name);
    }
    template <class T>
    static void ExecuteAndRemove(const std::string& name, T& t) {
        Execute<T>(name, t);
        Remove<T>(name);
    }
    template <class T>
    static void Remove(const std::string& name) {
        if (Find<T>(name)) Remove(typeid(T), name);
    }
    /// The first registered instance of T, or a new unregistered T when T has none (sending that reaches nobody).
    template <class T>
    static std::shared_ptr<T> GetInstance() {
        if (const InstanceMap* map = MapOf(typeid(T))) {
            if (const auto* first = map->First()) return std::dynamic_pointer_cast<T>(*first);
        }
        return std::make_shared<T>();
    }
    template <class T>
    static bool HasService(const std::string& name) {
        return Find<T>(name) != nullptr;
    }

    // Forms that name the class at run time.
    /// Runs Execute() on instance `name` of class `type`; nothing when there is none.
    static void Execute(std::type_index type, const std::string& name);
    /// Hands `sender` to the handlers of instance `name` of class `type`, when `sender` is of that class.
    static void Execute(std::type_index type, const std::string& name, BaseService<>& sender);
    static void ExecuteAndRemove(std::type_index type, const std::string& name);
    static void Remove(std::type_index type, const std::string& name);
    static bool HasService(std::type_index type, const std::string& name);
    /// Instance `name` of class `type`, created with `make` when missing; null when `make` is empty or makes no
    /// message class. The class registry hands over its factory here.
    static std::shared_ptr<BaseService<>> FindOrCreate(std::type_index type, const std::string& name,
                                                       const std::function<std::shared_ptr<BaseService<>>()>& make);

    static void RemoveAll();
    static const Registry& Services();

    template <class T>
    static const std::string& SimpleName() {
        static const std::string name = detail::SimpleTypeName(typeid(T));  // a pure function of T
        return name;
    }

private:
    static Registry& Storage();
    static const InstanceMap* MapOf(std::type_index type);
    static std::shared_ptr<BaseService<>> Find(std::type_index type, const std::string& name);

    template <class T>
    static std::shared_ptr<T> Find(const std::string& name) {
        return std::dynamic_pointer_cast<T>(Find(typeid(T), name));
    }
    template <class T>
    static std::shared_ptr<T> FindOrCreate(const std::string& name) {
        if (auto found = Find<T>(name)) return found;
        auto made = std::make_shared<T>();
        Storage()[typeid(T)].Insert(name, made);
        return made;
    }
};

}  // namespace game
