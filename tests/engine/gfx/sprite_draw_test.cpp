/*
 * Draws sprites through the whole renderer and checks pixels, batch counts, logged errors and
 * files written to disk. Most tests place coloured squares with the fixture's Square, change a
 * sprite, colour or material, and call Capture again to see the effect, since an image shows only
 * the moment it was taken. ProbeWorld reads at a world point and Probe at a pixel; the screen is
 * 64 pixels square at 16 pixels a unit, with the origin in the middle. Colours are compared as
 * bytes, so a factor of 0.5 appears as 128.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/gfx/material.h"
#include "gfx_fixture.h"

namespace {

using engine::Color;
using gfxtest::NearColor;
using gfxtest::Rgb;

struct SpriteDrawing : gfxtest::Drawing {};

TEST_F(SpriteDrawing, SortsByLayerThenOrderThenSubmission) {
    // Layers are listed from back to front, and a layer's place in this list decides its rank.
    renderer.SetSortingLayers({"Back", "Default", "Front"});
    const struct {
        const char* redLayer;
        int redOrder;
        const char* blueLayer;
        int blueOrder;
        glm::ivec4 seen;
    } cases[] = {
        {"Default", 1, "Default", 0, Rgb(255, 0, 0)},  // higher order over lower
        {"Default", 0, "Default", 1, Rgb(0, 0, 255)},
        {"Front", -5, "Default", 10, Rgb(255, 0, 0)},  // the layer comes before the order
        {"Default", 3, "Default", 3, Rgb(0, 0, 255)},  // a tie: the later submission on top
        {"Back", 0, "Default", 0, Rgb(0, 0, 255)},
    };
    // Both squares are opaque and lie on the same spot, so the probe sees whichever is drawn last.
    // Red is created first, which makes blue the later submission when layer and order tie.
    auto& red = Square({1, 0, 0, 1});
    auto& blue = Square({0, 0, 1, 1});
    for (const auto& c : cases) {
        // The squares are reused from case to case, so all four keys are set anew and nothing
        // carries over from the case before.
        red.SetSortingLayer(c.redLayer);
        red.SetSortingOrder(c.redOrder);
        blue.SetSortingLayer(c.blueLayer);
        blue.SetSortingOrder(c.blueOrder);
        auto image = Capture();
        ASSERT_TRUE(image);
        EXPECT_THAT(ProbeWorld(*image, {0, 0}), NearColor(c.seen))
            << c.redLayer << " " << c.redOrder << " vs " << c.blueLayer << " " << c.blueOrder;
    }
}

TEST_F(SpriteDrawing, TintMultipliesThePictureAndAlphaBlendsOverTheClearColour) {
    camera->SetClearColor({0, 0, 1, 1});
    auto& square = Square({1, 0.5f, 0, 1});
    auto image = Capture();
    ASSERT_TRUE(image);
    EXPECT_THAT(ProbeWorld(*image, {0, 0}), NearColor(Rgb(255, 128, 0)));
    EXPECT_THAT(ProbeWorld(*image, {1.5f, 1.5f}), NearColor(Rgb(0, 0, 255)));  // outside the square

    // Half-transparent white over blue: red and green get 0.5 * 255 = 128, while blue gets half
    // from the square and half from the background, 255 again.
    square.SetColor({1, 1, 1, 0.5f});
    image = Capture();
    EXPECT_THAT(ProbeWorld(*image, {0, 0}), NearColor(Rgb(128, 128, 255)));
}

// The two squares start alike. Only the left one's material colour changes, and the right one is
// probed after every change to show that the colour is not shared.
TEST_F(SpriteDrawing, ARenderersMaterialColourMultipliesItsColourAndTouchesNoOtherSprite) {
    auto& faded = Square({1, 0.5f, 0, 1}, {-1, 0});
    Square({1, 0.5f, 0, 1}, {1, 0});
    const struct {
        Color material;
        glm::ivec4 seen;  // over the black clear colour
    } cases[] = {
        {Color::White(), Rgb(255, 128, 0)},
        {Color(0, 1, 1, 1), Rgb(0, 128, 0)},
        {Color(1, 1, 1, 0.5f), Rgb(128, 64, 0)},
        {Color(1, 1, 1, 0), Rgb(0, 0, 0)},
    };
    for (const auto& c : cases) {
        faded.SetMaterialColor(c.material);
        auto image = Capture();
        ASSERT_TRUE(image);
        EXPECT_THAT(ProbeWorld(*image, {-1, 0}), NearColor(c.seen)) << c.material.r << " " << c.material.a;
        EXPECT_THAT(ProbeWorld(*image, {1, 0}), NearColor(Rgb(255, 128, 0))) << c.material.r << " " << c.material.a;
    }
}

TEST_F(SpriteDrawing, FlippingMirrorsThePicture) {
    // Left half red, right half green.
    auto texture = std::make_shared<engine::Texture>(4, 4, Color(1, 0, 0, 1));
    for (int y = 0; y < 4; ++y)
        for (int x = 2; x < 4; ++x)
            texture->SetPixel(x, y, {0, 1, 0, 1});
    // Without blending between texels the halves meet in a sharp edge, and a probe sees pure red
    // or pure green.
    texture->SetFilter(engine::TextureFilter::Nearest);
    auto& square = Square(Color::White());
    // Four texels at 4 a unit make the square one unit wide about its centre. The probe at -0.3 is
    // 0.2 from the left edge, 0.8 texels in, so it reads column 0; mirrored, it reads column 3.
    square.SetSprite(engine::Sprite::FromTexture(texture, {}, {0.5f, 0.5f}, 4.0f));
    auto image = Capture();
    EXPECT_THAT(ProbeWorld(*image, {-0.3f, 0}), NearColor(Rgb(255, 0, 0)));
    square.SetFlipX(true);
    image = Capture();
    EXPECT_THAT(ProbeWorld(*image, {-0.3f, 0}), NearColor(Rgb(0, 255, 0)));
}

TEST_F(SpriteDrawing, DissolveByBlendShowsAtZeroAndClearsAtOne) {
    auto& square = Square(Color::White());
    // 3.5 units are 56 pixels, from 4 to 60 on the screen. The loops below count from 6 to 58,
    // which keeps two pixels clear of the border.
    square.SetSize({3.5f, 3.5f});
    square.SetSharedMaterial(engine::Material::Create("dissolve"));
    engine::Material& material = square.GetMaterial();
    material.SetColor("_EdgeColor", {1, 0.5f, 0, 1});
    material.SetFloat("_EdgeWidth", 0.1f);
    // Sets the blend, draws, and returns how many pixels are exactly white and how many exactly
    // the black background. Glowing pixels match neither and are missing from both counts.
    auto count = [&](float blend) {
        material.SetFloat("_Blend", blend);
        auto image = Capture();
        int white = 0, gone = 0;
        for (int y = 6; y < 58; ++y)
            for (int x = 6; x < 58; ++x) {
                const glm::ivec4 p = Probe(*image, {x, y});
                white += p == Rgb(255, 255, 255);
                gone += p == Rgb(0, 0, 0);
            }
        return std::pair{white, gone};
    };
    const int all = 52 * 52;
    // The edge width stays at 0.1 for both ends, yet no glow may show there: the counts must take
    // in all 2704 pixels.
    EXPECT_EQ(count(0.0f), std::pair(all, 0));
    EXPECT_EQ(count(1.0f), std::pair(0, all));
    const auto [white, gone] = count(0.5f);
    // The pattern decides which pixels go first, so halfway the test asks only that at least a
    // tenth is still whole and a tenth already gone.
    EXPECT_GT(white, all / 10);
    EXPECT_GT(gone, all / 10);
    EXPECT_LT(white + gone, all);  // some glow along the edge
}

TEST_F(SpriteDrawing, OutlineRingsTheOpaquePartOnlyWhileOn) {
    // A 32-pixel picture with a red 16-pixel square in the middle: an 8-pixel clear margin for the ring.
    auto texture = std::make_shared<engine::Texture>(32, 32);
    for (int y = 8; y < 24; ++y)
        for (int x = 8; x < 24; ++x)
            texture->SetPixel(x, y, {1, 0, 0, 1});
    auto& square = Square(Color::White());
    square.SetSprite(engine::Sprite::FromTexture(texture, {}, {0.5f, 0.5f}, 16.0f));  // 2 units: 1:1 on screen
    square.SetSharedMaterial(engine::Material::Create("outline"));
    engine::Material& material = square.GetMaterial();
    material.SetColor("_OutlineColor", {0, 1, 0, 1});
    material.SetFloat("_OutlineWidth", 4.0f);
    material.SetFloat("_Outline", 1.0f);
    // Screen: the picture covers pixels 16..48; its red part 24..40.
    auto image = Capture();
    EXPECT_THAT(Probe(*image, {32, 32}), NearColor(Rgb(255, 0, 0)));
    // The ring is 4 pixels wide, so on the left it fills 20 to 24, just outside the red part.
    EXPECT_THAT(Probe(*image, {22, 32}), NearColor(Rgb(0, 255, 0)));  // 2 pixels left of the red
    EXPECT_THAT(Probe(*image, {32, 42}), NearColor(Rgb(0, 255, 0)));  // 2 pixels below
    // Seven pixels from the red corner along both axes, beyond the reach of a 4-pixel ring.
    EXPECT_THAT(Probe(*image, {17, 17}), NearColor(Rgb(0, 0, 0)));    // far corner of the margin
    // The width is still 4: this value alone turns the ring off, and the clear margin shows the
    // background again.
    material.SetFloat("_Outline", 0.0f);
    image = Capture();
    EXPECT_THAT(Probe(*image, {22, 32}), NearColor(Rgb(0, 0, 0)));
}

TEST_F(SpriteDrawing, SpritesSharingATextureAndMaterialAreOneDrawCall) {
    for (int i = 0; i < 100; ++i)
        Square(Color::White(), {-1.5f + 0.03f * static_cast<float>(i), 0});
    ASSERT_TRUE(Capture());
    // The counts belong to the last frame drawn, so they are read only after a capture.
    EXPECT_EQ(renderer.LastFrame().drawCalls, 1);
    EXPECT_EQ(renderer.LastFrame().quads, 100);

    // A different material in the middle of the order splits the run in three.
    auto& odd = Square(Color::White(), {0, 0}, 0);
    odd.SetSharedMaterial(engine::Material::Create("outline"));
    odd.SetSortingOrder(0);
    // These come after the odd square and tie with it in order. They cannot join the first batch
    // without being drawn beneath it, so the calls are the hundred, the odd one, and these ten.
    for (int i = 0; i < 10; ++i)
        Square(Color::White(), {0, 0.1f}, 0);
    ASSERT_TRUE(Capture());
    EXPECT_EQ(renderer.LastFrame().drawCalls, 3);
}

TEST_F(SpriteDrawing, AMissingPictureIsOneErrorAndAMagentaSquare) {
    // Made before the pictures are loaded, so that the error is among its entries.
    engine::LogCapture log;
    auto& square = Square(Color::White());
    square.SetSprite(engine::Sprite::Load("art/no_such_picture.svg"));
    // The same path a second time must not log again. This square stands in the corner, clear of
    // the probe at the centre.
    Square(Color::White(), {1.5f, 1.5f}).SetSprite(engine::Sprite::Load("art/no_such_picture.svg"));
    auto image = Capture();
    EXPECT_THAT(ProbeWorld(*image, {0, 0}), NearColor(Rgb(255, 0, 255)));
    int errors = 0;
    for (const auto& entry : log.Entries())
        errors += entry.level == engine::LogLevel::Error;
    EXPECT_EQ(errors, 1);
}

TEST_F(SpriteDrawing, SvgIsRasterisedAtItsSizeOnScreen) {
    // A private asset folder with one drawing, and the shaders of the real one.
    const auto folder = std::filesystem::temp_directory_path() / ("nl_svg_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "art");
    std::ofstream(folder / "art" / "disc.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20" viewBox="0 0 20 20">)"
           R"(<circle cx="10" cy="10" r="9" fill="#00ff00"/></svg>)";
    engine::RunOptions options = gfxtest::TestRunOptions();
    options.assetDir = folder;
    {
        // The inner run and the sprite end with this block, before the folder they read from is
        // removed.
        engine::Run inner(options);
        auto sprite = engine::Sprite::Load("art/disc.svg");
        ASSERT_FALSE(sprite->Missing());
        // So 100 art pixels make a unit, whatever size the picture is rasterised at.
        EXPECT_FLOAT_EQ(sprite->Size().x, 0.2f);  // 20 art pixels
        engine::Rect uv;
        EXPECT_EQ(sprite->NativeTexture(uv).Width(), 20);
        // A raster is never smaller than asked for, so it is not stretched on screen, and it is at
        // most about 1.42 times as wide (425 / 300).
        EXPECT_GE(sprite->TextureFor(300.0f, uv).Width(), 300);
        EXPECT_LE(sprite->TextureFor(300.0f, uv).Width(), 425);
        const engine::Texture& big = sprite->TextureFor(300.0f, uv);
        EXPECT_EQ(big.GetPixel(big.Width() / 2, big.Height() / 2), Color(0, 1, 0, 1));
        // Comparing addresses shows that the very same texture is returned, not an equal copy.
        EXPECT_EQ(&sprite->TextureFor(290.0f, uv), &big);  // same size bucket: no new raster
    }
    std::filesystem::remove_all(folder);
}

TEST_F(SpriteDrawing, ScreenshotWritesTheFrameAsPng) {
    // Off centre on both axes, so a picture flipped either way would leave the probe of this
    // quarter black.
    Square({1, 0, 0, 1}, {-1, 1});
    // The process id keeps test processes running at the same time from writing to one another's
    // file.
    const auto file = std::filesystem::temp_directory_path() / ("nl_shot_" + std::to_string(::getpid()) + ".png");
    std::string error;
    // Draws the frame itself: no capture comes before it.
    ASSERT_TRUE(renderer.Screenshot(file.string(), error)) << error;
    auto saved = engine::Texture::FromFile(file.string(), error);
    ASSERT_TRUE(saved) << error;
    EXPECT_EQ(saved->Width(), 64);
    EXPECT_THAT(ProbeWorld(*saved, {-1, 1}), NearColor(Rgb(255, 0, 0)));  // top-left quarter, not flipped
    EXPECT_THAT(ProbeWorld(*saved, {1, -1}), NearColor(Rgb(0, 0, 0)));
    std::filesystem::remove(file);
}

TEST_F(SpriteDrawing, BodiesMovedInFixedStepsAreDrawnBetweenTheirPoses) {
    auto& square = Square({1, 1, 1, 1});
    // Only 4 pixels wide, so drawn at the middle it cannot reach the probe at x = 1.
    square.SetSize({0.25f, 0.25f});
    engine::PosePair pose{{-1, 0, 0}, {1, 0, 0}};
    square.GetObject().SetLocalPosition(pose.current);
    // The pose is registered by its address, so it has to outlive the drawing and is removed under
    // the same address before it goes out of scope.
    renderer.AddPose(square.GetObject(), &pose);
    // Half a step puts the square halfway from the previous pose to the current one: -1 + 0.5 * 2
    // = 0.
    run.Frame(0.01);  // half a fixed step after the last one
    auto image = Capture();
    EXPECT_THAT(ProbeWorld(*image, {0, 0}), NearColor(Rgb(255, 255, 255)));
    EXPECT_THAT(ProbeWorld(*image, {1, 0}), NearColor(Rgb(0, 0, 0)));
    EXPECT_EQ(square.GetObject().LocalPosition(), pose.current);  // drawing leaves the transform as it was
    renderer.RemovePose(&pose);
}

}  // namespace
