#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "ads/core/types/ad_enums.h"
#include "ads/networks/api/placement_ids.h"
#include "ads/networks/bridges/native_ad_bridge.h"
#include "engine/core/event.h"

namespace game {

namespace TrevikGames::Core {
class CooldownTimer;
}

/// The one ads API the game's own code calls: interstitials (plain, exempt from the spacing timers, or given as a
/// reward), rewarded ads with fallbacks, banners (or the native-overlay banner when a remote switch says so), the
/// plug-in native ads and the full-screen native ad after the level-end interstitial.
///
/// On top of the ads manager and AdGuard it adds a full-screen-ad cooldown that spaces interstitials after any other
/// full-screen ad, a minimum-stage rule, and a watchdog that answers every interstitial callback exactly once: a
/// route that stays silent is answered false after 6 s of game time (game time stops at time scale 0 and while a
/// full-screen ad pauses the app). Per interstitial it picks the mediated route or the full-screen native plug-in.
///
/// Static; main thread only; state lives for the run. Every callback may be empty and then is not called.
class AdsUtils {
public:
    using Action = std::function<void()>;
    using RewardCallback = std::function<void(bool)>;

    static constexpr float InterstitialCallbackTimeoutSec = 6.0f;

    /// Every rewarded ad request of ShowRewardedAd succeeds at once without an ad (a debug command sets it).
    static bool& removeRewardAds();
    /// The player's current stage id, which the minimum-stage rule reads at each question.
    static int32_t& currentLevel();
    /// Raised when an interstitial of the full-screen native route starts to show (after the cooldown restarted).
    static engine::Event<>& OnInterstitialDisplayBegin();

    /// Once, at start-up, before the ads manager starts: the cooldown and its rule, the hub subscriptions, and the
    /// plug-in loads once ads have started and once remote values have come.
    static void Init();

    /// `action` runs once the interstitial closed, failed, was blocked or timed out.
    static void ShowInterstitial(const std::string& adPlacement, Action action);
    /// The format and the placement may show and an ad is ready on the route in use.
    static bool CanShowInterstitial(const std::string& adPlacement);
    /// The same with the spacing timers ("inter.show.timer") off for this one show; one frame after `onClosed` both
    /// cooldowns have again what they had before it.
    static void ShowInterstitialIgnoreTimeCondition(const std::string& placementId, Action onClosed);
    /// A reward earned by watching an interstitial, as if it were a rewarded ad: the remove-ads switch, the spacing
    /// timers and the minimum stage do not stop it. `rewardCallback` hears whether the ad closed after showing.
    /// When only the placement is blocked, another rewarded placement's real rewarded ad is shown; when nothing may
    /// show, the notice "Can not load ads" comes up and its closing reports false.
    static void ShowInterFakeReward(const std::string& adPlacement, RewardCallback rewardCallback);
    /// A rewarded ad, or an interstitial in its place when rewarded ads may not show, or the notice.
    static void ShowRewardedAd(const std::string& adPlacement, RewardCallback rewardCallback);

    /// Fire and forget. With "native_overlay_banner_enabled" on, the native-overlay banner (Common_Native_Banner,
    /// template 1) at the same position, ignoring `adPlacement` and `size`.
    static void ShowBanner(const std::string& adPlacement, TrevikGames::TrevikAds::BannerSize size,
                           TrevikGames::TrevikAds::BannerPosition position);
    static void LoadBanner(const std::string& adPlacement, TrevikGames::TrevikAds::BannerSize size,
                           TrevikGames::TrevikAds::BannerPosition position);
    static bool IsBannerLoaded();
    static void HideBanner();
    /// The remote switch "native_overlay_banner_enabled" (default false), read at each call.
    static bool UseNativeOverlayBanner();

    /// Shows the plug-in native ad of `layout` at the bottom, hiding another active layout first. Whether the plug-in
    /// is in use is the caller's question (NativeAdBridge::ShouldUse).
    static void ShowNativeAd(NativeAdBridge::LayoutType layout);
    static void LoadNativeAd(NativeAdBridge::LayoutType layout);
    static void HideNativeAd();
    static void HideNativeAd(NativeAdBridge::LayoutType layout);
    /// "native_medium" or "native_compact".
    static std::string NativeTagFromLayout(NativeAdBridge::LayoutType layout);
    /// The layout last shown and not hidden since.
    static std::optional<NativeAdBridge::LayoutType> ActiveNativeLayout();

    /// One full-screen native ad after the level-end interstitial; `onClosed` runs when it ends, or at once.
    static void ShowFsnAfterInter(int level, Action onClosed);
    static void LoadFsnAfterInter();

    /// The full-screen-ad cooldown; null before Init.
    static TrevikGames::Core::CooldownTimer* FullscreenAdCoolDown();

private:
    static void ShowInterstitialInternal(const std::string& adPlacement, RewardCallback onClosed);
    static void ShowNotice(RewardCallback rewardCallback);
};

}  // namespace game
