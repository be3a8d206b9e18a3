#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "engine/core/run.h"
#include "engine/gfx/texture.h"
#include "stage/sdf/signed_distance_field_generator.h"
#include "stage/sdf/signed_distance_field_generator_ex.h"

namespace {

using engine::Color;
using engine::Texture;
using engine::TextureFormat;
using game::SignedDistanceFieldGenerator;
using Pixel = SignedDistanceFieldGenerator::Pixel;

constexpr float kFar = SignedDistanceFieldGenerator::kFar;

/// A float texture whose red (and alpha) channel at (x, y) is `coverage(x, y)`.
std::shared_ptr<Texture> Coverage(int width, int height, const std::function<float(int, int)>& coverage) {
    auto texture = std::make_shared<Texture>(width, height, TextureFormat::RgbaFloat);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float c = coverage(x, y);
            texture->SetPixel(x, y, {c, 0.0f, 0.0f, c});
        }
    return texture;
}

float At(const SignedDistanceFieldGenerator& generator, int x, int y) {
    return generator.Pixels()[static_cast<size_t>(y) * static_cast<size_t>(generator.Width()) + static_cast<size_t>(x)]
        .distance;
}

/// A generator whose grid is given row by row (row 0 first), to drive the grid operations directly.
struct Grid : SignedDistanceFieldGenerator {
    Grid(int width, int height, const std::vector<float>& distances) : SignedDistanceFieldGenerator(width, height) {
        for (size_t i = 0; i < distances.size(); ++i)
            _pixels[i].distance = distances[i];
    }
};

TEST(DistanceField, ChamferSweepOfOneCoveredPixelGivesItsRings) {
    const auto centre = Coverage(5, 5, [](int x, int y) { return x == 2 && y == 2 ? 1.0f : 0.0f; });
    SignedDistanceFieldGenerator generator;
    generator.LoadFromTextureAntiAliased(*centre);
    generator.Sweep();
    ASSERT_EQ(generator.Width(), 5);
    EXPECT_FLOAT_EQ(At(generator, 2, 2), -0.75f);
    for (const auto& [x, y] : {std::pair{1, 1}, {2, 1}, {3, 1}, {1, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}})
        EXPECT_FLOAT_EQ(At(generator, x, y), 0.75f) << "ring " << x << "," << y;
    for (const auto& [x, y] : {std::pair{1, 0}, {2, 0}, {3, 0}, {0, 1}, {4, 1}, {0, 2}, {4, 2}, {2, 4}})
        EXPECT_FLOAT_EQ(At(generator, x, y), 1.75f) << "rim " << x << "," << y;
    for (const auto& [x, y] : {std::pair{0, 0}, {4, 0}, {0, 4}, {4, 4}})
        EXPECT_NEAR(At(generator, x, y), 2.1642f, 1e-4f) << "corner " << x << "," << y;
}

TEST(DistanceField, LoadersMapCoverageToDistance) {
    const float reds[] = {0.5f, 1.0f, 0.0f, -0.2f, 0.75f};
    const auto strip = Coverage(5, 1, [&](int x, int) { return reds[x]; });
    SignedDistanceFieldGenerator generator;
    generator.LoadFromTextureAntiAliased(*strip);
    EXPECT_THAT(std::vector<float>({At(generator, 0, 0), At(generator, 1, 0), At(generator, 2, 0), At(generator, 3, 0),
                                    At(generator, 4, 0)}),
                testing::ElementsAre(0.0f, -0.75f, 0.75f, 0.75f, -0.375f));
    generator.LoadFromTexture(*strip);
    EXPECT_EQ(At(generator, 0, 0), kFar);  // 0.5 is not above the threshold
    EXPECT_EQ(At(generator, 4, 0), -kFar);

    generator.LoadFromTextureAntiAliasedTransparent(*strip, 2);
    ASSERT_EQ(generator.Width(), 9);
    ASSERT_EQ(generator.Height(), 5);
    EXPECT_FLOAT_EQ(At(generator, 0, 0), 0.75f);   // the margin
    EXPECT_FLOAT_EQ(At(generator, 3, 2), -0.75f);  // texel (1, 0), from its alpha
    for (const Pixel& pixel : generator.Pixels())
        EXPECT_FALSE(pixel.edge);

    game::SignedDistanceFieldGeneratorEx doubled;
    doubled.LoadScale2AddBorder(*Coverage(2, 1, [](int x, int) { return x == 0 ? 1.0f : 0.0f; }), 1);
    ASSERT_EQ(doubled.Width(), 6);
    ASSERT_EQ(doubled.Height(), 4);
    EXPECT_FLOAT_EQ(At(doubled, 0, 0), 0.75f);
    EXPECT_FLOAT_EQ(At(doubled, 1, 1), -1.5f);
    EXPECT_FLOAT_EQ(At(doubled, 2, 2), -1.5f);
    EXPECT_FLOAT_EQ(At(doubled, 3, 1), 1.5f);
    EXPECT_FLOAT_EQ(At(doubled, 4, 2), 1.5f);
}

TEST(DistanceField, OutlineMarkingSendsEveryOtherPixelFarOnItsSide) {
    Grid grid(4, 3, {5, 5, 5, 5, 5, -2, 5, 5, 5, 5, 5, 5});
    grid.ClearAndMarkNoneEdgePixels();
    EXPECT_TRUE(grid.Pixels()[5].edge);  // inside, beside outer pixels
    EXPECT_FLOAT_EQ(At(grid, 1, 1), -2.0f);
    EXPECT_TRUE(grid.Pixels()[2].edge);  // outside, beside it diagonally
    EXPECT_FLOAT_EQ(At(grid, 2, 0), 5.0f);
    EXPECT_FALSE(grid.Pixels()[3].edge);
    EXPECT_EQ(At(grid, 3, 0), kFar);

    // A zero away from the outline becomes -99999, and the pass works in place: the next pixel then sees an
    // inside neighbour and lands on the outline, keeping its own zero.
    Grid zeros(3, 1, {0, 0, 0});
    zeros.ClearAndMarkNoneEdgePixels();
    EXPECT_EQ(At(zeros, 0, 0), -kFar);
    EXPECT_TRUE(zeros.Pixels()[1].edge);
    EXPECT_FLOAT_EQ(At(zeros, 1, 0), 0.0f);
    EXPECT_EQ(At(zeros, 2, 0), -kFar);

    SignedDistanceFieldGenerator empty;  // a fully transparent picture has no outline at all
    empty.LoadFromTextureAntiAliasedTransparent(*Coverage(4, 4, [](int, int) { return 0.0f; }), 1);
    empty.ClearAndMarkNoneEdgePixels();
    for (const Pixel& pixel : empty.Pixels()) {
        EXPECT_FALSE(pixel.edge);
        EXPECT_EQ(pixel.distance, kFar);
    }
}

TEST(DistanceField, EikonalSweepGrowsDistancesFromTheOutline) {
    // Left half covered: outside, the distance grows by one a column from the outline's estimate.
    const auto half = Coverage(12, 6, [](int x, int) { return x < 6 ? 1.0f : 0.0f; });
    SignedDistanceFieldGenerator generator;
    generator.LoadFromTextureAntiAliased(*half);
    generator.EikonalSweep();
    for (int y = 0; y < 6; ++y) {
        EXPECT_FLOAT_EQ(At(generator, 5, y), -0.75f);  // outline pixels keep their estimate
        for (int x = 6; x < 12; ++x)
            EXPECT_FLOAT_EQ(At(generator, x, y), 0.75f + static_cast<float>(x - 6)) << x << "," << y;
    }
    // The grid's border counts as outside, so covered pixels there are outline too and inside grows from both.
    EXPECT_FLOAT_EQ(At(generator, 0, 3), -0.75f);
    EXPECT_LT(At(generator, 2, 3), -1.5f);

    // Off a single point, diagonally: between the straight-line distance and the city-block one.
    const auto dot = Coverage(9, 9, [](int x, int y) { return x == 4 && y == 4 ? 1.0f : 0.0f; });
    generator.LoadFromTextureAntiAliased(*dot);
    generator.EikonalSweep();
    EXPECT_GE(At(generator, 7, 7), 0.75f + 2.0f * std::sqrt(2.0f));
    EXPECT_LE(At(generator, 7, 7), 0.75f + 4.0f);
    EXPECT_GT(At(generator, 8, 8), At(generator, 7, 7));
    EXPECT_FLOAT_EQ(At(generator, 4, 4), -0.75f);
}

TEST(DistanceField, DownsamplingAveragesBlocksInTheCoarserUnit) {
    Grid grid(5, 3, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28});
    grid.DownsampleNew();
    ASSERT_EQ(grid.Width(), 3);
    ASSERT_EQ(grid.Height(), 2);
    EXPECT_FLOAT_EQ(At(grid, 0, 0), (0 + 2 + 10 + 12) / 4.0f * 0.5f);
    EXPECT_FLOAT_EQ(At(grid, 2, 0), (8 + 18) / 2.0f * 0.5f);  // the last column: two old pixels
    EXPECT_FLOAT_EQ(At(grid, 2, 1), 28 * 0.5f);               // the corner copies one

    Grid odd(3, 2, {1, 2, 3, 4, 5, 6});
    EXPECT_THROW(
        {
            try {
                odd.Downsample();
            } catch (const std::logic_error& error) {
                EXPECT_STREQ(error.what(), "Dumb downsample only divides by 2 right now!");
                throw;
            }
        },
        std::logic_error);
    EXPECT_EQ(odd.Width(), 3);
    EXPECT_FLOAT_EQ(At(odd, 2, 1), 6.0f);

    Grid even(2, 2, {1, 3, 5, 7});
    even.Downsample();
    EXPECT_EQ(even.Width(), 1);
    EXPECT_FLOAT_EQ(At(even, 0, 0), 2.0f);
}

TEST(DistanceField, SofteningAveragesTheDiscInsideTheGrid) {
    std::vector<float> ones(49, 0.0f);
    ones[0] = 11.0f;   // the corner: its disc of radius 3 holds 11 pixels of the grid
    ones[24] = 29.0f;  // the middle: 29
    Grid grid(7, 7, ones);
    grid.Soften(3);
    EXPECT_FLOAT_EQ(At(grid, 0, 0), 1.0f);
    EXPECT_FLOAT_EQ(At(grid, 3, 3), 1.0f);
    EXPECT_FLOAT_EQ(At(grid, 6, 6), 0.0f);           // neither is within 3
    EXPECT_FLOAT_EQ(At(grid, 1, 0), 11.0f / 14.0f);  // one along the edge: its disc has 14 pixels in the grid
}

TEST(DistanceField, NormalisingMapsTheRangeToOneUnlessFlat) {
    Grid grid(3, 1, {-2, 0, 6});
    grid.NormalizePixelDistances();
    EXPECT_FLOAT_EQ(At(grid, 0, 0), 0.0f);
    EXPECT_FLOAT_EQ(At(grid, 1, 0), 0.25f);
    EXPECT_FLOAT_EQ(At(grid, 2, 0), 1.0f);
    Grid flat(2, 1, {3, 3});
    flat.NormalizePixelDistances();
    EXPECT_FLOAT_EQ(At(flat, 1, 0), 3.0f);
}

TEST(DistanceField, EndWritesDistanceOneSidedGradientsAndWhatWasWritten) {
    Grid grid(3, 2, {1, 3, 4, -1, -3, SignedDistanceFieldGenerator::kUnwritten});
    const auto texture = grid.End();
    ASSERT_EQ(texture->Format(), TextureFormat::RgbaFloat);
    // (1, 0): d 3, left 1 is nearer than right 4 on the outside: G = d - left; previous row missing: B = next - d.
    EXPECT_EQ(texture->GetPixel(1, 0), Color(3.0f, 2.0f, -3.0f - 3.0f, 1.0f));
    // (1, 1) inside: d -3; left -1 vs right 999999 measured inside (x -1): 1 < -999999 fails, so G = right - d.
    const Color inside = texture->GetPixel(1, 1);
    EXPECT_FLOAT_EQ(inside.r, -3.0f);
    EXPECT_FLOAT_EQ(inside.g, SignedDistanceFieldGenerator::kUnwritten + 3.0f);
    EXPECT_EQ(texture->GetPixel(2, 1).a, 0.0f);  // never written
    EXPECT_EQ(grid.Width(), 0);                  // the grid is dropped
    EXPECT_TRUE(grid.Pixels().empty());
}

TEST(DistanceField, ExportOfABlockIsDarkestOnItAndBrightensAway) {
    engine::Run run;
    const auto block = Coverage(8, 8, [](int x, int y) { return x >= 3 && x <= 4 && y >= 3 && y <= 4 ? 1.0f : 0.0f; });
    const auto field = game::SignedDistanceFieldGeneratorEx::GenerateSdf(*block, 0);
    ASSERT_EQ(field->Width(), 8);
    ASSERT_EQ(field->Height(), 8);
    auto onBlock = [](int x, int y) { return x >= 3 && x <= 4 && y >= 3 && y <= 4; };
    float darkestOff = 1.0f, brightestOn = 0.0f, brightest = 0.0f;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const Color c = field->GetPixel(x, y);
            EXPECT_EQ(c.r, c.g);
            EXPECT_EQ(c.r, c.b);
            EXPECT_EQ(c.a, 1.0f);
            if (onBlock(x, y)) {
                brightestOn = std::max(brightestOn, c.r);
            } else {
                darkestOff = std::min(darkestOff, c.r);
            }
            brightest = std::max(brightest, c.r);
        }
    EXPECT_LT(brightestOn, darkestOff);  // the block's pixels are the darkest
    EXPECT_NEAR(brightest, 1.0f, 1e-6f);
    // Rising with the distance from the block, straight out and diagonally.
    EXPECT_LT(field->GetPixel(5, 3).r, field->GetPixel(6, 3).r);
    EXPECT_LT(field->GetPixel(6, 3).r, field->GetPixel(7, 3).r);
    EXPECT_LT(field->GetPixel(5, 5).r, field->GetPixel(6, 6).r);
    EXPECT_LT(field->GetPixel(6, 6).r, field->GetPixel(7, 7).r);

    const auto bordered = game::SignedDistanceFieldGeneratorEx::GenerateSdf(*block, 4);
    EXPECT_EQ(bordered->Width(), 12);
}

}  // namespace
