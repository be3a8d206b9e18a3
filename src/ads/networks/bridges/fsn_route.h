#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/core/ports/main_thread_poster.h"
#include "ads/networks/bridges/fsn_ad.h"

namespace game {

/// What the two full-screen native bridges have alike: the plug-in object, its flags, the waiting close callback,
/// the cached route decision, and the way the plug-in's calls reach the frame loop. Each bridge keeps one for the
/// run. Main thread only.
struct FsnRoute {
    // The flag values both bridges use.
    static constexpr int32_t Initialized = 1, Loading = 2, Ready = 4, PendingShow = 8;

    /// The bridge's handlers of the plug-in's calls, run on the frame loop.
    struct Handlers {
        std::function<void()> loadingStarted;
        std::function<void(int errorCode, std::string errorMessage)> loadingCompleted;
        std::function<void(std::optional<std::string> adSource, std::optional<std::string> adUnitId, double valueMicros,
                           std::optional<std::string> currencyCode)>
            adPaid;
        std::function<void(std::string errorMessage)> adCompleted;  // empty: shown and closed
    };

    std::unique_ptr<FsnAd> fsnAd;
    int32_t state = 0;
    bool loadNewAfterClose = false;
    std::function<void(bool)> pendingCloseCallback;
    bool shouldUseCache = false;
    bool shouldUseCacheValid = false;

    bool Has(int32_t flags) const { return (state & flags) == flags; }
    void Add(int32_t flags) { state |= flags; }
    void Remove(int32_t flags) { state &= ~flags; }

    /// Once, on Android and with a unit: makes the plug-in object and starts it with a 5 s countdown, a new load
    /// after each close, the sound on and dismissal on click, its load listener posting to `handlers`.
    void EnsureInitialized(const std::string& adUnitId, const std::shared_ptr<const Handlers>& handlers);
    /// The plug-in object exists and neither the flags nor the plug-in say an ad is loading or ready.
    bool MayStartLoad();
    /// Asks the plug-in to show, its completion posted to `handlers`.
    void ShowAd(const std::shared_ptr<const Handlers>& handlers);
    /// Takes the waiting close callback and calls it with `success`, when there was one.
    void FlushPendingCallback(bool success);

private:
    std::shared_ptr<TrevikGames::TrevikAds::MainThreadPoster> _poster;
};

/// One paid event of a full-screen native ad, its values already normalised.
struct FsnPaid {
    std::string placementId;
    std::string adSource;
    std::string adUnitId;
    double valueMicros = 0.0;
    std::string currency;
};

/// `currencyCode`, or "USD" when it is none or blank.
std::string FsnCurrency(const std::optional<std::string>& currencyCode);
bool IsBlank(const std::string& text);

/// The log line "<prefix> OnAdPaid source=..., unit=..., micros=..., currency=...", then the analytics event
/// `eventName` with "placement_id", "ad_unit_id", "ad_source", "value_micros" and "currency": to the analytics service
/// with the micros as a number, then through the ingest wrapper (which sends it to the analytics service again) with
/// the micros as text.
void ReportFsnPaid(const std::string& prefix, const std::string& eventName, const FsnPaid& paid);

}  // namespace game
