/*
 * Drives the skin progress screen on a test run with just one skin, "Cyan", in progress, and
 * checks its fill, buttons, logged events and the screen it goes on to. Each test sets the skin's
 * range before the profile's level, then opens the screen over "DTop" and steps frames to a chosen
 * point of the animation. The share shown is (level - start) / (end - start), so level 5 gives 50
 * % in {3, 7} and 100 % in {3, 5}. The waits are counted at 60 frames a second.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ads/networks/api/ads_utils.h"
#include "engine/content/data_asset.h"
#include "engine/gfx/renderer.h"
#include "engine/ui/text/text.h"
#include "engine/ui/widgets/image.h"
#include "gameplay/skins/skin_info_so.h"
#include "meta/skin_progress/skin_progress_controller.h"
#include "screens_fixture.h"

namespace {

using game::SkinInfo_SO;
using game::SkinProgressController;
using game::Vx::View::Manager;
using meta_test::ScreensRun;
using meta_test::ShotDir;

// Only "Cyan" is in progress, over `range`, and needs `ads` rewarded ads; the other skins are out of the way.
std::shared_ptr<SkinInfo_SO> OnlyCyan(game::IntRange range, int ads = 0) {
    // The loop moves Cyan to {900, 901} as well, so its own range has to be set after the loop.
    for (const auto& skin : engine::LoadDataAssets<SkinInfo_SO>(SkinInfo_SO::Folder))
        skin->SetStageRequire({900, 901});
    auto cyan = SkinInfo_SO::FindInfoByName("Cyan");
    cyan->SetStageRequire(range);
    cyan->SetAdsRequire(ads);
    return cyan;
}

// Steps one frame at a time and returns as soon as the screen is on top, so the callers' frame
// counts start near its opening and the starting fill can still be read. After 60 frames without
// it the result is null, which the callers assert on.
SkinProgressController* Open(ScreensRun& run, const std::string& destination = "DTop") {
    Manager::Load("DTop");
    run.Settle();
    Manager::Add(SkinProgressController::SKINPROGRESS_SCENE_NAME, destination);
    for (int i = 0; i < 60; ++i) {
        run.Frames(1);
        if (auto* screen = dynamic_cast<SkinProgressController*>(Manager::TopController())) return screen;
    }
    return nullptr;
}

// -1 lies outside the 0 to 1 a fill can have, so a missing object fails the comparison instead of
// crashing.
float Fill(ScreensRun& run) {
    engine::Object* fill = run.Find("Fill");
    return fill ? fill->GetComponent<engine::Image>()->FillAmount() : -1.0f;
}
std::string Percent(ScreensRun& run) {
    engine::Object* label = run.Find("Percent");
    return label ? label->GetComponent<engine::Text>()->GetText() : "<none>";
}

TEST(SkinProgress, FillsFromTheLastLevelsShareToThisOnesThenGoesOnByItself) {
    ScreensRun run;
    OnlyCyan({3, 7});
    ScreensRun::Profile(5);  // displayed level 5: 25 % before this win, 50 % now
    ASSERT_TRUE(Open(run));
    EXPECT_FLOAT_EQ(Fill(run), 0.25f);
    EXPECT_EQ(run.Param("pop_skin_show", "stage_id"), "4");
    EXPECT_EQ(run.Param("pop_skin_show", "skin_id"), "\"Cyan\"");
    // 60 + 72 = 132 frames bring the count to its end, and 6 more leave a margin.
    run.Frames(60 + 72 + 6);  // the light and the title, 0.5 s each, then the 1.2 s count
    EXPECT_FLOAT_EQ(Fill(run), 0.5f);
    EXPECT_EQ(Percent(run), "50%");
    EXPECT_FALSE(run.Visible("Accept") || run.Visible("AcceptAds") || run.Visible("Decline"));
    // With the 60 below this makes 140 frames, enough for the 90 of the wait and for the screen
    // change after it.
    run.Frames(80);  // 1.5 s later it leaves
    run.Frames(60);
    EXPECT_EQ(Manager::StackNames(), std::vector<std::string>{"DTop"}) << "the destination is the new main screen";
    // All three parts must stand in the same log entry; found in separate events they would not
    // show that this screen left by itself.
    bool autoGo = false;
    for (const engine::LogEntry& entry : run.log.Entries())
        autoGo |= entry.text.starts_with(">event: screen_go") &&
                  entry.text.find("\"button_name\":\"auto\"") != std::string::npos &&
                  entry.text.find("\"prev_screen_name\":\"SkinProgress\"") != std::string::npos;
    EXPECT_TRUE(autoGo) << "the screen change is logged with the reason \"auto\"";
    EXPECT_TRUE(run.Errors().empty());
}

TEST(SkinProgress, AtAHundredPercentItOffersTheSkinFreeOrForAnAd) {
    for (const int ads : {0, 3}) {
        ScreensRun run;
        auto cyan = OnlyCyan({3, 5}, ads);
        // A known starting value, so that the check after the tap sees what the claim wrote.
        game::User::SetItem(SkinInfo_SO::EquipSkinKey, 0);
        ScreensRun::Profile(5);
        ASSERT_TRUE(Open(run));
        run.Frames(60 + 72 + 30 + 10);  // light, title, count, the picture's pop
        EXPECT_EQ(Percent(run), "100%");
        EXPECT_EQ(run.Visible("Accept"), ads == 0) << ads;
        EXPECT_EQ(run.Visible("AcceptAds"), ads != 0) << ads;
        EXPECT_FALSE(run.Visible("Decline"));
        // 1.5 s is 90 frames; 5 are spare.
        run.Frames(95);
        EXPECT_TRUE(run.Visible("Decline")) << "no thanks follows 1.5 s later";

        if (ads == 0) {
            ASSERT_TRUE(run.Tap("Accept"));
        } else {
            game::AdsUtils::removeRewardAds() = true;  // the ad is watched at once
            ASSERT_TRUE(run.Tap("AcceptAds"));
            // One tap is enough to bring the counter to the full 3 the skin asks for.
            EXPECT_EQ(game::User::GetItemAmount(cyan->RewardKey()), 3);
        }
        EXPECT_EQ(game::User::GetItemAmount(SkinInfo_SO::EquipSkinKey), cyan->SkinId());
        run.Frames(60);
        EXPECT_EQ(Manager::StackNames(), std::vector<std::string>{"DTop"});
    }
}

// Open() is not used here: the screen closes by itself and might never be seen on top. At level 5
// Cyan's range from 900 is as far off as the others'.
TEST(SkinProgress, WithNoSkinInProgressItSendsNothingAndGoesOn) {
    ScreensRun run;
    OnlyCyan({900, 950});
    ScreensRun::Profile(5);
    Manager::Load("DTop");
    run.Settle();
    Manager::Add(SkinProgressController::SKINPROGRESS_SCENE_NAME, std::string("DGame"));
    ASSERT_TRUE(run.Settle());
    run.Frames(5);
    EXPECT_EQ(Manager::StackNames(), std::vector<std::string>{"DGame"}) << "closed, and the destination loaded";
    EXPECT_EQ(run.Param("pop_skin_show", "stage_id"), "<no event>");
}

// Replaced under its waits (the count's, the reveal's), the screen neither loads its destination nor logs an error.
TEST(SkinProgress, ADroppedScreenLeavesNothingRunning) {
    // For {3, 7} the count ends at frame 132 and the screen leaves at about 222, so 160 falls
    // between. For {3, 5} the reveal is over by about 172 and "no thanks" comes some 90 frames
    // later, so 190 falls in that wait.
    const struct {
        game::IntRange range;
        int framesBeforeDrop;
    } cases[] = {{{3, 7}, 160}, {{3, 5}, 190}};  // in the 1.5 s before it goes on; in the wait before "no thanks"
    for (const auto& c : cases) {
        ScreensRun run;
        OnlyCyan(c.range);
        ScreensRun::Profile(5);
        ASSERT_TRUE(Open(run, "DGame"));
        run.Frames(c.framesBeforeDrop);
        ASSERT_TRUE(dynamic_cast<SkinProgressController*>(Manager::TopController())) << "still open before the drop";
        Manager::Load("DTop");
        // 5 s outlast what was left of either wait, so a load of "DGame" still pending would show
        // up in the stack.
        run.Frames(300);
        EXPECT_EQ(Manager::StackNames(), std::vector<std::string>{"DTop"}) << "no destination loaded by a dead screen";
        // The message after << is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
    }
}

TEST(SkinProgress, TheBackKeyDoesNothingAndAnEmptyDestinationMeansTheLevel) {
    ScreensRun run;
    OnlyCyan({3, 7});
    ScreensRun::Profile(5);
    Manager::Load("DTop");
    run.Settle();
    Manager::Add(SkinProgressController::SKINPROGRESS_SCENE_NAME, std::string());
    run.Frames(20);
    auto* screen = dynamic_cast<SkinProgressController*>(Manager::TopController());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->Destination(), "Gameplay");
    run.run.GetInput().PressBack();
    run.Frames(20);
    EXPECT_EQ(Manager::TopController(), screen);
}

TEST(SkinProgress, Screenshots) {
    for (const glm::ivec2 size : {glm::ivec2{540, 960}, glm::ivec2{720, 960}, glm::ivec2{540, 1260}})
        for (const bool full : {false, true}) {
            ScreensRun run;
            engine::Renderer::Current().SetScreenSize(size);
            OnlyCyan(full ? game::IntRange{3, 5} : game::IntRange{3, 7});
            ScreensRun::Profile(5);
            ASSERT_TRUE(Open(run));
            // 140 frames is just past the end of the count at 132 and before the screen leaves;
            // 280 is past the arrival of "no thanks", so the claim picture includes it.
            run.Frames(full ? 280 : 140);
            std::string error;
            const std::string file = std::string("skin_progress_") + (full ? "claim_" : "fill_") +
                                     std::to_string(size.x) + "x" + std::to_string(size.y) + ".png";
            EXPECT_TRUE(engine::Renderer::Current().Screenshot((ShotDir("skin_progress") / file).string(), error))
                << error;
        }
}

}  // namespace
