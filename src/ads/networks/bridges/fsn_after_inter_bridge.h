#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace game {

/// One full-screen native ad right after the level-end interstitial: on Android, from a remote start level on, while
/// the interstitial itself does not go through the plug-in. It never asks AdGuard and never waits: an ad that is not
/// ready is skipped. Paid events go to analytics and attribution.
///
/// Main thread only: the plug-in's calls are posted to the frame loop first. State lives for the run.
class FsnAfterInterBridge {
public:
    /// Flags; PendingShow is never set on this route.
    enum class State : int32_t { None = 0, Initialized = 1, Loading = 2, Ready = 4, PendingShow = 8 };

    static constexpr const char* EnableKey = "fsn_after_inter_enabled";
    static constexpr const char* StartLevelKey = "fsn_after_inter_start_level";
    static constexpr const char* AdUnitIdKey = "fsn_after_inter_ad_unit_id";
    static constexpr int DefaultStartLevel = 5;
    static constexpr int DefaultCountDownSec = 5;
    static constexpr bool DefaultLoadNewAfterClose = true;
    static constexpr bool DefaultStartMuteVideo = false;
    static constexpr bool DefaultAutoDismissWhenClicked = true;
    static constexpr const char* PaidEventName = "fsn_after_inter_paid";
    static constexpr const char* PlacementName = "fsn_after_inter";
    /// The built-in unit (a setting), in every build when the remote value names none.
    static const std::string& DefaultAdUnitId();

    /// On Android, with "fsn_after_inter_enabled" (default true) on, the interstitial route off and a unit. Cached
    /// until InvalidateCache.
    static bool ShouldUse();
    static void InvalidateCache();
    static std::string GetAdUnitId();
    /// `level` ≥ the remote "fsn_after_inter_start_level" (default 5), read at each call.
    static bool CanShowAtLevel(int level);
    static bool IsReady();
    static void Load();
    /// Shows a ready ad and tells `onAdClosed` how it ended; in every other case answers false at once.
    static void Show(int level, std::function<void(bool)> onAdClosed);

    static State GetState();

private:
    static void EnsureInitialized();
};

}  // namespace game
