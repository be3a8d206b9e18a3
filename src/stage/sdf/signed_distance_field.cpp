#include "stage/sdf/signed_distance_field.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/gfx/renderer.h"
#include "engine/input/input.h"
#include "engine/registry/registry.h"
#include "engine/time/clock.h"
#include "engine/ui/debug_labels.h"
#include "engine/ui/text/font.h"
#include "stage/sdf/animated_grid_sweep.h"
#include "stage/sdf/signed_distance_field_generator.h"

namespace game {
namespace {

constexpr const char* kCat = "resources/cat.svg";
constexpr const char* kArrow = "resources/arrow.svg";
constexpr int kNumberPixels = 20;

}  // namespace

void SignedDistanceField::Describe(engine::Class<SignedDistanceField>& type) {
    using S = SignedDistanceField;
    type.Field("m_sdf_shader", &S::m_sdf_shader)
        .Field("m_mode", &S::m_mode)
        .Field("m_texture", &S::m_texture)
        .Field("m_show_grid", &S::m_show_grid)
        .Field("m_filter", &S::m_filter)
        .Field("m_text_grid_size", &S::m_text_grid_size)
        .Field("m_show_text", &S::m_show_text)
        .Field("m_background", &S::m_background)
        .Field("m_fill", &S::m_fill)
        .Field("m_border", &S::m_border)
        .Field("m_border_width", &S::m_border_width)
        .Field("m_offset", &S::m_offset)
        .Field("m_distance_visualisation_scale", &S::m_distance_visualisation_scale)
        .Field("m_gradient_arrow_tile", &S::m_gradient_arrow_tile)
        .Field("m_gradient_arrow_opacity", &S::m_gradient_arrow_opacity)
        .Field("m_neon_power", &S::m_neon_power)
        .Field("m_neon_brightness", &S::m_neon_brightness)
        .Field("m_edge_texture", &S::m_edge_texture)
        .Field("m_shadow_dist", &S::m_shadow_dist)
        .Field("m_shadow_border_width", &S::m_shadow_border_width)
        .Field("m_circle_morph_amount", &S::m_circle_morph_amount)
        .Field("m_circle_morph_radius", &S::m_circle_morph_radius)
        .Field("m_bevel_curvature", &S::m_bevel_curvature)
        .Field("m_edge_find_steps", &S::m_edge_find_steps)
        .Field("m_tile_texture", &S::m_tile_texture)
        .Field("m_noise_texture", &S::m_noise_texture)
        .Field("m_noise_anim", &S::m_noise_anim)
        .Field("m_enable_edge_noise", &S::m_enable_edge_noise)
        .Field("m_edge_noise_a", &S::m_edge_noise_a)
        .Field("m_edge_noise_b", &S::m_edge_noise_b)
        .Field("m_fix_gradient", &S::m_fix_gradient)
        .Operation("StartCatSweep", &S::StartCatSweep);
}

SignedDistanceField::SignedDistanceField() = default;
SignedDistanceField::~SignedDistanceField() = default;

std::shared_ptr<engine::Mesh> SignedDistanceField::BuildQuad(glm::vec2 half_size) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "SignedDistanceField quad";
    const float hx = half_size.x, hy = half_size.y;
    mesh->vertices = {{{-hx, -hy, 0.0f}, {0.0f, 0.0f}},
                      {{hx, -hy, 0.0f}, {1.0f, 0.0f}},
                      {{-hx, hy, 0.0f}, {0.0f, 1.0f}},
                      {{hx, hy, 0.0f}, {1.0f, 1.0f}}};
    mesh->indices = {0, 1, 2, 2, 1, 3};
    return mesh;
}

void SignedDistanceField::OnCreate() {
    if (!GetObject().GetComponent<engine::MeshRenderer>()) GetObject().AddComponent<engine::MeshRenderer>();
}

void SignedDistanceField::StartCatSweep() {
    const std::shared_ptr<engine::Texture> cat = engine::Texture::Load(kCat);
    if (!cat) return;  // logged by the load
    auto generator = std::make_shared<SignedDistanceFieldGenerator>();
    generator->LoadFromTextureAntiAliased(*cat);
    // Earlier sweeps run on to their end, each into its own texture; the finished ones are dropped here.
    std::erase_if(_sweeps, [](const std::unique_ptr<AnimatedGridSweep>& sweep) { return !sweep->Running(); });
    _sweeps.push_back(std::make_unique<AnimatedGridSweep>());
    _sweeps.back()->Run(std::move(generator), *this);
}

void SignedDistanceField::OnUpdate() {
    if (engine::Run::Current().GetInput().KeyDown(engine::Key::Space)) StartCatSweep();
    m_noise_anim = engine::Time::Now();
}

void SignedDistanceField::OnLateUpdate() {
    Render();
}

void SignedDistanceField::Render() {
    std::shared_ptr<engine::Texture> texture = m_texture.Get();
    if (!texture) {
        if (!_white) _white = std::make_shared<engine::Texture>(1, 1, engine::Color::White());
        texture = _white;
    }
    auto* renderer = GetObject().GetComponent<engine::MeshRenderer>();
    if (!renderer) return;
    if (!m_material) {
        m_material = engine::Material::Create(m_sdf_shader);
        renderer->SetSharedMaterial(m_material);
        renderer->SetMesh(BuildQuad({1.0f, 1.0f}));
    }
    texture->SetFilter(m_filter);  // the engine always clamps at the edges
    renderer->SetTexture(texture);

    engine::Material& m = *m_material;
    m.SetInt("_Mode", static_cast<int>(m_mode));
    m.SetTexture("_MainTex", texture);
    m.SetFloat("_Grid", m_show_grid ? 0.75f : 0.0f);
    m.SetColor("_Background", m_background);
    m.SetColor("_Fill", m_fill);
    m.SetColor("_Border", m_border);
    m.SetFloat("_BorderWidth", m_border_width);
    m.SetFloat("_Offset", m_offset);
    m.SetFloat("_DistanceVisualisationScale", m_distance_visualisation_scale);
    m.SetFloat("_ArrowTiles", m_gradient_arrow_tile);
    m.SetFloat("_ArrowOpacity", m_gradient_arrow_opacity);
    m.SetFloat("_NeonPower", m_neon_power);
    m.SetFloat("_NeonBrightness", m_neon_brightness);
    m.SetTexture("_EdgeTex", m_edge_texture.Get());
    m.SetFloat("_ShadowDist", m_shadow_dist);
    m.SetFloat("_ShadowBorderWidth", m_shadow_border_width);
    m.SetFloat("_CircleMorphAmount", m_circle_morph_amount);
    m.SetFloat("_CircleMorphRadius", m_circle_morph_radius);
    m.SetFloat("_BevelCurvature", m_bevel_curvature);
    m.SetInt("_EdgeFindSteps", m_edge_find_steps);
    m.SetTexture("_TileTex", m_tile_texture.Get());
    m.SetTexture("_NoiseTex", m_noise_texture.Get());
    m.SetFloat("_NoiseAnimTime", m_noise_anim);
    m.SetInt("_EnableEdgeNoise", m_enable_edge_noise ? 1 : 0);
    m.SetFloat("_EdgeNoiseA", m_edge_noise_a);
    m.SetFloat("_EdgeNoiseB", m_edge_noise_b);
    m.SetFloat("_FixGradient", m_fix_gradient ? 1.0f : 0.0f);
    m.SetTexture("_ArrowTex", engine::Texture::Load(kArrow));

    if (m_show_text && m_texture.Get()) DrawNumbers(*texture);
}

void SignedDistanceField::DrawNumbers(const engine::Texture& texture) const {
    const glm::vec2 screen(engine::Renderer::Current().ScreenSize());
    const float c = m_text_grid_size;
    const float w = static_cast<float>(texture.Width()), h = static_cast<float>(texture.Height());
    const std::shared_ptr<engine::Font> font = engine::Font::Load(engine::Font::kDefault);
    engine::FontFace* face = font->Face(kNumberPixels);
    if (!face) return;
    for (int i = 0; i < texture.Height(); ++i)
        for (int j = 0; j < texture.Width(); ++j) {
            const std::string label = fmt::format("{:.1f}", texture.GetPixel(j, i).r);
            float width = 0.0f;
            for (char ch : label)
                width += face->Advance(static_cast<char32_t>(ch));
            const glm::vec2 cell(screen.x / 2 - c * w / 2 + c * static_cast<float>(j),
                                 screen.y / 2 - c * h / 2 + c * static_cast<float>(i));
            const glm::vec2 at = cell + glm::vec2((c - width) / 2, (c - face->LineHeight()) / 2);
            engine::DebugLabels::Draw(at, label, engine::Color::White(), static_cast<float>(kNumberPixels));
        }
}

}  // namespace game
