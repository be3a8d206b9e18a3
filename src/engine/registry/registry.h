#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/core/component.h"
#include "engine/registry/archive.h"
#include "engine/registry/scene_event.h"

namespace engine {

class Registry;

template <class M>
const TypeInfo& TypeOf();

/// One described field: its authored name and how to reach it inside an instance of its class.
struct FieldInfo {
    std::string name;
    const TypeInfo* type = nullptr;
    void* (*address)(void* self, const void* member) = nullptr;
    std::shared_ptr<const void> member;  // the member pointer, type-erased

    void* In(void* self) const { return address(self, member.get()); }
};

/// An operation that scene events may call, with zero or one argument.
struct OperationInfo {
    std::string name;
    OperationArg::Kind argument = OperationArg::Kind::None;
    std::function<void(void* self, const OperationArg& argument)> call;
};

/// A registered class: its qualified name ("game::Vx::View::Manager"), its fields, bases, operations and factory.
/// Instances are handled as void* pointing at the class's own type; bases are reached through their upcasts.
class ClassInfo {
public:
    ClassInfo(Registry& registry, std::string name, std::type_index type);
    virtual ~ClassInfo() = default;
    ClassInfo(const ClassInfo&) = delete;
    ClassInfo& operator=(const ClassInfo&) = delete;

    const std::string& Name() const { return _name; }
    std::type_index Type() const { return _type; }

    /// This class or one of its ancestors has that name / that C++ type.
    bool IsA(std::string_view className) const;
    bool IsA(std::type_index ancestor) const { return CastTo(ancestor, nullptr, true) != nullptr; }
    /// `self` seen as the ancestor `ancestor` (or itself), or null when it is not one.
    void* CastTo(std::type_index ancestor, void* self) const { return CastTo(ancestor, self, false); }

    bool CanCreate() const { return _create != nullptr; }
    /// A new default-made instance (owned by the caller; free it through Destroy or the ancestor it was cast to).
    void* Create() const { return _create ? _create() : nullptr; }
    void Destroy(void* self) const { _destroy(self); }
    bool IsComponent() const { return IsA(typeid(Component)); }
    std::unique_ptr<Component> CreateComponent() const;

    struct FieldRef {
        const FieldInfo* field;
        void* address;
    };
    /// The field named so, own fields before those of bases.
    std::optional<FieldRef> FindField(std::string_view name, void* self) const;
    struct OperationRef {
        const OperationInfo* operation;
        void* self;
    };
    std::optional<OperationRef> FindOperation(std::string_view name, void* self) const;
    /// Fields of bases first, then own fields, each in described order.
    void ForEachField(void* self, const std::function<void(const FieldInfo&, void* address)>& visit) const;

    /// Reads a map node whose members are fields; a member that is no field refuses the node. Absent fields keep
    /// their values. A "$type" member is skipped (the caller has used it).
    void ReadFields(FieldReader& in, void* self) const;
    /// Writes every field as a key and value of a map the caller has begun.
    void WriteFields(FieldWriter& out, const void* self) const;
    void CopyFields(const void* from, void* to, CopyContext& context) const;

protected:
    struct BaseLink {
        std::type_index type;
        void* (*upcast)(void*);
    };
    Registry& _registry;
    std::string _name;
    std::type_index _type;
    std::vector<FieldInfo> _fields;
    std::vector<BaseLink> _bases;
    std::vector<OperationInfo> _operations;
    void* (*_create)() = nullptr;
    void (*_destroy)(void*) = nullptr;

private:
    void* CastTo(std::type_index ancestor, void* self, bool test) const;
};

namespace detail {
template <class A>
constexpr OperationArg::Kind ArgKindOf() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, bool>) {
        return OperationArg::Kind::Bool;
    } else if constexpr (std::is_arithmetic_v<D>) {
        return OperationArg::Kind::Number;
    } else if constexpr (std::is_constructible_v<D, std::string>) {
        return OperationArg::Kind::Text;
    } else {
        return OperationArg::Kind::Object;
    }
}
template <class A>
std::remove_cvref_t<A> ArgValue(const OperationArg& argument);
}  // namespace detail

/// The description of class T that its static Describe fills:
///     type.Field("_light", &FlickerLamp::_light).Field("_interval", &FlickerLamp::_interval);
template <class T>
class Class : public ClassInfo {
public:
    Class(Registry& registry, std::string name) : ClassInfo(registry, std::move(name), typeid(T)) {
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            _create = [] { return static_cast<void*>(new T()); };
        }
        _destroy = [](void* self) { delete static_cast<T*>(self); };
        if constexpr (std::is_base_of_v<Component, T>) AddBase<Component>();
        if constexpr (std::is_base_of_v<DataAsset, T> && !std::is_same_v<DataAsset, T>) AddBase<DataAsset>();
    }

    template <class M, class Owner>
        requires std::is_base_of_v<Owner, T>
    Class& Field(std::string name, M Owner::* member) {
        using Pointer = M Owner::*;
        FieldInfo field;
        field.name = std::move(name);
        field.type = &TypeOf<M>();
        field.member = std::make_shared<Pointer>(member);
        field.address = [](void* self, const void* erased) -> void* {
            return &(static_cast<T*>(self)->*(*static_cast<const Pointer*>(erased)));
        };
        _fields.push_back(std::move(field));
        return *this;
    }

    /// Declares a registered (or later registered) base class, whose fields and operations T inherits.
    template <class B>
        requires(std::is_base_of_v<B, T> && !std::is_same_v<B, T>)
    Class& Base() {
        AddBase<B>();
        return *this;
    }

    template <class R, class Owner>
        requires std::is_base_of_v<Owner, T>
    Class& Operation(std::string name, R (Owner::*function)()) {
        _operations.push_back({std::move(name), OperationArg::Kind::None,
                               [function](void* self, const OperationArg&) { (static_cast<T*>(self)->*function)(); }});
        return *this;
    }
    template <class R, class Owner, class A>
        requires std::is_base_of_v<Owner, T>
    Class& Operation(std::string name, R (Owner::*function)(A)) {
        _operations.push_back(
            {std::move(name), detail::ArgKindOf<A>(), [function](void* self, const OperationArg& argument) {
                 (static_cast<T*>(self)->*function)(detail::ArgValue<A>(argument));
             }});
        return *this;
    }

private:
    template <class B>
    void AddBase() {
        for (const auto& link : _bases)
            if (link.type == typeid(B)) return;
        _bases.push_back({typeid(B), [](void* self) -> void* { return static_cast<B*>(static_cast<T*>(self)); }});
    }
};

/// The classes and enumerations that files may name, owned by the run. Each layer fills it from one function
/// (RegisterEngineClasses, then one a layer, wired in the app). Main thread only.
class Registry {
public:
    Registry() = default;
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    /// Registers T under its qualified name and runs T::Describe when it has one. Registering a name or a type
    /// twice is a programming error and throws.
    template <class T>
    Class<T>& Register(std::string name) {
        auto owned = std::make_unique<Class<T>>(*this, std::move(name));
        Class<T>& type = *owned;
        Add(std::move(owned));
        if constexpr (requires(Class<T>& c) { T::Describe(c); }) T::Describe(type);
        return type;
    }
    /// Registers T with its bases named at once: Register<Door, StageObject>("game::Door").
    template <class T, class B, class... More>
    Class<T>& Register(std::string name) {
        Class<T>& type = Register<T>(std::move(name));
        type.template Base<B>();
        (type.template Base<More>(), ...);
        return type;
    }

    template <class E>
        requires std::is_enum_v<E>
    void RegisterEnum(std::string name, std::vector<std::pair<std::string, E>> entries, bool flags = false) {
        EnumTable table{std::move(name), {}, flags};
        for (auto& [entryName, value] : entries)
            table.entries.emplace_back(std::move(entryName), static_cast<int64_t>(value));
        AddEnum(typeid(E), std::move(table));
    }

    const ClassInfo* FindClass(std::string_view name) const;
    const ClassInfo* FindClass(std::type_index type) const;
    template <class T>
    const ClassInfo* FindClass() const {
        return FindClass(typeid(T));
    }
    /// The class of a component's dynamic type, or null when it is not registered.
    const ClassInfo* ClassOf(const Component& component) const { return FindClass(typeid(component)); }
    const EnumTable* FindEnum(std::type_index type) const;
    size_t ClassCount() const { return _classes.size(); }
    /// Every registered class, in registration order (tools and checks that look over all of them).
    void ForEachClass(const std::function<void(const ClassInfo&)>& visit) const;

    /// Loads assets of type T for AssetRef<T>; the lead's resource loaders plug in here.
    using Loader = std::function<std::shared_ptr<void>(const std::string& path)>;
    template <class T>
    void SetAssetLoader(std::function<std::shared_ptr<T>(const std::string& path)> load) {
        _loaders[typeid(T)] = [load = std::move(load)](const std::string& path) -> std::shared_ptr<void> {
            return load(path);
        };
    }
    /// Asked when no loader is set for the exact type (data assets use it); answers null for types it does not
    /// know, else a pointer already cast to `wanted`.
    using FallbackLoader = std::function<std::shared_ptr<void>(std::type_index wanted, const std::string& path)>;
    void SetFallbackLoader(FallbackLoader load) { _fallback = std::move(load); }
    std::shared_ptr<void> LoadAsset(std::type_index wanted, const std::string& path) const;

private:
    void Add(std::unique_ptr<ClassInfo> type);
    void AddEnum(std::type_index type, EnumTable table);

    std::vector<std::unique_ptr<ClassInfo>> _classes;
    std::unordered_map<std::string_view, ClassInfo*> _byName;  // views into the classes' own names
    std::unordered_map<std::type_index, ClassInfo*> _byType;
    std::unordered_map<std::type_index, EnumTable> _enums;
    std::unordered_map<std::type_index, Loader> _loaders;
    FallbackLoader _fallback;
};

/// Fills the registry with the engine's own classes; the run calls it when it starts.
void RegisterEngineClasses(Registry& registry);

}  // namespace engine

#include "engine/registry/field_types.h"
