#include "stage/sdf/signed_distance_field_generator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/gfx/texture.h"

namespace game {
namespace {

constexpr float kLargest = std::numeric_limits<float>::max();

void RequireReadable(const engine::Texture& texture) {
    if (!texture.Readable()) throw std::invalid_argument("the texture's pixels are not readable (a GPU-only texture)");
}

float Coverage(float channel) {
    return 0.75f - 1.5f * std::clamp(channel, 0.0f, 1.0f);
}

}  // namespace

SignedDistanceFieldGenerator::SignedDistanceFieldGenerator(int width, int height) {
    Reset(width, height, kUnwritten);
}

void SignedDistanceFieldGenerator::Reset(int width, int height, float distance) {
    m_x_dims = std::max(0, width);
    m_y_dims = std::max(0, height);
    m_pixels.assign(static_cast<size_t>(m_x_dims) * static_cast<size_t>(m_y_dims), Pixel{distance, false});
}

void SignedDistanceFieldGenerator::LoadFromTexture(const engine::Texture& texture) {
    RequireReadable(texture);
    Reset(texture.Width(), texture.Height(), kFar);
    for (int y = 0; y < m_y_dims; ++y)
        for (int x = 0; x < m_x_dims; ++x)
            SetPixel(x, y, {texture.GetPixel(x, y).r > 0.5f ? -kFar : kFar, false});
}

void SignedDistanceFieldGenerator::LoadFromTextureAntiAliased(const engine::Texture& texture) {
    RequireReadable(texture);
    Reset(texture.Width(), texture.Height(), kFar);
    for (int y = 0; y < m_y_dims; ++y)
        for (int x = 0; x < m_x_dims; ++x)
            SetPixel(x, y, {Coverage(texture.GetPixel(x, y).r), false});
}

void SignedDistanceFieldGenerator::LoadFromTextureAntiAliasedTransparent(const engine::Texture& texture, int border) {
    RequireReadable(texture);
    border = std::max(0, border);
    Reset(texture.Width() + 2 * border, texture.Height() + 2 * border, 0.75f);
    for (int y = 0; y < texture.Height(); ++y)
        for (int x = 0; x < texture.Width(); ++x)
            SetPixel(x + border, y + border, {Coverage(texture.GetPixel(x, y).a), false});
}

bool SignedDistanceFieldGenerator::IsOuterPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_x_dims || y >= m_y_dims) return true;
    return GetPixel(x, y).distance >= 0.0f;
}

bool SignedDistanceFieldGenerator::IsEdgePixel(int x, int y) const {
    const bool outer = IsOuterPixel(x, y);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if ((dx != 0 || dy != 0) && IsOuterPixel(x + dx, y + dy) != outer) return true;
    return false;
}

void SignedDistanceFieldGenerator::ClearAndMarkNoneEdgePixels() {
    for (int y = 0; y < m_y_dims; ++y)
        for (int x = 0; x < m_x_dims; ++x) {
            Pixel pixel = GetPixel(x, y);
            pixel.edge = IsEdgePixel(x, y);
            if (!pixel.edge) pixel.distance = pixel.distance > 0.0f ? kFar : -kFar;
            SetPixel(x, y, pixel);
        }
}

void SignedDistanceFieldGenerator::Compare(std::vector<float>& grid, int x, int y, int xoffset, int yoffset) const {
    const int nx = x + xoffset, ny = y + yoffset;
    if (nx < 0 || ny < 0 || nx >= m_x_dims || ny >= m_y_dims) return;
    const float step = std::sqrt(static_cast<float>(xoffset * xoffset + yoffset * yoffset));
    const float candidate = step + grid[static_cast<size_t>(nx + ny * m_x_dims)];
    float& own = grid[static_cast<size_t>(x + y * m_x_dims)];
    if (own > candidate) own = candidate;
}

void SignedDistanceFieldGenerator::SweepGrid(std::vector<float>& grid) const {
    for (int y = 0; y < m_y_dims; ++y) {
        for (int x = 0; x < m_x_dims; ++x) {
            Compare(grid, x, y, -1, 0);
            Compare(grid, x, y, 0, -1);
            Compare(grid, x, y, -1, -1);
            Compare(grid, x, y, 1, -1);
        }
        for (int x = m_x_dims - 1; x >= 0; --x)
            Compare(grid, x, y, 1, 0);
    }
    for (int y = m_y_dims - 1; y >= 0; --y) {
        for (int x = m_x_dims - 1; x >= 0; --x) {
            Compare(grid, x, y, 1, 0);
            Compare(grid, x, y, 0, 1);
            Compare(grid, x, y, -1, 1);
            Compare(grid, x, y, 1, 1);
        }
        for (int x = 0; x < m_x_dims; ++x)
            Compare(grid, x, y, -1, 0);
    }
}

void SignedDistanceFieldGenerator::BuildSweepGrids(std::vector<float>& outside, std::vector<float>& inside) const {
    outside.assign(m_pixels.size(), 0.0f);
    inside.assign(m_pixels.size(), 0.0f);
    for (size_t i = 0; i < m_pixels.size(); ++i) {
        const float d = m_pixels[i].distance;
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
    for (size_t i = 0; i < m_pixels.size(); ++i)
        m_pixels[i].distance = outside[i] - inside[i];
}

void SignedDistanceFieldGenerator::EikonalSweep() {
    ClearAndMarkNoneEdgePixels();
    auto column = [this](int x) {
        for (int y = 0; y < m_y_dims; ++y)
            SolveEikonal(x, y);
        for (int y = m_y_dims - 1; y >= 0; --y)
            SolveEikonal(x, y);
    };
    for (int x = 0; x < m_x_dims; ++x)
        column(x);
    for (int x = m_x_dims - 1; x >= 0; --x)
        column(x);
}

void SignedDistanceFieldGenerator::SolveEikonal(int x, int y) {
    const Pixel pixel = GetPixel(x, y);
    if (pixel.edge) return;
    const float s = pixel.distance < 0.0f ? -1.0f : 1.0f;
    // The nearer neighbour along an axis, measured on this pixel's side.
    auto nearer = [&](int ax, int ay, int bx, int by) {
        float best = kLargest;
        if (ax >= 0 && ay >= 0 && ax < m_x_dims && ay < m_y_dims) best = std::min(best, s * GetPixel(ax, ay).distance);
        if (bx >= 0 && by >= 0 && bx < m_x_dims && by < m_y_dims) best = std::min(best, s * GetPixel(bx, by).distance);
        return best;
    };
    const float h = nearer(x - 1, y, x + 1, y);
    const float v = nearer(x, y - 1, x, y + 1);
    float e;
    if (std::abs(h - v) < 1.0f) {
        // Taken in double: the sum of squares of far values loses the root in single precision.
        const double hd = h, vd = v;
        e = static_cast<float>((hd + vd + std::sqrt((hd + vd) * (hd + vd) - 2.0 * (hd * hd + vd * vd - 1.0))) / 2.0);
    } else {
        e = std::min(h, v) + 1.0f;
    }
    SetPixel(x, y, {s * std::min(s * pixel.distance, e), false});
}

void SignedDistanceFieldGenerator::Soften(int radius) {
    std::vector<Pixel> softened(m_pixels.size());
    const int r2 = radius * radius;
    for (int y = 0; y < m_y_dims; ++y)
        for (int x = 0; x < m_x_dims; ++x) {
            float sum = 0.0f;
            int count = 0;
            for (int l = -radius; l <= radius; ++l)
                for (int k = -radius; k <= radius; ++k) {
                    const int sx = x + k, sy = y + l;
                    if (k * k + l * l > r2 || sx < 0 || sy < 0 || sx >= m_x_dims || sy >= m_y_dims) continue;
                    sum += GetPixel(sx, sy).distance;
                    ++count;
                }
            softened[static_cast<size_t>(x + y * m_x_dims)] = {count > 0 ? sum / static_cast<float>(count) : 0.0f,
                                                               false};
        }
    m_pixels = std::move(softened);
}

void SignedDistanceFieldGenerator::Downsample() {
    if (m_x_dims % 2 != 0 || m_y_dims % 2 != 0) throw std::logic_error("Dumb downsample only divides by 2 right now!");
    DownsampleNew();  // on even sizes every block has its four pixels
}

void SignedDistanceFieldGenerator::DownsampleNew() {
    const int width = (m_x_dims + 1) / 2, height = (m_y_dims + 1) / 2;
    std::vector<Pixel> half(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int i = 0; i < height; ++i)
        for (int j = 0; j < width; ++j) {
            float sum = 0.0f;
            int count = 0;
            for (int y = 2 * i; y <= 2 * i + 1 && y < m_y_dims; ++y)
                for (int x = 2 * j; x <= 2 * j + 1 && x < m_x_dims; ++x) {
                    sum += GetPixel(x, y).distance;
                    ++count;
                }
            half[static_cast<size_t>(j + i * width)] = {sum / static_cast<float>(count) * 0.5f, false};
        }
    m_pixels = std::move(half);
    m_x_dims = width;
    m_y_dims = height;
}

void SignedDistanceFieldGenerator::NormalizePixelDistances() {
    if (m_pixels.empty()) return;
    float lowest = m_pixels.front().distance, highest = lowest;
    for (const Pixel& pixel : m_pixels) {
        lowest = std::min(lowest, pixel.distance);
        highest = std::max(highest, pixel.distance);
    }
    if (lowest == highest) return;
    for (Pixel& pixel : m_pixels)
        pixel.distance = (pixel.distance - lowest) / (highest - lowest);
}

std::shared_ptr<engine::Texture> SignedDistanceFieldGenerator::End() {
    auto texture = std::make_shared<engine::Texture>(m_x_dims, m_y_dims, engine::TextureFormat::RgbaFloat);
    for (int y = 0; y < m_y_dims; ++y)
        for (int x = 0; x < m_x_dims; ++x) {
            const float d = GetPixel(x, y).distance;
            const float s = d >= 0.0f ? 1.0f : -1.0f;
            // A neighbour off the grid stands for the far end of this pixel's side.
            auto at = [&](int nx, int ny) {
                return nx >= 0 && ny >= 0 && nx < m_x_dims && ny < m_y_dims ? GetPixel(nx, ny).distance : s * kLargest;
            };
            const float left = at(x - 1, y), right = at(x + 1, y);
            const float previous = at(x, y - 1), next = at(x, y + 1);
            const float g = s * left < s * right ? d - left : right - d;
            const float b = s * previous < s * next ? d - previous : next - d;
            texture->SetPixel(x, y, {d, g, b, d < kUnwritten ? 1.0f : 0.0f});
        }
    texture->Apply();
    m_pixels.clear();
    m_x_dims = m_y_dims = 0;
    return texture;
}

}  // namespace game
