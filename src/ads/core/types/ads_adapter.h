#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "ads/core/ports/ad_port_interfaces.h"
#include "ads/core/types/ad_request_args.h"
#include "engine/task/task.h"

// What an ad network adapter offers the ads manager. Every adapter implements IAdsAdapter and all the side
// interfaces. Calls come from the main thread; callbacks given here are called there, exactly once unless stated.

namespace game::TrevikGames::TrevikAds {

using AdResultCallback = std::function<void(bool)>;

/// The outcome of a network's start, written by an SDK thread and read by the main thread's polling.
class AtomicInitResult {
public:
    std::optional<bool> Get() const {
        const int8_t value = _value.load(std::memory_order_acquire);
        if (value < 0) return std::nullopt;
        return value != 0;
    }
    void Set(bool success) { _value.store(success ? 1 : 0, std::memory_order_release); }

private:
    std::atomic<int8_t> _value{-1};  // -1: not reported yet
};

class IAdsAdapter {
public:
    virtual ~IAdsAdapter() = default;

    /// None until the network's start has reported; the manager waits for every adapter's value. May be read while
    /// an SDK thread reports it (back it by AtomicInitResult).
    virtual std::optional<bool> InitSuccess() const = 0;
    virtual AdsNetwork Network() const = 0;
    /// Starts the network SDK; only the first call has an effect.
    virtual void Initialize() = 0;
    /// The format's port holds an ad; false for a format without a port.
    virtual bool HasAdReady(AdFormat format) const = 0;
    virtual bool IsAdShowing(AdFormat format) const = 0;

    virtual void LoadBanner(bool isCollapsible, BannerSize size, BannerPosition position) = 0;
    virtual engine::Task<bool> LoadBannerAsync(bool isCollapsible, BannerSize size, BannerPosition position) = 0;
    /// Shows the cached banner, or loads one first; true when a banner reached the port's show.
    virtual engine::Task<bool> ShowBanner(std::string placementId, bool isCollapsible, BannerSize size,
                                          BannerPosition position) = 0;
    virtual void ShowBanner(const std::string& placementId) = 0;
    /// Hides the view; the banner stays loaded.
    virtual void HideBanner() = 0;

    // The four forms of each full-screen format. Show: the first cached ad, or a load first; `onAdClosed` gets true
    // after the shown ad closed, false when nothing could be shown, and is never called when a shown ad never
    // reports a close.
    virtual void LoadInterstitial() = 0;
    virtual engine::Task<bool> LoadInterstitialAsync() = 0;
    virtual void ShowInterstitial(const std::string& placementId, AdResultCallback onAdClosed) = 0;
    virtual engine::Task<bool> ShowInterstitialAsync(std::string placementId) = 0;

    virtual void LoadRewarded() = 0;
    virtual engine::Task<bool> LoadRewardedAsync() = 0;
    virtual void ShowRewarded(const std::string& placementId, AdResultCallback onAdClosed) = 0;
    virtual engine::Task<bool> ShowRewardedAsync(std::string placementId) = 0;

    virtual void LoadOpenAd() = 0;
    virtual engine::Task<bool> LoadOpenAdAsync() = 0;
    virtual void ShowOpenAd(const std::string& placementId, AdResultCallback onAdClosed) = 0;
    virtual engine::Task<bool> ShowOpenAdAsync(std::string placementId) = 0;
};

// The generic forms take any request record; the adapter picks the port of request->Format() and checks the
// record's exact type at run time (a request of another type, or null, is refused: false, or nothing loaded).

/// Fills the port of the request's format up to its preload capacity.
class ILoadFullCapacity {
public:
    virtual ~ILoadFullCapacity() = default;
    virtual engine::Task<bool> LoadFullCapacityAsync(AdRequestPtr request) = 0;
};

class IAdsGeneric {
public:
    virtual ~IAdsGeneric() = default;
    virtual void LoadAd(AdRequestPtr request) = 0;
    virtual engine::Task<bool> LoadAdAsync(AdRequestPtr request, AdResultCallback onAdLoaded) = 0;
    virtual void ShowAd(AdRequestPtr request, AdResultCallback onAdClosed) = 0;
};

/// Opens the network SDK's own debugging screen.
class IAdsDebugAdapter {
public:
    virtual ~IAdsDebugAdapter() = default;
    virtual void OpenDebuggerMenu() = 0;
};

/// Destroys the loaded view ad of a format.
class IAdsDestroyable {
public:
    virtual ~IAdsDestroyable() = default;
    virtual void DestroyAd(AdFormat format) = 0;
};

/// Automatic refresh of a view ad.
class IAdsAutoRefresh {
public:
    virtual ~IAdsAutoRefresh() = default;
    virtual void ToggleAutoRefresh(AdFormat format, bool isOn) = 0;
    virtual void ManualRefresh(AdFormat format) = 0;
};

}  // namespace game::TrevikGames::TrevikAds
