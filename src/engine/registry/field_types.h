/*
 * Chooses at compile time, from a field's C++ type, how its value becomes archive nodes, is read
 * back, or is deep-copied. TypeOf hands out one KindOf object per type, whose virtual calls take
 * void pointers and forward to static functions; those pick a branch with if constexpr and recurse
 * into KindOf of the element type for lists and maps. Classes without a branch of their own go to
 * the record functions by type_index. Handles are not resolved while reading: they pass on a
 * callback that fills the field later, so the field must keep its address until then.
 */
#pragma once

// How each kind of field is read, written and copied. Included by registry.h; each kind talks only to the abstract
// reader, writer and copier, so the JSON library stays in source files.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"
#include "engine/registry/asset_ref.h"
#include "engine/registry/curve.h"
#include "engine/registry/ordered_map.h"
#include "engine/registry/registry.h"
#include "engine/registry/tile_rows.h"

namespace engine {
namespace detail {

// These traits let if constexpr ask whether a type is an instance of a given template, which
// std::is_same_v cannot do. They match the plain type, so a const or reference type answers false.
template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};
template <class T>
struct IsOrderedMap : std::false_type {};
template <class K, class V>
struct IsOrderedMap<OrderedMap<K, V>> : std::true_type {};
// Base is the declared pointee, which may be a base class of the object held. A unique_ptr with
// its own deleter does not match, because the specialization covers the default one, and would end
// up in the record branch.
template <class T>
struct IsOwner : std::false_type {};
template <class B>
struct IsOwner<std::unique_ptr<B>> : std::true_type {
    using Base = B;
};
template <class B>
struct IsOwner<std::shared_ptr<B>> : std::true_type {
    using Base = B;
};
// Target decides whether a handle binds to an Object itself or to a component found on one.
template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsAssetRef : std::false_type {};
template <class T>
struct IsAssetRef<AssetRef<T>> : std::true_type {
    using Type = T;
};

// Shared bodies, in registry.cpp.
void ReadRecord(FieldReader& in, std::type_index type, void* self);
// `self` must point to a value of exactly the class named by `type`, since a void pointer carries
// nothing to check it against.
void WriteRecord(FieldWriter& out, std::type_index type, const void* self);
void CopyRecord(std::type_index type, const void* from, void* to, CopyContext& context);
/// Reads a map node with "$type" (or `base` itself when absent and concrete); returns the new instance's class and
/// its pointer cast to `base`, after reading its fields.
std::pair<const ClassInfo*, void*> ReadPolymorphic(FieldReader& in, std::type_index base, std::string_view baseName);
// `mostDerived` must be the address of the complete object. With multiple inheritance a base
// pointer may lie elsewhere, so callers obtain it by dynamic_cast to const void*.
void WritePolymorphic(FieldWriter& out, const void* mostDerived, std::type_index dynamicType);
/// A deep copy of a polymorphic instance: the new instance cast to `base`.
void* CopyPolymorphic(const void* mostDerived, std::type_index dynamicType, std::type_index base, CopyContext& context);
// Callers take an empty result as success and read `found` only then. `fits` is passed in because
// a type_info alone cannot perform the dynamic_cast to the wanted class.
std::string ComponentBindProblem(Object& target, std::string_view className, const std::type_info& wanted,
                                 Component*& found, const std::function<bool(Component&)>& fits);
std::string ComponentClassName(const Component& component);
void ReadSceneEvent(FieldReader& in, SceneEvent& event);
void WriteSceneEvent(FieldWriter& out, const SceneEvent& event);
void CopySceneEvent(const SceneEvent& from, SceneEvent& to, CopyContext& context);
std::string ReadAssetPath(FieldReader& in);
// Enumerations travel as int64_t so that one non-template function can serve them all; KindOf
// casts to and from the real type.
int64_t ReadEnumValue(FieldReader& in, std::type_index type);
void WriteEnumValue(FieldWriter& out, std::type_index type, int64_t value);
bool ParseMapKeyEnum(FieldReader& in, std::type_index type, const std::string& text, int64_t& value);
std::string FormatMapKeyEnum(FieldWriter& out, std::type_index type, int64_t value);

// Branch order matters where tests overlap: bool is also integral, and Curve, Color and smart
// pointers are also classes, so the narrower test comes first and the record branch last. A new
// class kind needs a branch in ReadValue and WriteValue, and in CopyValue either a branch or a
// place among the exclusions that lead to plain assignment.
template <class M>
class KindOf final : public TypeInfo {
public:
    // The pointer must address a live M, since static_cast checks nothing. Nested values skip this
    // virtual step and call the static functions directly.
    void Read(FieldReader& in, void* value) const override { ReadValue(in, *static_cast<M*>(value)); }
    void Write(FieldWriter& out, const void* value) const override { WriteValue(out, *static_cast<const M*>(value)); }
    void Copy(const void* from, void* to, CopyContext& context) const override {
        CopyValue(*static_cast<const M*>(from), *static_cast<M*>(to), context);
    }

    static void ReadValue(FieldReader& in, M& v) {
        if constexpr (std::is_same_v<M, bool>) {
            v = in.ReadBool();
        } else if constexpr (std::is_enum_v<M>) {
            v = static_cast<M>(ReadEnumValue(in, typeid(M)));
        } else if constexpr (std::is_integral_v<M> && std::is_signed_v<M>) {
            // The limits of M go along, so the reader rejects what the cast would cut off: for
            // int8_t the range is -128..127, and 200 fails instead of becoming -56.
            v = static_cast<M>(in.ReadInt(std::numeric_limits<M>::min(), std::numeric_limits<M>::max()));
        } else if constexpr (std::is_integral_v<M>) {
            v = static_cast<M>(in.ReadUInt(std::numeric_limits<M>::max()));
        } else if constexpr (std::is_floating_point_v<M>) {
            v = static_cast<M>(in.ReadNumber());
        } else if constexpr (std::is_same_v<M, std::string>) {
            v = in.ReadText();
        } else if constexpr (std::is_same_v<M, glm::vec2> || std::is_same_v<M, glm::vec3> ||
                             std::is_same_v<M, glm::vec4>) {
            in.ReadFloats(&v[0], M::length());
        } else if constexpr (std::is_same_v<M, glm::quat>) {
            float xyzw[4];
            in.ReadFloats(xyzw, 4);
            // The archive order is x, y, z, w, but this constructor takes w first. The list [0, 0,
            // 0, 1] therefore becomes quat(1, 0, 0, 0), the identity.
            v = glm::quat(xyzw[3], xyzw[0], xyzw[1], xyzw[2]);
        } else if constexpr (std::is_same_v<M, Color>) {
            v = in.ReadColor();
        } else if constexpr (std::is_same_v<M, Curve>) {
            // Parentheses matter here: they make a vector of that many default keys, which the
            // loop then fills by index.
            std::vector<Keyframe> keys(in.BeginList());
            for (size_t i = 0; i < keys.size(); ++i) {
                in.Enter(i);
                const size_t count = in.BeginList();
                if (count != 2 && count != 4) in.Fail("a key is [time, value] or [time, value, in, out]");
                // Tangents left out stay 0, so [1, 5] becomes time 1, value 5 and a flat slope on
                // both sides.
                float parts[4] = {0, 0, 0, 0};
                in.ReadFloats(parts, count);
                keys[i] = {parts[0], parts[1], parts[2], parts[3]};
                in.Leave();
            }
            // SetKeys restores the ascending order, so the keys may be authored in any order.
            v.SetKeys(std::move(keys));
        } else if constexpr (std::is_same_v<M, TileRows>) {
            KindOf<std::vector<std::string>>::ReadValue(in, v.rows);
        } else if constexpr (std::is_same_v<M, SceneEvent>) {
            ReadSceneEvent(in, v);
        } else if constexpr (IsVector<M>::value) {
            using E = typename M::value_type;
            const size_t count = in.BeginList();
            v.clear();
            v.resize(count);  // sized once, so element addresses stay put for references bound later
            for (size_t i = 0; i < count; ++i) {
                in.Enter(i);
                // std::vector<bool> packs its bits and gives no bool& to an element, so the value
                // is read into a local and then assigned.
                if constexpr (std::is_same_v<E, bool>) {
                    bool element = false;
                    KindOf<bool>::ReadValue(in, element);
                    v[i] = element;
                } else {
                    KindOf<E>::ReadValue(in, v[i]);
                }
                in.Leave();
            }
        } else if constexpr (IsOrderedMap<M>::value) {
            ReadMap(in, v);
        } else if constexpr (IsOwner<M>::value) {
            using B = typename IsOwner<M>::Base;
            if (in.Kind() == NodeKind::Null) {
                v.reset();
                return;
            }
            auto [type, pointer] = ReadPolymorphic(in, typeid(B), typeid(B).name());
            // static_cast from void* does not adjust the address, so this relies on
            // ReadPolymorphic having already cast the pointer to B. Ownership passes to v here,
            // and whatever v held before is released.
            v = M(static_cast<B*>(pointer));
        } else if constexpr (IsHandle<M>::value) {
            using C = typename IsHandle<M>::Target;
            // Emptied first because a null reference never calls the callback; without this an old
            // target would remain.
            v.Reset();
            // The callback may run long after this function returns and writes through this raw
            // pointer. Whatever contains the field must not be moved, resized or destroyed before
            // the pending references are bound.
            M* slot = &v;
            in.ReadReference([slot](Object& target, std::string_view className) -> std::string {
                if constexpr (std::is_same_v<C, Object>) {
                    if (!className.empty()) return "a reference to an object names no class";
                    *slot = Handle<Object>(&target);
                    return "";
                } else {
                    // The result text tells whoever runs the callback what went wrong; the handle
                    // is set only when it is empty, so a failed bind leaves it reset.
                    Component* found = nullptr;
                    std::string problem = ComponentBindProblem(target, className, typeid(C), found,
                                                               [](Component& c) { return dynamic_cast<C*>(&c); });
                    if (problem.empty()) *slot = Handle<C>(dynamic_cast<C*>(found));
                    return problem;
                }
            });
        } else if constexpr (IsAssetRef<M>::value) {
            v.SetPath(ReadAssetPath(in));
        } else {
            static_assert(std::is_class_v<M>, "This kind of field cannot be described");
            // Starting from a default M means a field that ReadRecord does not set holds its
            // default, not a leftover of the old value.
            v = M{};
            ReadRecord(in, typeid(M), &v);
        }
    }

    static void WriteValue(FieldWriter& out, const M& v) {
        if constexpr (std::is_same_v<M, bool>) {
            out.WriteBool(v);
        } else if constexpr (std::is_enum_v<M>) {
            WriteEnumValue(out, typeid(M), static_cast<int64_t>(v));
        } else if constexpr (std::is_integral_v<M> && std::is_signed_v<M>) {
            out.WriteInt(v);
        } else if constexpr (std::is_integral_v<M>) {
            out.WriteUInt(v);
        } else if constexpr (std::is_same_v<M, float>) {
            // Tested apart from the other floating types so the writer knows the value has only
            // float precision and can print it short.
            out.WriteFloat(v);
        } else if constexpr (std::is_floating_point_v<M>) {
            out.WriteDouble(static_cast<double>(v));
        } else if constexpr (std::is_same_v<M, std::string>) {
            out.WriteText(v);
        } else if constexpr (std::is_same_v<M, glm::vec2> || std::is_same_v<M, glm::vec3> ||
                             std::is_same_v<M, glm::vec4>) {
            out.WriteFloats(&v[0], M::length());
        } else if constexpr (std::is_same_v<M, glm::quat>) {
            // Same x, y, z, w order as in ReadValue; the two must change together or saved
            // rotations come back scrambled.
            const float xyzw[4] = {v.x, v.y, v.z, v.w};
            out.WriteFloats(xyzw, 4);
        } else if constexpr (std::is_same_v<M, Color>) {
            const float rgba[4] = {v.r, v.g, v.b, v.a};
            // A colour is written as four numbers even if it was authored as a "#RRGGBB" text;
            // ReadColor accepts both forms.
            out.WriteFloats(rgba, 4);
        } else if constexpr (std::is_same_v<M, Curve>) {
            out.BeginList();
            for (const Keyframe& key : v.Keys()) {
                // All four numbers are written even when the tangents were left out, so a key read
                // from [1, 5] is saved as [1, 5, 0, 0].
                const float parts[4] = {key.time, key.value, key.inTangent, key.outTangent};
                out.WriteFloats(parts, 4);
            }
            out.EndList();
        } else if constexpr (std::is_same_v<M, TileRows>) {
            KindOf<std::vector<std::string>>::WriteValue(out, v.rows);
        } else if constexpr (std::is_same_v<M, SceneEvent>) {
            WriteSceneEvent(out, v);
        } else if constexpr (IsVector<M>::value) {
            using E = typename M::value_type;
            out.BeginList();
            for (const auto& element : v) {
                if constexpr (std::is_same_v<E, bool>) {
                    out.WriteBool(element);
                } else {
                    KindOf<E>::WriteValue(out, element);
                }
            }
            out.EndList();
        } else if constexpr (IsOrderedMap<M>::value) {
            WriteMap(out, v);
        } else if constexpr (IsOwner<M>::value) {
            // Null must be handled before the line below, because typeid of a dereferenced null
            // pointer throws. ReadValue turns the null back into an empty pointer.
            if (!v) {
                out.WriteNull();
                return;
            }
            // typeid(*v) yields the class of the object itself rather than B only if B has a
            // virtual function, which dynamic_cast to const void* also demands at compile time.
            WritePolymorphic(out, dynamic_cast<const void*>(v.get()), typeid(*v));
        } else if constexpr (IsHandle<M>::value) {
            using C = typename IsHandle<M>::Target;
            if constexpr (std::is_same_v<C, Object>) {
                out.WriteReference(v.Get(), "");
            } else {
                const C* target = v.Get();
                if (!target) {
                    out.WriteReference(nullptr, "");
                } else {
                    // A component is saved as its object plus its class name, since the object
                    // alone would not tell which of its components is meant.
                    out.WriteReference(&target->GetObject(), ComponentClassName(*target));
                }
            }
        } else if constexpr (IsAssetRef<M>::value) {
            if (v.Empty()) {
                out.WriteNull();
            } else {
                out.WriteAssetPath(typeid(typename IsAssetRef<M>::Type), v.Path());
            }
        } else {
            out.BeginMap();
            WriteRecord(out, typeid(M), &v);
            out.EndMap();
        }
    }

    // Makes `to` independent of `from`: owned objects are cloned, while handles go through the
    // context, which answers with the counterpart to point at. Containers recurse for that reason,
    // as a plain assignment would copy handles still aimed at the originals.
    static void CopyValue(const M& from, M& to, CopyContext& context) {
        if constexpr (IsVector<M>::value) {
            using E = typename M::value_type;
            if constexpr (std::is_same_v<E, bool>) {
                to = from;
            } else {
                // Clearing before resizing gives fresh default elements, so nothing of the old
                // contents survives in the slots being filled.
                to.clear();
                to.resize(from.size());
                for (size_t i = 0; i < from.size(); ++i)
                    KindOf<E>::CopyValue(from[i], to[i], context);
            }
        } else if constexpr (IsOrderedMap<M>::value) {
            using V = std::remove_cvref_t<decltype(from.Entries()[0].second)>;
            to.Clear();
            to.Entries().resize(from.Size());
            for (size_t i = 0; i < from.Size(); ++i) {
                to.Entries()[i].first = from.Entries()[i].first;
                KindOf<V>::CopyValue(from.Entries()[i].second, to.Entries()[i].second, context);
            }
        } else if constexpr (IsOwner<M>::value) {
            using B = typename IsOwner<M>::Base;
            if (!from) {
                to.reset();
                return;
            }
            // The same pointer rule as in ReadValue holds: CopyPolymorphic returns the clone
            // already cast to B, and `to` becomes its owner.
            to = M(static_cast<B*>(
                CopyPolymorphic(dynamic_cast<const void*>(from.get()), typeid(*from), typeid(B), context)));
        } else if constexpr (IsHandle<M>::value) {
            using C = typename IsHandle<M>::Target;
            if constexpr (std::is_same_v<C, Object>) {
                to = Handle<Object>(context.MapObject(from.Get()));
            } else {
                C* original = from.Get();
                to = original ? Handle<C>(dynamic_cast<C*>(context.MapComponent(original))) : Handle<C>();
            }
        } else if constexpr (std::is_same_v<M, SceneEvent>) {
            CopySceneEvent(from, to, context);
        } else if constexpr (std::is_class_v<M> && !std::is_same_v<M, std::string> && !std::is_same_v<M, Color> &&
                             !std::is_same_v<M, Curve> && !std::is_same_v<M, TileRows> && !IsAssetRef<M>::value &&
                             !std::is_same_v<M, glm::vec2> && !std::is_same_v<M, glm::vec3> &&
                             !std::is_same_v<M, glm::vec4> && !std::is_same_v<M, glm::quat>) {
            // Plain classes are copied field by field because any of them may contain handles or
            // owners. The types excluded above hold neither and are simply assigned below.
            CopyRecord(typeid(M), &from, &to, context);
        } else {
            to = from;
        }
    }

private:
    // Entries keep the order in which the reader lists the names. They are sized once up front, so
    // a handle inside a value keeps the address its callback will write to.
    template <class K, class V>
    static void ReadMap(FieldReader& in, OrderedMap<K, V>& map) {
        const std::vector<std::string> keys = in.BeginMap();
        map.Clear();
        map.Entries().resize(keys.size());
        for (size_t i = 0; i < keys.size(); ++i) {
            // The member is entered before its name is parsed, so that a bad or repeated key is
            // reported with its own path.
            in.Enter(keys[i]);
            K key{};
            if constexpr (std::is_same_v<K, std::string>) {
                key = keys[i];
            } else if constexpr (std::is_enum_v<K>) {
                int64_t value = 0;
                if (!ParseMapKeyEnum(in, typeid(K), keys[i], value)) in.Fail("unknown key");
                key = static_cast<K>(value);
            } else {
                static_assert(std::is_integral_v<K>, "Map keys are text, enumerations or integers");
                size_t used = 0;
                long long value = 0;
                try {
                    value = std::stoll(keys[i], &used);
                } catch (const std::exception&) {
                    used = 0;
                }
                // The whole text must be consumed: "12ab" stops with used at 2 of 4 characters and
                // fails. A text without leading digits throws in stoll, which sets used to 0 and
                // fails here too.
                if (used != keys[i].size() || used == 0) in.Fail("the key is not a whole number");
                key = static_cast<K>(value);
            }
            // Only earlier entries are compared, since later ones still hold default keys and
            // would falsely match a key of 0. Comparing parsed keys also catches different
            // spellings: "1" and "01" are both 1.
            for (size_t j = 0; j < i; ++j)
                if (map.Entries()[j].first == key) in.Fail("the key appears twice");
            map.Entries()[i].first = key;
            KindOf<V>::ReadValue(in, map.Entries()[i].second);
            in.Leave();
        }
    }

    // Keys become text whatever K is, in the forms ReadMap parses. Key must come right before its
    // value, which the writer files under the last key given.
    template <class K, class V>
    static void WriteMap(FieldWriter& out, const OrderedMap<K, V>& map) {
        out.BeginMap();
        for (const auto& [key, value] : map) {
            if constexpr (std::is_same_v<K, std::string>) {
                out.Key(key);
            } else if constexpr (std::is_enum_v<K>) {
                out.Key(FormatMapKeyEnum(out, typeid(K), static_cast<int64_t>(key)));
            } else {
                out.Key(std::to_string(key));
            }
            KindOf<V>::WriteValue(out, value);
        }
        out.EndMap();
    }
};

// Picks the member of the argument that suits a parameter type. References and const are stripped
// first, so a const std::string& parameter receives a std::string by value.
template <class A>
std::remove_cvref_t<A> ArgValue(const OperationArg& argument) {
    using D = std::remove_cvref_t<A>;
    // bool is also arithmetic, so it must be tested first or it would be taken from the number
    // instead of the flag.
    if constexpr (std::is_same_v<D, bool>) {
        return argument.flag;
    } else if constexpr (std::is_arithmetic_v<D>) {
        return static_cast<D>(argument.number);
    } else if constexpr (std::is_constructible_v<D, std::string>) {
        return D(argument.text);
    } else if constexpr (std::is_same_v<D, Handle<Object>>) {
        return argument.object;
    } else if constexpr (std::is_same_v<D, Object*>) {
        return argument.object.Get();
    } else if constexpr (IsHandle<D>::value) {
        // An argument without an object gives an empty handle here and a null pointer in the
        // branch below, so operations must be ready for both.
        Object* object = argument.object.Get();
        return object ? D(object->GetComponent<typename IsHandle<D>::Target>()) : D();
    } else {
        static_assert(std::is_pointer_v<D>, "Operations take no argument, a bool, a number, a text or an object");
        Object* object = argument.object.Get();
        return object ? object->GetComponent<std::remove_pointer_t<D>>() : nullptr;
    }
}

}  // namespace detail

// The static is built on the first call for each M and lives until the program ends, so the
// reference may be stored freely. KindOf has no data, so sharing one instance costs nothing.
template <class M>
const TypeInfo& TypeOf() {
    static const detail::KindOf<M> kind;
    return kind;
}

}  // namespace engine
