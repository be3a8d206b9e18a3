/*
 * Opens the popup scene through the screen manager, taps its buttons by name and checks what the
 * player sees and which callbacks ran. A test builds a MetaRun, usually hands a PopupData record
 * to Manager::Add, and calls Settle before it looks, because Find searches only under the top
 * screen. The lambdas in a record append to a local list, so the list shows both which action ran
 * and in what order. The last test reaches the popup from the other side, through the ad calls
 * that put up a notice.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "ads/core/rules/ad_guard.h"
#include "ads/networks/api/ads_utils.h"
#include "engine/gfx/texture.h"
#include "engine/ui/text/text.h"
#include "meta/popup/popup_controller.h"
#include "meta_run.h"

namespace {

using game::PopupController;
using game::PopupData;
using game::PopupType;
using game::Vx::View::Manager;
using meta_test::MetaRun;
using meta_test::ShotDir;

TEST(Popup, EachTypeShowsItsButtonsAndTheRecordsTexts) {
    const struct {
        PopupType type;
        std::vector<std::string> shown;
    } cases[] = {
        {PopupType::OK, {"Close"}},
        {PopupType::YES_NO, {"Yes", "Decline"}},
        {PopupType::ADS_NO, {"Decline", "Accept"}},
    };
    for (const auto& c : cases) {
        // The popup is not closed in this test, so each case gets a run of its own instead of
        // stacking on the popup before it.
        MetaRun run;
        auto data = std::make_shared<PopupData>(c.type, "Skip this level?", nullptr, nullptr);
        Manager::Add(PopupController::POPUP_SCENE_NAME, data);
        ASSERT_TRUE(run.Settle());
        auto* popup = dynamic_cast<PopupController*>(Manager::TopController());
        ASSERT_TRUE(popup);
        // Compares shared pointers: the popup must hold the very record passed to Add, not an
        // equal copy.
        EXPECT_EQ(popup->Data(), data);
        std::vector<std::string> shown;
        // The names are asked in this fixed order and the table must follow it. Listing Accept
        // before Decline for ADS_NO would fail even with the right buttons on screen.
        for (const char* button : {"Close", "Yes", "Decline", "Accept"})
            if (run.Visible(button)) shown.push_back(button);
        EXPECT_EQ(shown, c.shown) << static_cast<int>(c.type);
        EXPECT_EQ(run.TextOf("Title"), "Notice") << "the four-argument record is a notice";
        EXPECT_EQ(run.TextOf("Body"), "Skip this level?");
        // Empty button texts keep the scene's labels.
        EXPECT_EQ(run.LabelOf("Close"), "OK");
        // LabelOf reads inactive texts too, so these labels are checked for each type, even on
        // buttons that the type hides.
        EXPECT_EQ(run.LabelOf("Yes"), "YES");
        EXPECT_EQ(run.LabelOf("Decline"), "NO");
        EXPECT_TRUE(run.Visible("NormalShield"));
        EXPECT_FALSE(run.Visible("EyesShield"));
    }
}

TEST(Popup, ButtonTextsAndTheEyesShieldComeFromTheRecord) {
    MetaRun run;
    auto data = std::make_shared<PopupData>(PopupType::ADS_NO, "DO YOU WANT TO SKIP LEVEL", "Skip it and keep going.",
                                            nullptr, nullptr);
    // Filled in before Add, so the texts and the choice of shield are there whenever the popup
    // reads the record.
    data->okText = "SURE";
    data->cancelText = "LATER";
    data->showEyes = true;
    Manager::Add(PopupController::POPUP_SCENE_NAME, data);
    ASSERT_TRUE(run.Settle());
    EXPECT_EQ(run.TextOf("Title"), "DO YOU WANT TO SKIP LEVEL");
    EXPECT_EQ(run.LabelOf("Yes"), "SURE");
    EXPECT_EQ(run.LabelOf("Close"), "SURE") << "the OK button: hidden, but written too";
    EXPECT_EQ(run.LabelOf("Decline"), "LATER");
    EXPECT_EQ(run.LabelOf("Accept"), "WATCH") << "the Ads button keeps its label";
    EXPECT_TRUE(run.Visible("EyesShield"));
    EXPECT_FALSE(run.Visible("NormalShield"));
    run.Frames(2);
    std::string error;
    // Only the writing of the picture is checked; how it looks is left to a person.
    EXPECT_TRUE(engine::Renderer::Current().Screenshot((ShotDir("popup") / "popup_skip_offer.png").string(), error))
        << error;
}

TEST(Popup, EachButtonClosesThePopupAndRunsItsActionBeforeTheOpenersCallback) {
    const struct {
        PopupType type;
        const char* button;
        const char* action;
    } cases[] = {
        {PopupType::OK, "Close", "ok"},           {PopupType::YES_NO, "Yes", "ok"},
        {PopupType::YES_NO, "Decline", "cancel"}, {PopupType::ADS_NO, "Accept", "ok"},
        {PopupType::ADS_NO, "Decline", "cancel"},
    };
    for (const auto& c : cases) {
        MetaRun run;
        std::vector<std::string> heard;
        Manager::Add(PopupController::POPUP_SCENE_NAME,
                     std::make_shared<PopupData>(
                         c.type, "Title", "Text", [&] { heard.push_back("ok"); }, [&] { heard.push_back("cancel"); }),
                     {}, [&] { heard.push_back("opener"); });
        ASSERT_TRUE(run.Settle());
        // Tap returns false for a hidden button, so this also proves that the type shows the
        // button named in its row.
        ASSERT_TRUE(run.Tap(c.button)) << c.button;
        ASSERT_TRUE(run.Settle());
        // Accept on ADS_NO must give {"ok", "opener"}, the same action as Yes and Close. Comparing
        // the whole list also rules out an action that runs twice.
        EXPECT_EQ(heard, (std::vector<std::string>{c.action, "opener"})) << c.button;
        EXPECT_EQ(Manager::stackCount(), 0);
    }
}

TEST(Popup, TheBackKeyLeavesItOpenAndAnyOtherCloseDeclines) {
    MetaRun run;
    std::vector<std::string> heard;
    Manager::Add(PopupController::POPUP_SCENE_NAME,
                 std::make_shared<PopupData>(
                     PopupType::YES_NO, "Sure?", [&] { heard.push_back("ok"); }, [&] { heard.push_back("cancel"); }));
    ASSERT_TRUE(run.Settle());
    run.run.GetInput().PressBack();
    // Half a second at 60 frames a second, enough for a close to show up in the count and the list
    // below.
    run.Frames(30);
    EXPECT_EQ(Manager::stackCount(), 1);
    EXPECT_TRUE(heard.empty());
    // Closed from code with no button chosen: the cancel action runs, and just once.
    Manager::Close();
    ASSERT_TRUE(run.Settle());
    EXPECT_EQ(heard, std::vector<std::string>{"cancel"});
}

TEST(Popup, WithoutARecordTheSceneStaysAsAuthoredAndADroppedPopupRunsNothing) {
    MetaRun run;
    Manager::Add(PopupController::POPUP_SCENE_NAME);
    ASSERT_TRUE(run.Settle());
    EXPECT_TRUE(run.Visible("Close"));
    EXPECT_FALSE(run.Visible("Accept"));
    // The capitals tell the two sources apart: "NOTICE" is the scene's own text, while a record
    // without a title writes "Notice".
    EXPECT_EQ(run.TextOf("Title"), "NOTICE");
    ASSERT_TRUE(run.Tap("Close"));
    ASSERT_TRUE(run.Settle());
    EXPECT_EQ(Manager::stackCount(), 0);

    std::vector<std::string> heard;
    Manager::Load("DTop");
    ASSERT_TRUE(run.Settle());
    Manager::Add(PopupController::POPUP_SCENE_NAME,
                 std::make_shared<PopupData>(
                     PopupType::OK, "Hi", [&] { heard.push_back("ok"); }, [&] { heard.push_back("cancel"); }));
    ASSERT_TRUE(run.Settle());
    // Load replaces the whole stack, popup included. Unlike Manager::Close, which declines, this
    // must run neither action.
    Manager::Load("DTop");
    ASSERT_TRUE(run.Settle());
    EXPECT_EQ(Manager::StackNames(), std::vector<std::string>{"DTop"});
    EXPECT_TRUE(heard.empty());
}

TEST(Popup, WithButtonSwitchingOffEveryButtonKeepsItsSceneState) {
    MetaRun run;
    Manager::Add(PopupController::POPUP_SCENE_NAME);
    ASSERT_TRUE(run.Settle());
    auto* popup = dynamic_cast<PopupController*>(Manager::TopController());
    ASSERT_TRUE(popup);
    // As authored: OK alone. An ad offer would show No and Ads and hide OK, but not with the switch off.
    popup->activateButtonsOnActive = false;
    popup->autoAddListenerToButtons = false;
    // Called by hand on the popup already on screen, so that both switches are set by the time the
    // record arrives.
    popup->OnActive(std::make_shared<PopupData>(PopupType::ADS_NO, "Offer", "Watch one?", nullptr, nullptr));
    EXPECT_TRUE(run.Visible("Close"));
    EXPECT_FALSE(run.Visible("Accept"));
    EXPECT_FALSE(run.Visible("Decline"));
    EXPECT_EQ(run.TextOf("Body"), "Watch one?") << "the texts are still written";
}

TEST(Popup, ANoticeComesUpWhenNoRewardedAdMayShowAndItsCloseReportsFalse) {
    namespace ads = game::TrevikGames::TrevikAds;
    MetaRun run;
    // Rewarded ads are held back, and no interstitial placement is there to stand in for them.
    ads::AdGuard::AddShowRule("test.no rewarded", [] { return false; }, {ads::AdFormat::Rewarded});
    Manager::Load("DTop");
    ASSERT_TRUE(run.Settle());
    // Both rounds share one run and its show rule, so each must end with DTop alone on the stack
    // for the next to start from.
    for (const bool fake : {false, true}) {
        std::vector<bool> rewards;
        const auto reward = [&](bool ok) { rewards.push_back(ok); };
        if (fake) {
            game::AdsUtils::ShowInterFakeReward(game::PlacementIDs::Inter_Fake_Reward, reward);
        } else {
            game::AdsUtils::ShowRewardedAd(game::PlacementIDs::Shop_Reward, reward);
        }
        ASSERT_TRUE(run.Settle());
        ASSERT_EQ(Manager::StackNames(), (std::vector<std::string>{"DTop", "Popup"}));
        EXPECT_EQ(run.TextOf("Title"), "Notice");
        EXPECT_EQ(run.TextOf("Body"), "Can not load ads");
        EXPECT_TRUE(run.Visible("Close"));
        EXPECT_FALSE(run.Visible("Decline"));
        // Both calls put up the same notice, so one picture is enough.
        if (!fake) {
            run.Frames(2);
            std::string error;
            EXPECT_TRUE(engine::Renderer::Current().Screenshot((ShotDir("popup") / "popup_notice.png").string(), error))
                << error;
        }
        EXPECT_TRUE(rewards.empty()) << "answered when the notice closes";
        ASSERT_TRUE(run.Tap("Close"));
        ASSERT_TRUE(run.Settle());
        // Exactly one answer, and it is false: closing the notice neither grants the reward nor
        // reports twice.
        EXPECT_EQ(rewards, std::vector<bool>{false});
        EXPECT_EQ(Manager::StackNames(), std::vector<std::string>{"DTop"});
    }
}

}  // namespace
