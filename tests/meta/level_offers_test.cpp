// The level's offers with the screens that make them: the revive offer over a caught player, its ad and its
// answers, and the popups the level and its pickups stack (support item, starter pack, trial skin).
#include <gtest/gtest.h>

#include "ads/core/manager/trevik_ads_manager.h"
#include "ads/core/rules/ad_guard.h"
#include "ads/networks/admob/admob_ads_manager.h"
#include "ads/networks/api/ads_utils.h"
#include "ads/networks/max/max_ads_manager.h"
#include "engine/ui/text/text.h"
#include "engine/ui/widgets/selectable.h"
#include "foundation/bus/services_dispatch.h"
#include "foundation/constants/const.h"
#include "gameplay/level/gameplay_service.h"
#include "gameplay/profile/user.h"
#include "gameplay/skins/skin_info_so.h"
#include "level/end/ingame_popup.h"
#include "level/level_run.h"
#include "meta/meta_classes.h"
#include "meta/offers/starter_pack_controller.h"
#include "meta/offers/support_item_popup_controller.h"
#include "meta/offers/trial_skin_controller.h"
#include "meta/revive/ingame_popup_controller.h"
#include "sdk/local/stand_ins.h"

namespace {

using game::E_GameState;
using game::GameplayService;
using game::User;
using game::Vx::View::Manager;
namespace ads = game::TrevikGames::TrevikAds;

/// The level with the screens above it and the ads started, as the game starts them.
struct OfferRun : level_test::LevelRun {
    OfferRun() : LevelRun([](engine::Registry& registry) { game::RegisterMetaClasses(registry); }) {
        ads::RegisterAdmobAdapter();
        ads::MaxAds::MaxAdsManager::Register();
        game::AdsUtils::Init();
    }
    /// Starts the ads and waits for a fake-reward interstitial to be ready.
    bool StartAds() {
        StartServices();
        ads::TrevikAdsManager* manager = ads::TrevikAdsManager::Instance();
        if (!manager) return false;
        manager->Initialize({});
        for (int i = 0; i < 600; ++i) {
            if (manager->HasReadyInterstitialAd(game::PlacementIDs::Inter_Fake_Reward)) return true;
            Frame();
        }
        return false;
    }
    /// Frames until `done` holds, at most `seconds`.
    bool Until(const std::function<bool()>& done, double seconds = 10.0) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i)
            Frame();
        return done();
    }
    static engine::Object* OnTop(const std::string& name) {
        auto* top = Manager::TopController();
        engine::Object* found = top ? top->GetObject().FindDescendant(name) : nullptr;
        return found;
    }
    /// Taps the visible control `name` of the top screen (the first of that name under `under`, when given).
    bool Tap(const std::string& name, const std::string& under = {}) {
        auto* top = Manager::TopController();
        if (!top) return false;
        engine::Object* scope = under.empty() ? &top->GetObject() : top->GetObject().FindDescendant(under);
        engine::Object* button = scope ? scope->FindDescendant(name) : nullptr;
        if (!button || !button->ActiveInHierarchy()) return false;
        const glm::vec2 at = button->GetComponent<engine::RectTransform>()->ScreenRect().Center();
        run.GetInput().PressPointer(at);
        Frame();
        run.GetInput().ReleasePointer(at);
        Frame();
        return true;
    }
    /// Opens stage 1, plays into the hide phase and gets caught: the revive offer is up and at rest.
    game::GameplayController* Caught() {
        game::GameplayController* level = Open();
        if (!level || !UntilPlaying()) return nullptr;
        Seconds(0.5);
        GameplayService catchPlayer = GameplayService::Make(GameplayService::ShowJumpScare);
        game::ServicesDispatch::Execute(catchPlayer);
        if (!Until([] {
                auto* top = Manager::TopController();
                return top && top->SceneName() == "IngamePopup" && Manager::AtRest();
            }))
            return nullptr;
        return level;
    }
};

TEST(ReviveOffer, AnAcceptedAdRevivesTheLevelOnce) {
    OfferRun t;
    ASSERT_TRUE(t.StartAds());
    auto* level = t.Caught();
    ASSERT_TRUE(level);
    ASSERT_TRUE(t.Tap("Accept", "HidePanel"));
    ASSERT_TRUE(t.Tap("Accept", "HidePanel")) << "the ad has not covered the screen yet";
    ASSERT_TRUE(t.Until([&] { return level->State() == E_GameState::Playing; }));
    t.Seconds(1.0);
    EXPECT_EQ(t.Count("bus:Revive"), 1) << "one revive for two taps";
    EXPECT_EQ(Manager::StackNames(), std::vector<std::string>{"Gameplay"});
    EXPECT_EQ(User::GetStageSave(1)->revive, 1);
    EXPECT_EQ(level->Session()->revive_used, 1);
    EXPECT_EQ(t.Count("fb:pop_revive_show"), 1);
    EXPECT_EQ(t.Count("fb:pop_btn_revive_tap"), 1);
}

TEST(ReviveOffer, ADeclineLosesTheLevelAndLaterTapsChangeNothing) {
    OfferRun t;
    ASSERT_TRUE(t.StartAds());
    auto* level = t.Caught();
    ASSERT_TRUE(level);
    ASSERT_TRUE(t.Tap("Decline", "HidePanel"));
    t.Tap("Decline", "HidePanel");
    t.Tap("Accept", "HidePanel");
    t.Seconds(3.0);
    EXPECT_EQ(level->State(), E_GameState::Result);
    EXPECT_EQ(t.Count("bus:Result"), 1);
    EXPECT_EQ(t.Count("bus:Revive"), 0);
    EXPECT_EQ(t.Count("fb:gameplay_lose"), 1);
    EXPECT_EQ(OfferRun::Level(), level) << "the level screen stays under the hand-off";
}

TEST(ReviveOffer, AnUntouchedOfferLosesOnceItsCountdownEnds) {
    OfferRun t;
    ASSERT_TRUE(t.StartAds());
    auto* level = t.Caught();
    ASSERT_TRUE(level);
    t.Seconds(4.5);
    EXPECT_EQ(t.Count("bus:Result"), 0);
    t.Seconds(1.0);
    EXPECT_EQ(t.Count("bus:Result"), 1);
    t.Seconds(3.0);
    EXPECT_EQ(t.Count("bus:Result"), 1);
    EXPECT_EQ(level->State(), E_GameState::Result);
}

TEST(ReviveOffer, WithNoAdTheOfferStaysOpen) {
    OfferRun t;  // the ads never started: the fake-reward ad answers false
    auto* level = t.Caught();
    ASSERT_TRUE(level);
    ASSERT_TRUE(t.Tap("Accept", "HidePanel"));
    t.Seconds(1.0);
    EXPECT_EQ(Manager::StackNames(), (std::vector<std::string>{"Gameplay", "IngamePopup"}));
    EXPECT_EQ(level->State(), E_GameState::Pause);
    EXPECT_EQ(t.Count("bus:Revive"), 0);
    ASSERT_TRUE(t.Tap("Decline", "HidePanel")) << "still answerable after the failed ad";
    t.Seconds(1.0);
    EXPECT_EQ(level->State(), E_GameState::Result);
}

TEST(SupportItemPopup, EachButtonRunsOnlyItsOwnActionOnce) {
    for (const char* button : {"Accept", "Decline"}) {
        OfferRun t;
        int oks = 0, cancels = 0;
        auto data = std::make_shared<game::SupportItemPopupData>(
            game::PopupType::ADS_NO, "", [&] { ++oks; }, [&] { ++cancels; });
        data->itemName = "Coca";
        Manager::Add(game::SupportItemPopupData::SceneName, data);
        ASSERT_TRUE(t.Until([] { return Manager::AtRest() && Manager::stackCount() == 1; }));
        EXPECT_TRUE(OfferRun::OnTop("Coca")->ActiveSelf());
        EXPECT_FALSE(OfferRun::OnTop("Radar")->ActiveSelf());
        ASSERT_TRUE(t.Tap(button));
        t.Tap(button);
        t.Seconds(1.0);
        EXPECT_EQ(Manager::stackCount(), 0);
        EXPECT_EQ(oks, std::string(button) == "Accept" ? 1 : 0) << button;
        EXPECT_EQ(cancels, std::string(button) == "Decline" ? 1 : 0) << button;
    }
}

TEST(TrialSkin, TheOfferWearsTheTrialAndTheEndPanelClosesByDenying) {
    OfferRun t;
    Manager::Add(game::Trial_SkinController::TRIAL_SKIN_SCENE_NAME, true);
    ASSERT_TRUE(t.Until([] { return Manager::AtRest() && Manager::stackCount() == 1; }));
    EXPECT_TRUE(OfferRun::OnTop("Trial")->ActiveSelf());
    EXPECT_FALSE(OfferRun::OnTop("EndTrial")->ActiveSelf());
    ASSERT_TRUE(t.Tap("Accept"));
    t.Seconds(1.0);
    EXPECT_EQ(Manager::stackCount(), 0);
    EXPECT_EQ(User::GetItemAmount(game::Const::AcceptSatanTrial), 1);
    EXPECT_EQ(User::GetItemAmount(game::Const::SatanTrialTicker), 2);
    EXPECT_EQ(User::GetItemAmount(game::SkinInfo_SO::EquipSkinKey), game::Const::SantaSkinId);
    EXPECT_NE(t.run.Prefs()->GetString(User::USER_DATA).find("AcceptSatanTrial"), std::string::npos) << "saved";

    // Denying starts the letter collection past level 3 only.
    for (auto [stage, letters] : {std::pair{3, 0}, std::pair{4, 1}}) {
        User::SetStageId(stage);
        User::SetItem(game::Const::Collect_Xmas, 0);
        Manager::Add(game::Trial_SkinController::TRIAL_SKIN_SCENE_NAME, false);
        ASSERT_TRUE(t.Until([] { return Manager::AtRest() && Manager::stackCount() == 1; }));
        EXPECT_TRUE(OfferRun::OnTop("EndTrial")->ActiveSelf());
        ASSERT_TRUE(t.Tap("Close"));
        t.Seconds(1.0);
        EXPECT_EQ(Manager::stackCount(), 0);
        EXPECT_EQ(User::GetItemAmount(game::Const::Collect_Xmas), letters) << stage;
    }
}

TEST(StarterPack, TheRewardAddsThePackOnceClosesTheOfferAndSaves) {
    OfferRun t;
    game::AdsUtils::removeRewardAds() = true;  // rewarded requests succeed at once
    Manager::Add(game::StarterPackController::STARTERPACK_SCENE_NAME);
    ASSERT_TRUE(t.Until([] { return Manager::AtRest() && Manager::stackCount() == 1; }));
    auto* offer = dynamic_cast<game::StarterPackController*>(Manager::TopController());
    ASSERT_TRUE(offer);
    offer->Claim();
    offer->Claim();
    t.Seconds(1.0);
    EXPECT_EQ(User::GetItemAmount(game::Const::WingAndBoostLv7), 1);
    EXPECT_EQ(Manager::stackCount(), 0);
    EXPECT_NE(t.run.Prefs()->GetString(User::USER_DATA).find(game::Const::WingAndBoostLv7), std::string::npos);
}

TEST(StarterPack, ADeclinedAdLeavesTheOfferOpen) {
    OfferRun t;  // no ads started: the rewarded request answers false
    Manager::Add(game::StarterPackController::STARTERPACK_SCENE_NAME);
    ASSERT_TRUE(t.Until([] { return Manager::AtRest() && Manager::stackCount() == 1; }));
    ASSERT_TRUE(t.Tap("Accept"));
    t.Seconds(1.0);
    EXPECT_EQ(Manager::StackNames(), std::vector<std::string>{"StarterPack"});
    EXPECT_EQ(User::GetItemAmount(game::Const::WingAndBoostLv7), 0);
    ASSERT_TRUE(t.Tap("Close"));
    t.Seconds(1.0);
    EXPECT_EQ(Manager::stackCount(), 0);
}

}  // namespace

namespace {

TEST(StarterPack, ARewardThatComesAfterTheOfferLeftIsStillGrantedAndClosesNothingElse) {
    OfferRun t;
    ASSERT_TRUE(t.StartAds());
    Manager::Load("DTop");
    ASSERT_TRUE(t.Until([] { return Manager::AtRest() && Manager::stackCount() == 1; }));
    Manager::Add(game::StarterPackController::STARTERPACK_SCENE_NAME);
    ASSERT_TRUE(t.Until([] { return Manager::AtRest() && Manager::stackCount() == 2; }));
    auto* offer = dynamic_cast<game::StarterPackController*>(Manager::TopController());
    ASSERT_TRUE(offer);
    offer->Claim();
    offer->Close();  // the offer's own buttons wait for the ad
    EXPECT_FALSE(offer->IsLeaving());
    Manager::Close();  // something else closes it meanwhile, and opens another popup
    Manager::Add("DPopup", std::string("meanwhile"));
    ASSERT_TRUE(t.Until([] { return User::OwnItem(game::Const::WingAndBoostLv7); }));
    t.Seconds(1.0);
    EXPECT_EQ(User::GetItemAmount(game::Const::WingAndBoostLv7), 1);
    EXPECT_NE(t.run.Prefs()->GetString(User::USER_DATA).find(game::Const::WingAndBoostLv7), std::string::npos);
    EXPECT_EQ(Manager::StackNames(), (std::vector<std::string>{"DTop", "DPopup"}));
}

}  // namespace

namespace {

// Whether the level end asks for the level-end interstitial: from the third stage on, by the stage id after a win's
// advance. A win at the last stage wraps to stage 1 and a new play-through, and asks for none.
TEST(LevelEndInterstitial, IsAskedForFromTheThirdStageOn) {
    const struct {
        int stage;
        int maxStage;
        bool asked;
        int stageAfter, newGameAfter;
    } cases[] = {{1, 30, false, 2, 0}, {2, 30, true, 3, 0}, {2, 2, false, 1, 1}};
    for (const auto& c : cases) {
        OfferRun t;
        ASSERT_TRUE(t.StartAds());
        // Every show rule off: an interstitial shows exactly when the level end asks for one.
        for (const auto& rule : ads::AdGuard::SnapshotShowRules())
            rule->SetEnabled(false);
        game::Const::SetMaxStageId(c.maxStage);
        int interstitials = 0;
        auto listening = sdk::StandIns::Current().adEvents.Subscribe([&](const sdk::AdTraceEntry& entry) {
            if (entry.format == "Interstitial" && entry.event == "show") ++interstitials;
        });
        User::SetStageId(c.stage);
        auto* level = t.Open();
        ASSERT_TRUE(level && t.UntilPlaying());
        level->DebugWin();
        t.Seconds(4.0);
        EXPECT_EQ(interstitials > 0, c.asked) << "win at " << c.stage << " of " << c.maxStage;
        EXPECT_EQ(User::StageId(), c.stageAfter);
        EXPECT_EQ(User::NewGame(), c.newGameAfter);
    }
}

}  // namespace

namespace {

/// A level playing with the ads started and every show rule off, and a count of interstitials shown.
struct InterRun : OfferRun {
    InterRun() {
        EXPECT_TRUE(StartAds());
        for (const auto& rule : ads::AdGuard::SnapshotShowRules())
            rule->SetEnabled(false);
        _listening = sdk::StandIns::Current().adEvents.Subscribe([this](const sdk::AdTraceEntry& entry) {
            if (entry.format == "Interstitial" && entry.event == "show") ++interstitials;
        });
    }
    void HideEndsInThreeSeconds() {
        GameplayService warn = GameplayService::Make(GameplayService::Time3sHideRemain);
        game::ServicesDispatch::Execute(warn);
    }
    int interstitials = 0;

private:
    engine::Subscription _listening;
};

TEST(InLevelInterstitial, CountsDownThreeSecondsThenPausesForTheAdAndResumes) {
    InterRun t;
    auto* level = t.Open();
    ASSERT_TRUE(level && t.UntilPlaying());
    engine::Object* group = OfferRun::InLevel("InterCountDown");
    ASSERT_TRUE(group);
    t.heard.clear();
    t.HideEndsInThreeSeconds();
    EXPECT_TRUE(group->ActiveSelf());
    const engine::Text* time = group->FindChild("Time")->GetComponent<engine::Text>();
    EXPECT_EQ(time->GetText(), "0:03");
    t.Frame();
    EXPECT_EQ(time->GetText(), "0:02") << "whole seconds left, dropped toward zero";
    t.Seconds(1.5);
    EXPECT_EQ(t.Count("bus:Pause"), 0);
    t.Seconds(1.6);
    EXPECT_FALSE(group->ActiveSelf());
    EXPECT_EQ(t.Count("bus:Pause"), 1);
    ASSERT_TRUE(t.Until([&] { return t.Count("bus:Resume") == 1; }));
    EXPECT_EQ(t.interstitials, 1);
    EXPECT_EQ(level->State(), E_GameState::Playing);
}

TEST(InLevelInterstitial, ACatchDuringTheCountdownLeavesOnlyTheCountdownToHide) {
    InterRun t;
    auto* level = t.Open();
    ASSERT_TRUE(level && t.UntilPlaying());
    t.heard.clear();
    t.HideEndsInThreeSeconds();
    t.Seconds(1.0);
    GameplayService catchPlayer = GameplayService::Make(GameplayService::ShowJumpScare);
    game::ServicesDispatch::Execute(catchPlayer);
    t.Seconds(2.5);
    EXPECT_FALSE(OfferRun::InLevel("InterCountDown")->ActiveSelf());
    EXPECT_EQ(t.interstitials, 0);
    t.Seconds(2.0);
    EXPECT_EQ(t.Count("bus:Resume"), 0) << "the caught level stays stopped";
    EXPECT_EQ(level->State(), E_GameState::Pause);
}

TEST(InLevelInterstitial, NoCountdownWhenARuleForbidsIt) {
    InterRun t;
    auto* level = t.Open();
    ASSERT_TRUE(level && t.UntilPlaying());
    ads::AdGuard::AddShowRule("test.nothing.now", [] { return false; });
    t.HideEndsInThreeSeconds();
    t.Frame();
    EXPECT_FALSE(OfferRun::InLevel("InterCountDown")->ActiveSelf());
}

}  // namespace

namespace {

TEST(SkipOffer, ADeclineResumesAndAWatchedAdWinsWithoutMarkingTheSave) {
    OfferRun t;
    ASSERT_TRUE(t.StartAds());
    User::FindStageSaveByStageDisplay(1)->tryAttemp = 2;  // this is the third try
    auto* level = t.Open();
    ASSERT_TRUE(level && t.UntilPlaying());
    t.Seconds(1.2);
    auto isTop = [](const char* scene) {
        return [scene] {
            auto* top = Manager::TopController();
            return top && top->SceneName() == scene && Manager::AtRest();
        };
    };
    ASSERT_TRUE(t.Tap("Skip"));
    EXPECT_EQ(level->State(), E_GameState::Pause);
    ASSERT_TRUE(t.Until(isTop("Popup")));
    ASSERT_TRUE(t.Tap("Decline"));
    ASSERT_TRUE(t.Until(isTop("Gameplay")));
    EXPECT_EQ(level->State(), E_GameState::Playing);
    EXPECT_EQ(t.Count("bus:Resume"), 1);

    ASSERT_TRUE(t.Tap("Skip"));
    ASSERT_TRUE(t.Until(isTop("Popup")));
    ASSERT_TRUE(t.Tap("Accept"));
    ASSERT_TRUE(t.Until([&] { return level->State() == E_GameState::Result; }));
    EXPECT_EQ(level->Session()->skip_used, 1);
    EXPECT_FALSE(User::GetStageSave(1)->skip) << "only Skip() marks the save";
    EXPECT_EQ(User::StageId(), 2);
    EXPECT_FALSE(OfferRun::InLevel("Skip")->ActiveSelf());
}

TEST(SkipOffer, AReviveThatPassesTwoTriesShowsTheButtonWithTheSameOffer) {
    OfferRun t;
    User::FindStageSaveByStageDisplay(1)->tryAttemp = 1;  // the second try: no skip at its start
    auto* level = t.Open();
    ASSERT_TRUE(level && t.UntilPlaying());
    t.Seconds(1.2);
    engine::Object* skip = OfferRun::InLevel("Skip");
    ASSERT_FALSE(skip->ActiveSelf());
    level->Revive();  // the third try
    EXPECT_TRUE(skip->ActiveSelf());
    ASSERT_TRUE(t.Tap("Skip"));
    ASSERT_TRUE(t.Until([] { return Manager::TopController() && Manager::TopController()->SceneName() == "Popup"; }));
    EXPECT_EQ(level->State(), E_GameState::Pause);
}

TEST(SkipOffer, ATapOverACatchDoesNothing) {
    OfferRun t;
    User::FindStageSaveByStageDisplay(1)->tryAttemp = 2;
    auto* level = t.Open();
    ASSERT_TRUE(level && t.UntilPlaying());
    t.Seconds(1.2);
    GameplayService catchPlayer = GameplayService::Make(GameplayService::ShowJumpScare);
    game::ServicesDispatch::Execute(catchPlayer);
    engine::Object* skip = OfferRun::InLevel("Skip");
    skip->SetActive(true);  // even were it still on screen
    skip->GetComponent<engine::Button>()->Click();
    t.Seconds(0.5);
    EXPECT_NE(Manager::TopController()->SceneName(), "Popup");
    EXPECT_EQ(level->State(), E_GameState::Pause);
}

TEST(ReviveOffer, WithoutItsOpenersActionsThePopupClosesItself) {
    OfferRun t;
    auto data = std::make_shared<game::IngamePopup>(game::PopupType::ADS_NO, "Revive", nullptr, nullptr);
    Manager::Add(game::IngamePopupController::INGAMEPOPUP_SCENE_NAME, data);
    ASSERT_TRUE(t.Until([] { return Manager::AtRest() && Manager::stackCount() == 1; }));
    ASSERT_TRUE(t.Tap("Decline", "HidePanel"));
    ASSERT_TRUE(t.Until([] { return Manager::AtRest() && Manager::stackCount() == 0; }));
}

}  // namespace
