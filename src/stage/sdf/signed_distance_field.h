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

    Mode GetMode() const { return _mode; }
    void SetMode(Mode mode) { _mode = mode; }
    /// The texture shown (null: the plain white one).
    std::shared_ptr<engine::Texture> GetTexture() const { return _texture.Get(); }
    void SetTexture(std::shared_ptr<engine::Texture> texture) { _texture.Set(std::move(texture)); }
    void SetShowText(bool show) { _showText = show; }
    void SetShowGrid(bool show) { _showGrid = show; }
    /// The material, made at the first render.
    const std::shared_ptr<engine::Material>& GetMaterial() const { return _material; }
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

    std::string _sdfShader = "sdf";
    Mode _mode = Mode::SolidWithBorder;
    engine::AssetRef<engine::Texture> _texture;
    bool _showGrid = false;
    engine::TextureFilter _filter = engine::TextureFilter::Linear;
    float _textGridSize = 40.0f;  // screen pixels a number cell
    bool _showText = false;
    engine::Color _background{19 / 255.0f, 19 / 255.0f, 128 / 255.0f, 1.0f};
    engine::Color _fill{126 / 255.0f, 22 / 255.0f, 22 / 255.0f, 1.0f};
    engine::Color _border{210 / 255.0f, 23 / 255.0f, 23 / 255.0f, 1.0f};
    float _borderWidth = 0.5f;
    float _offset = 0.0f;
    float _distanceVisualisationScale = 1.0f;
    float _gradientArrowTile = 15.0f;
    float _gradientArrowOpacity = 1.0f;
    float _neonPower = 5.0f;
    float _neonBrightness = 0.75f;
    engine::AssetRef<engine::Texture> _edgeTexture;
    float _shadowDist = 0.0f;
    float _shadowBorderWidth = 0.0f;
    float _circleMorphAmount = 0.0f;
    float _circleMorphRadius = 0.0f;
    float _bevelCurvature = 0.0f;
    int _edgeFindSteps = 1;
    engine::AssetRef<engine::Texture> _tileTexture;
    engine::AssetRef<engine::Texture> _noiseTexture;
    float _noiseAnim = 0.0f;
    bool _enableEdgeNoise = false;
    float _edgeNoiseA = 0.0f;
    float _edgeNoiseB = 0.0f;
    bool _fixGradient = false;
    std::shared_ptr<engine::Material> _material;

    std::shared_ptr<engine::Texture> _white;
    std::vector<std::unique_ptr<AnimatedGridSweep>> _sweeps;
};

}  // namespace game
