/*
 * Adds an optional second full-screen ad that must not hold the game up when it is missing. Load()
 * fills the route ahead of time, and the handlers move its flags from Loading to Ready. Show()
 * checks the switch, the level and readiness, then takes the Ready flag back, stores the close
 * callback and hands the ad to the route. The adCompleted handler later flushes that callback with
 * the result. All of this shares one per-run BridgeState.
 */
#include "ads/networks/bridges/fsn_after_inter_bridge.h"

#include <memory>

#include "ads/networks/bridges/fsn_interstitial_bridge.h"
#include "ads/networks/bridges/fsn_route.h"
#include "ads/networks/bridges/plugin_ad_settings.h"
#include "analytics/appsflyer/apps_flyer_wrapper.h"
#include "analytics/firebase/firebase_remote_config_helper.h"
#include "engine/core/log.h"
#include "engine/core/run.h"
#include "foundation/debug/build_flags.h"

namespace game {

namespace {

using Text = std::optional<std::string>;

struct BridgeState {
    FsnRoute route;
    std::shared_ptr<const FsnRoute::Handlers> handlers;
};

BridgeState& Bridge() {
    return engine::PerRun<BridgeState>();
}

// The lambdas capture nothing and look the state up through Bridge() on each call, so the shared
// handler set holds no pointer into that state.
std::shared_ptr<const FsnRoute::Handlers> MakeHandlers() {
    auto handlers = std::make_shared<FsnRoute::Handlers>();
    handlers->loadingStarted = [] { Bridge().route.Add(FsnRoute::Loading); };
    handlers->loadingCompleted = [](int errorCode, std::string errorMessage) {
        FsnRoute& route = Bridge().route;
        // Both flags go before the result is looked at: a failed load must not leave an older
        // Ready standing, and Loading has ended either way.
        route.Remove(FsnRoute::Loading | FsnRoute::Ready);
        if (errorCode != 0) {
            engine::Log::Warning("[FsnAfterInterBridge] Load failed: code={}, message={}", errorCode, errorMessage);
        } else {
            route.Add(FsnRoute::Ready);
        }
    };
    handlers->adCompleted = [](const std::string& errorMessage) {
        FsnRoute& route = Bridge().route;
        if (!errorMessage.empty()) {
            engine::Log::Warning("[FsnAfterInterBridge] Show failed: " + errorMessage);
            route.FlushPendingCallback(false);
        } else {
            route.FlushPendingCallback(true);
        }
    };
    // One paid call feeds two reports with the same value and currency. A source of null or "  "
    // is reported as "fsn", and a null unit id as empty text.
    handlers->adPaid = [](const Text& adSource, const Text& adUnitId, double valueMicros, const Text& currencyCode) {
        // Here a blank source counts as missing too.
        const std::string source = adSource && !IsBlank(*adSource) ? *adSource : "fsn";
        const std::string currency = FsnCurrency(currencyCode);
        ReportFsnPaid("[FsnAfterInterBridge]", FsnAfterInterBridge::PaidEventName,
                      {FsnAfterInterBridge::PlacementName, source, adUnitId.value_or(""), valueMicros, currency});
        Lumatra::AppsFlyerWrapperNS::AppsFlyerWrapper::TrackRevenueAdmob(
            valueMicros, currency, FsnAfterInterBridge::PaidEventName,
            sdk::appsflyer::Entries{{"placement_id", FsnAfterInterBridge::PlacementName}});
    };
    return handlers;
}

}  // namespace

const std::string& FsnAfterInterBridge::DefaultAdUnitId() {
    return PluginAdSettings::Current().DefaultAdUnitId;
}

bool FsnAfterInterBridge::ShouldUse() {
    FsnRoute& route = Bridge().route;
    if (route.shouldUseCacheValid) return route.shouldUseCache;
    // The cached answer includes the interstitial bridge's own cached one. After remote values
    // change, both caches must be invalidated before either bridge is asked again, or this one can
    // keep an outdated choice.
    route.shouldUseCache = BuildFlags::Platform() == RuntimePlatform::Android &&
                           FirebaseRemoteConfigHelper::GetBool(EnableKey, true) &&
                           !FsnInterstitialBridge::ShouldUse() && !IsBlank(GetAdUnitId());
    route.shouldUseCacheValid = true;
    return route.shouldUseCache;
}

void FsnAfterInterBridge::InvalidateCache() {
    Bridge().route.shouldUseCacheValid = false;
}

std::string FsnAfterInterBridge::GetAdUnitId() {
    std::string unit = FirebaseRemoteConfigHelper::GetString(AdUnitIdKey, "");
    return IsBlank(unit) ? DefaultAdUnitId() : unit;
}

bool FsnAfterInterBridge::CanShowAtLevel(int level) {
    // The start level itself counts: with the default of 5, level 4 is refused and level 5 passes.
    return level >= FirebaseRemoteConfigHelper::GetInt(StartLevelKey, DefaultStartLevel);
}

bool FsnAfterInterBridge::IsReady() {
    if (!ShouldUse()) return false;
    FsnRoute& route = Bridge().route;
    // The flag is the quick answer; without it the plug-in is asked, which also finds an ad whose
    // load answer has not set the flag yet.
    if (route.Has(FsnRoute::Ready)) return true;
    return route.fsnAd ? route.fsnAd->IsAdReady() : false;
}

void FsnAfterInterBridge::Load() {
    if (!ShouldUse()) return;
    EnsureInitialized();
    FsnRoute& route = Bridge().route;
    if (route.MayStartLoad()) route.fsnAd->LoadAd();
}

void FsnAfterInterBridge::Show(int level, std::function<void(bool)> onAdClosed) {
    if (ShouldUse() && CanShowAtLevel(level)) {
        EnsureInitialized();
        BridgeState& bridge = Bridge();
        if (bridge.route.fsnAd && IsReady()) {
            // The callback is stored before the route is asked to show, so a completion finds it
            // in place. Ready is cleared because this show uses the ad up.
            bridge.route.pendingCloseCallback = std::move(onAdClosed);
            bridge.route.Remove(FsnRoute::Ready);
            bridge.route.ShowAd(bridge.handlers);
            return;
        }
    }
    // Reached only when nothing was shown; onAdClosed has not been moved from on this path.
    if (onAdClosed) onAdClosed(false);
}

void FsnAfterInterBridge::EnsureInitialized() {
    BridgeState& bridge = Bridge();
    if (!bridge.handlers) bridge.handlers = MakeHandlers();
    bridge.route.EnsureInitialized(GetAdUnitId(), bridge.handlers);
}

FsnAfterInterBridge::State FsnAfterInterBridge::GetState() {
    // The cast relies on the route's flags having the same values as State; 5, for example, reads
    // as Initialized and Ready.
    return static_cast<State>(Bridge().route.state);
}

}  // namespace game
