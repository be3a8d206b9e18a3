// The level's offers with the screens that make them: the revive offer over a caught player, its ad and its
// answers, and the popups the level and its pickups stack (support item, starter pack, trial skin).
#include <gtest/gtest.h>

#include "ads/core/manager/trevik_ads_manager.h"
#include "ads/core/rules/ad_guard.h"
#include "ads/networks/admob/admob_ads_manager.h"
#include "ads/networks/api/ads_utils.h"
#include "ads/networks/max/max_ads_manager.h"
#include "engine/core/scene.h"
#include "engine/ui/text/text.h"
#include "engine/ui/widgets/selectable.h"
#include "foundation/bus/services_dispatch.h"
#include "foundation/constants/const.h"
#include "gameplay/level/gameplay_service.h"
#include "gameplay/level/timeline.h"
#include "gameplay/player/player.h"
#include "gameplay/profile/user.h"
#include "gameplay/skins/skin_info_so.h"
#include "gameplay/stage/stage_object.h"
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
// advance. A win at the last stage wraps to stage 1 and a new play-through, and asks for none; a loss asks by the
// stage it was lost at, after the blood.
TEST(LevelEndInterstitial, IsAskedForFromTheThirdStageOn) {
    const struct {
        int stage;
        int maxStage;
        bool win;
        bool asked;
        int stageAfter, newGameAfter;
    } cases[] = {
        {1, 30, true, false, 2, 0},  {2, 30, true, true, 3, 0},  {2, 2, true, false, 1, 1},
        {2, 30, false, false, 2, 0}, {3, 30, false, true, 3, 0},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.win ? "win" : "loss") + " at " + std::to_string(c.stage) + " of " +
                                 std::to_string(c.maxStage);
        OfferRun t;
        ASSERT_TRUE(t.StartAds());
        // Every show rule off: an interstitial shows exactly when the level end asks for one.
        for (const auto& rule : ads::AdGuard::SnapshotShowRules())
            rule->SetEnabled(false);
        game::Const::SetMaxStageId(c.maxStage);
        User::SetStageId(c.stage);
        auto* level = t.Open();
        ASSERT_TRUE(level && t.UntilPlaying()) << what;
        if (c.win) {
            level->DebugWin();
        } else {
            level->DebugLose();
        }
        // The hand-off comes after the ad, or at once when none was asked for.
        ASSERT_TRUE(
            t.Until([] { return Manager::TopController() && Manager::TopController()->SceneName() == "Result"; }, 12.0))
            << what;
        // Shown ads are reported with their placement: the level end's own is the common interstitial.
        int shown = 0;
        for (const auto& [name, parameters] : t.events) {
            if (name != "ad_show") continue;
            const auto placement =
                std::find_if(parameters.begin(), parameters.end(),
                             [](const sdk::firebase::Parameter& p) { return p.name == "placement"; });
            shown += placement != parameters.end() &&
                     std::get<std::string>(placement->value) == game::PlacementIDs::Common_Inter;
        }
        EXPECT_EQ(shown, c.asked ? 1 : 0) << what;
        EXPECT_EQ(User::StageId(), c.stageAfter) << what;
        EXPECT_EQ(User::NewGame(), c.newGameAfter) << what;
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

TEST(InLevelInterstitial, AnEndWhileTheAdIsUpResumesNothing) {
    InterRun t;
    auto* level = t.Open();
    ASSERT_TRUE(level && t.UntilPlaying());
    t.heard.clear();
    t.HideEndsInThreeSeconds();
    ASSERT_TRUE(t.Until([&] { return t.interstitials == 1; }, 6.0));
    level->DebugWin();  // the level ends under the ad
    t.Seconds(4.0);
    EXPECT_EQ(t.Count("bus:Resume"), 0) << "the clock and the actors stay stopped";
    EXPECT_EQ(level->State(), E_GameState::Result);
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

namespace {

const sdk::firebase::Parameter* Find(const sdk::EventParameters& parameters, const std::string& name) {
    for (const auto& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

double Number(const sdk::EventParameters& parameters, const std::string& name) {
    const sdk::firebase::Parameter* p = Find(parameters, name);
    if (!p) {
        ADD_FAILURE() << "no parameter " << name;
        return -1.0;
    }
    return std::get<double>(p->value);
}

// Stage 1's phases sum to 60 s. Caught late in the hide phase (a revive winds the clock back by at most what the
// phase has run), revived through the offer's ad, and ended after 70 s of the clock: the end reports the plan, the
// plan with the revive's 20 s, the 70 s played and what the clock has left.
TEST(ReviveOffer, ARevivedLevelReportsItsDurationsAtTheEnd) {
    OfferRun t;
    ASSERT_TRUE(t.StartAds());
    auto* level = t.Open();
    ASSERT_TRUE(level && t.UntilPlaying());
    game::Timeline* clock = nullptr;
    const engine::Scene& scene = level->GetObject().GetScene();
    for (size_t i = 0; i < scene.RootCount() && !clock; ++i)
        clock = scene.Root(i).GetComponentInChildren<game::Timeline>(true);
    ASSERT_TRUE(clock);
    // Untouchable while the hunt runs, so that the only catch is the one below and only the clock ends the level.
    level->DebugImmortal();
    ASSERT_TRUE(
        t.Until([&] { return clock->CurrentPhase() == game::E_Phase::Hide && clock->RemainingTime() < 6.5f; }, 40.0));

    GameplayService catchPlayer = GameplayService::Make(GameplayService::ShowJumpScare);
    game::ServicesDispatch::Execute(catchPlayer);
    ASSERT_TRUE(t.Until([] {
        auto* top = Manager::TopController();
        return top && top->SceneName() == "IngamePopup" && Manager::AtRest();
    }));
    const float caughtAt = clock->PlayTime();
    ASSERT_TRUE(t.Tap("Accept", "HidePanel"));
    ASSERT_TRUE(t.Until([&] { return level->State() == E_GameState::Playing; }));
    EXPECT_EQ(t.Count("bus:JumpPhase:20"), 1);
    EXPECT_NEAR(clock->PlayTime(), caughtAt, 0.05f) << "the clock stood still over the offer and its ad";
    // The revive's shield ends the immortality after 4 s; the command brings it back before the next contact.
    auto* player = game::StageObject::FindByName<game::Player>("Player");
    ASSERT_TRUE(player);
    for (int i = 0; i < 5 * 60 && player->Has(game::Player::E_State::Immortal); ++i)
        t.Frame();
    level->DebugImmortal();
    ASSERT_TRUE(player->Has(game::Player::E_State::Immortal));

    // Up to a frame before 70 s of clock, then a last step that lands on it.
    for (int i = 0; i < 90 * 60 && clock->PlayTime() < 70.0f - 1.5f / 60.0f; ++i)
        t.Frame();
    ASSERT_LT(clock->PlayTime(), 70.0f);
    t.run.Frame(70.0 - static_cast<double>(clock->PlayTime()));
    ASSERT_EQ(level->State(), E_GameState::Playing);
    level->DebugWin();
    const float remaining = clock->RemainingTime();
    t.Seconds(0.2);

    const sdk::EventParameters* end = t.Event("level_end");
    ASSERT_TRUE(end);
    std::vector<std::string> names;
    for (const auto& p : *end)
        names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"level", "level_id", "play_type", "loop_by", "play_index", "lose_index",
                                               "mode", "total_duration_start", "total_duration_end", "remain_duration",
                                               "play_duration", "revive", "last_position", "popular_position", "result",
                                               "lose_by"}));
    EXPECT_DOUBLE_EQ(Number(*end, "total_duration_start"), 60000.0);
    EXPECT_DOUBLE_EQ(Number(*end, "total_duration_end"), 80000.0);
    EXPECT_NEAR(Number(*end, "play_duration"), 70000.0, 0.1);
    // Past the 60 s of the plan the report takes the clock's own time left in its phase: about 10 s of the 80.
    EXPECT_GT(remaining, 8.0f);
    EXPECT_LT(remaining, 12.0f);
    EXPECT_NEAR(Number(*end, "remain_duration"), remaining * 1000.0, 0.1);
    EXPECT_EQ(std::get<int64_t>(Find(*end, "revive")->value), 1);
    EXPECT_EQ(std::get<int64_t>(Find(*end, "play_index")->value), 2) << "the revive counted as a try";
}

}  // namespace

namespace {

// The revive's ad never shows and its answer comes from the ads' watchdog, after the level screen has been replaced:
// the late answer revives nothing and touches nothing of the gone screen.
TEST(ReviveOffer, AnAdAnswerAfterTheLevelWentTouchesNothing) {
    OfferRun t;
    sdk::AdScript silent;
    silent.show = sdk::Outcome::Silent;
    sdk::StandIns::Current().ads.formats["Interstitial"] = {silent};
    ASSERT_TRUE(t.StartAds());
    ASSERT_TRUE(t.Caught());
    ASSERT_TRUE(t.Tap("Accept", "HidePanel"));
    Manager::Load("DTop");
    ASSERT_TRUE(t.Until([] { return Manager::AtRest() && Manager::StackNames() == std::vector<std::string>{"DTop"}; }));
    ASSERT_EQ(OfferRun::Level(), nullptr);
    t.Seconds(game::AdsUtils::InterstitialCallbackTimeoutSec + 2.0);
    EXPECT_EQ(t.Count("bus:Revive"), 0);
    EXPECT_EQ(t.Count("bus:Result"), 0);
    EXPECT_EQ(Manager::StackNames(), std::vector<std::string>{"DTop"});
    EXPECT_EQ(User::GetStageSave(1)->revive, 0);
}

}  // namespace
