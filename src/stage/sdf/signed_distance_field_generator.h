#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {
class Texture;
}

namespace game {

/// The place of cell (x, y) in rows of `width` cells, multiplied out in size_t so that a large grid cannot overflow.
inline size_t CellIndex(int x, int y, int width) {
    return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
}

class AnimatedGridSweep;

/// Turns the coverage of a picture (its red channel, or its alpha) into a signed distance field: a grid in which
/// each pixel holds its distance in pixels to the shape's outline, negative inside and positive outside. Two ways
/// to fill the grid: an 8-neighbour chamfer sweep with steps 1 and sqrt 2 (`Sweep`) and a fast-sweeping solver of
/// |grad d| = 1 (`EikonalSweep`). Plain code: textures in, textures out, no scene. Rows follow the texture's order
/// (row 0 is the bottom).
class SignedDistanceFieldGenerator {
public:
    struct Pixel {
        float distance = 0.0f;  // grid pixels; negative inside
        bool edge = false;      // on the outline: its distance is fixed
    };

    /// Pixels not yet reached, by side.
    static constexpr float kFar = 99999.0f;
    /// Pixels never written; outputs give them alpha 0.
    static constexpr float kUnwritten = 999999.0f;

    /// No grid.
    SignedDistanceFieldGenerator() = default;
    /// A grid of that size, every pixel unwritten.
    SignedDistanceFieldGenerator(int width, int height);
    virtual ~SignedDistanceFieldGenerator() = default;

    // Loaders; each replaces the grid and clears every edge flag. Throws std::invalid_argument for a texture whose
    // pixels are not on the CPU.
    /// -99999 where red > 0.5, else +99999.
    void LoadFromTexture(const engine::Texture& texture);
    /// 0.75 - 1.5 x clamp(red): full coverage -0.75, none +0.75, half the outline.
    void LoadFromTextureAntiAliased(const engine::Texture& texture);
    /// The same from alpha, inside a margin of `border` pixels of 0.75 on every side.
    void LoadFromTextureAntiAliasedTransparent(const engine::Texture& texture, int border);

    /// Marks the outline (pixels whose inside/outside state differs from a neighbour's) and sends every other pixel
    /// far away on its side. In place, rows from the bottom: later tests see rewritten values, and a 0 that is not
    /// on the outline becomes -99999.
    void ClearAndMarkNoneEdgePixels();
    /// Lowers grid[x, y] to the neighbour's value plus the step length when that is smaller.
    void Compare(std::vector<float>& grid, int x, int y, int xoffset, int yoffset) const;
    /// Two chamfer passes over a float grid of this generator's size.
    void SweepGrid(std::vector<float>& grid) const;
    void Sweep();
    void EikonalSweep();

    /// Each pixel becomes the mean of the disc of `radius` around it (the part inside the grid).
    void Soften(int radius);
    /// Half size, 2 x 2 means times 0.5; only for even sizes (throws std::logic_error otherwise, grid unchanged).
    void Downsample();
    /// Half size rounded up, means of the pixels that exist times 0.5.
    void DownsampleNew();
    /// Distances mapped to 0..1 when they are not all equal.
    void NormalizePixelDistances();

    /// A float texture of the grid (R distance, G and B one-sided gradients, A written); drops the grid.
    virtual std::shared_ptr<engine::Texture> End();

    int Width() const { return _xDims; }
    int Height() const { return _yDims; }
    /// Row-major: (x, y) is element x + y x width.
    const std::vector<Pixel>& Pixels() const { return _pixels; }

protected:
    Pixel GetPixel(int x, int y) const { return _pixels[CellIndex(x, y, _xDims)]; }
    /// A grid of that size, every pixel at `distance`, not on the outline.
    void Reset(int width, int height, float distance);

    std::vector<Pixel> _pixels;
    int _xDims = 0;
    int _yDims = 0;

private:
    friend class AnimatedGridSweep;

    void SetPixel(int x, int y, Pixel pixel) { _pixels[CellIndex(x, y, _xDims)] = pixel; }
    bool IsOuterPixel(int x, int y) const;
    bool IsEdgePixel(int x, int y) const;
    void BuildSweepGrids(std::vector<float>& outside, std::vector<float>& inside) const;
    void SolveEikonal(int x, int y);
};

}  // namespace game
