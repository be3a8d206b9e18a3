/*
 * Draws skeleton figures and reads pixels back to check that they land where they should. One test
 * places an animated figure in the world and probes relative to its posed bounds. The other gives
 * a canvas graphic a plain box whose fitted pixels can be worked out by hand. Both go through the
 * capture and probe helpers of the drawing fixture, with black as the background.
 */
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
    // Makes a looping figure whose object belongs to the run's world, so the returned reference is
    // good only while that object lives.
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
    // Shows 5 units over 480 pixels, or 96 pixels a unit, with the figure's origin half a unit
    // above the bottom edge.
    camera->SetOrthographicSize(2.5f);
    engine::LogCapture log;
    auto& figure = Figure({0, -2.0f}, {"hood"}, "idle");
    ASSERT_TRUE(figure.GetSkeleton());
    run.Advance(0.5);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);  // every part's picture was found

    const engine::Rect bounds = figure.GetSkeleton()->Bounds();
    // Guards the probes below: with empty bounds the centre would say nothing about the drawing.
    ASSERT_GT(bounds.width, 1.0f);
    ASSERT_GT(bounds.height, 2.0f);
    const glm::vec2 centre = glm::vec2(figure.GetObject().WorldPosition()) + bounds.Center();
    auto image = Capture();
    ASSERT_TRUE(image);
    EXPECT_THAT(ProbeWorld(*image, centre), ::testing::Not(NearColor(Rgb(0, 0, 0))));
    // Just above the top of the bounds must be background, so bounds that fall short of the drawn
    // figure are caught too.
    EXPECT_THAT(ProbeWorld(*image, {centre.x, centre.y + bounds.height * 0.5f + 0.2f}), NearColor(Rgb(0, 0, 0)));
    EXPECT_EQ(renderer.LastFrame().drawCalls, 1);  // every part comes from one raster of the figure's pictures
}

TEST_F(SkeletonDrawing, ACanvasFigureFitsItsRectTintedAndClipped) {
    std::string error;
    // The pivot puts the bone at the middle of the box's bottom edge, so the figure stands on its
    // origin.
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
    // The scale is the smaller of 32 / 1 and 32 / 2, so 16. The box then covers x 16 to 32 and y 8
    // to 40, which puts this probe at its centre.
    EXPECT_THAT(Probe(*image, {24, 24}), NearColor(Rgb(255, 0, 0)));
    EXPECT_THAT(Probe(*image, {17, 38}), NearColor(Rgb(255, 0, 0)));  // standing on the rect's bottom edge
    EXPECT_THAT(Probe(*image, {12, 24}), NearColor(Rgb(0, 0, 0)));    // beside the figure, inside the rect
    EXPECT_THAT(Probe(*image, {24, 44}), NearColor(Rgb(0, 0, 0)));    // below the rect
    graphic.SetTint({0, 1, 0, 1});
    // The box is symmetrical about its pivot, so flipping must leave it in place; the new colour
    // shows that the tint was picked up again.
    graphic.SetFlipX(true);
    image = Capture();
    ASSERT_TRUE(image);
    EXPECT_THAT(Probe(*image, {24, 24}), NearColor(Rgb(0, 255, 0)));
}

}  // namespace
