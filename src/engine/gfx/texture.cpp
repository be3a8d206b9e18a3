/*
 * Keeps pictures as CPU pixels, mirrors them into GL textures on demand, and renders into
 * framebuffers whose colour lives on the GPU. Edits touch the CPU copy, and Apply or ApplyRegion
 * raises a version; GpuName compares it with the last uploaded one and sends the whole picture or
 * one rectangle. A texture holding a remake function may drop its bytes after upload, so code that
 * reads them restores them first, and code that changes them forgets the remake first. GL names
 * carry the context generation they were made in, and a mismatch means making them again.
 * RenderTarget hands its GL colour name to a Texture, which from then on has no CPU pixels.
 */
#include "engine/gfx/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string_view>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/gfx/gl/asset_file.h"
#include "engine/gfx/gl/device.h"

namespace engine {
namespace {

// Atomic, so textures built on different threads still get different ids.
std::atomic<uint64_t> g_nextTextureId{1};

// NaN fails both comparisons, so it is caught first: as a byte it would be undefined.
uint8_t Byte(float v) {
    if (std::isnan(v)) return 0;
    // Clamps, then rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives 255.5,
    // floored to 255.
    return static_cast<uint8_t>(std::floor((v <= 0.0f ? 0.0f : v >= 1.0f ? 1.0f : v) * 255.0f + 0.5f));
}

// Takes ownership of `loaded` and frees it on success and on failure alike. On null, the callers
// read the reason from SDL_GetError.
std::shared_ptr<Texture> FromSurface(SDL_Surface* loaded) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return nullptr;
    SDL_LockSurface(rgba);
    auto texture = std::make_shared<Texture>(rgba->w, rgba->h);
    std::vector<uint8_t>& pixels = texture->MutablePixels();
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    // SDL stores the top row first and a Texture the bottom row first, so rows are copied in
    // reverse: with a height of 3, row 0 lands in row 2. Source rows are stepped by pitch, which
    // may include padding beyond width * 4.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(pixels.data() + row * static_cast<size_t>(rgba->h - 1 - y),
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(rgba->pitch) * y, row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return texture;
}

// A name is deleted only in the context generation that made it. After a context is replaced the
// same number may belong to another texture there, so a stale name is just forgotten.
void DeleteTexture(unsigned& name, uint32_t generation) {
    if (name && generation && generation == gl::Generation()) glDeleteTextures(1, &name);
    name = 0;
}

// Pictures by the exact resource string given to Load, one cache for each run. An entry's shared
// pointer counts as one holder, which ReleaseUnused relies on.
struct TextureCache {
    struct Entry {
        std::shared_ptr<Texture> texture;
        bool idle = false;  // held by nothing else at the last release
    };
    std::unordered_map<std::string, Entry> byName;
};

}  // namespace

Texture::Texture(int width, int height, Color fill) : Texture(width, height, TextureFormat::Rgba8, fill) {}

// Sizes below 1 become 1, so the pixel vectors are never empty here and TexelSize never divides by
// zero. The version starts at 1 with nothing uploaded, so the first GpuName uploads without an
// Apply.
Texture::Texture(int width, int height, TextureFormat format, Color fill)
    : _width(width < 1 ? 1 : width), _height(height < 1 ? 1 : height), _format(format), _id(g_nextTextureId++) {
    Allocate(fill);
}

// The length `_pixels` must have for the 8-bit formats: 10 x 10 is 100 bytes as Alpha8 and 400 as
// Rgba8. Float textures store their data in `_floats` instead.
size_t Texture::ByteCount() const {
    return static_cast<size_t>(_width) * static_cast<size_t>(_height) * (_format == TextureFormat::Alpha8 ? 1 : 4);
}

// Fills one of the two vectors, chosen by format, and leaves the other empty. Alpha8 keeps just
// the fill's alpha.
void Texture::Allocate(Color fill) {
    const size_t count = static_cast<size_t>(_width) * _height * 4;
    _pixels.clear();
    _floats.clear();
    if (_format == TextureFormat::Alpha8) {
        _pixels.assign(ByteCount(), Byte(fill.a));
        return;
    }
    if (_format == TextureFormat::RgbaFloat) {
        _floats.resize(count);
        const float c[4] = {fill.r, fill.g, fill.b, fill.a};
        for (size_t i = 0; i < count; i += 4)
            std::memcpy(&_floats[i], c, sizeof c);
        return;
    }
    _pixels.resize(count);
    const uint8_t c[4] = {Byte(fill.r), Byte(fill.g), Byte(fill.b), Byte(fill.a)};
    for (size_t i = 0; i < count; i += 4)
        std::memcpy(&_pixels[i], c, 4);
}

void Texture::Resize(int width, int height) {
    if (_gpuOnly) return;  // a render target's texture follows its target
    // Must come before the size changes: restoring released pixels checks them against the current
    // size, and the remake paints the old one.
    ForgetSource();
    _width = width < 1 ? 1 : width;
    _height = height < 1 ? 1 : height;
    Allocate(Color::Clear());
    // A whole upload is needed, as the GPU storage has the old size; this also cancels any pending
    // region.
    Apply();
}

std::shared_ptr<Texture> Texture::Load(const std::string& resource) {
    TextureCache& cache = PerRun<TextureCache>();
    if (auto found = cache.byName.find(resource); found != cache.byName.end() && found->second.texture) {
        // Asking for the picture again restarts its two-call wait in ReleaseUnused, even if the
        // caller drops it soon.
        found->second.idle = false;
        return found->second.texture;
    }
    std::filesystem::path file;
    std::string error;
    std::shared_ptr<Texture> texture;
    if (gl::AssetFile(resource, file, error)) {
        std::string extension = file.extension().string();
        // Lower-cased so that ".SVG" is also sent to the SVG reader; at 0 x 0 it is drawn at its
        // own size.
        std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
        texture = extension == ".svg" ? FromSvg(file.string(), 0, 0, error) : FromFile(file.string(), error);
    }
    if (!texture) {
        Log::Error("Texture {} cannot be read: {}", resource, error);
        return nullptr;  // not cached: a later call tries again
    }
    cache.byName[resource] = TextureCache::Entry{texture};
    return texture;
}

// A picture goes on the second call in a row that finds the cache as its sole holder. If its last
// user lets go after call 1, call 2 marks it idle and call 3 erases it, so a short gap between two
// users does not force a reload.
size_t Texture::ReleaseUnused() {
    auto& byName = PerRun<TextureCache>().byName;
    size_t released = 0;
    for (auto at = byName.begin(); at != byName.end();) {
        const bool wasIdle = at->second.idle;
        at->second.idle = at->second.texture.use_count() == 1;
        if (at->second.idle && wasIdle) {
            at = byName.erase(at);
            ++released;
        } else {
            ++at;
        }
    }
    return released;
}

Texture::~Texture() {
    DeleteTexture(_gpu, _gpuGeneration);
}

std::shared_ptr<Texture> Texture::FromFile(const std::string& path, std::string& error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        error = IMG_GetError();
        return nullptr;
    }
    auto texture = FromSurface(loaded);
    if (!texture) {
        error = SDL_GetError();
        return nullptr;
    }
    texture->_sourceName = path;
    // Captures the path and not the texture, which would otherwise hold itself alive. Reading
    // again builds a temporary texture that is never uploaded, so its bytes are still there for
    // Take to move out.
    texture->_remake = [path](std::vector<uint8_t>& pixels, std::string& error) {
        std::shared_ptr<Texture> again = FromFile(path, error);
        return again && Take(*again, pixels, error);
    };
    return texture;
}

std::shared_ptr<Texture> Texture::FromSvg(const std::string& path, int width, int height, std::string& error) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_Surface* loaded = IMG_LoadSizedSVG_RW(file, width, height);
    // The SVG loader leaves the stream open, so it is closed here before the result is checked.
    SDL_RWclose(file);
    if (!loaded) {
        error = IMG_GetError();
        return nullptr;
    }
    auto texture = FromSurface(loaded);
    if (!texture) {
        error = SDL_GetError();
        return nullptr;
    }
    texture->_sourceName = path;
    // Keeps the requested size too, so the picture is drawn again with the same number of pixels.
    texture->_remake = [path, width, height](std::vector<uint8_t>& pixels, std::string& error) {
        std::shared_ptr<Texture> again = FromSvg(path, width, height, error);
        return again && Take(*again, pixels, error);
    };
    return texture;
}

// Looks for the root tag in the first 4096 bytes alone and gives false if it does not also close
// there. `width` and `height` are written only when both were read.
bool Texture::SvgSize(const std::string& path, int& width, int& height) {
    std::ifstream file(path, std::ios::binary);
    std::string head(4096, '\0');
    file.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(file.gcount()));
    const size_t open = head.find("<svg");
    const size_t close = open == std::string::npos ? open : head.find('>', open);
    if (close == std::string::npos) return false;
    const std::string_view root = std::string_view(head).substr(open, close - open);
    // A whole number of pixels ("120" or "120px"); anything else (units, percentages) is left to the rasteriser.
    auto attribute = [&](std::string_view name, int& value) {
        for (size_t at = root.find(name); at != std::string_view::npos; at = root.find(name, at + 1)) {
            if (at == 0 || root[at - 1] != ' ') continue;  // "width" and not "stroke-width"
            std::string_view rest = root.substr(at + name.size());
            // The name must be followed directly by = and a quote; otherwise the search moves on
            // to the next occurrence.
            if (rest.size() < 2 || rest[0] != '=' || (rest[1] != '"' && rest[1] != '\'')) continue;
            const char quote = rest[1];
            rest.remove_prefix(2);
            const size_t end = rest.find(quote);
            if (end == std::string_view::npos) return false;
            std::string_view number = rest.substr(0, end);
            if (number.ends_with("px")) number.remove_suffix(2);
            // Five digits at most, so the value stays at or below 99999 and cannot overflow an
            // int.
            if (number.empty() || number.size() > 5) return false;
            value = 0;
            for (char c : number) {
                if (c < '0' || c > '9') return false;
                value = value * 10 + (c - '0');
            }
            return value > 0;
        }
        return false;
    };
    // The lambda writes its output before it knows the number is good, so locals keep a half-read
    // value from the caller.
    int w = 0, h = 0;
    if (!attribute("width", w) || !attribute("height", h)) return false;
    width = w;
    height = h;
    return true;
}

// The reference is to the texture's own vector, which a later GpuName may empty while a remake is
// set. Don't keep it across drawing.
const std::vector<uint8_t>& Texture::Pixels() const {
    if (_released) RestorePixels();
    return _pixels;
}

// Writes through the reference can't be seen from here, so the remake is given up at once, whether
// or not anything is then changed.
std::vector<uint8_t>& Texture::MutablePixels() {
    ForgetSource();
    return _pixels;
}

// Restores first, because restoring needs the remake that the next step clears. Afterwards the CPU
// copy is the only source of the pixels and is not released.
void Texture::ForgetSource() {
    if (_released) RestorePixels();
    _remake = nullptr;
}

// Call it after painting, since MutablePixels and SetPixel clear the remake again. Nothing is
// freed here; the next GpuName does that. Float textures are left out because a remake paints
// bytes.
void Texture::LetPixelsGo(Remake remake, std::string name) {
    if (_gpuOnly || _format == TextureFormat::RgbaFloat) return;
    _remake = std::move(remake);
    _sourceName = std::move(name);
}

// Also true when the pixels had already gone. If they were never uploaded, Upload makes them
// again.
bool Texture::DropPixels() {
    if (!_remake) return false;
    if (!_released) ReleasePixels();
    return true;
}

// Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
void Texture::ReleasePixels() {
    std::vector<uint8_t>().swap(_pixels);  // the remake paints them again, and nothing here has changed them
    _released = true;
}

// Const because reading can trigger it, hence the mutable members. The buffer is sized first, as a
// remake expects. On failure it logs and leaves zeroed pixels of the right length, so callers can
// index them either way.
void Texture::RestorePixels() const {
    if (!_released) return;
    _released = false;
    std::string error;
    _pixels.assign(ByteCount(), 0);
    if (_remake && _remake(_pixels, error) && _pixels.size() == ByteCount()) return;
    if (error.empty()) error = "its size changed";
    Log::Error("Picture {} cannot be made again: {}", _sourceName, error);
    _pixels.assign(ByteCount(), 0);
}

// Guards against a file that changed on disk: a 32 x 32 picture needs 4096 bytes, and a file now
// 64 x 64 brings 16384 and is refused.
bool Texture::Take(Texture& from, std::vector<uint8_t>& pixels, std::string& error) {
    if (from._pixels.size() != pixels.size()) {
        error = "its size changed";
        return false;
    }
    pixels = std::move(from._pixels);
    return true;
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color::Clear();
    if (_released) RestorePixels();
    // Index of the first channel: in a texture 10 wide, (3, 2) is pixel 23 and so starts at 92.
    // Alpha8 divides it back to 23.
    const size_t at = (static_cast<size_t>(y) * _width + x) * 4;
    if (_format == TextureFormat::RgbaFloat) {
        if (_floats.empty()) return Color::Clear();
        return {_floats[at], _floats[at + 1], _floats[at + 2], _floats[at + 3]};
    }
    // Empty when the texture is a render target's colour, which has no CPU copy.
    if (_pixels.empty()) return Color::Clear();
    if (_format == TextureFormat::Alpha8) return {1.0f, 1.0f, 1.0f, _pixels[at / 4] / 255.0f};
    const uint8_t* p = &_pixels[at];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    if (_format == TextureFormat::RgbaFloat) {
        if (_floats.empty()) return;
        float* p = &_floats[(static_cast<size_t>(y) * _width + x) * 4];
        p[0] = color.r;
        p[1] = color.g;
        p[2] = color.b;
        p[3] = color.a;
        return;
    }
    // Comes after the bounds check, so an ignored write does not cost the texture its remake.
    ForgetSource();
    if (_pixels.empty()) return;
    if (_format == TextureFormat::Alpha8) {
        _pixels[static_cast<size_t>(y) * _width + x] = Byte(color.a);
        return;
    }
    uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
    p[0] = Byte(color.r);
    p[1] = Byte(color.g);
    p[2] = Byte(color.b);
    p[3] = Byte(color.a);
}

// Float and Alpha8 textures are first converted into a temporary Rgba8 one, which then saves
// itself, so the code at the end handles a single layout.
bool Texture::SavePng(const std::string& path, std::string& error) const {
    if (_format == TextureFormat::RgbaFloat) {
        if (_floats.empty()) {
            error = "the texture has no pixels on the CPU";
            return false;
        }
        Texture bytes(_width, _height);
        for (size_t i = 0; i < _floats.size(); ++i)
            bytes._pixels[i] = Byte(_floats[i]);
        return bytes.SavePng(path, error);
    }
    if (_released) RestorePixels();
    if (_format == TextureFormat::Alpha8) {
        Texture bytes(_width, _height);
        for (size_t i = 0; i < _pixels.size(); ++i) {
            const uint8_t white[4] = {255, 255, 255, _pixels[i]};
            std::memcpy(&bytes._pixels[i * 4], white, 4);
        }
        return bytes.SavePng(path, error);
    }
    if (_pixels.empty()) {
        error = "the texture has no pixels on the CPU";
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    const size_t row = static_cast<size_t>(_width) * 4;
    // Flips the rows back to top first, the reverse of the copy made on loading.
    for (int y = 0; y < _height; ++y)
        std::memcpy(static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(surface->pitch) * y,
                    _pixels.data() + row * static_cast<size_t>(_height - 1 - y), row);
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) error = IMG_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

// Goes through Apply because GpuName sets filtering only on a whole upload, and because for float
// textures the filter also decides the GPU format.
void Texture::SetFilter(TextureFilter filter) {
    if (_filter == filter) return;
    _filter = filter;
    Apply();
}

// Clips the rectangle to the texture; if nothing is left, the version stays and no upload follows.
void Texture::ApplyRegion(int x, int y, int width, int height) {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(_width, x + width), y1 = std::min(_height, y + height);
    if (x1 <= x0 || y1 <= y0) return;
    // Example: with version 5 uploaded, two calls give version 7 and `_regionSince` 5, equal to
    // `_uploaded`, so the region is enough. Had Apply come first, `_regionSince` would be 6
    // against 5 uploaded, and GpuName sends everything.
    if (_regionSince == 0) {
        // The first change since the GPU copy was made (or refreshed): only this region differs from it.
        _regionSince = _version;
        _region = {x0, y0, x1, y1};
    } else {
        // One bounding box covers the pending changes: columns 0 to 2 and 8 to 10 become 0 to 10.
        // The unchanged pixels between are sent as well, which does no harm since they match.
        _region = {std::min(_region.x, x0), std::min(_region.y, y0), std::max(_region.z, x1), std::max(_region.w, y1)};
    }
    ++_version;
}

// Needs a current GL context. When it refreshes the copy it leaves the texture bound to
// GL_TEXTURE_2D, which Upload depends on.
unsigned Texture::GpuName() {
    const uint32_t generation = gl::Generation();
    if (_gpuGeneration != generation) {
        _gpu = 0;  // made in a context that is gone
        _uploaded = 0;
        _gpuGeneration = generation;
        // There are no CPU pixels to upload, so the texture stays nameless until its render target
        // is bound and hands over a new one.
        if (_gpuOnly) return 0;
    }
    if (_gpu && _uploaded == _version) {
        if (!_released && _remake) ReleasePixels();  // made again since, and unchanged
        return _gpu;
    }
    // A partial upload needs existing storage and a region counted from exactly the version on the
    // GPU.
    const bool region = _gpu && _regionSince != 0 && _regionSince == _uploaded;
    if (!_gpu) glGenTextures(1, &_gpu);
    glBindTexture(GL_TEXTURE_2D, _gpu);
    if (!region) {
        const GLint filter = _filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    if (!_gpuOnly) Upload(region);
    _regionSince = 0;
    _uploaded = _version;
    return _gpu;
}

void Texture::Upload(bool region) {
    if (_format == TextureFormat::RgbaFloat) {
        // Full floats filter linearly only with an extension; without it the GPU copy is half floats, which every
        // GL ES 3 device filters (values beyond 65504 read as infinite there).
        const bool full = _filter == TextureFilter::Nearest || epoxy_has_gl_extension("GL_OES_texture_float_linear");
        // Float textures are sent whole, even when a region is pending.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, full ? GL_RGBA32F : GL_RGBA16F, _width, _height, 0, GL_RGBA, GL_FLOAT,
                     _floats.data());
        return;
    }
    if (_released) RestorePixels();
    const bool alpha = _format == TextureFormat::Alpha8;
    const GLenum layout = alpha ? GL_RED : GL_RGBA;
    // Alpha8 rows are packed without padding: a row 5 wide is 5 bytes, but with an alignment of 4
    // GL would step 8 and skew the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, alpha ? 1 : 4);
    if (region) {
        // Only the changed rows and columns, read out of the whole CPU copy.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, _width);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, _region.x);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, _region.y);
        glTexSubImage2D(GL_TEXTURE_2D, 0, _region.x, _region.y, _region.z - _region.x, _region.w - _region.y, layout,
                        GL_UNSIGNED_BYTE, _pixels.data());
        // Unpack settings belong to the context, not the texture, so leaving them would shift the
        // next upload of any other texture.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, _width, _height, 0, layout, GL_UNSIGNED_BYTE,
                     _pixels.data());
        if (alpha) {
            // A quarter of the memory of RGBA, on both sides; the sampler still reads white with the coverage.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
        }
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // GL has copied the data by the time the upload call returns, so the CPU copy can go.
    if (_remake) ReleasePixels();
}

// Takes ownership of `name`, which must come from the current context, and deletes the previous
// one. Storage must already exist, as GpuName will not upload for this texture; resetting
// `_uploaded` and raising the version makes it set filtering and wrapping once.
void Texture::AdoptGpuName(unsigned name, int width, int height) {
    DeleteTexture(_gpu, _gpuGeneration);
    _gpu = name;
    _gpuGeneration = gl::Generation();
    _width = width;
    _height = height;
    _gpuOnly = true;
    _format = TextureFormat::Rgba8;
    _released = false;
    _remake = nullptr;
    _regionSince = 0;
    _pixels.clear();
    _floats.clear();
    _uploaded = 0;
    ++_version;
}

// Makes no GL calls. The 1 x 1 colour texture is a placeholder whose GL name and size Bind
// replaces in place, so pointers from ColorTexture stay valid across resizes and new contexts.
RenderTarget::RenderTarget(int width, int height)
    : _width(width < 1 ? 1 : width), _height(height < 1 ? 1 : height), _color(std::make_shared<Texture>(1, 1)) {}

RenderTarget::~RenderTarget() {
    if (_framebuffer && _gpuGeneration && _gpuGeneration == gl::Generation()) glDeleteFramebuffers(1, &_framebuffer);
}

// The same size keeps the drawn contents. Otherwise the framebuffer is dropped and Bind rebuilds
// it; until then the colour texture keeps its old size and picture.
void RenderTarget::Resize(int width, int height) {
    width = width < 1 ? 1 : width;
    height = height < 1 ? 1 : height;
    if (width == _width && height == _height) return;
    _width = width;
    _height = height;
    if (_framebuffer && _gpuGeneration == gl::Generation()) glDeleteFramebuffers(1, &_framebuffer);
    _framebuffer = 0;
    _gpuGeneration = 0;
}

const std::shared_ptr<Texture>& RenderTarget::ColorTexture() {
    return _color;
}

// Rebuilds on first use, after Resize, or when the context generation has changed; the new colour
// texture starts with undefined contents. The framebuffer stays bound and the viewport set, so a
// caller that wants another target must bind it.
void RenderTarget::Bind() {
    const uint32_t generation = gl::Generation();
    if (_gpuGeneration != generation || !_framebuffer) {
        _framebuffer = 0;
        _gpuGeneration = generation;
        unsigned color = 0;
        glGenTextures(1, &color);
        glBindTexture(GL_TEXTURE_2D, color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        _color->AdoptGpuName(color, _width, _height);
        // Needed for sampling: GL's default minifying filter expects mipmaps, and this texture has
        // one level.
        _color->GpuName();  // sets filtering and wrapping
        glGenFramebuffers(1, &_framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("A render target of {} x {} is not complete", _width, _height);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, _width, _height);
}

// Null when no graphics context can be had. Binds the target and leaves it bound. glReadPixels
// gives the bottom row first, as Texture stores it, so no flip is needed.
std::shared_ptr<Texture> RenderTarget::ReadBack() {
    if (!gl::Ensure()) return nullptr;
    Bind();
    auto texture = std::make_shared<Texture>(_width, _height);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, texture->MutablePixels().data());
    return texture;
}

}  // namespace engine
