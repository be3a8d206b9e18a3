/*
 * Turns a picture's alpha into a grey distance texture through one grid of pixels kept in a shared
 * generator. GenerateSdf runs the steps in a fixed order, each working on the grid the previous
 * one left, and End exports that grid and empties it for the next picture.
 */
#include "stage/sdf/signed_distance_field_generator_ex.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/run.h"
#include "engine/gfx/texture.h"

namespace game {
namespace {

// Equal within single precision: the spread is below a millionth of the larger magnitude (or next to nothing).
bool NearlyEqual(float a, float b) {
    const float scale = std::max(std::abs(a), std::abs(b));
    // The tiny floor matters when both values are 0: the relative limit is then 0, and the strict
    // comparison would call them different.
    return std::abs(b - a) < std::max(1e-6f * scale, 8.0f * std::numeric_limits<float>::denorm_min());
}

}  // namespace

SignedDistanceFieldGeneratorEx& SignedDistanceFieldGeneratorEx::Instance() {
    return engine::PerRun<SignedDistanceFieldGeneratorEx>();
}

std::shared_ptr<engine::Texture> SignedDistanceFieldGeneratorEx::GenerateSdf(const engine::Texture& input, int border) {
    SignedDistanceFieldGeneratorEx& generator = Instance();
    // A 64 x 64 picture with border 8 becomes 128 x 128, then 144 x 144 with its margin, and 72 x
    // 72 once halved.
    generator.LoadScale2AddBorder(input, border);
    generator.EikonalSweep();
    generator.DownsampleNew();
    generator.Soften(3);
    return generator.End();
}

void SignedDistanceFieldGeneratorEx::LoadScale2AddBorder(const engine::Texture& texture, int border) {
    if (!texture.Readable()) throw std::invalid_argument("the texture's pixels are not readable (a GPU-only texture)");
    // A negative border counts as none.
    border = std::max(0, border);
    const int width = 2 * texture.Width(), height = 2 * texture.Height();
    std::vector<float> doubled(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float alpha = std::clamp(texture.GetPixel(x / 2, y / 2).a, 0.0f, 1.0f);
            // Alpha 0 gives +1.5, 0.5 gives 0 (the outline) and 1 gives -1.5, so negative means
            // inside.
            doubled[CellIndex(x, y, width)] = 2.0f * (0.75f - 1.5f * alpha);
        }
    Reset(width + 2 * border, height + 2 * border, 0.75f);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            _pixels[CellIndex(x + border, y + border, _xDims)].distance = doubled[CellIndex(x, y, width)];
}

std::shared_ptr<engine::Texture> SignedDistanceFieldGeneratorEx::End() {
    float lowest = std::numeric_limits<float>::max(), highest = std::numeric_limits<float>::lowest();
    for (const Pixel& pixel : _pixels) {
        lowest = std::min(lowest, pixel.distance);
        highest = std::max(highest, pixel.distance);
    }
    auto texture = std::make_shared<engine::Texture>(_xDims, _yDims, engine::TextureFormat::RgbaFloat);
    // A flat field would divide by zero below, so it is written as 0 throughout.
    const bool flat = _pixels.empty() || NearlyEqual(highest, lowest);
    for (int y = 0; y < _yDims; ++y)
        for (int x = 0; x < _xDims; ++x) {
            const float d = GetPixel(x, y).distance;
            // With a range of -1.5 to 4.5, a distance of 0 gives t = 0.75 and a brightness of
            // 0.25.
            const float t = flat ? 0.0f : (d - lowest) * 3.0f / (highest - lowest);
            texture->SetPixel(x, y, {t / 3.0f, t / 3.0f, t / 3.0f, d < kUnwritten ? 1.0f : 0.0f});
        }
    texture->Apply();
    _pixels.clear();
    _xDims = _yDims = 0;
    return texture;
}

}  // namespace game
