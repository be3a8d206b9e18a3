#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/event.h"

namespace game {

/// The other road for interstitials: when the remote switch turns it on (on Android, with an ad unit), every
/// interstitial of the game's ads API is shown by the full-screen native plug-in instead of the mediation layer,
/// still asking AdGuard first. It keeps one ad loaded and one show waiting; a show raises OnAdDisplayed before the
/// plug-in is asked. Paid events go to analytics.
///
/// Main thread only: the plug-in's calls are posted to the frame loop before they touch anything. State lives for the
/// run; the plug-in object, once made, keeps the unit it was made with.
class FsnInterstitialBridge {
public:
    /// Flags.
    enum class FsnInterstitialState : int32_t { None = 0, Initialized = 1, Loading = 2, Ready = 4, PendingShow = 8 };

    static constexpr const char* EnableKey = "fsn_interstitial_enabled";
    static constexpr const char* AdUnitIdKey = "fsn_interstitial_ad_unit_id";
    static constexpr int DefaultCountDownSec = 5;
    static constexpr bool DefaultLoadNewAfterClose = true;
    static constexpr bool DefaultStartMuteVideo = false;
    static constexpr bool DefaultAutoDismissWhenClicked = true;
    static constexpr const char* PaidEventName = "fsn_interstitial_paid";
    /// The built-in unit (a setting), used by debug builds when the remote value names none.
    static const std::string& DefaultAdUnitId();

    /// On Android, with "fsn_interstitial_enabled" (default false) on and a unit. Cached until InvalidateCache.
    static bool ShouldUse();
    static void InvalidateCache();
    /// The remote "fsn_interstitial_ad_unit_id"; when blank, the built-in unit in debug builds and "" otherwise.
    static std::string GetAdUnitId();
    static bool IsReady();
    static void Load();
    /// Answers false at once when the route is off, a rule blocks or there is no plug-in object. Otherwise the show
    /// waits for an ad (a load starts) and `onAdClosed` hears how it ended; a later Show replaces a waiting callback
    /// without calling it.
    static void Show(const std::string& placementId, std::function<void(bool)> onAdClosed);
    /// Drops the waiting show's mark (its callback stays).
    static void Hide();
    /// Raised with the placement just before the plug-in is asked to show.
    static engine::Event<const std::string&>& OnAdDisplayed();

    static FsnInterstitialState State();

private:
    static void EnsureInitialized();
    static void ShowInternal();
};

}  // namespace game
