#pragma once

#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/slot_table.h"

namespace engine {

class Object;
class Component;

namespace detail {
SlotTable<Object>& ObjectSlots();
SlotTable<Component>& ComponentSlots();
[[noreturn]] void ThrowEmptyHandle(const char* typeName);
}  // namespace detail

/// Raised when an empty or stale handle is dereferenced. Hooks and tasks catch and log it.
class EmptyHandleError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// A checked reference to an object or a component. It reads as empty once its target is destroyed, so holding one
/// never keeps anything alive and never dangles. Main thread only.
template <class T>
class Handle {
    static_assert(std::is_same_v<T, Object> || std::is_base_of_v<Component, T>, "Handles name objects or components");

public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : _id(target ? SlotOf(target) : SlotId{}) {}
    Handle(T& target) : _id(SlotOf(&target)) {}

    template <class U>
        requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>)
    Handle(const Handle<U>& other) : _id(other.Id()) {}

    /// The target, or null once it is destroyed.
    T* Get() const {
        if constexpr (std::is_same_v<T, Object>) {
            return _id ? detail::ObjectSlots().Find(_id) : nullptr;
        } else {
            return _id ? static_cast<T*>(detail::ComponentSlots().Find(_id)) : nullptr;
        }
    }

    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    explicit operator bool() const { return Get() != nullptr; }

    /// The target as a more derived class, or an empty handle when it is not one.
    template <class U>
    Handle<U> As() const {
        return Handle<U>(dynamic_cast<U*>(Get()));
    }

    SlotId Id() const { return _id; }
    void Reset() { _id = {}; }

    /// Two handles are equal when they name the same target; all empty and stale handles are equal.
    friend bool operator==(const Handle& a, const Handle& b) {
        T* left = a.Get();
        return left == b.Get();
    }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

private:
    static SlotId SlotOf(const T* target);
    T& Checked() const {
        T* target = Get();
        if (!target) detail::ThrowEmptyHandle(typeid(T).name());
        return *target;
    }

    SlotId _id;
};

template <class T>
SlotId Handle<T>::SlotOf(const T* target) {
    return target->HandleId();
}

}  // namespace engine
