/*
 * Keeps light values in range, ties lights to the current Lighting and describes the classes to
 * the registry. Light, GlobalLight and Unlit add themselves when enabled and remove themselves
 * when disabled. The range limits sit in SetRadii and SetAngles, while Describe binds the fields
 * themselves.
 */
#include "engine/light/light.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/light/lighting.h"
#include "engine/registry/registry.h"

namespace engine {

// The outer radius goes first because the inner one is clamped to it: (5, 3) gives 3 and 3, and a
// negative outer radius makes both 0.
void Light::SetRadii(float inner, float outer) {
    _outerRadius = std::max(0.0f, outer);
    _innerRadius = std::clamp(inner, 0.0f, _outerRadius);
}

// Same order as SetRadii: (90, 400) gives an outer angle of 360 and an inner one of 90.
void Light::SetAngles(float innerDegrees, float outerDegrees) {
    _outerAngle = std::clamp(outerDegrees, 0.0f, 360.0f);
    _innerAngle = std::clamp(innerDegrees, 0.0f, _outerAngle);
}

glm::vec2 Light::Direction() const {
    const glm::vec3 up = GetObject().Up();
    const glm::vec2 flat(up.x, up.y);
    const float length = glm::length(flat);
    // An up axis pointing almost straight along z has no usable direction in the plane; +y stands
    // in, which avoids dividing by nearly zero and keeps the result at unit length.
    return length > 1e-6f ? flat / length : glm::vec2(0.0f, 1.0f);
}

void Light::OnEnable() {
    Lighting::Current().Add(*this);
}
void Light::OnDisable() {
    Lighting::Current().Remove(*this);
}

void Light::Describe(Class<Light>& type) {
    type.Field("_shape", &Light::_shape)
        .Field("_color", &Light::_color)
        .Field("_intensity", &Light::_intensity)
        .Field("_innerRadius", &Light::_innerRadius)
        .Field("_outerRadius", &Light::_outerRadius)
        .Field("_innerAngle", &Light::_innerAngle)
        .Field("_outerAngle", &Light::_outerAngle)
        .Field("_falloff", &Light::_falloff)
        .Field("_shadows", &Light::_shadows);
}

void GlobalLight::OnEnable() {
    Lighting::Current().Add(*this);
}
void GlobalLight::OnDisable() {
    Lighting::Current().Remove(*this);
}

void GlobalLight::Describe(Class<GlobalLight>& type) {
    type.Field("_color", &GlobalLight::_color)
        .Field("_intensity", &GlobalLight::_intensity)
        .Field("_floor", &GlobalLight::_floor)
        .Field("_resolution", &GlobalLight::_resolution)
        .Field("_litLayers", &GlobalLight::_litLayers);
}

void Unlit::OnEnable() {
    Lighting::Current().Add(*this);
}
void Unlit::OnDisable() {
    Lighting::Current().Remove(*this);
}

// The component holds no fields; being enabled is all it contributes.
void Unlit::Describe(Class<Unlit>&) {}

// A value added to LightShape or ShadowShape needs an entry in its list here to have a registered
// name.
void RegisterLightClasses(Registry& registry) {
    registry.RegisterEnum<LightShape>("engine::LightShape", {{"Point", LightShape::Point}, {"Cone", LightShape::Cone}});
    registry.RegisterEnum<ShadowShape>(
        "engine::ShadowShape",
        {{"TileWalls", ShadowShape::TileWalls}, {"Box", ShadowShape::Box}, {"Collider", ShadowShape::Collider}});
    registry.Register<Light>("engine::Light");
    registry.Register<GlobalLight>("engine::GlobalLight");
    registry.Register<ShadowCaster>("engine::ShadowCaster");
    registry.Register<Unlit>("engine::Unlit");
}

}  // namespace engine
