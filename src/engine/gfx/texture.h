#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"

namespace engine {

enum class TextureFilter : uint8_t { Linear, Nearest };

/// How a texture keeps its pixels: 8 bits a channel (pictures), a 32-bit float a channel (data such as distance
/// fields, which hold values outside 0..1), or one byte a pixel of coverage, drawn as white with that alpha (glyphs).
enum class TextureFormat : uint8_t { Rgba8, RgbaFloat, Alpha8 };

/// A picture: RGBA pixels (straight alpha) kept on the CPU and uploaded to the GPU when first drawn after a change.
/// Rows go bottom-up: (0, 0) is the lower-left pixel, as texture coordinates are.
/// GPU objects are made lazily, so textures can be built and probed with no graphics context.
/// A texture read from a file, or one its owner can paint again (LetPixelsGo), lets go of its CPU pixels once they
/// are on the GPU while they are left unchanged, and makes them again when they are asked for (pixel access,
/// saving, or uploading into a new graphics context).
class Texture {
public:
    /// Paints the pixels again into `pixels` (already sized for the texture's format); false with `error` set.
    using Remake = std::function<bool(std::vector<uint8_t>& pixels, std::string& error)>;

    Texture(int width, int height, Color fill = Color::Clear());
    Texture(int width, int height, TextureFormat format, Color fill = Color::Clear());
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// A PNG (or any format SDL_image reads) from a file path. Null with `error` set when it cannot be read.
    static std::shared_ptr<Texture> FromFile(const std::string& path, std::string& error);
    /// An SVG drawn at `width` x `height` pixels. Null with `error` set.
    static std::shared_ptr<Texture> FromSvg(const std::string& path, int width, int height, std::string& error);
    /// The size an SVG is drawn at on its own (its root's width and height in pixels), read without drawing it.
    /// False when the file does not say it plainly; FromSvg at size 0 x 0 tells then.
    static bool SvgSize(const std::string& path, int& width, int& height);
    /// A picture of the asset folder ("resources/cat.svg", or a .png) at its own size, 8 bits a channel, cached per
    /// run (callers share it: copy it before changing pixels). Null, with one logged error, when it cannot be read.
    static std::shared_ptr<Texture> Load(const std::string& resource);
    /// Drops the pictures Load cached that nothing else held at this call nor at the one before; gives how many went.
    static size_t ReleaseUnused();

    int Width() const { return _width; }
    int Height() const { return _height; }
    TextureFormat Format() const { return _format; }
    /// Whether its pixels are on the CPU (a render target's colour texture lives on the GPU only).
    bool Readable() const { return !_gpuOnly; }
    /// A new size in the same format; every pixel becomes clear.
    void Resize(int width, int height);
    glm::vec2 TexelSize() const { return {1.0f / static_cast<float>(_width), 1.0f / static_cast<float>(_height)}; }

    // CPU pixel access. Out-of-range reads give clear; writes are ignored. Changes reach the GPU on Apply(). An 8-bit
    // texture clamps what it is given to 0..1; a float one keeps it as it is.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    /// RGBA bytes (one byte a pixel for Alpha8), bottom row first; empty for a float texture.
    const std::vector<uint8_t>& Pixels() const;
    std::vector<uint8_t>& MutablePixels();
    /// RGBA floats, bottom row first; empty for an 8-bit texture.
    const std::vector<float>& FloatPixels() const { return _floats; }
    std::vector<float>& MutableFloatPixels() { return _floats; }
    void Apply() {
        _regionSince = 0;
        ++_version;
    }
    /// Like Apply, when only the pixels in `width` x `height` from (x, y) changed: a GPU copy that is otherwise up to
    /// date is refreshed in that region alone.
    void ApplyRegion(int x, int y, int width, int height);
    /// Writes a PNG (top row first, as viewers expect; float channels clamped to 0..1). False with `error` set.
    bool SavePng(const std::string& path, std::string& error) const;

    TextureFilter Filter() const { return _filter; }
    void SetFilter(TextureFilter filter);
    /// Whether the CPU copy has been let go (it is made again on demand).
    bool PixelsReleased() const { return _released; }
    /// Lets go of the CPU pixels once they are on the GPU, for as long as nothing changes them: `remake` paints them
    /// again when they are asked for. `name` names the texture if that fails. Any change keeps the pixels for good.
    void LetPixelsGo(Remake remake, std::string name);
    /// Lets go of the CPU pixels at once, uploaded or not, if they can be made again; true when they went.
    bool DropPixels();

    /// A process-unique id, for batching.
    uint64_t Id() const { return _id; }
    /// Bumped by Apply and SetFilter; the GPU copy is refreshed when it lags.
    uint64_t Version() const { return _version; }

    /// GPU side; engine internal (the GL texture name, made or refreshed on demand).
    unsigned GpuName();
    void AdoptGpuName(unsigned name, int width, int height);  // render targets own their colour texture this way

private:
    void Allocate(Color fill);
    size_t ByteCount() const;
    // Makes the pixels again after the CPU copy was let go; they are the caller's own once changed.
    void RestorePixels() const;
    void ReleasePixels();
    void ForgetSource();
    void Upload(bool region);
    // Moves `from`'s pixels into `pixels` when they are as many; false with `error` set otherwise.
    static bool Take(Texture& from, std::vector<uint8_t>& pixels, std::string& error);

    int _width;
    int _height;
    TextureFormat _format = TextureFormat::Rgba8;
    mutable std::vector<uint8_t> _pixels;
    std::vector<float> _floats;
    Remake _remake;           // paints the pixels again while they are unchanged; empty otherwise
    std::string _sourceName;  // what `_remake` paints, for its error
    mutable bool _released = false;
    TextureFilter _filter = TextureFilter::Linear;
    uint64_t _id;
    uint64_t _version = 1;
    uint64_t _uploaded = 0;
    uint64_t _regionSince = 0;  // the version before the pending ApplyRegion calls; 0 when none is pending
    glm::ivec4 _region{0};      // their union: x0, y0, x1, y1 (exclusive)
    unsigned _gpu = 0;
    uint32_t _gpuGeneration = 0;  // the graphics context it was made in
    bool _gpuOnly = false;        // a render target's colour texture: the GPU copy is the truth
};

/// A framebuffer with a colour texture, drawn into by a camera or a drawer, and read back to the CPU.
class RenderTarget {
public:
    RenderTarget(int width, int height);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int Width() const { return _width; }
    int Height() const { return _height; }
    void Resize(int width, int height);
    /// The colour texture, to draw with (its GPU copy is the truth; its CPU pixels are empty until ReadBack).
    const std::shared_ptr<Texture>& ColorTexture();
    /// Copies the drawn pixels into a new readable texture. Needs the graphics context (made on demand).
    std::shared_ptr<Texture> ReadBack();

    /// Engine internal: binds the framebuffer, making it on first use.
    void Bind();

private:
    int _width;
    int _height;
    std::shared_ptr<Texture> _color;
    unsigned _framebuffer = 0;
    uint32_t _gpuGeneration = 0;
};

}  // namespace engine
