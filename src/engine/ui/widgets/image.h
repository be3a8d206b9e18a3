#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "engine/registry/asset_ref.h"
#include "engine/ui/widgets/graphic.h"

namespace engine {

class Sprite;
class Texture;

enum class ImageType : uint8_t {
    Simple,  // the sprite stretched over the rectangle (or fitted, with preserveAspect)
    Sliced,  // nine-patch: corners keep their size, edges stretch one way, the middle both
    Filled,  // a part of the sprite, by fillAmount, for bars and timers
};
enum class FillMethod : uint8_t { Horizontal, Vertical, Radial };
/// Where filling starts: Horizontal uses Left/Right, Vertical Bottom/Top, Radial any side (the sweep starts at
/// that side's midpoint).
enum class FillOrigin : uint8_t { Left, Right, Bottom, Top };

/// A sprite drawn over an interface rectangle, tinted by the colour. Without a sprite it is a plain colour block.
/// Sprites from SVG are rasterised for the rectangle's size on screen, so they stay sharp.
class Image : public Graphic {
public:
    const std::shared_ptr<Sprite>& GetSprite() const;
    void SetSprite(std::shared_ptr<Sprite> sprite);
    ImageType Type() const { return _type; }
    void SetType(ImageType type) { _type = type; }
    FillMethod Method() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    FillOrigin Origin() const { return _fillOrigin; }
    void SetFillOrigin(FillOrigin origin) { _fillOrigin = origin; }
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    /// Radial fills turn clockwise (true) or counter-clockwise.
    void SetClockwise(bool clockwise) { _clockwise = clockwise; }
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool on) { _preserveAspect = on; }
    /// Nine-slice borders in canvas units (left, bottom, right, top); zero takes the sprite's own.
    void SetBorder(glm::vec4 border) { _border = border; }
    glm::vec4 Border() const;
    /// The sprite's own size in canvas units (one art pixel each).
    glm::vec2 NativeSize() const;
    /// Sets the rectangle's size to the sprite's own.
    void SetNativeSize();
    /// This image's own material colour: it multiplies the colour when drawn and belongs to this image alone, so
    /// fading it fades nothing else that shares the material.
    Color MaterialColor() const { return _materialColor; }
    void SetMaterialColor(Color color) { _materialColor = color; }

    void Paint(UiPainter& painter, const engine::Rect& local) override;

    static void Describe(Class<Image>& type);

private:
    void PaintSliced(UiPainter& painter, const engine::Rect& local, Texture* texture, const engine::Rect& uv);
    void PaintFilled(UiPainter& painter, const engine::Rect& local, Texture* texture, const engine::Rect& uv);

    AssetRef<Sprite> _spriteRef;
    mutable std::shared_ptr<Sprite> _sprite;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    FillOrigin _fillOrigin = FillOrigin::Left;
    float _fillAmount = 1.0f;
    bool _clockwise = true;
    bool _preserveAspect = false;
    glm::vec4 _border{0.0f};
    Color _materialColor = Color::White();
};

}  // namespace engine
