#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/gfx/texture.h"
#include "engine/registry/asset_ref.h"

namespace engine {
class Material;
struct Mesh;
template <class T>
class Class;
}  // namespace engine

namespace game {

class AnimatedGridSweep;

/// An authoring preview of distance fields: draws its texture on a 2 x 2 quad through the "sdf" shader in one of
/// its modes, can print each texel's value over it, and on the space key sweeps the resource picture "cat" step by
/// step (AnimatedGridSweep), showing the sweep as it runs. Adds its mesh renderer when the object has none.
class SignedDistanceField : public engine::Component {
public:
    enum class Mode : int32_t {
        Black = 0,
        RawTexture = 1,
        Distance = 2,
        Gradient = 3,
        Solid = 4,
        Border = 5,
        SolidWithBorder = 6,
        SoftBorder = 7,
        Neon = 8,
        EdgeTexture = 9,
        DropShadow = 10,
        Bevel = 11,
        EdgeFind = 12,
        ShowNoiseTexture = 13,
        NoisyEdge = 14,
    };

    static void Describe(engine::Class<SignedDistanceField>& type);
    SignedDistanceField();
    ~SignedDistanceField() override;

    Mode GetMode() const { return m_mode; }
    void SetMode(Mode mode) { m_mode = mode; }
    /// The texture shown (null: the plain white one).
    std::shared_ptr<engine::Texture> GetTexture() const { return m_texture.Get(); }
    void SetTexture(std::shared_ptr<engine::Texture> texture) { m_texture.Set(std::move(texture)); }
    void SetShowText(bool show) { m_show_text = show; }
    void SetShowGrid(bool show) { m_show_grid = show; }
    /// The material, made at the first render.
    const std::shared_ptr<engine::Material>& GetMaterial() const { return m_material; }
    /// The sweeps started by the space key, oldest first.
    const std::vector<std::unique_ptr<AnimatedGridSweep>>& Sweeps() const { return _sweeps; }
    /// What the space key does: a new sweep of "cat"; nothing (logged) when the picture is missing.
    void StartCatSweep();

    /// A quad of half size `half_size` on the x-y plane with texture coordinates 0..1.
    static std::shared_ptr<engine::Mesh> BuildQuad(glm::vec2 half_size);

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    void Render();
    void DrawNumbers(const engine::Texture& texture) const;

    std::string m_sdf_shader = "sdf";
    Mode m_mode = Mode::SolidWithBorder;
    engine::AssetRef<engine::Texture> m_texture;
    bool m_show_grid = false;
    engine::TextureFilter m_filter = engine::TextureFilter::Linear;
    float m_text_grid_size = 40.0f;  // screen pixels a number cell
    bool m_show_text = false;
    engine::Color m_background{19 / 255.0f, 19 / 255.0f, 128 / 255.0f, 1.0f};
    engine::Color m_fill{126 / 255.0f, 22 / 255.0f, 22 / 255.0f, 1.0f};
    engine::Color m_border{210 / 255.0f, 23 / 255.0f, 23 / 255.0f, 1.0f};
    float m_border_width = 0.5f;
    float m_offset = 0.0f;
    float m_distance_visualisation_scale = 1.0f;
    float m_gradient_arrow_tile = 15.0f;
    float m_gradient_arrow_opacity = 1.0f;
    float m_neon_power = 5.0f;
    float m_neon_brightness = 0.75f;
    engine::AssetRef<engine::Texture> m_edge_texture;
    float m_shadow_dist = 0.0f;
    float m_shadow_border_width = 0.0f;
    float m_circle_morph_amount = 0.0f;
    float m_circle_morph_radius = 0.0f;
    float m_bevel_curvature = 0.0f;
    int m_edge_find_steps = 1;
    engine::AssetRef<engine::Texture> m_tile_texture;
    engine::AssetRef<engine::Texture> m_noise_texture;
    float m_noise_anim = 0.0f;
    bool m_enable_edge_noise = false;
    float m_edge_noise_a = 0.0f;
    float m_edge_noise_b = 0.0f;
    bool m_fix_gradient = false;
    std::shared_ptr<engine::Material> m_material;

    std::shared_ptr<engine::Texture> _white;
    std::vector<std::unique_ptr<AnimatedGridSweep>> _sweeps;
};

}  // namespace game
