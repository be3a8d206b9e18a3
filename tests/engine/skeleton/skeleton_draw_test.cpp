#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/gfx/gfx_fixture.h"
#include "engine/skeleton/skeleton_renderer.h"

namespace {

using engine::Color;
using gfxtest::NearColor;
using gfxtest::Rgb;

constexpr const char* kWick = "characters/wick/wick.json";

struct SkeletonDrawing : gfxtest::Drawing {
    engine::SkeletonAnimation& Figure(glm::vec2 at, std::vector<std::string> skins, const char* animation,
                                      float scale = 1.0f) {
        engine::Object& object = run.GetWorld().CreateObject("figure");
        object.SetLocalPosition({at, 0});
        object.SetLocalScale({scale, scale, 1});
        auto& figure = object.AddComponent<engine::SkeletonAnimation>();
        figure.SetDataPath(kWick);
        figure.SetSkins(skins);
        figure.Play(animation, true);
        return figure;
    }
};

TEST_F(SkeletonDrawing, TheFigureCoversTheCentreOfItsBoundsInOneDrawCall) {
    renderer.SetScreenSize({270, 480});
    camera->SetOrthographicSize(2.5f);
    engine::LogCapture log;
    auto& figure = Figure({0, -2.0f}, {"hood"}, "idle");
    ASSERT_TRUE(figure.GetSkeleton());
    run.Advance(0.5);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);  // every part's picture was found

    const engine::Rect bounds = figure.GetSkeleton()->Bounds();
    ASSERT_GT(bounds.width, 1.0f);
    ASSERT_GT(bounds.height, 2.0f);
    const glm::vec2 centre = glm::vec2(figure.GetObject().WorldPosition()) + bounds.Center();
    auto image = Capture();
    ASSERT_TRUE(image);
    EXPECT_THAT(ProbeWorld(*image, centre), ::testing::Not(NearColor(Rgb(0, 0, 0))));
    EXPECT_THAT(ProbeWorld(*image, {centre.x, centre.y + bounds.height * 0.5f + 0.2f}), NearColor(Rgb(0, 0, 0)));
    EXPECT_EQ(renderer.LastFrame().drawCalls, 1);  // every part comes from one raster of the figure's pictures
}

TEST_F(SkeletonDrawing, ACanvasFigureFitsItsRectTintedAndClipped) {
    std::string error;
    auto box = engine::SkeletonData::Parse(R"({
      "bones": [{"name": "root"}],
      "slots": [{"name": "box", "bone": "root", "attachment": "box"}],
      "skins": {"default": {"box": {"box": {"width": 1, "height": 2, "pivot": [0.5, 0]}}}}
    })",
                                           "", error);
    ASSERT_TRUE(box) << error;
    auto& graphic = run.GetWorld().CreateObject("panel").AddComponent<engine::SkeletonGraphic>();
    graphic.SetData(box);
    graphic.SetTint({1, 0, 0, 1});
    graphic.SetRect({8, 8, 32, 32});  // pixels from the top-left: the 1 x 2 box fits as 16 x 32, centred across
    auto image = Capture();
    ASSERT_TRUE(image);
    EXPECT_THAT(Probe(*image, {24, 24}), NearColor(Rgb(255, 0, 0)));
    EXPECT_THAT(Probe(*image, {17, 38}), NearColor(Rgb(255, 0, 0)));  // standing on the rect's bottom edge
    EXPECT_THAT(Probe(*image, {12, 24}), NearColor(Rgb(0, 0, 0)));    // beside the figure, inside the rect
    EXPECT_THAT(Probe(*image, {24, 44}), NearColor(Rgb(0, 0, 0)));    // below the rect
    graphic.SetTint({0, 1, 0, 1});
    graphic.SetFlipX(true);
    image = Capture();
    ASSERT_TRUE(image);
    EXPECT_THAT(Probe(*image, {24, 24}), NearColor(Rgb(0, 255, 0)));
}

// With NL_SKELETON_SHOTS set to a folder, writes the sample figure's idle and run (and its other animations, smaller)
// as a phone-sized picture to look at.
TEST_F(SkeletonDrawing, SampleFigureScreenshot) {
    const char* folder = std::getenv("NL_SKELETON_SHOTS");
    if (!folder) GTEST_SKIP() << "set NL_SKELETON_SHOTS to a folder to write the picture";
    renderer.SetScreenSize({540, 960});
    camera->SetOrthographicSize(4.8f);
    camera->SetClearColor(Color::FromHex(0x1d1838ff));
    // A floor of dark boards so the figures stand on something.
    for (int row = -6; row <= 6; ++row)
        for (int col = -4; col <= 4; ++col) {
            auto& tile = Square((row + col) % 2 == 0 ? Color::FromHex(0x241d45ff) : Color::FromHex(0x2a2350ff),
                                {col * 0.8f, row * 0.8f}, -10);
            tile.SetSize({0.8f, 0.8f});
        }
    Figure({-1.3f, -0.3f}, {"hood"}, "idle", 1.1f);
    auto& runner = Figure({1.2f, -0.3f}, {"hat"}, "run", 1.1f);
    (void)runner;
    Figure({-1.8f, -3.8f}, {"hood"}, "hide", 0.7f);
    Figure({0.0f, -3.8f}, {"hat"}, "win", 0.7f);
    Figure({1.8f, -3.8f}, {"hood"}, "lose", 0.7f);
    run.Advance(1.2);
    const std::string path = (std::filesystem::path(folder) / "wick.png").string();
    std::string error;
    ASSERT_TRUE(renderer.Screenshot(path, error)) << error;
}

}  // namespace
