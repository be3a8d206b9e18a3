#pragma once

#include <memory>

#include "engine/core/color.h"
#include "engine/gfx/material.h"
#include "engine/gfx/renderer_component.h"
#include "engine/gfx/sprite.h"
#include "engine/registry/asset_ref.h"

namespace engine {

/// Draws a sprite at its object's transform, tinted and optionally flipped, through a material.
class SpriteRenderer : public RendererComponent {
public:
    static void Describe(Class<SpriteRenderer>& type);

    std::shared_ptr<Sprite> GetSprite() const { return _sprite.Get(); }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite.Set(std::move(sprite)); }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    /// This renderer's own material colour: it multiplies the colour when drawn and belongs to this renderer alone
    /// (a shared material is left as it is), so fading it fades one sprite.
    Color MaterialColor() const { return _materialColor; }
    void SetMaterialColor(Color color) { _materialColor = color; }
    bool FlipX() const { return _flipX; }
    bool FlipY() const { return _flipY; }
    void SetFlipX(bool flip) { _flipX = flip; }
    void SetFlipY(bool flip) { _flipY = flip; }
    /// Draw at this size in world units instead of the sprite's own (zero: the sprite's).
    void SetSize(glm::vec2 size) { _drawSize = size; }

    /// The material shared with other renderers (default: the plain sprite material).
    const std::shared_ptr<Material>& SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// This renderer's own material, cloned from the shared one on first call, to set properties on.
    Material& GetMaterial();

    /// The drawn rectangle's corners in world space: lower-left, lower-right, upper-right, upper-left.
    void WorldCorners(glm::vec3 (&corners)[4]) const;

    void Draw(DrawList& list) override;

protected:
    void OnCreate() override;

private:
    /// The corners of the rectangle from `lo` to `hi` (in the sprite's own units around its pivot) under `world`.
    static void Corners(const glm::mat4& world, glm::vec2 lo, glm::vec2 hi, glm::vec3 (&corners)[4]);

    // What Draw reads comes first, so that a frame of thousands of sprites touches few cache lines of each.
    Color _color = Color::White();
    Color _materialColor = Color::White();
    glm::vec2 _drawSize{0.0f};
    bool _flipX = false;
    bool _flipY = false;
    bool _ownMaterial = false;
    std::shared_ptr<Material> _material;  // null: the default
    AssetRef<Sprite> _sprite;
    std::string _shader;  // authored: a shader of assets/shaders/ for this renderer's own material
};

}  // namespace engine
