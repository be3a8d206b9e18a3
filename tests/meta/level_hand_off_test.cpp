/*
 * Plays a level to its result screen and on into the next level, checking the order of screens and
 * the stage number. The helpers step frames until the wanted screen appears and return null when
 * time runs out, so the test asserts each pointer before using it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/gfx/renderer.h"
#include "level/session/gameplay_controller.h"
#include "meta/result/result_controller.h"
#include "screens_fixture.h"

namespace {

using game::GameplayController;
using game::ResultController;
using game::Vx::View::Manager;
using meta_test::ScreensRun;
using meta_test::ShotDir;

// The level that is the main screen once it plays, other than `before`; waits at most 10 s.
GameplayController* PlayingLevel(ScreensRun& run, engine::Handle<GameplayController> before = {}) {
    for (int i = 0; i < 600; ++i) {
        run.Frames(1);
        auto* level = dynamic_cast<GameplayController*>(Manager::MainController());
        // A level can be the main screen before its play begins, so the state is checked too.
        // Comparing with the earlier level keeps the one being left from being taken for the new
        // one.
        if (level && level != before.Get() && level->State() == game::E_GameState::Playing) return level;
    }
    return nullptr;
}

// Steps a frame before each look; 20 seconds allow 1200 of them. The cast passes over any other
// kind of screen on top.
template <class T>
T* WaitTop(ScreensRun& run, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        run.Frames(1);
        if (auto* top = dynamic_cast<T*>(Manager::TopController())) return top;
    }
    return nullptr;
}

// The level hands its end to the result screen, whose Next starts the next stage, and Replay the same one.
TEST(LevelHandOff, AWonLevelShowsTheResultAndNextPlaysTheNextStage) {
    ScreensRun run;
    ScreensRun::SkinPieces(true);
    Manager::Load(GameplayController::GAMEPLAY_SCENE_NAME);
    GameplayController* level = PlayingLevel(run);
    ASSERT_TRUE(level);
    const engine::Handle<GameplayController> first(level);
    level->DebugWin();
    ResultController* result = WaitTop<ResultController>(run, 20.0);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->Data().isWin);
    // The win itself has moved the profile from stage 1 to 2, before Next is tapped.
    EXPECT_EQ(game::User::StageId(), 2);
    run.Frames(180);
    std::string error;
    EXPECT_TRUE(engine::Renderer::Current().Screenshot((ShotDir("hand_off") / "hand_off_win.png").string(), error))
        << error;
    ASSERT_TRUE(run.Tap("Next"));
    EXPECT_EQ(GameplayController::from(), "next");
    ASSERT_TRUE(PlayingLevel(run, first)) << "Next loads the level screen again, at the new stage";
    EXPECT_EQ(Manager::StackNames(), std::vector<std::string>{"Gameplay"});
}

}  // namespace
