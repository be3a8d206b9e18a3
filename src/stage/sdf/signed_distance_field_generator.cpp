/*
 * Builds a signed distance field in a pixel grid that all the methods share. A loader fills the
 * grid with rough signed values, a sweep spreads distances from the outline to the rest, optional
 * steps blur, halve or normalise the result, and End writes it to a texture and empties the grid.
 * After End a loader has to run again before there is anything to work on. Both sweeps begin by
 * marking the outline; the chamfer sweep then works in two separate float grids, the eikonal one
 * directly in the pixels.
 */
#include "stage/sdf/signed_distance_field_generator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/gfx/texture.h"

namespace game {
namespace {

// Stands for a missing neighbour: it is so large that a real one wins the minimum.
constexpr float kLargest = std::numeric_limits<float>::max();

void RequireReadable(const engine::Texture& texture) {
    if (!texture.Readable()) throw std::invalid_argument("the texture's pixels are not readable (a GPU-only texture)");
}

// A channel of 0.25 gives 0.375. The clamp keeps values outside 0..1, possible in float textures,
// within -0.75..0.75, which is less than one pixel step.
float Coverage(float channel) {
    return 0.75f - 1.5f * std::clamp(channel, 0.0f, 1.0f);
}

}  // namespace

SignedDistanceFieldGenerator::SignedDistanceFieldGenerator(int width, int height) {
    Reset(width, height, kUnwritten);
}

void SignedDistanceFieldGenerator::Reset(int width, int height, float distance) {
    _xDims = std::max(0, width);
    _yDims = std::max(0, height);
    _pixels.assign(static_cast<size_t>(_xDims) * static_cast<size_t>(_yDims), Pixel{distance, false});
}

void SignedDistanceFieldGenerator::LoadFromTexture(const engine::Texture& texture) {
    // Checked before Reset, so a texture that is refused leaves the current grid as it was.
    RequireReadable(texture);
    Reset(texture.Width(), texture.Height(), kFar);
    for (int y = 0; y < _yDims; ++y)
        for (int x = 0; x < _xDims; ++x)
            SetPixel(x, y, {texture.GetPixel(x, y).r > 0.5f ? -kFar : kFar, false});
}

void SignedDistanceFieldGenerator::LoadFromTextureAntiAliased(const engine::Texture& texture) {
    RequireReadable(texture);
    Reset(texture.Width(), texture.Height(), kFar);
    for (int y = 0; y < _yDims; ++y)
        for (int x = 0; x < _xDims; ++x)
            SetPixel(x, y, {Coverage(texture.GetPixel(x, y).r), false});
}

void SignedDistanceFieldGenerator::LoadFromTextureAntiAliasedTransparent(const engine::Texture& texture, int border) {
    RequireReadable(texture);
    border = std::max(0, border);
    // A 64 x 32 picture with a border of 100 becomes 264 x 232. The margin's 0.75 equals the
    // coverage value of a fully transparent pixel, so the seam between them forms no outline.
    Reset(texture.Width() + 2 * border, texture.Height() + 2 * border, 0.75f);
    for (int y = 0; y < texture.Height(); ++y)
        for (int x = 0; x < texture.Width(); ++x)
            SetPixel(x + border, y + border, {Coverage(texture.GetPixel(x, y).a), false});
}

bool SignedDistanceFieldGenerator::IsOuterPixel(int x, int y) const {
    // Off the grid counts as outside, which gives a shape that touches the border an outline
    // there. A distance of exactly 0 is outside too.
    if (x < 0 || y < 0 || x >= _xDims || y >= _yDims) return true;
    return GetPixel(x, y).distance >= 0.0f;
}

// Pixels on both sides of the outline qualify, and a diagonal neighbour is enough.
bool SignedDistanceFieldGenerator::IsEdgePixel(int x, int y) const {
    const bool outer = IsOuterPixel(x, y);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if ((dx != 0 || dy != 0) && IsOuterPixel(x + dx, y + dy) != outer) return true;
    return false;
}

void SignedDistanceFieldGenerator::ClearAndMarkNoneEdgePixels() {
    for (int y = 0; y < _yDims; ++y)
        for (int x = 0; x < _xDims; ++x) {
            Pixel pixel = GetPixel(x, y);
            pixel.edge = IsEdgePixel(x, y);
            // Outline pixels keep their loaded distance, which is what the sweeps spread from.
            if (!pixel.edge) pixel.distance = pixel.distance > 0.0f ? kFar : -kFar;
            SetPixel(x, y, pixel);
        }
}

void SignedDistanceFieldGenerator::Compare(std::vector<float>& grid, int x, int y, int xoffset, int yoffset) const {
    const int nx = x + xoffset, ny = y + yoffset;
    if (nx < 0 || ny < 0 || nx >= _xDims || ny >= _yDims) return;
    const float step = std::sqrt(static_cast<float>(xoffset * xoffset + yoffset * yoffset));
    // A diagonal neighbour at 0.75 offers 1.414 + 0.75 = 2.164, which replaces 99999 but not 2.
    const float candidate = step + grid[CellIndex(nx, ny, _xDims)];
    float& own = grid[CellIndex(x, y, _xDims)];
    if (own > candidate) own = candidate;
}

// The first pass carries distances upwards from row 0, the second back down, and the extra run in
// each row covers the opposite horizontal direction. Compare reads cells already lowered in the
// same pass, so a distance can cross the whole grid at once; the loop directions and the offsets
// therefore belong together.
void SignedDistanceFieldGenerator::SweepGrid(std::vector<float>& grid) const {
    for (int y = 0; y < _yDims; ++y) {
        for (int x = 0; x < _xDims; ++x) {
            Compare(grid, x, y, -1, 0);
            Compare(grid, x, y, 0, -1);
            Compare(grid, x, y, -1, -1);
            Compare(grid, x, y, 1, -1);
        }
        for (int x = _xDims - 1; x >= 0; --x)
            Compare(grid, x, y, 1, 0);
    }
    for (int y = _yDims - 1; y >= 0; --y) {
        for (int x = _xDims - 1; x >= 0; --x) {
            Compare(grid, x, y, 1, 0);
            Compare(grid, x, y, 0, 1);
            Compare(grid, x, y, -1, 1);
            Compare(grid, x, y, 1, 1);
        }
        for (int x = 0; x < _xDims; ++x)
            Compare(grid, x, y, -1, 0);
    }
}

// Splits the field into two grids without negative values, because the sweep can only lower. A
// cell has its distance in the grid of its own side and 0 in the other, and those zeros act as
// sources.
void SignedDistanceFieldGenerator::BuildSweepGrids(std::vector<float>& outside, std::vector<float>& inside) const {
    outside.assign(_pixels.size(), 0.0f);
    inside.assign(_pixels.size(), 0.0f);
    for (size_t i = 0; i < _pixels.size(); ++i) {
        const float d = _pixels[i].distance;
        if (d < 0.0f) {
            inside[i] = -d;
        } else {
            outside[i] = d;
        }
    }
}

void SignedDistanceFieldGenerator::Sweep() {
    ClearAndMarkNoneEdgePixels();
    std::vector<float> outside, inside;
    BuildSweepGrids(outside, inside);
    SweepGrid(outside);
    SweepGrid(inside);
    // One of the two terms is 0 for each pixel, since a step of at least 1 cannot lower a 0.
    // Outline values of 0.75 survive for the same reason, while a 99999 directly beside a 0 drops
    // to 1.
    for (size_t i = 0; i < _pixels.size(); ++i)
        _pixels[i].distance = outside[i] - inside[i];
}

void SignedDistanceFieldGenerator::EikonalSweep() {
    ClearAndMarkNoneEdgePixels();
    // Running each column up and down, with the columns taken left to right and then right to
    // left, covers the four diagonal directions from which a distance can arrive.
    auto column = [this](int x) {
        for (int y = 0; y < _yDims; ++y)
            SolveEikonal(x, y);
        for (int y = _yDims - 1; y >= 0; --y)
            SolveEikonal(x, y);
    };
    for (int x = 0; x < _xDims; ++x)
        column(x);
    for (int x = _xDims - 1; x >= 0; --x)
        column(x);
}

void SignedDistanceFieldGenerator::SolveEikonal(int x, int y) {
    const Pixel pixel = GetPixel(x, y);
    if (pixel.edge) return;
    // Multiplying by s makes distances on this pixel's side positive, so the same minimum works
    // inside and outside.
    const float s = pixel.distance < 0.0f ? -1.0f : 1.0f;
    // The nearer neighbour along an axis, measured on this pixel's side.
    auto nearer = [&](int ax, int ay, int bx, int by) {
        float best = kLargest;
        if (ax >= 0 && ay >= 0 && ax < _xDims && ay < _yDims) best = std::min(best, s * GetPixel(ax, ay).distance);
        if (bx >= 0 && by >= 0 && bx < _xDims && by < _yDims) best = std::min(best, s * GetPixel(bx, by).distance);
        return best;
    };
    const float h = nearer(x - 1, y, x + 1, y);
    const float v = nearer(x, y - 1, x, y + 1);
    float e;
    if (std::abs(h - v) < 1.0f) {
        // Taken in double: the sum of squares of far values loses the root in single precision.
        const double hd = h, vd = v;
        // Larger root of (e - h)^2 + (e - v)^2 = 1: h = v = 2 gives (4 + 1.414) / 2 = 2.707. With
        // h and v less than 1 apart the value under the root stays positive.
        e = static_cast<float>((hd + vd + std::sqrt((hd + vd) * (hd + vd) - 2.0 * (hd * hd + vd * vd - 1.0))) / 2.0);
    } else {
        // The farther axis cannot contribute here: h = 2 and v = 5 give 3.
        e = std::min(h, v) + 1.0f;
    }
    // The minimum keeps an earlier, smaller result. Writing false loses no flag, as outline pixels
    // returned above.
    SetPixel(x, y, {s * std::min(s * pixel.distance, e), false});
}

void SignedDistanceFieldGenerator::Soften(int radius) {
    // Results go to a second buffer so that each mean is taken from unsoftened neighbours.
    std::vector<Pixel> softened(_pixels.size());
    const int r2 = radius * radius;
    for (int y = 0; y < _yDims; ++y)
        for (int x = 0; x < _xDims; ++x) {
            float sum = 0.0f;
            int count = 0;
            for (int l = -radius; l <= radius; ++l)
                for (int k = -radius; k <= radius; ++k) {
                    const int sx = x + k, sy = y + l;
                    // Radius 1 takes the pixel and its four direct neighbours, as a diagonal has 1
                    // + 1 > 1.
                    if (k * k + l * l > r2 || sx < 0 || sy < 0 || sx >= _xDims || sy >= _yDims) continue;
                    sum += GetPixel(sx, sy).distance;
                    ++count;
                }
            softened[CellIndex(x, y, _xDims)] = {count > 0 ? sum / static_cast<float>(count) : 0.0f, false};
        }
    _pixels = std::move(softened);
}

void SignedDistanceFieldGenerator::Downsample() {
    if (_xDims % 2 != 0 || _yDims % 2 != 0) throw std::logic_error("Dumb downsample only divides by 2 right now!");
    DownsampleNew();  // on even sizes every block has its four pixels
}

void SignedDistanceFieldGenerator::DownsampleNew() {
    const int width = (_xDims + 1) / 2, height = (_yDims + 1) / 2;
    std::vector<Pixel> half(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int i = 0; i < height; ++i)
        for (int j = 0; j < width; ++j) {
            float sum = 0.0f;
            int count = 0;
            // The bounds tests matter for odd sizes: a width of 5 gives 3 columns, the last
            // averaging only x = 4. Each block keeps at least one pixel, so count is not 0.
            for (int y = 2 * i; y <= 2 * i + 1 && y < _yDims; ++y)
                for (int x = 2 * j; x <= 2 * j + 1 && x < _xDims; ++x) {
                    sum += GetPixel(x, y).distance;
                    ++count;
                }
            // Distances are in pixels, and the new pixels are twice as wide: a mean of 3 becomes
            // 1.5.
            half[CellIndex(j, i, width)] = {sum / static_cast<float>(count) * 0.5f, false};
        }
    _pixels = std::move(half);
    _xDims = width;
    _yDims = height;
}

void SignedDistanceFieldGenerator::NormalizePixelDistances() {
    if (_pixels.empty()) return;
    float lowest = _pixels.front().distance, highest = lowest;
    for (const Pixel& pixel : _pixels) {
        lowest = std::min(lowest, pixel.distance);
        highest = std::max(highest, pixel.distance);
    }
    // A uniform grid stays unchanged, since the range to divide by would be 0. Otherwise the sign
    // is lost: in a field from -2 to 6 the outline moves from 0 to 0.25.
    if (lowest == highest) return;
    for (Pixel& pixel : _pixels)
        pixel.distance = (pixel.distance - lowest) / (highest - lowest);
}

std::shared_ptr<engine::Texture> SignedDistanceFieldGenerator::End() {
    auto texture = std::make_shared<engine::Texture>(_xDims, _yDims, engine::TextureFormat::RgbaFloat);
    for (int y = 0; y < _yDims; ++y)
        for (int x = 0; x < _xDims; ++x) {
            const float d = GetPixel(x, y).distance;
            const float s = d >= 0.0f ? 1.0f : -1.0f;
            // A neighbour off the grid stands for the far end of this pixel's side.
            auto at = [&](int nx, int ny) {
                return nx >= 0 && ny >= 0 && nx < _xDims && ny < _yDims ? GetPixel(nx, ny).distance : s * kLargest;
            };
            const float left = at(x - 1, y), right = at(x + 1, y);
            const float previous = at(x, y - 1), next = at(x, y + 1);
            // Uses the neighbour nearer to the outline or deeper beyond it, always subtracting in
            // the +x direction: d = 3 with left 2 and right 4 gives 1, and with the two swapped
            // -1.
            const float g = s * left < s * right ? d - left : right - d;
            const float b = s * previous < s * next ? d - previous : next - d;
            texture->SetPixel(x, y, {d, g, b, d < kUnwritten ? 1.0f : 0.0f});
        }
    texture->Apply();
    // The pixels and both sizes are cleared together, as GetPixel and the loops rely on them
    // matching.
    _pixels.clear();
    _xDims = _yDims = 0;
    return texture;
}

}  // namespace game
