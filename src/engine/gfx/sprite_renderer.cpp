/*
 * Turns a sprite, its object's transform and a tint into one quad in the draw list, or into
 * nothing when it is fully transparent or outside the view. Draw places the quad and culls it
 * before asking the sprite for a texture, since that may rasterise an SVG for the size covered on
 * screen. The material stays shared until GetMaterial clones it for this renderer.
 */
#include "engine/gfx/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"

namespace engine {

const std::shared_ptr<Material>& SpriteRenderer::SharedMaterial() const {
    return _material ? _material : Material::Default();
}

void SpriteRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    _material = std::move(material);
    _ownMaterial = false;
}

// The first call clones the shared material, so changes made through the reference stay with this
// renderer; later calls return that clone until SetSharedMaterial clears the flag.
Material& SpriteRenderer::GetMaterial() {
    if (!_ownMaterial) {
        _material = SharedMaterial()->Clone();
        _ownMaterial = true;
    }
    return *_material;
}

void SpriteRenderer::Describe(Class<SpriteRenderer>& type) {
    type.Base<RendererComponent>()
        .Field("_sprite", &SpriteRenderer::_sprite)
        .Field("_color", &SpriteRenderer::_color)
        .Field("_size", &SpriteRenderer::_drawSize)
        .Field("_flipX", &SpriteRenderer::_flipX)
        .Field("_flipY", &SpriteRenderer::_flipY)
        .Field("_shader", &SpriteRenderer::_shader);
}

void SpriteRenderer::OnCreate() {
    // A material that is already set wins over the shader name.
    if (!_shader.empty() && !_material) SetSharedMaterial(Material::Create(_shader));
}

// Corners run lower left, lower right, upper right, upper left in local space. Draw measures the
// sides from corner 0 to 1 and from 0 to 3, so it depends on this order.
void SpriteRenderer::Corners(const glm::mat4& world, glm::vec2 lo, glm::vec2 hi, glm::vec3 (&corners)[4]) {
    const glm::vec3 x(world[0]), y(world[1]), origin(world[3]);
    corners[0] = origin + x * lo.x + y * lo.y;
    corners[1] = origin + x * hi.x + y * lo.y;
    corners[2] = origin + x * hi.x + y * hi.y;
    corners[3] = origin + x * lo.x + y * hi.y;
}

void SpriteRenderer::WorldCorners(glm::vec3 (&corners)[4]) const {
    const Sprite* sprite = _sprite.Peek();
    const glm::vec2 size = _drawSize.x > 0.0f ? _drawSize : (sprite ? sprite->Size() : glm::vec2(1.0f));
    const glm::vec2 lo = -(sprite ? sprite->Pivot() : glm::vec2(0.5f)) * size;
    Corners(GetObject().WorldMatrix(), lo, lo + size, corners);
}

void SpriteRenderer::Draw(DrawList& list) {
    Sprite* sprite = _sprite.Peek();
    const Color color = _color * _materialColor;
    if (!sprite || color.a <= 0.0f) return;
    const glm::vec2 size = _drawSize.x > 0.0f ? _drawSize : sprite->Size();
    // The pivot lands on the object's origin: pivot (0.5, 0.5) with size (2, 1) gives lo (-1,
    // -0.5) and hi (1, 0.5).
    const glm::vec2 lo = -sprite->Pivot() * size;
    const glm::vec2 hi = lo + size;
    const View& view = list.GetView();
    const Rect& seen = view.worldRect;
    // Unturned, as most sprites are, it is an upright rectangle: culled before anything else is made, and with no
    // need of the world matrix when nothing above it turns either.
    glm::vec3 origin, scale;
    bool upright = GetObject().UnturnedWorld(origin, scale);
    const glm::mat4* m = nullptr;
    if (!upright) {
        m = &GetObject().WorldMatrix();
        upright = (*m)[0][1] == 0.0f && (*m)[0][2] == 0.0f && (*m)[1][0] == 0.0f && (*m)[1][2] == 0.0f;
        origin = glm::vec3((*m)[3]);
        scale = {(*m)[0][0], (*m)[1][1], 1.0f};
    }
    glm::vec3 corners[4];
    float ax = 0.0f, ay = 0.0f, bx = 0.0f, by = 0.0f;
    float onScreen;  // the longer side in screen pixels
    if (upright) {
        // A negative scale puts ax to the right of bx, which keeps the mirroring; hence the min,
        // max and abs below.
        ax = origin.x + scale.x * lo.x, bx = origin.x + scale.x * hi.x;
        ay = origin.y + scale.y * lo.y, by = origin.y + scale.y * hi.y;
        if (std::max(ax, bx) < seen.x || std::max(ay, by) < seen.y || std::min(ax, bx) > seen.x + seen.width ||
            std::min(ay, by) > seen.y + seen.height)
            return;
        onScreen = std::max(std::abs(bx - ax), std::abs(by - ay)) * view.pixelsPerUnit;
    } else {
        // The matrix pointer is set here, as upright can only still be false once the matrix was
        // fetched.
        Corners(*m, lo, hi, corners);
        const float x0 = std::min(std::min(corners[0].x, corners[1].x), std::min(corners[2].x, corners[3].x));
        const float x1 = std::max(std::max(corners[0].x, corners[1].x), std::max(corners[2].x, corners[3].x));
        const float y0 = std::min(std::min(corners[0].y, corners[1].y), std::min(corners[2].y, corners[3].y));
        const float y1 = std::max(std::max(corners[0].y, corners[1].y), std::max(corners[2].y, corners[3].y));
        if (x1 < seen.x || y1 < seen.y || x0 > seen.x + seen.width || y0 > seen.y + seen.height) return;
        onScreen =
            std::max(glm::length(corners[1] - corners[0]), glm::length(corners[3] - corners[0])) * view.pixelsPerUnit;
    }
    Rect uv;
    Texture& texture = sprite->TextureFor(onScreen, uv);
    // Starting at the far edge with a negative width mirrors the picture: x 0.25 and width 0.5
    // become x 0.75 and width -0.5, the same region read backwards.
    if (_flipX) uv = {uv.x + uv.width, uv.y, -uv.width, uv.height};
    if (_flipY) uv = {uv.x, uv.y + uv.height, uv.width, -uv.height};
    if (upright) {
        list.UprightQuad(ax, ay, bx, by, origin.z, uv, color, &texture, _material.get(), Key());
    } else {
        list.Quad(corners, uv, color, &texture, _material.get(), Key());
    }
}

}  // namespace engine
