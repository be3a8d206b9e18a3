#include "engine/gfx/sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/gfx/gl/asset_file.h"

namespace engine {
namespace {

struct SpriteCache {
    std::unordered_map<std::string, std::shared_ptr<Sprite>> byName;
    std::shared_ptr<Sprite> white;
};

constexpr int kMinRaster = 8;
constexpr int kMaxRaster = 4096;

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

std::shared_ptr<Texture> Magenta() {
    auto texture = std::make_shared<Texture>(8, 8, Color(1.0f, 0.0f, 1.0f, 1.0f));
    texture->SetFilter(TextureFilter::Nearest);
    return texture;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::Load(const std::string& resource) {
    SpriteCache& cache = PerRun<SpriteCache>();
    if (auto found = cache.byName.find(resource); found != cache.byName.end()) return found->second;

    auto sprite = std::make_shared<Sprite>();
    sprite->_name = resource;
    std::filesystem::path file;
    std::string error;
    if (gl::AssetFile(resource, file, error)) {
        std::string extension = file.extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
        if (extension == ".svg") {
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
    if (!sprite->_texture) {
        Log::Error("Missing picture {}: {}", resource, error);
        sprite->_missing = true;
        sprite->_texture = Magenta();
        sprite->_artPixels = {50.0f, 50.0f};
    }
    sprite->_size = sprite->_artPixels / 100.0f;
    cache.byName.emplace(resource, sprite);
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

Texture& Sprite::RasterFor(float screenPixels) {
    const int bucket = Bucket(screenPixels);
    const float longer = std::max(_artPixels.x, _artPixels.y);
    if (bucket == static_cast<int>(longer)) return *_texture;
    if (auto found = _rasters.find(bucket); found != _rasters.end()) return *found->second;
    const float scale = static_cast<float>(bucket) / longer;
    const int w = std::max(1, static_cast<int>(std::lround(_artPixels.x * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(_artPixels.y * scale)));
    std::string error;
    auto raster = Texture::FromSvg(_svgPath, w, h, error);
    if (!raster) {
        Log::Error("Cannot rasterise {} at {} x {}: {}", _name, w, h, error);
        raster = _texture;
    }
    return *_rasters.emplace(bucket, std::move(raster)).first->second;
}

}  // namespace engine
