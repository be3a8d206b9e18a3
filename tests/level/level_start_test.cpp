// The level start: its order and timing, the stage's scene and rules, the start in each mode, and what a level
// that cannot start does.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/layout/canvas.h"
#include "engine/ui/widgets/selectable.h"
#include "gameplay/profile/user.h"
#include "gameplay/stage/stage_object.h"
#include "level/level_run.h"
#include "stage/intro/mode_shower.h"

namespace {

using game::E_GameState;
using game::E_Phase;
using game::User;
using level_test::LevelRun;

TEST(LevelStart, RunsItsStepsInOrderAndOnTime) {
    LevelRun t;
    auto* level = t.Open();
    ASSERT_TRUE(level);
    t.Seconds(6.0);
    EXPECT_EQ(level->State(), E_GameState::Playing);
    EXPECT_EQ(level->Phase(), E_Phase::Prepare);

    const std::vector<std::string> order = t.Sequence({"prop:", "fb:level_start", "bus:Setup", "bus:GameLoaded",
                                                       "cb:GameLoaded", "bus:ChangePhase", "fb:gameplay_start"});
    const std::vector<std::string> expected = {"prop:current_level_display=1",
                                               "prop:current_level_id=1",
                                               "prop:current_mode=Hide",
                                               "prop:win_streak_n=0",
                                               "prop:lose_streak_n=0",
                                               "fb:level_start",
                                               "bus:Setup",
                                               "bus:GameLoaded:1",
                                               "cb:GameLoaded",
                                               "bus:ChangePhase:Notset",
                                               "bus:ChangePhase:Prepare",
                                               "fb:gameplay_start_stage_1"};
    EXPECT_EQ(order, expected);

    const float setup = t.When("bus:Setup");
    const float loaded = t.When("bus:GameLoaded:1");
    EXPECT_GT(loaded, setup);
    EXPECT_LT(loaded - setup, 1.5f / 60.0f) << "a frame later";
    EXPECT_FLOAT_EQ(t.When("bus:ChangePhase:Notset"), loaded);
    // The shield's fade, the Hide intro's 3.3 s and the camera's move in.
    EXPECT_NEAR(t.When("bus:ChangePhase:Prepare") - loaded, 0.35f + 3.3f + 0.4f, 3.5f / 60.0f);
    EXPECT_NEAR(t.When("fb:gameplay_start_stage_1") - t.When("bus:ChangePhase:Prepare"), 1.0f, 1.5f / 60.0f);
    EXPECT_EQ(User::GetStageSave(1)->tryAttemp, 1);
    EXPECT_TRUE(t.Errors().empty()) << t.Errors().front();
}

TEST(LevelStart, ACollectStageHasNoIntroAndStillReachesPlaying) {
    LevelRun t;
    User::SetStageId(5);
    auto* level = t.Open();
    ASSERT_TRUE(level);
    t.Seconds(2.0);
    EXPECT_EQ(level->State(), E_GameState::Playing);
    EXPECT_EQ(level->Session()->mode, game::E_Mode::Collect);
    EXPECT_NEAR(t.When("bus:ChangePhase:Prepare") - t.When("bus:ChangePhase:Notset"), 0.75f, 2.5f / 60.0f);
    EXPECT_GE(t.When("fb:gameplay_start_stage_5"), 0.0f);
}

TEST(LevelStart, TheWinStreakIsReadBeforeThisTryIsRecorded) {
    LevelRun t;
    // The first thirty levels each won at the first try; the level now is the first of the next play-through.
    for (int display = 1; display <= 30; ++display)
        User::FindStageSaveByStageDisplay(display)->tryAttemp = 1;
    User::SetNewGame(1);
    const int streak = User::WinStreak();
    ASSERT_GT(streak, 0);
    ASSERT_TRUE(t.Open());
    t.Seconds(0.5);
    EXPECT_EQ(t.Count("prop:win_streak_n=" + std::to_string(streak)), 1);
    EXPECT_EQ(t.Count("prop:current_level_display=31"), 1);
}

TEST(LevelStart, TheSkipButtonAppearsASecondIntoTheThirdTry) {
    // The last: a stored count at the top of an int, which the new try must not wrap round.
    for (int earlier : {0, 1, 2, std::numeric_limits<int>::max()}) {
        LevelRun t;
        if (earlier) User::FindStageSaveByStageDisplay(1)->tryAttemp = earlier;
        auto* level = t.Open();
        ASSERT_TRUE(level);
        engine::Object* skip = level->GetObject().FindDescendant("Skip");
        ASSERT_TRUE(skip);
        ASSERT_TRUE(t.UntilPlaying());
        t.Seconds(0.8);  // not yet a second into Playing
        EXPECT_FALSE(skip->ActiveSelf()) << earlier;
        t.Seconds(0.4);
        EXPECT_EQ(skip->ActiveSelf(), earlier >= 2) << earlier;
        const int recorded = earlier == std::numeric_limits<int>::max() ? earlier : earlier + 1;
        EXPECT_EQ(User::GetStageSave(1)->tryAttemp, recorded) << earlier;
    }
}

TEST(LevelStart, AStageThatCannotStartHandsOverToHome) {
    LevelRun t;
    User::SetStageId(99);  // no such stage in the catalogue
    ASSERT_TRUE(t.Open());
    t.Seconds(1.0);
    EXPECT_EQ(t.Count("cb:GameLoaded"), 1) << "start-up still hears that the level is done loading";
    EXPECT_EQ(t.Count("bus:Setup"), 0);
    bool stageLogged = false, homeAsked = false;
    for (const std::string& error : t.Errors()) {
        stageLogged |= error.find("stage 99 is not in the catalogue") != std::string::npos;
        homeAsked |= error.find("'Home'") != std::string::npos;  // this build has no home screen yet
    }
    EXPECT_TRUE(stageLogged);
    EXPECT_TRUE(homeAsked);
}

TEST(LevelStart, EndsWithTheScreen) {
    LevelRun t;
    ASSERT_TRUE(t.Open());
    t.Seconds(0.2);  // fading the shield in
    game::Vx::View::Manager::Load("DTop");
    t.Seconds(3.0);
    EXPECT_EQ(t.Count("bus:ChangePhase:Prepare"), 0);
    EXPECT_EQ(t.Count("fb:gameplay_start_stage_1"), 0);
    EXPECT_EQ(game::StageObject::FindByName("Player"), nullptr);
}

TEST(LevelStart, TheLevelsOwnCanvasesSortUnderThePopupsItStacks) {
    LevelRun t;
    auto* level = t.Open();
    ASSERT_TRUE(level && t.UntilPlaying());
    // The first popup over the level gets order 11; the intro panels, which come before any popup, may lie above.
    const engine::Scene& scene = level->GetObject().GetScene();
    int canvases = 0;
    for (size_t i = 0; i < scene.RootCount(); ++i) {
        engine::Object& root = scene.Root(i);
        if (root.GetComponent<game::ModeShower>()) continue;
        for (const engine::Canvas* canvas : root.GetComponentsInChildren<engine::Canvas>(true)) {
            ++canvases;
            EXPECT_LT(canvas->SortingOrder(), 11) << root.Name();
        }
    }
    EXPECT_GE(canvases, 9);
}

TEST(LevelStart, TheBackKeyDoesNothing) {
    LevelRun t;
    auto* level = t.Open();
    ASSERT_TRUE(level);
    ASSERT_TRUE(t.UntilPlaying());
    level->OnKeyBack();
    t.Seconds(1.0);
    EXPECT_EQ(LevelRun::Level(), level);
    EXPECT_EQ(level->State(), E_GameState::Playing);
}

}  // namespace
