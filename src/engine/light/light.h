#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine {

template <class T>
class Class;

enum class LightShape : uint8_t { Point, Cone };

/// A light in the world at its object's position: a disc, or a cone along the object's up axis (+y turned by the
/// object's rotation). Brightness falls from full inside the inner radius to nothing at the outer one, shaped by
/// `falloff` (1 linear, higher is tighter round the centre); a cone fades from its inner angle to its outer angle.
/// Walls and boxes marked by ShadowCaster cut it unless shadows are off. Flicker is the caller's: it changes the
/// intensity. Lights show only while a GlobalLight is enabled.
class Light : public Component {
public:
    LightShape Shape() const { return _shape; }
    void SetShape(LightShape shape) { _shape = shape; }
    /// The colour's alpha scales the light like the intensity does (a fade writes it).
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    /// Multiplies the colour; 0 is off. May exceed 1 (a light map channel saturates at 1).
    float Intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity; }
    /// World units.
    float InnerRadius() const { return _innerRadius; }
    float OuterRadius() const { return _outerRadius; }
    void SetRadii(float inner, float outer);
    /// The cone's whole width in degrees: full brightness inside `inner`, none outside `outer`.
    float InnerAngle() const { return _innerAngle; }
    float OuterAngle() const { return _outerAngle; }
    void SetAngles(float innerDegrees, float outerDegrees);
    float Falloff() const { return _falloff; }
    void SetFalloff(float exponent) { _falloff = exponent; }
    bool CastsShadows() const { return _shadows; }
    void SetCastsShadows(bool shadows) { _shadows = shadows; }

    /// The cone's axis in the world: the object's up.
    glm::vec2 Direction() const;

    static void Describe(Class<Light>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    LightShape _shape = LightShape::Point;
    Color _color = Color::White();
    float _intensity = 1.0f;
    float _innerRadius = 0.0f;
    float _outerRadius = 3.0f;
    float _innerAngle = 40.0f;
    float _outerAngle = 60.0f;
    float _falloff = 1.5f;
    bool _shadows = true;
};

/// The level's light: an ambient colour scaled by the light-cycle value the game sets each frame (0 dark, 1 fully
/// lit), and how the light map meets the scene. While one is enabled the scene is lit: every base camera's picture
/// up to and including the sorting layer `litLayers` is multiplied by the light map (ambient plus the lights),
/// never darker than `floor`; sorting layers above it are drawn as they are (interface, glowing effects).
class GlobalLight : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    /// The light-cycle value, 0 (dark) to 1 (fully lit).
    float Intensity() const { return _intensity; }
    void SetIntensity(float level) { _intensity = level; }
    /// The least light anything gets, so the floor plan stays readable in the dark: a dim blue keeps it in the
    /// level's colours.
    Color Floor() const { return _floor; }
    void SetFloor(Color floor) { _floor = floor; }
    /// The light map's size against the camera's picture (0.5: half the pixels each way).
    float Resolution() const { return _resolution; }
    void SetResolution(float scale) { _resolution = scale; }
    /// The highest sorting layer that is lit; empty: every layer.
    const std::string& LitLayers() const { return _litLayers; }
    void SetLitLayers(std::string layer) { _litLayers = std::move(layer); }

    static void Describe(Class<GlobalLight>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Color _color = Color::White();
    float _intensity = 1.0f;
    Color _floor = Color::Black();
    float _resolution = 0.5f;
    std::string _litLayers;
};

/// Renderers on this object keep their own colour however dark it is (pickups and doors that glow, effects).
/// Their shapes are drawn into the light map at full brightness, so a lit thing drawn over them is lit there too.
class Unlit : public Component {
public:
    static void Describe(Class<Unlit>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
