/*
 * Maps the property names that clips carry to pairs of functions that read and write a float on an
 * object. Find looks in a fixed built-in table first, then in the map registered for the current
 * run, and Apply writes a value through the entry it is given. The built-in entries hold no
 * object, so one entry serves whatever object is passed in. Colour entries look up the Tintable
 * again at each call, through FindTintable.
 */
#include "engine/animation/animated_property.h"

#include <array>
#include <map>

#include "engine/core/object.h"
#include "engine/core/run.h"

namespace engine {
namespace {

// Transparent comparison (std::less<>) lets Find search with a string_view without building a
// string.
struct CustomProperties {
    std::map<std::string, AnimatedProperty, std::less<>> byName;
};

// The setter reads the whole vector, changes one axis and writes it back, so the other two keep
// their values: (1, 2, 3) with axis 1 and v 5 becomes (1, 5, 3).
AnimatedProperty Vector(glm::vec3 (*read)(const Object&), void (*write)(Object&, const glm::vec3&), int axis) {
    return {[read, axis](const Object& o) { return read(o)[axis]; },
            [read, write, axis](Object& o, float v) {
                glm::vec3 value = read(o);
                value[axis] = v;
                write(o, value);
            }};
}

// An object without a live Tintable reads as 0 and ignores writes.
AnimatedProperty Channel(int channel) {
    return {[channel](const Object& o) {
                const Tintable* tint = FindTintable(o);
                return tint ? tint->Tint().ToVec4()[channel] : 0.0f;
            },
            [channel](Object& o, float v) {
                if (Tintable* tint = FindTintable(o)) {
                    glm::vec4 colour = tint->Tint().ToVec4();
                    colour[channel] = v;
                    tint->SetTint({colour.r, colour.g, colour.b, colour.a});
                }
            }};
}

// Built once, on the first call, and never changed afterwards, so pointers into it stay valid.
const std::map<std::string, AnimatedProperty, std::less<>>& BuiltIn() {
    static const auto table = [] {
        std::map<std::string, AnimatedProperty, std::less<>> built;
        // The leading + turns each lambda into the plain function pointer that Vector takes.
        const auto position = +[](const Object& o) { return o.LocalPosition(); };
        const auto setPosition = +[](Object& o, const glm::vec3& v) { o.SetLocalPosition(v); };
        const auto euler = +[](const Object& o) { return o.LocalEuler(); };
        const auto setEuler = +[](Object& o, const glm::vec3& v) { o.SetLocalEuler(v); };
        const auto scale = +[](const Object& o) { return o.LocalScale(); };
        const auto setScale = +[](Object& o, const glm::vec3& v) { o.SetLocalScale(v); };
        const std::array<const char*, 3> axes = {"x", "y", "z"};
        for (int axis = 0; axis < 3; ++axis) {
            built.emplace(std::string("position.") + axes[axis], Vector(position, setPosition, axis));
            built.emplace(std::string("rotation.") + axes[axis], Vector(euler, setEuler, axis));
            built.emplace(std::string("scale.") + axes[axis], Vector(scale, setScale, axis));
        }
        const std::array<const char*, 4> channels = {"r", "g", "b", "a"};
        for (int channel = 0; channel < 4; ++channel)
            built.emplace(std::string("colour.") + channels[channel], Channel(channel));
        built.emplace("alpha", Channel(3));
        // The final true marks it discrete, so Apply never blends it: a curve value of 0.4
        // switches the object off, 0.5 switches it on.
        built.emplace("active", AnimatedProperty{[](const Object& o) { return o.ActiveSelf() ? 1.0f : 0.0f; },
                                                 [](Object& o, float v) { o.SetActive(v >= 0.5f); }, true});
        return built;
    }();
    return table;
}

}  // namespace

// Tintable is not a component itself; the drawing component that implements it is.
Tintable* FindTintable(const Object& object) {
    // The cast goes sideways from the component to an interface it may also implement, and gives
    // null when it does not.
    for (size_t i = 0; i < object.ComponentCount(); ++i)
        if (auto* tint = dynamic_cast<Tintable*>(&object.ComponentAt(i)); tint && !object.ComponentAt(i).IsDestroying())
            return tint;
    return nullptr;
}

// A second registration under the same name replaces the first. A built-in name registered here is
// never reached, because Find tries the built-in table first.
void AnimatedProperties::Register(std::string name, AnimatedProperty property) {
    PerRun<CustomProperties>().byName.insert_or_assign(std::move(name), std::move(property));
}

const AnimatedProperty* AnimatedProperties::Find(std::string_view name) {
    const auto& builtIn = BuiltIn();
    if (auto found = builtIn.find(name); found != builtIn.end()) return &found->second;
    auto& custom = PerRun<CustomProperties>().byName;
    if (auto found = custom.find(name); found != custom.end()) return &found->second;
    return nullptr;
}

// With a current value of 2, a value of 10 and a weight of 0.25, this writes 2 + 8 * 0.25 = 4. A
// full weight skips the read and writes the value exactly.
void AnimatedProperties::Apply(const AnimatedProperty& property, Object& target, float value, float weight) {
    if (weight <= 0.0f) return;
    if (property.discrete) {
        if (weight >= 0.5f) property.set(target, value);
        return;
    }
    if (weight >= 1.0f) {
        property.set(target, value);
        return;
    }
    const float current = property.get(target);
    property.set(target, current + (value - current) * weight);
}

}  // namespace engine
