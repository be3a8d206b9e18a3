#pragma once

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/rect.h"
#include "engine/gfx/texture.h"

namespace engine {

/// A picture to draw: a texture region with a pivot and a size in world units (1 unit is 100 art pixels). A sprite
/// from an SVG is rasterised at the size it covers on screen, so it stays sharp at the window's size; rasters are
/// cached per size bucket and a bigger one is made when the needed size grows past the current one.
/// A missing or unreadable picture logs one error line and draws as a magenta square.
class Sprite {
public:
    /// A picture from the asset folder ("art/player/head.svg", or a .png), cached per run.
    static std::shared_ptr<Sprite> Load(const std::string& resource);
    /// A region of a texture, in pixels from its lower-left corner. `pivot` is 0..1 across the region.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, Rect pixels = {},
                                               glm::vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);
    /// A plain white square one unit wide (tint it), for blocks and tests.
    static std::shared_ptr<Sprite> White();
    /// Drops the cached pictures, with their rasters, that nothing else held at this call nor at the one before (so
    /// that one shown on two screens in a row stays), and the rasters of the others' sizes that were not drawn since
    /// the call before; gives how many pictures went.
    static size_t ReleaseUnused();
    /// A scene was loaded: at the end of the next frame, once the new scene has drawn and so taken what it shows,
    /// the pictures nothing uses are released (ReleaseUnused, and Texture::ReleaseUnused for plain textures).
    static void ReleaseAfterNextFrame();
    /// The renderer calls this at the end of every frame.
    static void EndOfFrame();
    /// Makes, several at once, the rasters these pictures will be asked for at `screenPixels`, for a set drawn
    /// together (a tile map's palette) that would otherwise be rasterised one after another on first draw.
    static void Prepare(const std::vector<Sprite*>& sprites, float screenPixels);

    Sprite() = default;

    const std::string& Name() const { return _name; }
    /// Size in world units at scale 1.
    glm::vec2 Size() const { return _size; }
    /// 0..1 across the picture from its lower-left corner.
    glm::vec2 Pivot() const { return _pivot; }
    void SetPivot(glm::vec2 pivot) { _pivot = pivot; }
    /// Borders for nine-slice drawing, in world units: left, bottom, right, top.
    glm::vec4 Border() const { return _border; }
    void SetBorder(glm::vec4 border) { _border = border; }
    bool Missing() const { return _missing; }
    bool IsVector() const { return !_svgPath.empty(); }

    /// The texture to draw with when the sprite covers `screenPixels` (its larger side) on screen, and the region of
    /// it (0..1). For an SVG this may rasterise.
    Texture& TextureFor(float screenPixels, Rect& uv) {
        uv = _uv;
        return _svgPath.empty() ? *_texture : RasterFor(screenPixels);
    }
    /// The texture at the size its art was authored (SVG: its own width and height).
    Texture& NativeTexture(Rect& uv) { return TextureFor(0.0f, uv); }

private:
    /// The SVG raster for `screenPixels` (its own size for 0), made on first need.
    Texture& RasterFor(float screenPixels);
    Texture& Native();
    struct Making;
    /// What making the SVG raster for `bucket` takes; nothing where there is none to make (its own size, or made).
    std::optional<Making> Plan(int bucket) const;
    /// Rasterises what was planned. Safe on any thread: it touches no sprite.
    static void Make(Making& making);
    /// Keeps what was made as the raster of its bucket, and gives it.
    Texture& Keep(Making& making);

    std::string _name;
    std::string _svgPath;  // set for vector art
    glm::vec2 _artPixels{0.0f};
    glm::vec2 _size{1.0f};
    glm::vec2 _pivot{0.5f, 0.5f};
    glm::vec4 _border{0.0f};
    bool _missing = false;
    bool _plainChecked = false;
    std::optional<Color> _plain;        // the one colour of small art that has no other, once looked at
    std::shared_ptr<Texture> _texture;  // bitmap art, or an SVG's raster at its own size (made on first need)
    Rect _uv{0, 0, 1, 1};
    struct Raster {
        std::shared_ptr<Texture> texture;
        bool drawn = true;  // since the last release
    };
    std::map<int, Raster> _rasters;  // SVG rasters by longer side in pixels
    /// Drops the rasters of sizes not drawn since the last call (a picture that grew into place keeps its last).
    void ReleaseUndrawnRasters();
};

}  // namespace engine
