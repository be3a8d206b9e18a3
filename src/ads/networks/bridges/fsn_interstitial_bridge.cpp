/*
 * Runs interstitials through the full-screen native plug-in, where a show may be requested before
 * an ad has loaded. Show() stores the placement and close callback and sets PendingShow; a ready
 * ad is then shown at once, otherwise a load is requested. The loadingCompleted handler finishes a
 * waiting show through ShowInternal(), or answers false when the load failed. OnAdCompleted()
 * flushes the callback once the plug-in reports the end. The ids, flags and callback share one
 * per-run BridgeState, which has room for one request.
 */
#include "ads/networks/bridges/fsn_interstitial_bridge.h"

#include <memory>

#include "ads/core/rules/ad_guard.h"
#include "ads/networks/bridges/fsn_route.h"
#include "ads/networks/bridges/plugin_ad_settings.h"
#include "analytics/firebase/firebase_remote_config_helper.h"
#include "engine/core/log.h"
#include "engine/core/run.h"
#include "foundation/debug/build_flags.h"

namespace game {

namespace {

using TrevikGames::TrevikAds::AdFormat;
using TrevikGames::TrevikAds::AdGuard;
using Text = std::optional<std::string>;

// The placement moves from pendingPlacementId, set by Show(), to activePlacementId, set by
// ShowInternal(). Only the active one is named in paid events.
struct BridgeState {
    FsnRoute route;
    std::string pendingPlacementId;
    std::string activePlacementId;
    engine::Event<const std::string&> onAdDisplayed;
    std::shared_ptr<const FsnRoute::Handlers> handlers;
};

BridgeState& Bridge() {
    return engine::PerRun<BridgeState>();
}

void OnLoadingStarted() {
    Bridge().route.Add(FsnRoute::Loading);
}

void OnAdCompleted(const std::string& errorMessage) {
    BridgeState& bridge = Bridge();
    if (!errorMessage.empty()) {
        engine::Log::Warning("[FsnInterstitialBridge] Show failed: " + errorMessage);
        bridge.activePlacementId.clear();
        bridge.pendingPlacementId.clear();
        bridge.route.FlushPendingCallback(false);
        return;
    }
    // Cleared before the flush, so a Show() made from inside the close callback does not lose the
    // pending placement it stores.
    bridge.pendingPlacementId.clear();
    bridge.route.FlushPendingCallback(true);
    bridge.activePlacementId.clear();
}

void OnAdPaid(const Text& adSource, const Text& adUnitId, double valueMicros, const Text& currencyCode) {
    // Only a missing source is defaulted here: an empty one is reported empty.
    ReportFsnPaid("[FsnInterstitialBridge]", FsnInterstitialBridge::PaidEventName,
                  {Bridge().activePlacementId, adSource.value_or("fsn"), adUnitId.value_or(""), valueMicros,
                   FsnCurrency(currencyCode)});
}

}  // namespace

// The handlers are made here, in a member, because the load answer goes on to the private ShowInternal.
void FsnInterstitialBridge::EnsureInitialized() {
    BridgeState& bridge = Bridge();
    // Built once and then reused, so later calls pass the route the same handler set.
    if (!bridge.handlers) {
        auto handlers = std::make_shared<FsnRoute::Handlers>();
        handlers->loadingStarted = OnLoadingStarted;
        handlers->loadingCompleted = [](int errorCode, std::string errorMessage) {
            FsnRoute& route = Bridge().route;
            route.Remove(FsnRoute::Loading | FsnRoute::Ready);
            if (errorCode != 0) {
                engine::Log::Warning("[FsnInterstitialBridge] Load failed: code={}, message={}", errorCode,
                                     errorMessage);
                // The waiting show is withdrawn before its callback hears false. Otherwise the
                // flag would outlive the request, and a later successful load would put an ad on
                // screen that nobody is waiting for.
                route.Remove(FsnRoute::PendingShow);
                Bridge().pendingPlacementId.clear();
                route.FlushPendingCallback(false);
                return;
            }
            route.Add(FsnRoute::Ready);
            // Completes a Show() that found no ready ad. A load made only to have an ad in stock
            // leaves PendingShow unset and stops at Ready.
            if (route.Has(FsnRoute::PendingShow)) ShowInternal();
        };
        handlers->adPaid = OnAdPaid;
        handlers->adCompleted = OnAdCompleted;
        bridge.handlers = std::move(handlers);
    }
    bridge.route.EnsureInitialized(GetAdUnitId(), bridge.handlers);
}

const std::string& FsnInterstitialBridge::DefaultAdUnitId() {
    return PluginAdSettings::Current().DefaultAdUnitId;
}

bool FsnInterstitialBridge::ShouldUse() {
    FsnRoute& route = Bridge().route;
    if (route.shouldUseCacheValid) return route.shouldUseCache;
    // The checks run cheapest first and stop at the first no, so remote values are not read off
    // Android. The result holds until InvalidateCache(), even if the remote switch changes.
    route.shouldUseCache = BuildFlags::Platform() == RuntimePlatform::Android &&
                           FirebaseRemoteConfigHelper::GetBool(EnableKey, false) && !IsBlank(GetAdUnitId());
    route.shouldUseCacheValid = true;
    return route.shouldUseCache;
}

void FsnInterstitialBridge::InvalidateCache() {
    Bridge().route.shouldUseCacheValid = false;
}

std::string FsnInterstitialBridge::GetAdUnitId() {
    std::string unit = FirebaseRemoteConfigHelper::GetString(AdUnitIdKey, "");
    if (!IsBlank(unit)) return unit;
    // With no remote unit, a debug build falls back to the built-in one, while other builds get
    // empty text, which makes ShouldUse() false.
    return BuildFlags::IsDebugBuild() ? DefaultAdUnitId() : std::string();
}

bool FsnInterstitialBridge::IsReady() {
    if (!ShouldUse()) return false;
    FsnRoute& route = Bridge().route;
    if (route.Has(FsnRoute::Ready)) return true;
    return route.fsnAd ? route.fsnAd->IsAdReady() : false;
}

void FsnInterstitialBridge::Load() {
    if (!ShouldUse() || !AdGuard::CanLoadAd(AdFormat::Interstitial)) return;
    EnsureInitialized();
    FsnRoute& route = Bridge().route;
    if (route.MayStartLoad()) route.fsnAd->LoadAd();
}

void FsnInterstitialBridge::Show(const std::string& placementId, std::function<void(bool)> onAdClosed) {
    // Holds onAdClosed by reference, so it may be used only on paths where the callback has not
    // been moved into the route.
    const auto answer = [&onAdClosed](bool value) {
        if (onAdClosed) onAdClosed(value);
    };
    if (!ShouldUse()) return answer(false);
    // An empty placement skips the placement's own rule but still has to pass the rule for the
    // interstitial format.
    if (AdGuard::CanShowAd(AdFormat::Interstitial) && (placementId.empty() || AdGuard::CanShowAd(placementId))) {
        EnsureInitialized();
        BridgeState& bridge = Bridge();
        if (bridge.route.fsnAd) {
            bridge.pendingPlacementId = placementId;
            bridge.route.pendingCloseCallback = std::move(onAdClosed);  // an earlier one is dropped unanswered
            // Set before the load is requested, because the load answer checks this flag to decide
            // whether to show. A load already under way serves the request in the same way.
            bridge.route.Add(FsnRoute::PendingShow);
            if (IsReady()) {
                ShowInternal();
            } else {
                Load();
            }
            return;
        }
    }
    answer(false);
}

// Reached from Show() with a ready ad and from the load answer. Both flags are cleared before the
// plug-in is asked, so the same ad or request is not taken twice.
void FsnInterstitialBridge::ShowInternal() {
    BridgeState& bridge = Bridge();
    if (!bridge.route.fsnAd) return;
    bridge.activePlacementId = bridge.pendingPlacementId;
    bridge.route.Remove(FsnRoute::Ready | FsnRoute::PendingShow);
    // Raised before the plug-in is asked, so even a show that then fails counts as displayed.
    const std::string placement = bridge.activePlacementId;
    // Listeners get a local copy, so the text stays unchanged even if one of them starts something
    // that alters the bridge's ids.
    bridge.onAdDisplayed.Raise(placement);
    bridge.route.ShowAd(bridge.handlers);
}

void FsnInterstitialBridge::Hide() {
    // Withdraws only the wish to show: an ad on screen stays, a running load goes on and can still
    // end in Ready, and the stored callback is not answered here.
    Bridge().route.Remove(FsnRoute::PendingShow);
}

engine::Event<const std::string&>& FsnInterstitialBridge::OnAdDisplayed() {
    return Bridge().onAdDisplayed;
}

FsnInterstitialBridge::FsnInterstitialState FsnInterstitialBridge::State() {
    return static_cast<FsnInterstitialState>(Bridge().route.state);
}

}  // namespace game
