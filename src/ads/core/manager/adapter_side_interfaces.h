#pragma once

#include <memory>
#include <string>

#include "ads/core/manager/view_ad_request_args.h"
#include "ads/core/types/ads_adapter.h"
#include "engine/task/task.h"

// What the ads manager asks of the one network that serves a view format of its own. An adapter implements the
// interface of the formats it serves; the manager finds it by network and asks for the interface at run time.

namespace game::TrevikGames::TrevikAds {

/// The native overlay (the AdMob adapter).
class IAdsNativeOverlay {
public:
    virtual ~IAdsNativeOverlay() = default;
    virtual void LoadNativeOverlay(std::shared_ptr<const NativeOverlayRequestArgs> request) = 0;
    /// Shows the cached overlay, if any.
    virtual void ShowNativeOverlay(const std::string& placementId) = 0;
    /// Loads when nothing is cached, then shows; true when the overlay was asked to show.
    virtual engine::Task<bool> ShowNativeOverlay(std::shared_ptr<const NativeOverlayRequestArgs> request,
                                                 std::string placementId) = 0;
    virtual void HideNativeOverlay() = 0;
    virtual void DestroyNativeOverlay() = 0;
};

/// The medium rectangle (the MAX adapter).
class IAdsMrec {
public:
    virtual ~IAdsMrec() = default;
    virtual void LoadAd(std::shared_ptr<const MrecRequestArgs> request) = 0;
    /// Shows the cached view, or loads one first; `onAdClosed` (may be null) as for the full-screen shows.
    virtual void ShowAd(std::shared_ptr<const MrecRequestArgs> request, AdResultCallback onAdClosed) = 0;
    virtual void HideMrec() = 0;
};

}  // namespace game::TrevikGames::TrevikAds
