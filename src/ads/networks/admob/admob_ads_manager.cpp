/*
 * Adapts the AdMob wrappers, one per ad format, to the manager's calls for loading, showing and
 * hiding ads. The constructor makes a wrapper for each supported setting, and a format without one
 * answers false, null or nothing. Show calls follow a common pattern: show at once if an ad is
 * ready, otherwise load first and then show. The callback variants run that load as a detached
 * coroutine and report through the callback, while the awaited variants report through their task.
 * Generic requests first pass WithTypedPort, which finds the wrapper that takes the request's
 * type.
 */
#include "ads/networks/admob/admob_ads_manager.h"

#include "ads/core/ports/request_args.h"
#include "engine/task/completion_source.h"

namespace game::TrevikGames::TrevikAds {

namespace {

/// Calls `use(port, typed)` with the wrapper and the request as its own type when the wrapper of the request's
/// format takes exactly that type; false (nothing called) otherwise, and for a null request.
template <class Use>
bool WithTypedPort(const AdmobAdsManager& adapter, const AdRequestPtr& request, Use&& use) {
    // Also what lets ShowAd use the request without a null check of its own once this has returned
    // true.
    if (!request) return false;
    AdFormatPortBase* port = adapter.GetPort(request->Format());
    // The pointer argument only carries the type T and is not read. A match needs both casts: the
    // wrapper must take T and the request must be a T. A request whose Format() says Banner but
    // whose type is InterRequestArgs fails one cast or the other for each type, so nothing is
    // called.
    const auto tryType = [&]<class T>(T*) {
        auto* typedPort = dynamic_cast<AdFormatPort<T>*>(port);
        auto typed = std::dynamic_pointer_cast<const T>(request);
        if (!typedPort || !typed) return false;
        use(typedPort, std::move(typed));
        return true;
    };
    // The || chain stops at the first match, so use runs at most once. A new request type has to
    // be added here, or generic calls with it answer false.
    return tryType(static_cast<BannerRequestArgs*>(nullptr)) || tryType(static_cast<InterRequestArgs*>(nullptr)) ||
           tryType(static_cast<OpenAdRequestArgs*>(nullptr)) || tryType(static_cast<RewardedRequestArgs*>(nullptr)) ||
           tryType(static_cast<NativeOverlayRequestArgs*>(nullptr));
}

// The test lets callers leave the callback empty.
void Answer(const AdResultCallback& callback, bool value) {
    if (callback) callback(value);
}

}  // namespace

// If two settings name the same format, the later one wins: assigning the new wrapper destroys the
// earlier one. Null settings are skipped. The SDK is not started here; that is left to Initialize.
AdmobAdsManager::AdmobAdsManager(const AdapterFactory::Settings& settings) {
    for (const auto& setting : settings) {
        if (!setting) continue;
        switch (setting->Format()) {
            case AdFormat::Banner:
                _admobBanner = std::make_unique<AdmobBanner>(setting);
                break;
            case AdFormat::OpenAd:
                _admobOpenAd = std::make_unique<AdmobOpenAd>(setting);
                break;
            case AdFormat::Interstitial:
                _admobInterstitial = std::make_unique<AdmobInterstitial>(setting);
                break;
            case AdFormat::Rewarded:
                _admobRewarded = std::make_unique<AdmobRewarded>(setting);
                break;
            case AdFormat::NativeOverlay:
                _admobNativeOverlay = std::make_unique<AdmobNativeOverlay>(setting);
                break;
            default:
                break;  // served by no AdMob wrapper
        }
    }
}

AdmobAdsManager::~AdmobAdsManager() = default;

// Only the first call reaches the SDK. The mark is set before the SDK is called, so a second call
// is ignored even while the start is still running. The callback captures _initSuccess and not the
// adapter itself.
void AdmobAdsManager::Initialize() {
    if (_initMark) return;
    _initMark = true;
    // The status is not read: every start, failed networks included, makes AdMob usable.
    sdk::mobileads::MobileAds::Initialize(
        [result = _initSuccess](const sdk::mobileads::InitializationStatus&) { result->Set(true); });
}

// The adapter keeps ownership, so the pointer must not outlive it. Null means that the format is
// unsupported or had no setting; callers have to test for it.
AdFormatPortBase* AdmobAdsManager::GetPort(AdFormat format) const {
    switch (format) {
        case AdFormat::Banner:
            return _admobBanner.get();
        case AdFormat::OpenAd:
            return _admobOpenAd.get();
        case AdFormat::Interstitial:
            return _admobInterstitial.get();
        case AdFormat::Rewarded:
            return _admobRewarded.get();
        case AdFormat::NativeOverlay:
            return _admobNativeOverlay.get();
        default:
            return nullptr;
    }
}

// A format without a wrapper counts as not ready, so callers need no separate test for support.
bool AdmobAdsManager::HasAdReady(AdFormat format) const {
    const AdFormatPortBase* port = GetPort(format);
    return port && port->HasReadyAd();
}

bool AdmobAdsManager::IsAdShowing(AdFormat format) const {
    const AdFormatPortBase* port = GetPort(format);
    return port && port->IsAdShowing();
}

// Banners.

void AdmobAdsManager::LoadBanner(bool isCollapsible, BannerSize size, BannerPosition position) {
    // Without a banner wrapper the request is dropped silently; LoadBannerAsync reports the same
    // case as false.
    if (_admobBanner)
        _admobBanner->Load(std::make_shared<BannerRequestArgs>(AdsNetwork::Admob, isCollapsible, size, position));
}

engine::Task<bool> AdmobAdsManager::LoadBannerAsync(bool isCollapsible, BannerSize size, BannerPosition position) {
    if (!_admobBanner) co_return false;
    co_return co_await _admobBanner->LoadAsync(
        std::make_shared<BannerRequestArgs>(AdsNetwork::Admob, isCollapsible, size, position));
}

// The placement is taken by value because the coroutine may suspend during the load; a reference
// could outlive the caller's string by the time Show needs it. The request is built in any case
// but used only when a load is needed.
engine::Task<bool> AdmobAdsManager::ShowBanner(std::string placementId, bool isCollapsible, BannerSize size,
                                               BannerPosition position) {
    co_return co_await Co_ShowView<BannerRequestArgs>(
        _admobBanner.get(), std::make_shared<BannerRequestArgs>(AdsNetwork::Admob, isCollapsible, size, position),
        std::move(placementId));
}

void AdmobAdsManager::ShowBanner(const std::string& placementId) {
    // Does not check readiness or start a load, unlike the overload that takes a size and a
    // position.
    if (_admobBanner) _admobBanner->Show(placementId, {});
}

void AdmobAdsManager::HideBanner() {
    if (_admobBanner) _admobBanner->HideBanner();
}

/// Ready: show and yield true. Else load with `request`, then show and yield true, or yield false. True means the
/// port was asked to show.
template <class T>
engine::Task<bool> AdmobAdsManager::Co_ShowView(AdFormatPort<T>* port, std::shared_ptr<const T> request,
                                                std::string placementId) {
    if (!port) co_return false;
    // The order of the test matters: LoadAsync is started only when nothing is ready, so a waiting
    // ad is shown without a new load.
    if (!port->HasReadyAd() && !co_await port->LoadAsync(std::move(request))) co_return false;
    port->Show(placementId, {});
    co_return true;
}

// Full-screen formats.

template <class Port, class Req>
engine::Task<bool> AdmobAdsManager::Co_Load(Port* port) {
    // Null is tested inside the coroutine, so the callers can pass the wrapper's pointer unchecked
    // and get a finished false.
    if (!port) co_return false;
    co_return co_await port->LoadAsync(std::make_shared<Req>(AdsNetwork::Admob));
}

template <class Port, class Req>
void AdmobAdsManager::CallbackShow(Port* port, AdResultCallback onAdClosed, std::string placementId) {
    // A missing wrapper still answers, so code waiting for the callback to go on is not left
    // hanging.
    if (!port) return Answer(onAdClosed, false);
    try {
        if (port->HasReadyAd()) return port->Show(placementId, std::move(onAdClosed));
    } catch (...) {
        return Answer(onAdClosed, false);
    }
    // Nobody awaits this task, so its outcome can reach the caller only through the callback. That
    // is why Co_CallbackShow catches what the load or the show throws and turns it into a false
    // answer.
    Co_CallbackShow<Port, Req>(port, std::move(placementId), std::move(onAdClosed)).Forget();
}

/// Loads, then shows at once without asking readiness again; a failed load or anything thrown answers false.
template <class Port, class Req>
engine::Task<> AdmobAdsManager::Co_CallbackShow(Port* port, std::string placementId, AdResultCallback onAdClosed) {
    // Carries the outcome out of the try block, so a load that throws and a load that reports
    // false leave by the same exit below.
    bool loaded = false;
    try {
        loaded = co_await Co_Load<Port, Req>(port);
    } catch (...) {
        loaded = false;
    }
    if (!loaded) co_return Answer(onAdClosed, false);
    try {
        // Passes a copy of the callback, because the handler below still needs one to answer with
        // if Show throws.
        port->Show(placementId, onAdClosed);
    } catch (...) {
        Answer(onAdClosed, false);
    }
}

/// The port's close callback becomes the result: true once the shown ad closed, false when it could not show.
template <class Port, class Req>
engine::Task<bool> AdmobAdsManager::Co_AwaitedShow(Port* port, std::string placementId) {
    // Nothing is caught in this coroutine, unlike in Co_CallbackShow: the caller awaits the task
    // and is the one to deal with an exception.
    if (!port) co_return false;
    if (!port->HasReadyAd() && !co_await Co_Load<Port, Req>(port)) co_return false;
    // Shared by this coroutine and the callback, so the source stays alive for whichever of them
    // needs it last. The wait below ends only when the port calls back.
    auto done = std::make_shared<engine::CompletionSource<bool>>();
    port->Show(placementId, [done](bool closed) { done->TrySetResult(closed); });
    co_return co_await done->GetTask();
}

void AdmobAdsManager::LoadInterstitial() {
    if (_admobInterstitial) _admobInterstitial->Load(std::make_shared<InterRequestArgs>(AdsNetwork::Admob));
}
engine::Task<bool> AdmobAdsManager::LoadInterstitialAsync() {
    // Not a coroutine itself: it hands on the task of Co_Load, which tests the pointer for null.
    return Co_Load<AdmobInterstitial, InterRequestArgs>(_admobInterstitial.get());
}
void AdmobAdsManager::ShowInterstitial(const std::string& placementId, AdResultCallback onAdClosed) {
    // The request type is named explicitly, since it appears in no parameter and cannot be
    // deduced. It must be the type this wrapper takes, or the LoadAsync call in Co_Load does not
    // compile.
    CallbackShow<AdmobInterstitial, InterRequestArgs>(_admobInterstitial.get(), std::move(onAdClosed), placementId);
}
engine::Task<bool> AdmobAdsManager::ShowInterstitialAsync(std::string placementId) {
    return Co_AwaitedShow<AdmobInterstitial, InterRequestArgs>(_admobInterstitial.get(), std::move(placementId));
}

void AdmobAdsManager::LoadRewarded() {
    if (_admobRewarded) _admobRewarded->Load(std::make_shared<RewardedRequestArgs>(AdsNetwork::Admob));
}
engine::Task<bool> AdmobAdsManager::LoadRewardedAsync() {
    return Co_Load<AdmobRewarded, RewardedRequestArgs>(_admobRewarded.get());
}
void AdmobAdsManager::ShowRewarded(const std::string& placementId, AdResultCallback onAdClosed) {
    CallbackShow<AdmobRewarded, RewardedRequestArgs>(_admobRewarded.get(), std::move(onAdClosed), placementId);
}
engine::Task<bool> AdmobAdsManager::ShowRewardedAsync(std::string placementId) {
    // Moving the string is enough here: the coroutine takes it by value and keeps its own copy
    // across suspensions.
    return Co_AwaitedShow<AdmobRewarded, RewardedRequestArgs>(_admobRewarded.get(), std::move(placementId));
}

void AdmobAdsManager::LoadOpenAd() {
    if (_admobOpenAd) _admobOpenAd->Load(std::make_shared<OpenAdRequestArgs>(AdsNetwork::Admob));
}
engine::Task<bool> AdmobAdsManager::LoadOpenAdAsync() {
    return Co_Load<AdmobOpenAd, OpenAdRequestArgs>(_admobOpenAd.get());
}
void AdmobAdsManager::ShowOpenAd(const std::string& placementId, AdResultCallback onAdClosed) {
    // Returns before the ad has closed, and when nothing is ready possibly before it has loaded;
    // what follows the ad belongs in the callback.
    CallbackShow<AdmobOpenAd, OpenAdRequestArgs>(_admobOpenAd.get(), std::move(onAdClosed), placementId);
}
engine::Task<bool> AdmobAdsManager::ShowOpenAdAsync(std::string placementId) {
    return Co_AwaitedShow<AdmobOpenAd, OpenAdRequestArgs>(_admobOpenAd.get(), std::move(placementId));
}

// Generic requests.

engine::Task<bool> AdmobAdsManager::LoadFullCapacityAsync(AdRequestPtr request) {
    // Filled by the lambda, which runs inside WithTypedPort, so capturing it by reference is
    // sound. Without a match it stays a default task and must not be awaited, hence the return of
    // false before the await.
    engine::Task<bool> load;
    const bool found = WithTypedPort(
        *this, request, [&](auto* port, auto typed) { load = port->LoadFullCapacityAsync(std::move(typed)); });
    if (!found) co_return false;
    co_return co_await std::move(load);
}

void AdmobAdsManager::LoadAd(AdRequestPtr request) {
    // The result is ignored: a null request or one without a matching wrapper does nothing.
    WithTypedPort(*this, request, [](auto* port, auto typed) { port->Load(std::move(typed)); });
}

engine::Task<bool> AdmobAdsManager::LoadAdAsync(AdRequestPtr request, AdResultCallback) {
    // Created outside the lambda because the concrete port type is known only inside it, while the
    // await has to happen in this coroutine.
    engine::Task<bool> load;
    const bool found =
        WithTypedPort(*this, request, [&](auto* port, auto typed) { load = port->LoadAsync(std::move(typed)); });
    if (!found) co_return false;
    co_return co_await std::move(load);
}

void AdmobAdsManager::ShowAd(AdRequestPtr request, AdResultCallback onAdClosed) {
    try {
        // Kept as the base type, since HasReadyAd and Show need no request type. The typed match
        // serves only to prove that the request can be loaded by this port before anything is
        // shown.
        AdFormatPortBase* port = nullptr;
        if (!WithTypedPort(*this, request, [&](auto* typedPort, const auto&) { port = typedPort; }))
            return Answer(onAdClosed, false);
        // This branch returns, so the request and the callback are still whole when the load path
        // below moves them.
        if (port->HasReadyAd()) return port->Show(request->PlacementId(), std::move(onAdClosed));
    } catch (...) {
        return Answer(onAdClosed, false);
    }
    Co_ShowAd(std::move(request), std::move(onAdClosed)).Forget();
}

/// Loads, then starts ShowAd over, so readiness is asked again.
engine::Task<> AdmobAdsManager::Co_ShowAd(AdRequestPtr request, AdResultCallback onAdClosed) {
    bool loaded = false;
    try {
        // Passes a copy of the request pointer, because the request is needed again after the
        // load.
        loaded = co_await LoadAdAsync(request, {});
    } catch (...) {
        loaded = false;
    }
    if (!loaded) co_return Answer(onAdClosed, false);
    // ShowAd may come back here if no ad is ready after the load. The cycle ends when an ad is
    // ready, a load fails or something throws.
    ShowAd(std::move(request), std::move(onAdClosed));
}

// Native overlay.

void AdmobAdsManager::LoadNativeOverlay(std::shared_ptr<const NativeOverlayRequestArgs> request) {
    // The caller supplies the whole request here, where the full-screen formats build their own
    // from the network alone.
    if (_admobNativeOverlay) _admobNativeOverlay->Load(std::move(request));
}

engine::Task<bool> AdmobAdsManager::LoadNativeOverlayAsync(std::shared_ptr<const NativeOverlayRequestArgs> request) {
    if (!_admobNativeOverlay) co_return false;
    co_return co_await _admobNativeOverlay->LoadAsync(std::move(request));
}

void AdmobAdsManager::ShowNativeOverlay(const std::string& placementId) {
    if (_admobNativeOverlay) _admobNativeOverlay->Show(placementId, {});
}

engine::Task<bool> AdmobAdsManager::ShowNativeOverlay(std::shared_ptr<const NativeOverlayRequestArgs> request,
                                                      std::string placementId) {
    // The request type is spelled out so that the wrapper's pointer converts to its AdFormatPort
    // base; Co_ShowView then loads only if no overlay is ready.
    co_return co_await Co_ShowView<NativeOverlayRequestArgs>(_admobNativeOverlay.get(), std::move(request),
                                                             std::move(placementId));
}

void AdmobAdsManager::HideNativeOverlay() {
    if (_admobNativeOverlay) _admobNativeOverlay->HideNativeOverlay();
}

void AdmobAdsManager::DestroyNativeOverlay() {
    if (_admobNativeOverlay) _admobNativeOverlay->DestroyNativeOverlay();
}

// Side operations.

void AdmobAdsManager::OpenDebuggerMenu() {
    // The handler is empty, so an error from the inspector is dropped and does not reach the
    // caller.
    sdk::mobileads::MobileAds::OpenAdInspector([](const sdk::mobileads::AdErrorPtr&) {});
}

// Acts on the two view formats only; for full-screen formats the call does nothing.
// DestroyNativeOverlay tests its own wrapper, while the banner is tested here.
void AdmobAdsManager::DestroyAd(AdFormat format) {
    if (format == AdFormat::NativeOverlay) return DestroyNativeOverlay();
    if (format == AdFormat::Banner && _admobBanner) _admobBanner->DestroyBanner();
}

// Has an effect for banners only; other formats are ignored without an error.
void AdmobAdsManager::ToggleAutoRefresh(AdFormat format, bool isOn) {
    if (format == AdFormat::Banner && _admobBanner) _admobBanner->ToggleAutoRefresh(isOn);
}

void AdmobAdsManager::ManualRefresh(AdFormat format) {
    if (format == AdFormat::Banner && _admobBanner) _admobBanner->ManualRefresh();
}

std::vector<IAdFormatPortDiagnostics*> AdmobAdsManager::GetDiagnosticsPorts() {
    std::vector<IAdFormatPortDiagnostics*> ports;
    // The casts give the list one element type, which the braces need. The order is fixed and does
    // not depend on the settings. Missing wrappers are left out, so the result holds from zero to
    // five pointers, all still owned by the adapter.
    for (AdFormatPortBase* port :
         {static_cast<AdFormatPortBase*>(_admobBanner.get()), static_cast<AdFormatPortBase*>(_admobInterstitial.get()),
          static_cast<AdFormatPortBase*>(_admobOpenAd.get()), static_cast<AdFormatPortBase*>(_admobRewarded.get()),
          static_cast<AdFormatPortBase*>(_admobNativeOverlay.get())})
        if (port) ports.push_back(port);
    return ports;
}

// Only stores a function; no adapter is built and AdMob is not started here. It has to run before
// the factory is asked for an AdMob adapter. Each call of the stored function makes a new adapter
// with its own wrappers, and Initialize must then be called on it separately.
void RegisterAdmobAdapter() {
    AdapterFactory::Register(AdsNetwork::Admob, [](const AdapterFactory::Settings& settings) {
        return std::make_shared<AdmobAdsManager>(settings);
    });
}

}  // namespace game::TrevikGames::TrevikAds
