/*
 * The game's entry point for ads: it chooses between the ads manager and the native bridges,
 * applies the show rules and makes sure refusals still answer the caller. Init sets up a cooldown
 * that full-screen ads restart and that holds back interstitials, then hooks the ads start-up and
 * the remote config fetch. Interstitial shows go through ShowInterstitialInternal, where a
 * watchdog guards the callback. Shows that must not disturb the spacing switch rules off, remember
 * both cooldowns and put everything back afterwards. The state is kept per run.
 */
#include "ads/networks/api/ads_utils.h"

#include <fmt/format.h>

#include <memory>
#include <vector>

#include "ads/core/config/ads_config_handler.h"
#include "ads/core/config/trevik_const.h"
#include "ads/core/manager/trevik_ads_manager.h"
#include "ads/core/rules/ad_guard.h"
#include "ads/core/types/ads_manager_callbacks.h"
#include "ads/core/units/network_factory.h"
#include "ads/networks/api/interstitial_watchdog.h"
#include "ads/networks/bridges/fsn_after_inter_bridge.h"
#include "ads/networks/bridges/fsn_interstitial_bridge.h"
#include "analytics/firebase/firebase_remote_config_helper.h"
#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/task/waits.h"
#include "foundation/debug/build_flags.h"
#include "foundation/debug/debug_overlay.h"
#include "foundation/timing/cooldown_timer.h"
#include "presentation/popup/popup_data.h"
#include "presentation/screens/manager.h"

namespace game {

namespace {

namespace ads = TrevikGames::TrevikAds;
using ads::AdFormat;
using ads::AdGuard;
using ads::AdRulePtr;
using Hub = ads::TrevikAdsManagerCallbacks;
using TrevikGames::Core::CooldownTimer;

// Serves both as the remote config key for the duration and as the timer's own name.
constexpr const char* kCooldownKey = "show_inter_after_fullscreen_ad";
// ShowInterstitialIgnoreTimeCondition finds the rules to suspend by this group name; a timer rule
// outside the group stays in force there.
constexpr const char* kTimerGroup = "inter.show.timer";

// The subscriptions live here beside the data their handlers use, so both belong to the same run.
struct UtilsState {
    bool removeRewardAds = false;
    int32_t currentLevel = 0;
    engine::Event<> onInterstitialDisplayBegin;
    std::shared_ptr<CooldownTimer> fullscreenAdCoolDown;
    std::optional<NativeAdBridge::LayoutType> activeNativeLayout;
    std::vector<engine::Subscription> subscriptions;
};

UtilsState& State() {
    return engine::PerRun<UtilsState>();
}

void RestartCooldown() {
    // The events are subscribed before Init creates the timer, so a missing timer is simply
    // skipped.
    if (const auto& cooldown = State().fullscreenAdCoolDown) cooldown->Reset();
}

/// The interstitial spacing timer, when the ads manager has made it (not when its start-up threw early).
CooldownTimer* InterCooldown() {
    ads::TrevikAdsManager* manager = ads::TrevikAdsManager::Instance();
    return manager ? manager->InterTimeCooldown() : nullptr;
}

/// What both cooldowns had left before a show that should leave no trace on them; none for an absent timer.
struct RemainingTimes {
    std::optional<float> inter;
    std::optional<float> fullScreen;

    static RemainingTimes Now() {
        RemainingTimes times;
        if (CooldownTimer* inter = InterCooldown()) times.inter = inter->Remaining();
        if (const auto& full = State().fullscreenAdCoolDown) times.fullScreen = full->Remaining();
        return times;
    }
};

/// One frame later (after the restarts the show itself caused), puts both cooldowns back.
engine::Task<> Co_RestoreCooldowns(RemainingTimes times) {
    co_await engine::NextFrame();
    // Both timers are looked up again, as either may be absent by now. The saved value goes back
    // unchanged: with 8 left before the show, the timer reads 8 again, however long the ad ran.
    if (CooldownTimer* inter = InterCooldown(); inter && times.inter) inter->SetRemaining(*times.inter);
    if (const auto& full = State().fullscreenAdCoolDown; full && times.fullScreen)
        full->SetRemaining(*times.fullScreen);
}

// Works on a list found earlier, so exactly the rules that were switched off are switched on
// again.
void SetEnabled(const std::vector<AdRulePtr>& rules, bool enabled) {
    for (const AdRulePtr& rule : rules)
        rule->SetEnabled(enabled);
}

/// The first placement of the format, in configured order, that AdGuard lets show; empty when none does. Before the
/// ads manager has picked its default network there are no placements to ask about (the lookup refuses).
std::string FirstAllowedPlacement(AdFormat format) {
    std::vector<std::string> placements;
    try {
        placements = ads::NetworkFactory::GetPlacementFromFormat(format);
    } catch (const std::exception& error) {
        engine::Log::Warning("[AdsUtils] No {} placements yet: {}", game::EnumName(format), error.what());
    }
    for (const std::string& placement : placements)
        if (AdGuard::CanShowAd(placement)) return placement;
    return {};
}

void AfterAdsStarted(bool success) {
    // The bridges' cached state is dropped even when start-up failed; loading waits for success.
    FsnInterstitialBridge::InvalidateCache();
    FsnAfterInterBridge::InvalidateCache();
    if (success) {
        if (FsnInterstitialBridge::ShouldUse()) FsnInterstitialBridge::Load();
        if (FsnAfterInterBridge::ShouldUse()) FsnAfterInterBridge::Load();
    }
    int32_t minStage = 0;
    // No rule is added when the setting can't be resolved. The comparison is strict: with a
    // minimum of 3, level 3 is still refused and level 4 is the first allowed. The minimum is
    // fixed here, while the current level is read at each check.
    if (ads::AdsConfigHandler::TryResolve<int32_t>(ads::TrevikConst::SHOW_AD_STAGE_PLAYED, minStage))
        AdGuard::AddShowRule("inter.show.min stage played", [minStage] { return minStage < State().currentLevel; },
                             {AdFormat::Interstitial})
            ->SetGroup("show.stage");
}

void AfterRemoteFetch(bool success) {
    FsnInterstitialBridge::InvalidateCache();
    FsnAfterInterBridge::InvalidateCache();
    if (!success) return;
    // AfterAdsStarted may already have loaded this ad, so one that is ready is not loaded again.
    if (FsnInterstitialBridge::ShouldUse() && !FsnInterstitialBridge::IsReady()) FsnInterstitialBridge::Load();
    if (FsnAfterInterBridge::ShouldUse()) FsnAfterInterBridge::Load();
}

}  // namespace

bool& AdsUtils::removeRewardAds() {
    return State().removeRewardAds;
}

int32_t& AdsUtils::currentLevel() {
    return State().currentLevel;
}

engine::Event<>& AdsUtils::OnInterstitialDisplayBegin() {
    return State().onInterstitialDisplayBegin;
}

CooldownTimer* AdsUtils::FullscreenAdCoolDown() {
    return State().fullscreenAdCoolDown.get();
}

void AdsUtils::Init() {
    UtilsState& state = State();
    // Open and rewarded ads restart the cooldown when they close, interstitials as soon as they
    // are displayed.
    const auto restart = [](const ads::AdInfoPtr&, const ads::AdRevenuePtr&) { RestartCooldown(); };
    state.subscriptions.push_back(Hub::OpenAd().OnOpenAdClosedEvent.Subscribe(restart));
    state.subscriptions.push_back(Hub::Interstitial().OnInterstitialDisplayedEvent.Subscribe(restart));
    state.subscriptions.push_back(Hub::Rewarded().OnRewardedClosedEvent.Subscribe(restart));
    // The bridge's ads do not pass through the hub's interstitial event, so they restart the
    // cooldown here and announce the display themselves.
    state.subscriptions.push_back(FsnInterstitialBridge::OnAdDisplayed().Subscribe([](const std::string&) {
        RestartCooldown();
        State().onInterstitialDisplayBegin.Raise();
    }));

    // 15 is the fallback handed to the remote config. The value is read once, so a later fetch
    // does not change the running timer's length.
    const int duration = FirebaseRemoteConfigHelper::GetInt(kCooldownKey, 15);
    state.fullscreenAdCoolDown = std::make_shared<CooldownTimer>(kCooldownKey);
    state.fullscreenAdCoolDown->Init(static_cast<float>(duration), true);
    state.fullscreenAdCoolDown->ConsumeExisting();  // ready from the start

    if (BuildFlags::IsDebugBuild()) {
        // The overlay line holds the timer weakly so that it doesn't extend its life. With 7.5
        // left of 15 it prints " 07.50/15", and with the timer gone it prints 0.00.
        const std::weak_ptr<CooldownTimer> cooldown = state.fullscreenAdCoolDown;
        AddDebugOverlayLine("Fullscreen ad cooldown", [cooldown, duration] {
            const auto timer = cooldown.lock();
            return fmt::format(" {:05.2f}/{}", timer ? timer->Remaining() : 0.0f, duration);
        });
    }

    AdGuard::AddShowRule("inter.show.show inter after fullscreen ad",
                         [] {
                             const auto& cooldown = State().fullscreenAdCoolDown;
                             // A missing timer counts as ready, so it can't block interstitials.
                             return !cooldown || cooldown->IsReady();
                         },
                         {AdFormat::Interstitial})
        ->SetGroup(kTimerGroup);

    state.subscriptions.push_back(Hub::Common().OnInitialized.Subscribe(AfterAdsStarted));
    FirebaseRemoteConfigHelper::CheckAndHandleFetchConfig(
        [](engine::Component*, bool success) { AfterRemoteFetch(success); });
}

// ---- interstitials ----

void AdsUtils::ShowInterstitialInternal(const std::string& adPlacement, RewardCallback onClosed) {
    // The watchdog and the answers below share this one guard, so a caller is still served when an
    // ad never reports back. It is started before any ad is asked to show.
    auto guard = std::make_shared<GuardedCallback>(std::move(onClosed));
    WatchdogAsync(guard, guard->Token(), InterstitialCallbackTimeoutSec).Forget();
    const auto answer = [guard](bool success) { (*guard)(success); };
    if (FsnInterstitialBridge::ShouldUse()) {
        // The bridge is called directly, so the format's and the placement's rules are both
        // checked here first. A refusal answers false at once.
        if (AdGuard::CanShowAd(AdFormat::Interstitial) && AdGuard::CanShowAd(adPlacement)) {
            FsnInterstitialBridge::Show(adPlacement, answer);
        } else {
            answer(false);
        }
        return;
    }
    if (ads::TrevikAdsManager* manager = ads::TrevikAdsManager::Instance()) {
        manager->ShowInterstitial(adPlacement, answer);
    } else {
        // Without a manager the callback still has to run, or the caller would wait for the
        // watchdog.
        answer(false);
    }
}

void AdsUtils::ShowInterstitial(const std::string& adPlacement, Action action) {
    // The result is dropped: the action runs whether or not an ad was shown, so game flow can
    // continue from it.
    ShowInterstitialInternal(adPlacement, [action = std::move(action)](bool) {
        if (action) action();
    });
}

bool AdsUtils::CanShowInterstitial(const std::string& adPlacement) {
    if (!AdGuard::CanShowAd(AdFormat::Interstitial) || !AdGuard::CanShowAd(adPlacement)) return false;
    // Asks the same source that ShowInterstitialInternal would use, so that readiness and the show
    // agree.
    if (FsnInterstitialBridge::ShouldUse()) return FsnInterstitialBridge::IsReady();
    ads::TrevikAdsManager* manager = ads::TrevikAdsManager::Instance();
    return manager && manager->HasReadyInterstitialAd(adPlacement);
}

void AdsUtils::ShowInterstitialIgnoreTimeCondition(const std::string& placementId, Action onClosed) {
    const std::vector<AdRulePtr> timers = AdGuard::SearchRules(
        [](const ads::AdRule& rule) { return rule.Group() == kTimerGroup; }, AdGuard::RuleDomain::Show, true);
    SetEnabled(timers, false);
    // Must be read before the show, because displaying the ad restarts the cooldowns.
    const RemainingTimes before = RemainingTimes::Now();
    ShowInterstitialInternal(placementId, [timers, before, onClosed = std::move(onClosed)](bool) {
        // The rules are back on before onClosed runs, so whatever it starts meets the normal
        // limits. The cooldowns follow a frame later.
        SetEnabled(timers, true);
        if (onClosed) onClosed();
        Co_RestoreCooldowns(before).Forget();
    });
}

void AdsUtils::ShowInterFakeReward(const std::string& adPlacement, RewardCallback rewardCallback) {
    // Three outcomes follow: the notice when rewarded ads are refused altogether, a real rewarded
    // ad when only this placement is refused, and otherwise an interstitial standing in for the
    // reward.
    if (!AdGuard::CanShowAd(AdFormat::Rewarded)) return ShowNotice(std::move(rewardCallback));
    if (!AdGuard::CanShowAd(adPlacement)) {
        // A real rewarded ad of another placement.
        const std::string other = FirstAllowedPlacement(AdFormat::Rewarded);
        ads::TrevikAdsManager* manager = ads::TrevikAdsManager::Instance();
        if (other.empty() || !manager) return ShowNotice(std::move(rewardCallback));
        manager->ShowReward(other, std::move(rewardCallback));
        return;
    }
    if (adPlacement.empty()) return ShowNotice(std::move(rewardCallback));

    // Every show rule that would hold back an interstitial as such: the start-up and remove-ads rules, both spacing
    // timers and the minimum stage. The placement's own rule and the rewarded format's rules stay.
    const std::vector<AdRulePtr> suspended = AdGuard::FindShowRules("", AdFormat::Interstitial);
    SetEnabled(suspended, false);
    const RemainingTimes before = RemainingTimes::Now();
    ShowInterstitialInternal(adPlacement, [suspended, before, rewardCallback = std::move(rewardCallback)](bool result) {
        // The interstitial's own result decides the reward; a failed show passes false.
        if (rewardCallback) rewardCallback(result);
        SetEnabled(suspended, true);
        Co_RestoreCooldowns(before).Forget();
    });
}

void AdsUtils::ShowRewardedAd(const std::string& adPlacement, RewardCallback rewardCallback) {
    // With reward ads removed the reward is granted immediately, with no ad and no rule check.
    if (State().removeRewardAds) {
        if (rewardCallback) rewardCallback(true);
        return;
    }
    if (AdGuard::CanShowAd(AdFormat::Rewarded) && AdGuard::CanShowAd(adPlacement)) {
        if (ads::TrevikAdsManager* manager = ads::TrevikAdsManager::Instance()) {
            manager->ShowReward(adPlacement, std::move(rewardCallback));
            return;
        }
        // The rules allowed the ad but there is no manager to show it; the notice still gives the
        // caller an answer.
        return ShowNotice(std::move(rewardCallback));
    }
    if (AdGuard::CanShowAd(AdFormat::Interstitial)) {
        // An interstitial takes the reward's place, with every interstitial rule in force.
        const std::string placement = FirstAllowedPlacement(AdFormat::Interstitial);
        // The interstitial's result becomes the reward's result. With no allowed placement the
        // code falls through to the notice.
        if (!placement.empty()) return ShowInterstitialInternal(placement, std::move(rewardCallback));
    }
    ShowNotice(std::move(rewardCallback));
}

void AdsUtils::ShowNotice(RewardCallback rewardCallback) {
    // The caller's false is handed to the popup as a callback instead of being sent from here.
    Vx::View::Manager::Add("Popup", std::make_shared<PopupData>(PopupType::OK, "Can not load ads", nullptr, nullptr),
                           {}, [rewardCallback = std::move(rewardCallback)] {
                               if (rewardCallback) rewardCallback(false);
                           });
}

// ---- banners ----

bool AdsUtils::UseNativeOverlayBanner() {
    // Off unless the remote config turns it on. Showing, loading, hiding and the loaded check all
    // ask this, so they pick the same kind of banner while the value stands.
    return FirebaseRemoteConfigHelper::GetBool("native_overlay_banner_enabled", false);
}

void AdsUtils::ShowBanner(const std::string& adPlacement, ads::BannerSize size, ads::BannerPosition position) {
    ads::TrevikAdsManager* manager = ads::TrevikAdsManager::Instance();
    if (!manager) return;
    // The overlay has its own placement, so adPlacement and size are ignored on this path and only
    // the position carries over.
    if (UseNativeOverlayBanner()) {
        // The positions share their numbering.
        manager
            ->ShowNativeOverlay(PlacementIDs::Common_Native_Banner, 1, static_cast<ads::AdViewPosition>(position), 0, 0)
            .Forget();
        return;
    }
    manager->ShowBanner(adPlacement, false, size, position);
}

void AdsUtils::LoadBanner(const std::string& adPlacement, ads::BannerSize size, ads::BannerPosition position) {
    ads::TrevikAdsManager* manager = ads::TrevikAdsManager::Instance();
    if (!manager) return;
    if (UseNativeOverlayBanner()) {
        // Uses the same placement and arguments as ShowBanner, so the overlay loaded is the one
        // shown later.
        manager->LoadNativeOverlay(PlacementIDs::Common_Native_Banner, 1, static_cast<ads::AdViewPosition>(position), 0,
                                   0);
        return;
    }
    manager->LoadBanner(adPlacement, false, size, position);
}

bool AdsUtils::IsBannerLoaded() {
    ads::TrevikAdsManager* manager = ads::TrevikAdsManager::Instance();
    if (!manager) return false;
    return UseNativeOverlayBanner() ? manager->HasReadyNativeOverlayAd("") : manager->HasReadyBannerAd("");
}

void AdsUtils::HideBanner() {
    ads::TrevikAdsManager* manager = ads::TrevikAdsManager::Instance();
    if (!manager) return;
    if (UseNativeOverlayBanner()) {
        manager->HideNativeOverlay();
    } else {
        manager->HideBanner();
    }
}

// ---- plug-in native ads, always at the bottom ----

std::string AdsUtils::NativeTagFromLayout(NativeAdBridge::LayoutType layout) {
    // Show, load and hide must all get their tag here, since the bridge tells the ads apart by it.
    // Any layout but Medium shares the compact tag.
    return layout == NativeAdBridge::LayoutType::Medium ? "native_medium" : "native_compact";
}

std::optional<NativeAdBridge::LayoutType> AdsUtils::ActiveNativeLayout() {
    return State().activeNativeLayout;
}

void AdsUtils::ShowNativeAd(NativeAdBridge::LayoutType layout) {
    auto& active = State().activeNativeLayout;
    // Only one layout is tracked as active, so the other is hidden first: asking for Medium while
    // a compact ad is up hides "native_compact", then shows "native_medium". Asking for the same
    // layout again skips the hide.
    if (active && *active != layout) NativeAdBridge::Hide(NativeTagFromLayout(*active));
    active = layout;
    NativeAdBridge::Show(NativeTagFromLayout(layout), layout, NativeAdBridge::Position::Bottom);
}

void AdsUtils::LoadNativeAd(NativeAdBridge::LayoutType layout) {
    // Loading leaves the active layout alone; only a show sets it.
    NativeAdBridge::Load(NativeTagFromLayout(layout), layout, NativeAdBridge::Position::Bottom);
}

void AdsUtils::HideNativeAd() {
    auto& active = State().activeNativeLayout;
    if (!active) return;
    // The tag is worked out from the active layout, so this has to come before the reset.
    NativeAdBridge::Hide(NativeTagFromLayout(*active));
    active.reset();
}

void AdsUtils::HideNativeAd(NativeAdBridge::LayoutType layout) {
    NativeAdBridge::Hide(NativeTagFromLayout(layout));
    auto& active = State().activeNativeLayout;
    // The hide is sent whatever is active, but the record is cleared only when it names this
    // layout. Hiding one layout therefore leaves the other tracked, and an empty record matches
    // nothing.
    if (active == layout) active.reset();
}

// ---- the full-screen native ad after the level-end interstitial ----

void AdsUtils::ShowFsnAfterInter(int level, Action onClosed) {
    // The bridge's result is ignored, so the level-end flow goes on the same way whether the ad
    // was shown or not.
    FsnAfterInterBridge::Show(level, [onClosed = std::move(onClosed)](bool) {
        if (onClosed) onClosed();
    });
}

void AdsUtils::LoadFsnAfterInter() {
    if (FsnAfterInterBridge::ShouldUse()) FsnAfterInterBridge::Load();
}

}  // namespace game
