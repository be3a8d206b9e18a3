#include "engine/gfx/sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/gfx/gl/asset_file.h"
#include "engine/task/at_once.h"

namespace engine {
namespace {

struct SpriteCache {
    struct Entry {
        std::shared_ptr<Sprite> sprite;
        bool idle = false;  // held by nothing else at the last release
    };
    std::unordered_map<std::string, Entry> byName;
    std::shared_ptr<Sprite> white;
    bool releaseAfterFrame = false;
};

constexpr int kMinRaster = 8;
constexpr int kMaxRaster = 4096;
constexpr float kSmallArt = 64.0f;  // art this size or smaller is cheap to rasterise at its own size

// Raster sizes step by the square root of two from 8 pixels: at most 1.41 times more pixels than drawn, so
// minification stays sharp without mipmaps, and an object that grows slowly is rasterised a few times only.
int Bucket(float pixels) {
    int size = kMinRaster;
    float exact = static_cast<float>(kMinRaster);
    while (exact < pixels && size < kMaxRaster) {
        exact *= 1.41421356f;
        size = static_cast<int>(std::ceil(exact));
    }
    return std::min(size, kMaxRaster);
}

// Whether every pixel is the same (a plain panel): the first differing one ends the look, so art is quickly told.
bool Uniform(const Texture& texture) {
    const std::vector<uint8_t>& pixels = texture.Pixels();
    if (pixels.size() < 8) return true;
    uint32_t first = 0;
    std::memcpy(&first, pixels.data(), 4);
    for (size_t at = 4; at < pixels.size(); at += 4) {
        uint32_t pixel = 0;
        std::memcpy(&pixel, pixels.data() + at, 4);
        if (pixel != first) return false;
    }
    return true;
}

std::shared_ptr<Texture> Magenta() {
    auto texture = std::make_shared<Texture>(8, 8, Color(1.0f, 0.0f, 1.0f, 1.0f));
    texture->SetFilter(TextureFilter::Nearest);
    return texture;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::Load(const std::string& resource) {
    SpriteCache& cache = PerRun<SpriteCache>();
    if (auto found = cache.byName.find(resource); found != cache.byName.end()) {
        found->second.idle = false;
        return found->second.sprite;
    }

    auto sprite = std::make_shared<Sprite>();
    sprite->_name = resource;
    std::filesystem::path file;
    std::string error;
    if (gl::AssetFile(resource, file, error)) {
        std::string extension = file.extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
        int width = 0, height = 0;
        if (extension == ".svg" && Texture::SvgSize(file.string(), width, height)) {
            // The file tells the art's size: nothing is rasterised until the picture is drawn, at the size drawn.
            sprite->_svgPath = file.string();
            sprite->_artPixels = {width, height};
        } else if (extension == ".svg") {
            // Loading at the file's own size tells the art's size in pixels; that raster is kept as the first bucket.
            if (auto native = Texture::FromSvg(file.string(), 0, 0, error)) {
                sprite->_svgPath = file.string();
                sprite->_artPixels = {native->Width(), native->Height()};
                sprite->_texture = native;
            }
        } else if (auto bitmap = Texture::FromFile(file.string(), error)) {
            sprite->_artPixels = {bitmap->Width(), bitmap->Height()};
            sprite->_texture = bitmap;
        }
    }
    if (!sprite->_texture && sprite->_svgPath.empty()) {
        Log::Error("Missing picture {}: {}", resource, error);
        sprite->_missing = true;
        sprite->_texture = Magenta();
        sprite->_artPixels = {50.0f, 50.0f};
    }
    sprite->_size = sprite->_artPixels / 100.0f;
    cache.byName.emplace(resource, SpriteCache::Entry{sprite});
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, Rect pixels, glm::vec2 pivot,
                                            float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    if (pixels.width <= 0 || pixels.height <= 0)
        pixels = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    const float w = static_cast<float>(texture->Width());
    const float h = static_cast<float>(texture->Height());
    sprite->_uv = {pixels.x / w, pixels.y / h, pixels.width / w, pixels.height / h};
    sprite->_artPixels = {pixels.width, pixels.height};
    sprite->_size = sprite->_artPixels / pixelsPerUnit;
    sprite->_pivot = pivot;
    sprite->_texture = std::move(texture);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::White() {
    SpriteCache& cache = PerRun<SpriteCache>();
    if (!cache.white) {
        cache.white = FromTexture(std::make_shared<Texture>(4, 4, Color::White()), {}, {0.5f, 0.5f}, 4.0f);
        cache.white->_name = "white";
    }
    return cache.white;
}

size_t Sprite::ReleaseUnused() {
    // A picture held by the cache alone is drawn by nothing, and loading it again is only a file read away.
    auto& byName = PerRun<SpriteCache>().byName;
    size_t released = 0;
    for (auto at = byName.begin(); at != byName.end();) {
        const bool wasIdle = at->second.idle;
        at->second.idle = at->second.sprite.use_count() == 1;
        if (at->second.idle && wasIdle) {
            at = byName.erase(at);
            ++released;
        } else {
            at->second.sprite->ReleaseUndrawnRasters();
            ++at;
        }
    }
    return released;
}

void Sprite::ReleaseAfterNextFrame() {
    PerRun<SpriteCache>().releaseAfterFrame = true;
}

void Sprite::EndOfFrame() {
    SpriteCache& cache = PerRun<SpriteCache>();
    if (!cache.releaseAfterFrame) return;
    cache.releaseAfterFrame = false;
    ReleaseUnused();
    Texture::ReleaseUnused();
}

Texture& Sprite::Native() {
    if (_texture) return *_texture;
    std::string error;
    _texture = Texture::FromSvg(_svgPath, 0, 0, error);
    if (!_texture) {
        Log::Error("Cannot rasterise {}: {}", _name, error);
        _missing = true;
        _texture = Magenta();
    }
    return *_texture;
}

// Making one raster: planned and kept on the sprite's thread, made on any, as it only reads the file.
struct Sprite::Making {
    int bucket = 0;
    glm::ivec2 size{0};
    std::string svgPath;
    bool lookForPlain = false;  // small art drawn larger: told from its own size first
    std::optional<Color> plain;
    std::shared_ptr<Texture> raster;
    std::string error;
};

Texture& Sprite::RasterFor(float screenPixels) {
    if (screenPixels <= 0.0f) return Native();
    const int bucket = Bucket(screenPixels);
    if (auto found = _rasters.find(bucket); found != _rasters.end()) {
        found->second.drawn = true;
        return *found->second.texture;
    }
    std::optional<Making> making = Plan(bucket);
    if (!making) return Native();
    Make(*making);
    return Keep(*making);
}

std::optional<Sprite::Making> Sprite::Plan(int bucket) const {
    const float longer = std::max(_artPixels.x, _artPixels.y);
    if (_svgPath.empty() || bucket == static_cast<int>(longer) || _rasters.contains(bucket)) return std::nullopt;
    const float scale = static_cast<float>(bucket) / longer;
    Making making;
    making.bucket = bucket;
    making.size = {std::max(1, static_cast<int>(std::lround(_artPixels.x * scale))),
                   std::max(1, static_cast<int>(std::lround(_artPixels.y * scale)))};
    making.svgPath = _svgPath;
    making.lookForPlain = !_plainChecked && bucket > static_cast<int>(longer) && longer <= kSmallArt;
    making.plain = _plain;
    return making;
}

void Sprite::Make(Making& making) {
    // A picture of one colour all over (a plain panel stretched across the screen) draws the same from a few texels.
    // Small art drawn larger is told from its own size first, so that no large raster is made only to find that out.
    if (making.plain) return;
    if (making.lookForPlain) {
        std::string error;
        if (auto own = Texture::FromSvg(making.svgPath, 0, 0, error); own && Uniform(*own)) {
            making.plain = own->GetPixel(0, 0);
            return;
        }
    }
    making.raster = Texture::FromSvg(making.svgPath, making.size.x, making.size.y, making.error);
    if (making.raster && making.raster->Width() * making.raster->Height() > 16 && Uniform(*making.raster))
        making.raster = std::make_shared<Texture>(4, 4, making.raster->GetPixel(0, 0));
}

Texture& Sprite::Keep(Making& making) {
    if (making.lookForPlain) {
        _plainChecked = true;
        _plain = making.plain;
    }
    std::shared_ptr<Texture> raster =
        making.plain ? std::make_shared<Texture>(4, 4, *making.plain) : std::move(making.raster);
    // Drawn at another size, the picture at its own size is not drawn as it is: its pixels can go until asked for.
    if (!making.plain && _texture) _texture->DropPixels();
    if (!raster) {
        Log::Error("Cannot rasterise {} at {} x {}: {}", _name, making.size.x, making.size.y, making.error);
        Native();
        raster = _texture;
    }
    return *_rasters.emplace(making.bucket, Raster{std::move(raster)}).first->second.texture;
}

void Sprite::Prepare(const std::vector<Sprite*>& sprites, float screenPixels) {
    if (screenPixels <= 0.0f) return;
    const int bucket = Bucket(screenPixels);
    std::vector<std::pair<Sprite*, Making>> jobs;
    jobs.reserve(sprites.size());
    for (Sprite* sprite : sprites) {
        if (!sprite || std::any_of(jobs.begin(), jobs.end(), [&](const auto& job) { return job.first == sprite; }))
            continue;
        if (auto making = sprite->Plan(bucket)) jobs.emplace_back(sprite, std::move(*making));
    }
    ForEachAtOnce(jobs.size(), 4, [&jobs](size_t i) { Make(jobs[i].second); });
    for (auto& [sprite, making] : jobs)
        sprite->Keep(making);
}

void Sprite::ReleaseUndrawnRasters() {
    // Each size's raster holds its pixels in the driver: a picture that scaled into place went through several.
    for (auto at = _rasters.begin(); at != _rasters.end();) {
        if (at->second.drawn) {
            at->second.drawn = false;
            ++at;
        } else {
            at = _rasters.erase(at);
        }
    }
}

}  // namespace engine
