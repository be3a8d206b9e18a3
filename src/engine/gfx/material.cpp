/*
 * Loads shaders by name, compiles them on first use and applies a material's properties and blend
 * mode to GL. Shader::Load and Material::Default share objects through one cache got from PerRun,
 * while Create and Clone make separate materials on a shared shader. Bind drives the GL side: it
 * asks the shader for its program, which may compile it or rebuild it for a new context, then
 * looks up uniforms by name and sets them. Both steps need a current context.
 */
#include "engine/gfx/material.h"

#include <atomic>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/gfx/gl/asset_file.h"
#include "engine/gfx/gl/device.h"

namespace engine {
namespace {

// Atomic, so materials made on different threads still get distinct ids.
std::atomic<uint64_t> g_nextMaterialId{1};

// Used when shaders/sprite.* cannot be read, so that a broken asset folder still shows pictures.
constexpr const char* kFallbackVertex = R"(#version 300 es
in vec3 a_position;
in vec2 a_uv;
in vec4 a_color;
uniform mat4 u_viewProjection;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";
constexpr const char* kFallbackFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D u_mainTex;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() { o_color = texture(u_mainTex, v_uv) * v_color; }
)";

// The cache owns what it hands out, so a compiled shader stays for the next user even when no
// material holds it.
struct ShaderCache {
    std::unordered_map<std::string, std::shared_ptr<Shader>> byName;
    std::shared_ptr<Material> defaultMaterial;
};

bool ReadText(const std::string& resource, std::string& text, std::string& error) {
    std::filesystem::path file;
    if (!gl::AssetFile(resource, file, error)) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + resource;
        return false;
    }
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

}  // namespace

std::shared_ptr<Shader> Shader::Load(const std::string& name) {
    ShaderCache& cache = PerRun<ShaderCache>();
    // A new name gets an empty slot that is filled at once. No file is read here, so a wrong name
    // shows only when Program first runs.
    auto& slot = cache.byName[name];
    if (!slot) slot = std::make_shared<Shader>(name);
    return slot;
}

Shader::~Shader() {
    // GL reuses small numbers as names, so deleting under another generation could destroy an
    // unrelated program of the present context.
    if (_program && _gpuGeneration && _gpuGeneration == gl::Generation()) glDeleteProgram(_program);
}

unsigned Shader::Program() {
    const uint32_t generation = gl::Generation();
    // The outcome for this context is settled, good or bad. After a failure control drops to the
    // fallback below without reading the files or logging again.
    if (_gpuGeneration == generation && (_program || _failed)) {
        if (_program) return _program;
    } else {
        // Another generation's program and uniform locations mean nothing here, so they are
        // forgotten, not deleted, and the files are read afresh.
        _program = 0;
        _failed = false;
        _uniforms.clear();
        _gpuGeneration = generation;
        std::string vertex, fragment, error;
        // The chain stops at the first failure, so the error logged is that of the step that
        // failed.
        if (ReadText("shaders/" + _name + ".vert", vertex, error) &&
            ReadText("shaders/" + _name + ".frag", fragment, error))
            _program = gl::BuildProgram(vertex, fragment, error);
        if (_program) return _program;
        Log::Error("Shader {} cannot be used, drawing plainly: {}", _name, error);
        _failed = true;
    }
    // The fallback: built once per context and shared through the same name slot.
    static unsigned fallback = 0;
    static uint32_t fallbackGeneration = 0;
    if (fallbackGeneration != generation) {
        std::string error;
        fallback = gl::BuildProgram(kFallbackVertex, kFallbackFragment, error);
        // Recorded even if the build gave 0, so a failing fallback is not compiled again on each
        // draw.
        fallbackGeneration = generation;
    }
    return fallback;
}

int Shader::Uniform(std::string_view name) {
    // Looked up by view: a name longer than the short-string buffer would otherwise allocate on every draw.
    for (const auto& [known, location] : _uniforms)
        if (known == name) return location;
    std::string terminated(name);
    // A location of -1, for a uniform the program lacks, is cached too, which spares asking GL
    // again.
    const int location = glGetUniformLocation(Program(), terminated.c_str());
    _uniforms.emplace_back(std::move(terminated), location);
    return location;
}

std::shared_ptr<Material> Material::Create(const std::string& shaderName) {
    return std::make_shared<Material>(Shader::Load(shaderName));
}

const std::shared_ptr<Material>& Material::Default() {
    ShaderCache& cache = PerRun<ShaderCache>();
    if (!cache.defaultMaterial) cache.defaultMaterial = Create("sprite");
    return cache.defaultMaterial;
}

Material::Material(std::shared_ptr<Shader> shader) : _shader(std::move(shader)), _id(g_nextMaterialId++) {}

std::shared_ptr<Material> Material::Clone() const {
    // The constructor gives the copy its own id. Textures are shared with the source, but later
    // Set calls on either leave the other alone.
    auto copy = std::make_shared<Material>(_shader);
    copy->_blend = _blend;
    copy->_properties = _properties;
    return copy;
}

// Finds the property or appends it. Setting a name again keeps its position, and so the order in
// which Bind hands out texture units. The reference holds only until the next append, so the
// setters use it at once.
Material::Property& Material::Slot(std::string_view name, Kind kind) {
    for (Property& property : _properties)
        if (property.name == name) {
            property.kind = kind;
            return property;
        }
    _properties.push_back({std::string(name), kind});
    return _properties.back();
}

const Material::Property* Material::Find(std::string_view name) const {
    for (const Property& property : _properties)
        if (property.name == name) return &property;
    return nullptr;
}

void Material::SetFloat(std::string_view name, float value) {
    Slot(name, Kind::Float).value = glm::vec4(value, 0, 0, 0);
}
void Material::SetInt(std::string_view name, int value) {
    // Numbers travel in a float vector, which holds integers exactly up to 16,777,216 in size.
    Slot(name, Kind::Int).value = glm::vec4(static_cast<float>(value), 0, 0, 0);
}
void Material::SetColor(std::string_view name, Color value) {
    Slot(name, Kind::Vector).value = value.ToVec4();
}
void Material::SetVector(std::string_view name, glm::vec4 value) {
    Slot(name, Kind::Vector).value = value;
}
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    Slot(name, Kind::Texture).texture = std::move(texture);
}

float Material::GetFloat(std::string_view name, float fallback) const {
    const Property* p = Find(name);
    // Float, Int and Vector share the same storage, so this also reads an Int, or a Vector's first
    // component; only a texture or an unknown name gives the fallback.
    return p && p->kind != Kind::Texture ? p->value.x : fallback;
}
int Material::GetInt(std::string_view name, int fallback) const {
    const Property* p = Find(name);
    return p && p->kind != Kind::Texture ? static_cast<int>(p->value.x) : fallback;
}
Color Material::GetColor(std::string_view name, Color fallback) const {
    const Property* p = Find(name);
    return p && p->kind == Kind::Vector ? Color(p->value.r, p->value.g, p->value.b, p->value.a) : fallback;
}
glm::vec4 Material::GetVector(std::string_view name, glm::vec4 fallback) const {
    const Property* p = Find(name);
    return p && p->kind != Kind::Texture ? p->value : fallback;
}
std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    const Property* p = Find(name);
    return p && p->kind == Kind::Texture ? p->texture : nullptr;
}
bool Material::HasProperty(std::string_view name) const {
    return Find(name) != nullptr;
}

void Material::Bind(const glm::mat4& viewProjection, Texture* mainTexture) {
    // Has to come first: Program drops uniform locations cached for an earlier context, and the
    // glUniform calls below write to the program in use.
    glUseProgram(_shader->Program());
    switch (_blend) {
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0.5 gives 0.5 +
            // 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            // The zero and one for alpha leave the target's alpha as it was; Multiply below does
            // the same.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
        case BlendMode::Multiply:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
            break;
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            break;
    }
    glUniformMatrix4fv(_shader->Uniform("u_viewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, mainTexture ? mainTexture->GpuName() : 0);
    glUniform1i(_shader->Uniform("u_mainTex"), 0);
    if (mainTexture) {
        const glm::vec2 texel = mainTexture->TexelSize();
        glUniform2f(_shader->Uniform("u_texelSize"), texel.x, texel.y);
    }
    int unit = 1;
    for (Property& property : _properties) {
        const int location = _shader->Uniform(property.name);
        // The program has no such uniform. Skipping here also means an unused texture takes no
        // unit: if the first of two is unused, the second gets unit 1.
        if (location < 0) continue;
        switch (property.kind) {
            case Kind::Float:
                glUniform1f(location, property.value.x);
                break;
            case Kind::Int:
                glUniform1i(location, static_cast<int>(property.value.x));
                break;
            case Kind::Vector:
                glUniform4fv(location, 1, &property.value[0]);
                break;
            case Kind::Texture:
                glActiveTexture(GL_TEXTURE0 + unit);
                glBindTexture(GL_TEXTURE_2D, property.texture ? property.texture->GpuName() : 0);
                glUniform1i(location, unit++);
                // Back to unit 0, so that a later texture bind elsewhere does not land on this
                // property's unit.
                glActiveTexture(GL_TEXTURE0);
                break;
        }
    }
}

}  // namespace engine
