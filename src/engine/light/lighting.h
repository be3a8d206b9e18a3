#pragma once

#include <memory>
#include <vector>

#include "engine/gfx/draw_list.h"
#include "engine/light/shadow_caster.h"

namespace engine {

class GlobalLight;
class Light;
class Material;
class RenderTarget;
class Unlit;

class Registry;
/// Registers the light components with the class registry.
void RegisterLightClasses(Registry& registry);

/// The run's 2D lighting (`Lighting::Current()`): the components register here, and while a GlobalLight is enabled
/// it draws a light map for each base camera and multiplies the camera's picture by it.
///
/// For each camera: the map (a render target at a fraction of the picture's size) is cleared to the ambient light;
/// each light seen by the camera is added in turn, its shadows first marked in the stencil buffer by extruding every
/// wall edge that faces away from it; unlit renderers are added at full brightness; then the map, never below the
/// floor, multiplies what the camera has drawn so far (sorted at the end of the lit sorting layer).
class Lighting final : public Drawer {
public:
    Lighting();
    ~Lighting() override;
    Lighting(const Lighting&) = delete;
    Lighting& operator=(const Lighting&) = delete;

    static Lighting& Current();

    void Add(Light& light);
    void Remove(Light& light);
    void Add(GlobalLight& global);
    void Remove(GlobalLight& global);
    void Add(ShadowCaster& caster);
    void Remove(ShadowCaster& caster);
    void Add(Unlit& unlit);
    void Remove(Unlit& unlit);

    /// The enabled global light that rules (the last enabled), or null: no lighting.
    GlobalLight* Global() const { return _globals.empty() ? nullptr : _globals.back(); }

    /// Counts of the last drawn light map.
    struct Stats {
        int lights = 0;          // lights drawn (those the camera sees)
        int shadowSegments = 0;  // segments extruded, over all lights
    };
    const Stats& LastFrame() const { return _stats; }

    void Draw(DrawList& list) override;
    int DrawLayer() const override;

private:
    void Render(Gpu& gpu);
    void EnsureStencil(RenderTarget& target);
    void DrawUnlit(Gpu& gpu, const View& view);

    std::vector<Light*> _lights;
    std::vector<GlobalLight*> _globals;
    std::vector<ShadowCaster*> _casters;
    std::vector<Unlit*> _unlit;
    bool _registered = false;

    std::unique_ptr<RenderTarget> _map;
    unsigned _stencil = 0;  // a depth-stencil renderbuffer attached to the map's framebuffer
    uint32_t _stencilGeneration = 0;
    glm::ivec2 _stencilSize{0};
    std::shared_ptr<Material> _lightMaterial;
    std::shared_ptr<Material> _shadowMaterial;
    std::shared_ptr<Material> _unlitMaterial;
    std::shared_ptr<Material> _compositeMaterial;
    std::unique_ptr<DrawList> _unlitList;
    // Scratch, kept to spare allocations each frame.
    std::vector<ShadowSegment> _segments;
    std::vector<size_t> _casterEnds;  // where each caster's segments end in _segments
    std::vector<Vertex> _vertices;
    std::vector<uint32_t> _indices;
    Stats _stats;
};

}  // namespace engine
