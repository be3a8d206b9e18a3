/*
 * Checks the screen shown after a level: first the plain rules behind it, then the screen itself.
 * The screen tests set the player's profile before OpenResult, which puts the result over DTop,
 * and then tap buttons and read texts, events and stacks. On a win the profile already stands on
 * the next stage, so the level shown is one lower than the profile's, while a loss shows the stage
 * itself. Where the route matters, a test subscribes to stack changes after the screen is open, so
 * it records only what the tap or key caused.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ads/networks/bridges/native_ad_bridge.h"
#include "engine/gfx/renderer.h"
#include "engine/ui/text/text.h"
#include "level/session/gameplay_controller.h"
#include "meta/result/result_controller.h"
#include "meta/result/result_rules.h"
#include "meta/skin_progress/skin_progress_controller.h"
#include "screens_fixture.h"

namespace {

using game::E_Mode;
using game::ResultController;
using game::ResultRules;
using game::ResultSceneData;
using game::Vx::View::Manager;
using meta_test::ScreensRun;
using meta_test::ShotDir;

// DTop lies underneath, so a closed result leaves a known stack. Returns null when the top screen
// is not the result, which callers must assert before using the pointer.
ResultController* OpenResult(ScreensRun& run, ResultSceneData data) {
    Manager::Load("DTop");
    run.Settle();
    Manager::Add(ResultController::RESULT_SCENE_NAME, data);
    run.Settle();
    run.Frames(10);
    return dynamic_cast<ResultController*>(Manager::TopController());
}

TEST(ResultRules, KeysLiftsPanelsAndLevelNumbers) {
    EXPECT_EQ(ResultRules::Key({E_Mode::Hunter, false, false}), "Hunter Lose");
    EXPECT_EQ(ResultRules::Key({E_Mode::Collect, true, false}), "Collect Win");

    // The lift follows height over width: 2.0 gives 100, 2.22 gives 236.36 and 2.5 gives 350. It
    // is not one straight line, which would give about 211 for the middle screen.
    EXPECT_FLOAT_EQ(ResultRules::NativeAdLift(1080, 2160), 100.0f);
    EXPECT_NEAR(ResultRules::NativeAdLift(1080, 2400), 236.36f, 0.01f);
    EXPECT_FLOAT_EQ(ResultRules::NativeAdLift(1080, 2700), 350.0f);
    EXPECT_FLOAT_EQ(ResultRules::NativeAdLift(1080, 1620), 100.0f) << "never below the least lift";

    const struct {
        bool win;
        int stageId, display;
        bool booster, noBonus;
    } panels[] = {
        {false, 1, 1, false, true},  {false, 2, 2, false, true}, {false, 3, 3, false, false},
        {true, 1, 1, false, false},  {false, 7, 7, true, true},  {false, 7, 7, false, false},
        {false, 7, 37, true, false},
    };
    // The call takes the booster before the displayed level, the other way round from the table.
    // Stage 7 with a booster gets the no-bonus panel at level 7 but not at level 37.
    for (const auto& c : panels)
        EXPECT_EQ(ResultRules::UsesLoseNoBonus(c.win, c.stageId, c.booster, c.display), c.noBonus)
            << c.win << " stage " << c.stageId << " level " << c.display;

    EXPECT_EQ(ResultRules::LevelShown(true, 1, 1, 30), 30) << "a win that wrapped shows the last stage";
    // The values fit stage + passes * 30, less one on a win: 6 + 2 * 30 - 1 = 65, and for the
    // wrapped win 1 + 30 - 1 = 30. A loss takes nothing off, so 5 stays 5.
    EXPECT_EQ(ResultRules::LevelShown(false, 5, 0, 30), 5);
    EXPECT_EQ(ResultRules::LevelShown(true, 6, 2, 30), 65);

    // A win skips at the stage given as the last argument, but no longer at the stage after it.
    EXPECT_TRUE(ResultRules::SkipsInterstitial(true, 2, 2));
    EXPECT_FALSE(ResultRules::SkipsInterstitial(false, 2, 2)) << "a loss at that stage still asks";
    EXPECT_FALSE(ResultRules::SkipsInterstitial(true, 3, 2));
}

TEST(Result, EachOutcomeGetsItsPanelAndButtons) {
    const struct {
        ResultSceneData data;
        int stageId;
        const char* level;
        std::vector<std::string> buttons;
    } cases[] = {
        {{E_Mode::Hide, true, false}, 4, "LEVEL 3", {"Next", "Home"}},
        {{E_Mode::Hunter, false, false}, 5, "LEVEL 5", {"Replay", "ReplayWith", "Home"}},
        {{E_Mode::Collect, false, false}, 2, "LEVEL 2", {"Replay", "Home"}},  // the no-bonus panel
        {{E_Mode::Collect, false, false}, 3, "LEVEL 3", {"Replay", "ReplayWith", "Home"}},
    };
    for (const auto& c : cases) {
        ScreensRun run;
        ScreensRun::Profile(c.stageId);
        ResultController* result = OpenResult(run, c.data);
        ASSERT_TRUE(result);
        ASSERT_TRUE(result->Setup()) << ResultRules::Key(c.data);
        // The win at stage 4 reads "LEVEL 3", the level just won; the losses show their own stage.
        EXPECT_EQ(run.TextOf("Level"), c.level);
        std::vector<std::string> shown;
        for (const char* button : {"Next", "Replay", "ReplayWith", "Home"})
            if (run.Visible(button)) shown.push_back(button);
        EXPECT_EQ(shown, c.buttons) << ResultRules::Key(c.data) << " at stage " << c.stageId;
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
    }
}

TEST(Result, AWinThatWrappedShowsTheLastLevelAndSendsTheDisplayedOne) {
    ScreensRun run;
    game::Const::SetMaxStageId(30);
    // Stage 1 with one full pass behind it: the state right after the last of 30 levels is won.
    ScreensRun::Profile(1, 1);
    ScreensRun::SkinPieces(true);
    ASSERT_TRUE(OpenResult(run, {E_Mode::Hide, true, false}));
    EXPECT_EQ(run.TextOf("Level"), "LEVEL 30");
    ASSERT_TRUE(run.Tap("Next"));
    // The event carries the level to be played next, 1 + 30 = 31, while the screen shows 30. The
    // quotes are part of the value that Param returns.
    EXPECT_EQ(run.Param("gameplay_win_nextlevel_tap", "stage_id"), "\"31\"");
    EXPECT_EQ(game::GameplayController::from(), "next");
    ASSERT_FALSE(run.clicks.empty());
    EXPECT_EQ(run.clicks.back(), "button_name=win_next_btn,screen_name=win");
}

TEST(Result, TheHomeButtonIsMarkedOnTheWinThatFreesASkin) {
    // A skin of range (1, 4] is freed when the player reaches level 4, that is by winning level 3.
    const struct {
        bool win;
        // The profile's stage as the result opens. A win at 4 means level 3 was just won, which
        // frees the skin; at 5 the range has been passed, and a loss reaches nothing new.
        int stageId;
        bool marked;
    } cases[] = {{true, 4, true}, {true, 5, false}, {false, 4, false}};
    for (const auto& c : cases) {
        ScreensRun run;
        ScreensRun::SkinPieces(false);
        ScreensRun::Profile(c.stageId);
        ASSERT_TRUE(OpenResult(run, {E_Mode::Hide, c.win, false}));
        EXPECT_EQ(run.Visible("Notice"), c.marked) << (c.win ? "win" : "loss") << " at stage " << c.stageId;
    }
}

TEST(Result, NextInTheFirstPlayThroughWithPiecesOffGoesThroughSkinProgress) {
    for (const bool pieces : {false, true}) {
        ScreensRun run;
        ScreensRun::SkinPieces(pieces);
        ScreensRun::Profile(4);
        ASSERT_TRUE(OpenResult(run, {E_Mode::Hide, true, false}));
        std::vector<std::vector<std::string>> stacks;
        // Subscribed once the result is up, so opening it is not recorded. The list is declared
        // first and so outlives the subscription that writes to it.
        const engine::Subscription changes =
            Manager::StackChanged().Subscribe([&] { stacks.push_back(Manager::StackNames()); });
        ASSERT_TRUE(run.Tap("Next"));
        run.Frames(120);
        bool skinProgress = false, gameplay = false;
        for (const auto& stack : stacks) {
            // The top of the stack is at the back and the base at the front: the skin progress is
            // added over DTop, while the level replaces the base. Looking through every recorded
            // stack also finds a screen that came and went.
            skinProgress |= !stack.empty() && stack.back() == "SkinProgress";
            gameplay |= !stack.empty() && stack.front() == "Gameplay";
        }
        EXPECT_EQ(skinProgress, !pieces) << "pieces " << pieces;
        EXPECT_EQ(gameplay, pieces) << "pieces " << pieces;
    }
}

TEST(Result, ALossOffersReplayAndHomeWithTheirEvents) {
    ScreensRun run;
    ScreensRun::Profile(5);
    ASSERT_TRUE(OpenResult(run, {E_Mode::Hunter, false, false}));
    ASSERT_TRUE(run.Tap("Home"));
    // After a loss the profile has not moved, so the event carries the stage just played.
    EXPECT_EQ(run.Param("gameplay_lose_home_tap", "stage_id"), "\"5\"");
    EXPECT_EQ(run.clicks.back(), "button_name=lose_home_btn,screen_name=lose");
    // Closing: no second button counts.
    run.Tap("Replay");
    // Param gives "<no event>" when nothing of that name was sent, so the second tap was ignored.
    EXPECT_EQ(run.Param("gameplay_lose_retry_tap", "stage_id"), "<no event>");
}

TEST(Result, TheStepChosenRunsAfterTheScreenHasUnloaded) {
    ScreensRun run;
    ScreensRun::Profile(4);
    ScreensRun::SkinPieces(false);
    ASSERT_TRUE(OpenResult(run, {E_Mode::Hide, true, false}));
    std::vector<std::vector<std::string>> stacks;
    const engine::Subscription changes =
        Manager::StackChanged().Subscribe([&] { stacks.push_back(Manager::StackNames()); });
    ASSERT_TRUE(run.Tap("Home"));
    run.Frames(60);
    // Result must not be in this stack: finding exactly these two names proves that it was gone
    // before the skin progress came up.
    const std::vector<std::string> expected{"DTop", "SkinProgress"};
    EXPECT_NE(std::find(stacks.begin(), stacks.end(), expected), stacks.end())
        << "a win in the first play-through goes home through the skin progress, once the result has gone";
    auto* progress = dynamic_cast<game::SkinProgressController*>(Manager::TopController());
    ASSERT_TRUE(progress);
    // The skin progress carries the rest of the route, so it goes on to Home rather than into the
    // next level.
    EXPECT_EQ(progress->Destination(), "Home");
}

TEST(Result, OverANativeAdTheContentRisesByTheScreensShape) {
    const struct {
        glm::ivec2 screen;
        float lift;
    } cases[] = {{{1080, 2160}, 100.0f}, {{1080, 2400}, 236.36f}, {{1080, 2700}, 350.0f}};
    for (const auto& c : cases) {
        ScreensRun run({{"native_ad_banner_enabled", "true"}});
        // Set after the run is built, as building a MetaRun sets 540 x 960, and before the result
        // opens, so that the lift is worked out from this shape.
        engine::Renderer::Current().SetScreenSize(c.screen);
        ScreensRun::Profile(3);
        run.Frames(30);  // the fetched values are in
        // An answer cached before the fetched values came in could still say no, so it is dropped
        // once they are there.
        game::NativeAdBridge::InvalidateCache();
        ASSERT_TRUE(game::NativeAdBridge::ShouldUse());
        ResultController* result = OpenResult(run, {E_Mode::Hide, true, false});
        ASSERT_TRUE(result);
        EXPECT_NEAR(result->Lift(), c.lift, 0.01f) << c.screen.y;
        const auto* content = run.Find("Content")->GetComponent<engine::RectTransform>();
        const auto* safe = run.Find("Safe")->GetComponent<engine::RectTransform>();
        // The scene keeps 170 units at the bottom for the banner strip; the native ad's lift comes on top of that.
        EXPECT_NEAR(content->CanvasRect().y - safe->CanvasRect().y, 170.0f + c.lift, 0.5f) << "the lower edge rose";
        // Only the lower edge moves, so the content gets shorter rather than sliding up. At 1080 x
        // 2400 it starts 170 + 236.36 = 406.36 units above the safe area's lower edge.
        EXPECT_NEAR(content->CanvasRect().Max().y, safe->CanvasRect().Max().y, 0.5f) << "the upper edge stayed";
    }
}

TEST(Result, TheBackKeyDoesNothing) {
    ScreensRun run;
    ScreensRun::Profile(3);
    ASSERT_TRUE(OpenResult(run, {E_Mode::Hide, false, false}));
    // With a panel on screen the key is ignored; the test without a panel below shows the other
    // case.
    run.run.GetInput().PressBack();
    run.Frames(30);
    EXPECT_EQ(Manager::StackNames(), (std::vector<std::string>{"DTop", "Result"}));
}

TEST(Result, Screenshots) {
    const struct {
        const char* name;
        ResultSceneData data;
        int stageId;
    } shots[] = {{"win", {E_Mode::Hide, true, false}, 4},
                 {"lose", {E_Mode::Hunter, false, false}, 5},
                 {"lose_first", {E_Mode::Collect, false, false}, 2},
                 {"win_strip", {E_Mode::Hunter, true, true}, 6}};
    // Four results at three sizes make twelve pictures, each from a fresh run, so no profile or
    // screen size carries over.
    for (const auto& shot : shots)
        for (const glm::ivec2 size : {glm::ivec2{540, 960}, glm::ivec2{720, 960}, glm::ivec2{540, 1260}}) {
            ScreensRun run;
            engine::Renderer::Current().SetScreenSize(size);
            ScreensRun::Profile(shot.stageId);
            const bool strip = shot.data.playSkinPieceAnim;
            ScreensRun::SkinPieces(strip);
            if (strip) game::User::SetItem(game::Const::SkinIndex, 2);
            ASSERT_TRUE(OpenResult(run, shot.data));
            // Two and a half seconds, so the picture shows the screen well after its opening.
            run.Frames(150);
            std::string error;
            // The size is part of the name, as in result_win_540x960.png, so the three shapes do
            // not overwrite each other.
            const std::string file = "result_" + std::string(shot.name) + "_" + std::to_string(size.x) + "x" +
                                     std::to_string(size.y) + ".png";
            EXPECT_TRUE(engine::Renderer::Current().Screenshot((ShotDir("result") / file).string(), error)) << error;
        }
}

}  // namespace

namespace {

TEST(Result, WithoutAPanelTheBackKeyStillLeads) {
    ScreensRun run;
    ScreensRun::Profile(5);
    // 7 is used as a mode that has no panel. The screen must still open, with Setup returning
    // false, instead of failing to appear.
    ResultController* result = OpenResult(run, {static_cast<E_Mode>(7), false, false});
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->Setup());
    EXPECT_FALSE(run.Errors().empty()) << "the missing panel is logged";
    std::vector<std::vector<std::string>> stacks;
    const engine::Subscription changes =
        Manager::StackChanged().Subscribe([&] { stacks.push_back(Manager::StackNames()); });
    // With no panel there are no result buttons to leave by, so here the back key has to close the
    // screen.
    run.run.GetInput().PressBack();
    run.Frames(60);
    ASSERT_FALSE(stacks.empty());
    // The first change recorded after the key leaves DTop alone; later changes are not looked at.
    EXPECT_EQ(stacks.front(), std::vector<std::string>{"DTop"}) << "the result closed";
}

}  // namespace
