/*
 * Turns a sprite, or a plain colour when there is none, into quads or one polygon for a painter.
 * Paint resolves the sprite, asks it for a texture of the needed pixel size and the uv rectangle
 * that goes with it, then branches on the image type to one quad, a nine-patch or a partial fill.
 * Partial fills apply the same fractions to the rectangle and to the uv, so the picture is
 * uncovered rather than squeezed. The sprite is held both as a named reference and as a pointer
 * resolved on demand.
 */
#include "engine/ui/widgets/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/gfx/sprite.h"
#include "engine/registry/registry.h"
#include "engine/ui/layout/canvas.h"
#include "engine/ui/layout/rect_transform.h"

namespace engine {
namespace {

constexpr float kCanvasUnitsPerWorldUnit = 100.0f;  // one art pixel a canvas unit
constexpr float kPi = 3.14159265358979f;

Rect Lerp(const Rect& r, glm::vec2 from, glm::vec2 to) {
    return {r.x + r.width * from.x, r.y + r.height * from.y, r.width * (to.x - from.x), r.height * (to.y - from.y)};
}

}  // namespace

const std::shared_ptr<Sprite>& Image::GetSprite() const {
    // Once resolved, the pointer takes precedence over the reference. A lookup that gives null is
    // tried again on the next call.
    if (!_sprite && !_spriteRef.Empty()) _sprite = _spriteRef.Get();
    return _sprite;
}

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    _sprite = std::move(sprite);
    // Rebuilt from the name so the described field follows a sprite set by code.
    _spriteRef = AssetRef<Sprite>(_sprite ? _sprite->Name() : std::string());
}

void Image::SetFillAmount(float amount) {
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

glm::vec4 Image::Border() const {
    // One non-zero side is enough for the image's own border to win as a whole; its zero sides
    // then stay zero instead of falling back to the sprite's.
    if (_border != glm::vec4(0.0f)) return _border;
    const auto& sprite = GetSprite();
    return sprite ? sprite->Border() * kCanvasUnitsPerWorldUnit : glm::vec4(0.0f);
}

glm::vec2 Image::NativeSize() const {
    const auto& sprite = GetSprite();
    return sprite ? sprite->Size() * kCanvasUnitsPerWorldUnit : glm::vec2(100.0f);
}

void Image::SetNativeSize() {
    if (RectTransform* rect = Rect()) {
        // With both anchors at one point no span between them adds to the size, so the size delta
        // alone decides it.
        rect->SetAnchors(rect->AnchorMin(), rect->AnchorMin());
        rect->SetSizeDelta(NativeSize());
    }
}

void Image::Paint(UiPainter& painter, const engine::Rect& local) {
    const auto& sprite = GetSprite();
    Texture* texture = nullptr;
    engine::Rect uv{0, 0, 1, 1};
    engine::Rect area = local;
    if (_type == ImageType::Simple && _preserveAspect && sprite) {
        const glm::vec2 native = NativeSize();
        // The smaller ratio makes the whole sprite fit. Native 200 x 100 in a 300 x 300 rectangle
        // gives min(1.5, 3) = 1.5, so 300 x 150 is drawn with 75 left free above and below.
        const float fit = std::min(local.width / native.x, local.height / native.y);
        const glm::vec2 size = native * fit;
        const glm::vec2 at = local.Center() - size * 0.5f;
        area = {at.x, at.y, size.x, size.y};
    }
    if (sprite) {
        // Sliced art is rasterised at its own size on screen so that the borders keep their pixels; the rest at
        // the size drawn.
        const glm::vec2 drawn = _type == ImageType::Sliced ? NativeSize() : area.Size();
        // One length is requested, so the longer side decides: 300 x 150 at a pixel scale of 2
        // asks for 600.
        texture = &sprite->TextureFor(std::max(drawn.x, drawn.y) * painter.PixelScale(), uv);
    }
    Material* material = GetMaterial();
    switch (_type) {
        case ImageType::Simple:
            painter.Quad(area, uv, _color * _materialColor, texture, material);
            break;
        case ImageType::Sliced:
            PaintSliced(painter, local, texture, uv);
            break;
        case ImageType::Filled:
            PaintFilled(painter, local, texture, uv);
            break;
    }
}

// Positions are cut with the shrunk borders but the uv with the full ones, so a squeezed corner
// still shows all of its corner art.
void Image::PaintSliced(UiPainter& painter, const engine::Rect& local, Texture* texture, const engine::Rect& uv) {
    glm::vec4 border = Border();
    const glm::vec2 native = NativeSize();
    // Borders wider than the rectangle shrink together so the corners still meet.
    const float across = border.x + border.z, up = border.y + border.w;
    glm::vec4 drawn = border;
    // Borders of 30 and 50 in a width of 40 are halved to 15 and 25, leaving a middle column of
    // zero width. Each axis shrinks by itself, and the test against zero keeps the division valid
    // when there is no border.
    if (across > local.width && across > 0.0f) drawn.x *= local.width / across, drawn.z *= local.width / across;
    if (up > local.height && up > 0.0f) drawn.y *= local.height / up, drawn.w *= local.height / up;
    const float xs[4] = {local.x, local.x + drawn.x, local.x + local.width - drawn.z, local.x + local.width};
    const float ys[4] = {local.y, local.y + drawn.y, local.y + local.height - drawn.w, local.y + local.height};
    // Borders become fractions of the native size before they scale the uv: a left border of 30 on
    // art 100 wide cuts at 30% of the uv width.
    const float us[4] = {uv.x, uv.x + uv.width * border.x / native.x, uv.x + uv.width * (1.0f - border.z / native.x),
                         uv.x + uv.width};
    const float vs[4] = {uv.y, uv.y + uv.height * border.y / native.y, uv.y + uv.height * (1.0f - border.w / native.y),
                         uv.y + uv.height};
    Material* material = GetMaterial();
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            painter.Quad({xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]},
                         {us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]},
                         _color * _materialColor, texture, material);
}

void Image::PaintFilled(UiPainter& painter, const engine::Rect& local, Texture* texture, const engine::Rect& uv) {
    const float amount = _fillAmount;
    // Leaves before the radial path, where a zero sweep would put the start and end points in the
    // same place.
    if (amount <= 0.0f) return;
    Material* material = GetMaterial();
    if (_fillMethod != FillMethod::Radial) {
        glm::vec2 from(0.0f), to(1.0f);
        // An origin that doesn't belong to the method falls into the else branch, so a horizontal
        // fill starts at the left unless told Right. A quarter from the right gives from.x = 0.75.
        if (_fillMethod == FillMethod::Horizontal) {
            if (_fillOrigin == FillOrigin::Right)
                from.x = 1.0f - amount;
            else
                to.x = amount;
        } else {
            if (_fillOrigin == FillOrigin::Top)
                from.y = 1.0f - amount;
            else
                to.y = amount;
        }
        painter.Quad(Lerp(local, from, to), Lerp(uv, from, to), _color * _materialColor, texture, material);
        return;
    }
    // A sector of the unit square round its centre: the boundary points at the start and end angles and every
    // corner swept between them, fanned from the centre.
    float start = 0.0f;
    // Angles run counter-clockwise from the positive x axis with y up, so each origin maps to the
    // midpoint of its side.
    switch (_fillOrigin) {
        case FillOrigin::Right:
            start = 0.0f;
            break;
        case FillOrigin::Top:
            start = 0.5f * kPi;
            break;
        case FillOrigin::Left:
            start = kPi;
            break;
        case FillOrigin::Bottom:
            start = 1.5f * kPi;
            break;
    }
    const float direction = _clockwise ? -1.0f : 1.0f;
    const float sweep = std::min(amount, 1.0f) * 2.0f * kPi;
    // Pushes a direction out from the centre until its larger component is 0.5, which lands on the
    // square's edge: 0 degrees gives (1, 0.5) and 45 degrees gives (1, 1).
    auto boundary = [](float angle) {
        const glm::vec2 d(std::cos(angle), std::sin(angle));
        return glm::vec2(0.5f) + d * (0.5f / std::max(std::abs(d.x), std::abs(d.y)));
    };
    glm::vec2 unit[12];
    int count = 0;
    // The centre must come first: past half a turn the outline bends inward here, and a fan from
    // another point would cover the wrong area.
    unit[count++] = glm::vec2(0.5f);
    unit[count++] = boundary(start);
    // Corners sit at 45 + k * 90 degrees; walk them in the sweep's direction.
    for (int k = -8; k <= 8 && count < 11; ++k) {
        // These k span -3.75 pi to 4.25 pi, enough for a full turn either way from each start. A
        // clockwise quarter from the top passes only the corner at 0.25 pi, giving centre, (0.5,
        // 1), (1, 1), (1, 0.5).
        const float corner = (0.25f + 0.5f * static_cast<float>(k)) * kPi;
        const float along = (corner - start) * direction;
        // The strict bounds leave out the two ends, which are added separately. Taking the sign
        // snaps the corner to exact zeros and ones.
        if (along > 0.0f && along < sweep) unit[count++] = glm::vec2(0.5f) + glm::sign(boundary(corner) - 0.5f) * 0.5f;
    }
    unit[count++] = boundary(start + direction * sweep);
    // Corners were collected in increasing k; in the sweep's order they go by `along`.
    std::sort(unit + 2, unit + count - 1, [&](glm::vec2 a, glm::vec2 b) {
        auto along = [&](glm::vec2 p) {
            float angle = std::atan2(p.y - 0.5f, p.x - 0.5f) - start;
            // fmod keeps the sign, so negative results gain a turn. From the bottom (1.5 pi)
            // counter-clockwise, the corner at -0.25 pi gives -1.75 pi, which becomes 0.25 pi.
            angle = std::fmod(angle * direction, 2.0f * kPi);
            return angle < 0.0f ? angle + 2.0f * kPi : angle;
        };
        return along(a) < along(b);
    });
    glm::vec2 points[12], uvs[12];
    for (int i = 0; i < count; ++i) {
        points[i] = local.Min() + unit[i] * local.Size();
        uvs[i] = uv.Min() + unit[i] * uv.Size();
    }
    painter.Polygon(points, uvs, count, _color * _materialColor, texture, material);
}

void Image::Describe(Class<Image>& type) {
    // The field called `_sprite` is bound to the reference, not the pointer; GetSprite resolves it
    // when first needed.
    type.Base<Graphic>()
        .Field("_sprite", &Image::_spriteRef)
        .Field("_type", &Image::_type)
        .Field("_fillMethod", &Image::_fillMethod)
        .Field("_fillOrigin", &Image::_fillOrigin)
        .Field("_fillAmount", &Image::_fillAmount)
        .Field("_clockwise", &Image::_clockwise)
        .Field("_preserveAspect", &Image::_preserveAspect)
        .Field("_border", &Image::_border);
}

}  // namespace engine
