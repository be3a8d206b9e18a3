#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/gfx/texture.h"

namespace engine {

enum class BlendMode : uint8_t {
    Alpha,     // straight alpha over what is there (sprites)
    Additive,  // adds colour times alpha (light, glow)
    Multiply,  // darkens by the source colour (light maps)
    Opaque,
};

/// A GLSL ES 300 program from "shaders/<name>.vert" and "shaders/<name>.frag" in the asset folder, compiled when first
/// drawn. Every shader gets `u_viewProjection` (mat4) and `u_mainTex` (the sprite's texture, unit 0) and the vertex
/// attributes `a_position` (vec3), `a_uv` (vec2), `a_color` (vec4). A shader that fails to load or compile logs one
/// error and draws with the plain sprite shader.
class Shader {
public:
    static std::shared_ptr<Shader> Load(const std::string& name);
    explicit Shader(std::string name) : _name(std::move(name)) {}
    ~Shader();
    const std::string& Name() const { return _name; }

    /// Engine internal: the linked GL program (made on demand), and a uniform's location.
    unsigned Program();
    int Uniform(std::string_view name);

private:
    std::string _name;
    unsigned _program = 0;
    uint32_t _gpuGeneration = 0;
    bool _failed = false;
    std::vector<std::pair<std::string, int>> _uniforms;
};

/// A shader plus named properties, set by name: `material.SetFloat("_Blend", 0.5f)`. A property named "_Foo" reaches
/// the shader as the uniform `_Foo`. Textures other than the main one go to units 1 and up in the order first set.
/// Renderers share a material until asked for their own instance (see SpriteRenderer::Material).
class Material {
public:
    /// A new material on the named shader ("sprite", "dissolve", "outline", ...).
    static std::shared_ptr<Material> Create(const std::string& shaderName);
    /// The shared plain sprite material. Do not modify it: take a Clone.
    static const std::shared_ptr<Material>& Default();

    explicit Material(std::shared_ptr<Shader> shader);
    std::shared_ptr<Material> Clone() const;

    const std::shared_ptr<Shader>& GetShader() const { return _shader; }
    BlendMode Blend() const { return _blend; }
    void SetBlend(BlendMode blend) { _blend = blend; }

    void SetFloat(std::string_view name, float value);
    /// For an `int` uniform (a float uniform cannot be set from it, nor the reverse).
    void SetInt(std::string_view name, int value);
    void SetColor(std::string_view name, Color value);
    void SetVector(std::string_view name, glm::vec4 value);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    int GetInt(std::string_view name, int fallback = 0) const;
    Color GetColor(std::string_view name, Color fallback = Color::White()) const;
    glm::vec4 GetVector(std::string_view name, glm::vec4 fallback = glm::vec4(0.0f)) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    bool HasProperty(std::string_view name) const;

    /// A process-unique id, for batching.
    uint64_t Id() const { return _id; }

    /// Engine internal: binds the program, sets the properties and the blend mode.
    void Bind(const glm::mat4& viewProjection, Texture* mainTexture);

private:
    enum class Kind : uint8_t { Float, Int, Vector, Texture };
    struct Property {
        std::string name;
        Kind kind;
        glm::vec4 value{0.0f};
        std::shared_ptr<Texture> texture;
    };
    Property& Slot(std::string_view name, Kind kind);
    const Property* Find(std::string_view name) const;

    std::shared_ptr<Shader> _shader;
    BlendMode _blend = BlendMode::Alpha;
    std::vector<Property> _properties;
    uint64_t _id;
};

}  // namespace engine
