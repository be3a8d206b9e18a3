#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/color.h"

namespace engine {

class Object;

/// Something drawn with a colour that animation can tint (sprites, images, text). Drawing components implement it;
/// clips reach it through the properties "colour.r", "colour.g", "colour.b", "colour.a" and "alpha".
class Tintable {
public:
    virtual ~Tintable() = default;
    virtual Color Tint() const = 0;
    virtual void SetTint(const Color& colour) = 0;
};

/// The first component of the object that is Tintable, or null.
Tintable* FindTintable(const Object& object);

/// A float that clips can animate on an object, read and written by name.
struct AnimatedProperty {
    std::function<float(const Object&)> get;
    std::function<void(Object&, float)> set;
    bool discrete = false;  // switched, not blended (activation)
};

/// The names clips use. Built in: "position.x|y|z", "rotation.x|y|z" (local Euler degrees), "scale.x|y|z" (local),
/// "colour.r|g|b|a" and "alpha" (on the object's Tintable component), and "active" (on at 0.5 and above). Others are
/// registered by the run's own code, per run; the interface registers "anchoredPosition.x|y" and "rectScale.x|y" (on
/// the RectTransform), "groupAlpha" (CanvasGroup) and "graphicAlpha" (the Graphic's colour).
class AnimatedProperties {
public:
    static void Register(std::string name, AnimatedProperty property);
    /// Null when no such property exists.
    static const AnimatedProperty* Find(std::string_view name);
    /// Writes `value` blended over the current value by `weight` (0..1); discrete properties switch at 0.5.
    static void Apply(const AnimatedProperty& property, Object& target, float value, float weight);
};

}  // namespace engine
