/*
 * Runs one parameterized test over a table of figures, checking data first and pixels second. The
 * data part looks up an animation and a skin for each expected name and compares the figure's
 * set-up height with the player's. The drawing part then places one object per animation on a
 * grid, lets them play for a second, captures a single image and probes it where each posed
 * figure's bounds have their centre. A log capture opened at the start turns any error logged up
 * to the end of that second into a failure.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/gfx/gfx_fixture.h"
#include "engine/skeleton/skeleton_renderer.h"

// Every actor figure of the game loads, plays each animation the game asks for by name (with the skin of the same
// name, which the game sets alongside), and draws where its bounds say it is, at a size that fits the player.
// Set NL_FIGURE_SHOTS to a folder to keep each figure's contact sheet as a PNG there (for judging the art).

namespace {

using gfxtest::NearColor;

constexpr const char* kPlayer = "characters/wick/wick.json";

// Each name must exist both as an animation and as a skin, since the test sets the two together.
const std::vector<std::string> kHunterAnimations = {"idle",  "hunt_idle", "run", "hunt_run", "hunt_attack", "attack",
                                                    "scare", "run_scare", "win", "lose",     "hide"};
const std::vector<std::string> kRunawayAnimations = {"idle", "run", "run_scare", "scare", "caught"};

// The name serves as the test's suffix and as the PNG's file name, so it must be unique and hold
// only characters that GoogleTest accepts in test names.
struct FigureCase {
    const char* name;
    const char* path;
    const std::vector<std::string>* animations;
    float minHeight, maxHeight;  // standing height over the player's
    float cell;                  // units of room each pose gets on the sheet
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FigureCase; otherwise failures would print the struct's raw bytes.
void PrintTo(const FigureCase& c, std::ostream* out) {
    *out << c.path;
}

const FigureCase kFigures[] = {
    {"HunterWraith", "characters/hunter/hunter_wraith.json", &kHunterAnimations, 1.35f, 1.7f, 6.0f},
    {"HunterScarecrow", "characters/hunter/hunter_scarecrow.json", &kHunterAnimations, 1.35f, 1.7f, 6.0f},
    {"HunterBeast", "characters/hunter/hunter_beast.json", &kHunterAnimations, 1.35f, 1.7f, 6.0f},
    {"RunawaySprout", "characters/runaway/runaway_sprout.json", &kRunawayAnimations, 0.55f, 0.9f, 3.5f},
    {"RunawayMoth", "characters/runaway/runaway_moth.json", &kRunawayAnimations, 0.55f, 0.9f, 3.5f},
    {"RunawaySheet", "characters/runaway/runaway_sheet.json", &kRunawayAnimations, 0.55f, 0.9f, 3.5f},
};

struct ActorFigures : gfxtest::Drawing, ::testing::WithParamInterface<FigureCase> {};

// The same colour as the camera's clear colour below: 0x14, 0x10, 0x30 are 20, 16, 48. Change both
// together, or the background probes would pass on bare background.
const glm::ivec4 kNight = gfxtest::Rgb(20, 16, 48);

TEST_P(ActorFigures, EveryNamedAnimationPlaysAndDrawsTheFigure) {
    const FigureCase& c = GetParam();
    engine::LogCapture log;
    std::string error;
    auto data = engine::SkeletonData::Load(c.path, error);
    ASSERT_TRUE(data) << error;
    auto player = engine::SkeletonData::Load(kPlayer, error);
    ASSERT_TRUE(player) << error;
    for (const std::string& name : *c.animations) {
        EXPECT_TRUE(data->FindAnimation(name)) << "no animation " << name;
        EXPECT_TRUE(data->FindSkin(name)) << "no skin " << name;
    }
    // Set-up bounds are used so that the ratio compares standing heights and does not depend on
    // any animation.
    const float height = engine::Skeleton(data).SetupBounds().height;
    const float playerHeight = engine::Skeleton(player).SetupBounds().height;
    EXPECT_GE(height / playerHeight, c.minHeight);
    EXPECT_LE(height / playerHeight, c.maxHeight);

    // One sheet: the poses in rows of up to six, each standing in its own cell.
    const int count = static_cast<int>(c.animations->size());
    const int columns = std::min(count, 6);
    // Rounds up: 11 hunter poses in 6 columns give (11 + 5) / 6 = 2 rows, while 5 runaway poses
    // give 5 columns and 1 row.
    const int rows = (count + columns - 1) / columns;
    const float rowHeight = c.cell * 1.1f, pixelsPerUnit = 48.0f;
    renderer.SetScreenSize(
        {static_cast<int>(columns * c.cell * pixelsPerUnit), static_cast<int>(rows * rowHeight * pixelsPerUnit)});
    // The orthographic size is half the visible height, so the view spans exactly the rows: two
    // rows of 6.6 units need a size of 6.6.
    camera->SetOrthographicSize(rows * rowHeight * 0.5f);
    camera->SetClearColor(engine::Color::FromHex(0x141030ffu));
    std::vector<engine::SkeletonAnimation*> figures;
    for (int i = 0; i < count; ++i) {
        const std::string& name = (*c.animations)[i];
        const int row = i / columns, column = i % columns;
        // Columns are centred about x 0, and each figure's origin stands half a unit above the
        // bottom of its row. With six columns of 6 units, x runs from -15 to 15; with two rows of
        // 6.6, y is 0.5 and then -6.1.
        const glm::vec2 at{(static_cast<float>(column) - (columns - 1) * 0.5f) * c.cell,
                           rows * rowHeight * 0.5f - static_cast<float>(row + 1) * rowHeight + 0.5f};
        engine::Object& object = run.GetWorld().CreateObject(name);
        object.SetLocalPosition({at, 0});
        auto& figure = object.AddComponent<engine::SkeletonAnimation>();
        figure.SetDataPath(c.path);
        EXPECT_TRUE(figure.SetSkin(name)) << name;
        EXPECT_TRUE(figure.Play(name, true)) << name;
        figures.push_back(&figure);
    }
    run.Advance(1.0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << (log.Entries().empty() ? "" : log.Entries().front().text);

    auto image = Capture();
    ASSERT_TRUE(image);
    for (engine::SkeletonAnimation* figure : figures) {
        // These are the bounds of the current pose, relative to the object, so the object's world
        // position is added before probing.
        const engine::Rect bounds = figure->GetSkeleton()->Bounds();
        const std::string& name = figure->GetObject().Name();
        // Even a crouched or fallen pose must keep 40% of the player's standing height, which
        // catches a figure that collapses.
        EXPECT_GT(bounds.height, playerHeight * 0.4f) << name;
        EXPECT_LT(bounds.width, c.cell) << name << " spills out of its cell";
        const glm::vec2 centre = glm::vec2(figure->GetObject().WorldPosition()) + bounds.Center();
        EXPECT_THAT(ProbeWorld(*image, centre), ::testing::Not(NearColor(kNight)))
            << name << " at " << centre.x << ", " << centre.y;
    }
    if (const char* folder = std::getenv("NL_FIGURE_SHOTS")) {
        std::string saveError;
        EXPECT_TRUE(image->SavePng(std::string(folder) + "/" + c.name + ".png", saveError)) << saveError;
    }
}

INSTANTIATE_TEST_SUITE_P(Figures, ActorFigures, ::testing::ValuesIn(kFigures),
                         [](const ::testing::TestParamInfo<FigureCase>& info) { return info.param.name; });

}  // namespace
