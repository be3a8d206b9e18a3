/*
 * Previews a distance field by copying the component's settings into a material every frame and
 * drawing the texture on a quad. OnUpdate handles the space key and the noise clock, and
 * OnLateUpdate calls Render, which makes the material and mesh on its first run. StartCatSweep
 * loads a picture into a generator and gives it to a new AnimatedGridSweep, which puts its own
 * texture into this component, so Render shows the sweep without knowing about it. With text
 * switched on, DrawNumbers prints the red value of each texel over the screen.
 */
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
// Used both to measure the labels and to draw them; with two different sizes the centring in
// DrawNumbers would be off.
constexpr int kNumberPixels = 20;

}  // namespace

// The registered names are strings of their own, so renaming a member does not change the name
// given here.
void SignedDistanceField::Describe(engine::Class<SignedDistanceField>& type) {
    using S = SignedDistanceField;
    type.Field("m_sdf_shader", &S::_sdfShader)
        .Field("m_mode", &S::_mode)
        .Field("m_texture", &S::_texture)
        .Field("m_show_grid", &S::_showGrid)
        .Field("m_filter", &S::_filter)
        .Field("m_text_grid_size", &S::_textGridSize)
        .Field("m_show_text", &S::_showText)
        .Field("m_background", &S::_background)
        .Field("m_fill", &S::_fill)
        .Field("m_border", &S::_border)
        .Field("m_border_width", &S::_borderWidth)
        .Field("m_offset", &S::_offset)
        .Field("m_distance_visualisation_scale", &S::_distanceVisualisationScale)
        .Field("m_gradient_arrow_tile", &S::_gradientArrowTile)
        .Field("m_gradient_arrow_opacity", &S::_gradientArrowOpacity)
        .Field("m_neon_power", &S::_neonPower)
        .Field("m_neon_brightness", &S::_neonBrightness)
        .Field("m_edge_texture", &S::_edgeTexture)
        .Field("m_shadow_dist", &S::_shadowDist)
        .Field("m_shadow_border_width", &S::_shadowBorderWidth)
        .Field("m_circle_morph_amount", &S::_circleMorphAmount)
        .Field("m_circle_morph_radius", &S::_circleMorphRadius)
        .Field("m_bevel_curvature", &S::_bevelCurvature)
        .Field("m_edge_find_steps", &S::_edgeFindSteps)
        .Field("m_tile_texture", &S::_tileTexture)
        .Field("m_noise_texture", &S::_noiseTexture)
        .Field("m_noise_anim", &S::_noiseAnim)
        .Field("m_enable_edge_noise", &S::_enableEdgeNoise)
        .Field("m_edge_noise_a", &S::_edgeNoiseA)
        .Field("m_edge_noise_b", &S::_edgeNoiseB)
        .Field("m_fix_gradient", &S::_fixGradient)
        .Operation("StartCatSweep", &S::StartCatSweep);
}

// Constructor and destructor are defined here because the header only declares AnimatedGridSweep,
// and destroying the vector of unique_ptr needs the complete type.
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
    // Both triangles run counter-clockwise seen from +z and share the diagonal between vertices 1
    // and 2. Reordering the vertices means reordering these indices too.
    mesh->indices = {0, 1, 2, 2, 1, 3};
    return mesh;
}

// Render gives up without a mesh renderer, so one is added here; a renderer the object already has
// is kept.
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
    // Held by pointer, so a running sweep keeps its address when the vector grows or finished
    // neighbours are erased.
    _sweeps.push_back(std::make_unique<AnimatedGridSweep>());
    _sweeps.back()->Run(std::move(generator), *this);
}

void SignedDistanceField::OnUpdate() {
    if (engine::Run::Current().GetInput().KeyDown(engine::Key::Space)) StartCatSweep();
    // Overwrites the m_noise_anim field each update, so a value set from elsewhere lasts only
    // until the next one.
    _noiseAnim = engine::Time::Now();
}

void SignedDistanceField::OnLateUpdate() {
    Render();
}

void SignedDistanceField::Render() {
    std::shared_ptr<engine::Texture> texture = _texture.Get();
    if (!texture) {
        // The one-texel white texture is made on first need and kept, so frames without a texture
        // do not allocate a new one.
        if (!_white) _white = std::make_shared<engine::Texture>(1, 1, engine::Color::White());
        texture = _white;
    }
    auto* renderer = GetObject().GetComponent<engine::MeshRenderer>();
    if (!renderer) return;
    // Runs once per component: a later change to _sdfShader does not rebuild the material. The
    // half size of 1 gives the 2 x 2 quad.
    if (!_material) {
        _material = engine::Material::Create(_sdfShader);
        renderer->SetSharedMaterial(_material);
        renderer->SetMesh(BuildQuad({1.0f, 1.0f}));
    }
    // The filter is set on the texture object itself, so other holders of the same texture get it
    // as well.
    texture->SetFilter(_filter);  // the engine always clamps at the edges
    renderer->SetTexture(texture);

    // Every setting is sent again each frame, so a changed field shows at the next render without
    // any change tracking. A new setting needs its line here as well as in Describe.
    engine::Material& m = *_material;
    m.SetInt("_Mode", static_cast<int>(_mode));
    m.SetTexture("_MainTex", texture);
    m.SetFloat("_Grid", _showGrid ? 0.75f : 0.0f);
    m.SetColor("_Background", _background);
    m.SetColor("_Fill", _fill);
    m.SetColor("_Border", _border);
    m.SetFloat("_BorderWidth", _borderWidth);
    m.SetFloat("_Offset", _offset);
    m.SetFloat("_DistanceVisualisationScale", _distanceVisualisationScale);
    m.SetFloat("_ArrowTiles", _gradientArrowTile);
    m.SetFloat("_ArrowOpacity", _gradientArrowOpacity);
    m.SetFloat("_NeonPower", _neonPower);
    m.SetFloat("_NeonBrightness", _neonBrightness);
    m.SetTexture("_EdgeTex", _edgeTexture.Get());
    m.SetFloat("_ShadowDist", _shadowDist);
    m.SetFloat("_ShadowBorderWidth", _shadowBorderWidth);
    m.SetFloat("_CircleMorphAmount", _circleMorphAmount);
    m.SetFloat("_CircleMorphRadius", _circleMorphRadius);
    m.SetFloat("_BevelCurvature", _bevelCurvature);
    m.SetInt("_EdgeFindSteps", _edgeFindSteps);
    m.SetTexture("_TileTex", _tileTexture.Get());
    m.SetTexture("_NoiseTex", _noiseTexture.Get());
    m.SetFloat("_NoiseAnimTime", _noiseAnim);
    m.SetInt("_EnableEdgeNoise", _enableEdgeNoise ? 1 : 0);
    m.SetFloat("_EdgeNoiseA", _edgeNoiseA);
    m.SetFloat("_EdgeNoiseB", _edgeNoiseB);
    m.SetFloat("_FixGradient", _fixGradient ? 1.0f : 0.0f);
    m.SetTexture("_ArrowTex", engine::Texture::Load(kArrow));

    // Asks _texture again because the local pointer may be the white fallback, which gets no
    // numbers.
    if (_showText && _texture.Get()) DrawNumbers(*texture);
}

// Lays the texels out as a block of square cells centred on the screen, independent of where the
// quad is drawn. The cost is one label per texel per frame, so this suits small textures.
void SignedDistanceField::DrawNumbers(const engine::Texture& texture) const {
    const glm::vec2 screen(engine::Renderer::Current().ScreenSize());
    const float c = _textGridSize;
    const float w = static_cast<float>(texture.Width()), h = static_cast<float>(texture.Height());
    const std::shared_ptr<engine::Font> font = engine::Font::Load(engine::Font::kDefault);
    engine::FontFace* face = font->Face(kNumberPixels);
    if (!face) return;
    for (int i = 0; i < texture.Height(); ++i)
        for (int j = 0; j < texture.Width(); ++j) {
            const std::string label = fmt::format("{:.1f}", texture.GetPixel(j, i).r);
            float width = 0.0f;
            // The label holds only ASCII characters, so each char can be taken as one code point.
            for (char ch : label)
                width += face->Advance(static_cast<char32_t>(ch));
            // With a 1000 pixel wide screen, 10 texels and cells of 40, column 0 starts at 500 -
            // 200 = 300 and column 9 at 660.
            const glm::vec2 cell(screen.x / 2 - c * w / 2 + c * static_cast<float>(j),
                                 screen.y / 2 - c * h / 2 + c * static_cast<float>(i));
            // Half of the space left over goes before the label: a 24 pixel wide label in a 40
            // pixel cell starts 8 pixels in. A label wider than its cell spills equally over both
            // sides.
            const glm::vec2 at = cell + glm::vec2((c - width) / 2, (c - face->LineHeight()) / 2);
            engine::DebugLabels::Draw(at, label, engine::Color::White(), static_cast<float>(kNumberPixels));
        }
}

}  // namespace game
