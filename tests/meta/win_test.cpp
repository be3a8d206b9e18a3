/*
 * Drives the win screen inside a simulated run and checks what the player sees, what is stored for
 * the user and which screen follows. OpenWin writes the piece and skin index items first and then
 * stacks the screen over "DTop", so the items alone decide between a plain piece and a completed
 * skin. The tests advance frames at 60 to the second, often by the controller's own Duration, and
 * read the view stack, the visible buttons and the user's items. ResultOpened closes the path by
 * waiting for the result screen and handing back the data it was opened with.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ads/core/rules/ad_guard.h"
#include "ads/networks/api/ads_utils.h"
#include "engine/gfx/renderer.h"
#include "gameplay/skins/skin_info_so.h"
#include "gameplay/skins/skin_piece_info_so.h"
#include "meta/result/result_controller.h"
#include "meta/win/win_controller.h"
#include "screens_fixture.h"
#include "stage/items/support_item_popup_data.h"
#include "support/has_value.h"

namespace {

using game::Const;
using game::E_Mode;
using game::SkinInfo_SO;
using game::User;
using game::WinController;
using game::Vx::View::Manager;
using meta_test::ScreensRun;
using meta_test::ShotDir;

// The items are written before the screen is added, so it opens on the state under test. The
// return comes on the first frame the controller is on top, so callers count their frames from
// about the start of the timeline. After 60 frames without it the result is null, which is why the
// callers assert on it first.
WinController* OpenWin(ScreensRun& run, int skinPiece, int skinIndex) {
    User::SetStageId(4);
    User::SetItem(Const::SkinPiece, skinPiece);
    User::SetItem(Const::SkinIndex, skinIndex);
    Manager::Load("DTop");
    run.Settle();
    Manager::Add(WinController::WIN_SCENE_NAME, E_Mode::Hunter);
    for (int i = 0; i < 60; ++i) {
        run.Frames(1);
        if (auto* win = dynamic_cast<WinController*>(Manager::TopController())) return win;
    }
    return nullptr;
}

// The result screen's open argument once it is the top screen, waiting at most `seconds`.
/// The skin at that place of the piece track.
std::shared_ptr<SkinInfo_SO> TrackSkin(int index) {
    // The track entry holds only a skin id, so the skin itself is looked up by that id. Places
    // count from 0: TrackSkin(0) is the skin just completed when the stored index is 1. The tests
    // assert on the pointer before they use it.
    return SkinInfo_SO::FindInfoById(game::SkinPieceInfo_SO::Instance().GetSkin(index).refSkinId);
}

std::optional<game::ResultSceneData> ResultOpened(ScreensRun& run, double seconds) {
    // Seconds become frames at 60 to the second, so 4.0 polls at most 240 times. The data is
    // returned by value and stays usable after the screen has gone.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        run.Frames(1);
        if (auto* result = dynamic_cast<game::ResultController*>(Manager::TopController())) return result->Data();
    }
    return std::nullopt;
}

TEST(Win, APieceShortOfTheSkinFillsItsSlotAndGoesToTheResult) {
    ScreensRun run;
    // Two pieces at index 1: slot 1 was filled earlier, slot 2 is the piece just won, and slots 3
    // and 4 stay covered.
    WinController* win = OpenWin(run, 2, 1);
    ASSERT_TRUE(win);
    EXPECT_FALSE(win->CollectAll());
    std::vector<bool> covers;
    // Slot names count from 1. Visible is asked first, so a slot that is not on screen is recorded
    // as false without looking for its cover.
    for (int i = 1; i <= 4; ++i)
        covers.push_back(run.Visible("Slot" + std::to_string(i)) &&
                         run.Find("Slot" + std::to_string(i))->FindDescendant("Cover")->ActiveSelf());
    EXPECT_EQ(covers, (std::vector<bool>{false, true, true, true})) << "piece 2's own cover goes with the timeline";
    // One second is half of the 2.0 s timeline, so slot 2 must open before the timeline ends.
    run.Frames(60);
    EXPECT_FALSE(run.Find("Slot2")->FindDescendant("Cover")->ActiveSelf()) << "the new piece shows";
    EXPECT_TRUE(run.Find("Slot3")->FindDescendant("Cover")->ActiveSelf());
    EXPECT_FLOAT_EQ(win->Duration(), 2.0f) << "the muted \"SkinFull\" group does not count";
    const auto result = ResultOpened(run, 4.0);
    ASSERT_HAS_VALUE(result);
    EXPECT_TRUE(result->isWin);
    EXPECT_FALSE(result->playSkinPieceAnim);
    EXPECT_EQ(result->mode, E_Mode::Hunter);
    EXPECT_FALSE(run.Visible("Accept") || run.Visible("AcceptAds"));
}

TEST(Win, TheFourthPieceRevealsTheSkinAndTheFirstIsFree) {
    ScreensRun run;
    WinController* win = OpenWin(run, 0, 1);  // the level has moved the index past the completed skin
    ASSERT_TRUE(win);
    EXPECT_TRUE(win->CollectAll());
    EXPECT_EQ(win->TrackSkin(), 0);
    EXPECT_GT(win->Duration(), 2.0f) << "the \"SkinFull\" group plays";
    // Waits one second past the end of the timeline: a Duration of 3 s gives 3.5 * 60 + 30 = 240
    // frames.
    run.Frames(static_cast<int>((win->Duration() + 0.5f) * 60) + 30);
    EXPECT_TRUE(run.Visible("Accept"));
    EXPECT_FALSE(run.Visible("AcceptAds"));
    EXPECT_FALSE(run.Visible("Decline"));
    // 125 frames are a little over 2 s, five frames more than the delay needs.
    run.Frames(125);
    EXPECT_TRUE(run.Visible("Decline")) << "no thanks comes 2 s after the claim";
    const auto first = TrackSkin(0);
    ASSERT_TRUE(first);
    // Cleared first, so the check after the tap can pass only if the claim equips the skin.
    User::SetItem(SkinInfo_SO::EquipSkinKey, 0);
    ASSERT_TRUE(run.Tap("Accept"));
    EXPECT_EQ(User::GetItemAmount(SkinInfo_SO::EquipSkinKey), first->SkinId());
    // The tap's own result is ignored, because only its lack of effect matters: no event may be
    // logged for it. The claim event's skin_id carries the display name in quotes, not the number.
    run.Tap("Decline");  // leaving already: nothing
    EXPECT_EQ(run.Param("pop_btn_no_thanks_tap", "stage_id"), "<no event>");
    EXPECT_EQ(run.Param("pop_btn_claim_no_ads_tap", "skin_id"), "\"" + first->DisplayName() + "\"");
    const auto result = ResultOpened(run, 3.0);
    ASSERT_HAS_VALUE(result);
    EXPECT_TRUE(result->playSkinPieceAnim);
}

TEST(Win, ALaterSkinIsClaimedForAnAdThatAlsoOwnsIt) {
    ScreensRun run;
    // Index 2 means the skin at place 1 of the track was just completed, and that one is offered
    // for an ad instead of free.
    WinController* win = OpenWin(run, 0, 2);
    ASSERT_TRUE(win);
    run.Frames(static_cast<int>((win->Duration() + 0.5f) * 60) + 30);
    EXPECT_TRUE(run.Visible("AcceptAds"));
    EXPECT_FALSE(run.Visible("Accept"));
    auto second = TrackSkin(1);  // the index has moved past it
    ASSERT_TRUE(second);
    // With a requirement of 0 the reward count below could match without anything having been
    // granted.
    ASSERT_GT(second->AdsRequire(), 0);
    // Read before the claim, since the check is on the increase by one and not on a fixed amount.
    const int owned = User::GetItemAmount(second->OwnSkinKey());
    game::AdsUtils::removeRewardAds() = true;  // watched at once
    ASSERT_TRUE(run.Tap("AcceptAds"));
    EXPECT_EQ(User::GetItemAmount(second->RewardKey()), second->AdsRequire());
    EXPECT_EQ(User::GetItemAmount(second->OwnSkinKey()), owned + 1);
    EXPECT_EQ(User::GetItemAmount(SkinInfo_SO::EquipSkinKey), second->SkinId());
    const auto result = ResultOpened(run, 3.0);
    ASSERT_HAS_VALUE(result);
    EXPECT_TRUE(result->playSkinPieceAnim);
}

TEST(Win, WhileTheAdRunsTheClaimWaitsAndADeclinedAdLeavesTheButtons) {
    namespace ads = game::TrevikGames::TrevikAds;
    ScreensRun run;
    WinController* win = OpenWin(run, 0, 2);
    ASSERT_TRUE(win);
    // 150 extra frames instead of 30 reach 3 s past the timeline, so "Decline", which comes 2 s
    // after the claim button, is out as well and can be checked after the refusal.
    run.Frames(static_cast<int>((win->Duration() + 0.5f) * 60) + 150);
    ASSERT_TRUE(run.Visible("AcceptAds"));
    // No rewarded ad may show: the notice comes up, and its closing answers "not rewarded".
    ads::AdGuard::AddShowRule("test.no rewarded", [] { return false; }, {ads::AdFormat::Rewarded});
    win->Reward();
    ASSERT_TRUE(run.Settle());
    EXPECT_EQ(Manager::StackNames(), (std::vector<std::string>{"DTop", "Win", "Popup"}));
    // Called on the controller directly, since the popup now covers the button. The stack must not
    // gain a second "Popup".
    win->Reward();  // a second tap while the first is out
    run.Frames(10);
    EXPECT_EQ(Manager::StackNames(), (std::vector<std::string>{"DTop", "Win", "Popup"}));
    ASSERT_TRUE(run.Tap("Close"));
    ASSERT_TRUE(run.Settle());
    EXPECT_EQ(Manager::StackNames(), (std::vector<std::string>{"DTop", "Win"}))
        << "the declined ad closed nothing else";
    EXPECT_TRUE(run.Visible("AcceptAds"));
    EXPECT_TRUE(run.Visible("Decline"));
    // The refusal has to end the waiting state, or this call would be ignored like the second one.
    win->Reward();
    ASSERT_TRUE(run.Settle());
    EXPECT_EQ(Manager::StackNames().back(), "Popup") << "another try";
}

TEST(Win, APopupOverItWhenItsPieceIsInHoldsItOnlyTillThePopupGoes) {
    ScreensRun run;
    WinController* win = OpenWin(run, 2, 1);
    ASSERT_TRUE(win);
    ASSERT_TRUE(run.Settle());
    Manager::Add(game::SupportItemPopupData::SceneName, std::make_shared<game::SupportItemPopupData>());
    ASSERT_TRUE(run.Settle());
    // Runs one second beyond the timeline's length with the popup still on top, so the screen has
    // finished but may not leave yet.
    run.Frames(static_cast<int>((win->Duration() + 1.0f) * 60));
    EXPECT_EQ(Manager::StackNames(), (std::vector<std::string>{"DTop", "Win", "SupportItemPopup"}))
        << "the popup stays over the finished screen";
    ASSERT_TRUE(run.Tap("Decline"));
    const auto result = ResultOpened(run, 2.0);
    ASSERT_HAS_VALUE(result) << "the finished screen goes once it is on top again";
    EXPECT_TRUE(result->isWin);
    EXPECT_EQ(Manager::StackNames(), (std::vector<std::string>{"DTop", "Result"}));
}

TEST(Win, AScreenDroppedMidwayLeavesNothingRunning) {
    ScreensRun run;
    ASSERT_TRUE(OpenWin(run, 0, 1));
    run.Frames(30);
    Manager::Load("DTop");  // the stack is replaced under it
    // 400 frames are over 6 s, long enough for a timeline or a delayed result that survived the
    // reload to show itself.
    run.Frames(400);
    EXPECT_EQ(Manager::StackNames(), std::vector<std::string>{"DTop"}) << "no result stacked by a dead screen";
    EXPECT_TRUE(run.Errors().empty());
}

TEST(Win, Screenshots) {
    for (const glm::ivec2 size : {glm::ivec2{540, 960}, glm::ivec2{720, 960}, glm::ivec2{540, 1260}})
        for (const bool full : {false, true}) {
            ScreensRun run;
            engine::Renderer::Current().SetScreenSize(size);
            ASSERT_TRUE(OpenWin(run, full ? 0 : 3, 1));
            // A piece is shot at 1.25 s, after its cover has gone; a claim at about 5.3 s, when
            // the buttons have had time to appear.
            run.Frames(full ? 320 : 75);
            std::string error;
            // Size and case are part of the name, as in "win_piece_540x960.png", so the six shots
            // do not overwrite each other.
            const std::string file = std::string("win_") + (full ? "claim_" : "piece_") + std::to_string(size.x) + "x" +
                                     std::to_string(size.y) + ".png";
            EXPECT_TRUE(engine::Renderer::Current().Screenshot((ShotDir("win") / file).string(), error)) << error;
        }
}

}  // namespace
