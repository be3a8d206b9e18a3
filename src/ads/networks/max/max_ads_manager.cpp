/*
 * Routes ad calls to the per-format ports and turns a show without a cached ad into a load
 * followed by a show. Callback shows go through ShowOrLoad, which keeps each running coroutine in
 * _shows; awaited shows run in Co_ShowAwaited and belong to the caller. Generic requests first get
 * their concrete type back in VisitRequest, because a port is typed by the request it takes.
 * Initialize starts the SDK, whose answer arrives later through an event into _initSuccess; no
 * load or show here checks it.
 */
#include "ads/networks/max/max_ads_manager.h"

#include <exception>
#include <type_traits>
#include <utility>

#include "engine/task/completion_source.h"
#include "sdk/max_sdk.h"

namespace game::TrevikGames::TrevikAds::MaxAds {

namespace {

// Wraps a plain value in a task, for functions and visitors that return a task without being
// coroutines themselves.
engine::Task<bool> Answer(bool value) {
    co_return value;
}

/// Calls `visit` with the request as its exact record type; false when it is none of the types MAX ports take.
template <class Visit>
auto VisitRequest(const AdRequestPtr& request, Visit visit)
    -> decltype(visit(std::shared_ptr<const InterRequestArgs>())) {
    // The first cast that fits wins. The visitor is instantiated for all five record types, so its
    // body must compile for each and give the same return type.
    if (auto typed = std::dynamic_pointer_cast<const BannerRequestArgs>(request)) return visit(typed);
    if (auto typed = std::dynamic_pointer_cast<const InterRequestArgs>(request)) return visit(typed);
    if (auto typed = std::dynamic_pointer_cast<const RewardedRequestArgs>(request)) return visit(typed);
    if (auto typed = std::dynamic_pointer_cast<const OpenAdRequestArgs>(request)) return visit(typed);
    if (auto typed = std::dynamic_pointer_cast<const MrecRequestArgs>(request)) return visit(typed);
    // A null request ends here too, since casting a null pointer gives null. The pointer's type is
    // arbitrary; it only lets the refusal share the visitor's return type.
    return visit(std::shared_ptr<const InterRequestArgs>());  // null: refused by every visitor
}

}  // namespace

// Only stores the maker. The ports are built, and subscribe to the SDK's events, when the factory
// calls it.
void MaxAdsManager::Register() {
    AdapterFactory::Register(AdsNetwork::Max, [](const AdapterFactory::Settings& settings) {
        return std::make_shared<MaxAdsManager>(settings);
    });
}

MaxAdsManager::MaxAdsManager(const AdapterFactory::Settings& settings) {
    // A second setting of a format replaces the first port here, but that port keeps hearing the SDK's events of
    // its format, so it stays alive beside the others.
    auto place = [this](auto& field, auto port) {
        // The old port is moved out before the assignment, which would otherwise destroy it. With
        // two banner settings, the first port ends in _replacedPorts and the second becomes
        // _maxBanner.
        if (field) _replacedPorts.push_back(std::move(field));
        field = std::move(port);
    };
    for (const auto& setting : settings) {
        if (!setting) continue;
        switch (setting->Format()) {
            case AdFormat::Banner:
                place(_maxBanner, std::make_unique<MaxBanner>(setting));
                break;
            case AdFormat::OpenAd:
                place(_maxOpenAd, std::make_unique<MaxOpenAd>(setting));
                break;
            case AdFormat::Interstitial:
                place(_maxInterstitial, std::make_unique<MaxInterstitial>(setting));
                break;
            case AdFormat::Rewarded:
                place(_maxRewarded, std::make_unique<MaxRewarded>(setting));
                break;
            case AdFormat::Mrec:
                place(_maxMrec, std::make_unique<MaxMrec>(setting));
                break;
            default:
                break;  // MAX serves no other format here (the native overlay is AdMob's)
        }
    }
}

MaxAdsManager::~MaxAdsManager() {
    // The flows hold raw pointers to this adapter and its ports, so unfinished ones are stopped
    // while both still exist.
    for (auto& show : _shows)
        if (!show.IsDone()) show.Stop();
}

void MaxAdsManager::Initialize() {
    if (_initMark) return;
    // Set before the SDK is touched, so a repeated call neither subscribes nor starts it again,
    // even after a failed start.
    _initMark = true;
    // Subscribed before InitializeSdk, so an answer that comes quickly is not missed.
    _sdkInitialized = sdk::max::MaxSdkCallbacks::OnSdkInitializedEvent().Subscribe(
        [this](const sdk::max::SdkConfiguration& configuration) {
            _initSuccess.Set(configuration.IsSuccessfullyInitialized);
        });
    sdk::max::MaxSdk::InitializeSdk();
}

// The pointer is not owned by the caller. Null means either a format not served here or one that
// had no setting, so each caller has to test it. The fields are filled only in the constructor, so
// a port once returned stays in place for the adapter's life.
AdFormatPortBase* MaxAdsManager::GetPort(AdFormat format) const {
    switch (format) {
        case AdFormat::Banner:
            return _maxBanner.get();
        case AdFormat::OpenAd:
            return _maxOpenAd.get();
        case AdFormat::Interstitial:
            return _maxInterstitial.get();
        case AdFormat::Rewarded:
            return _maxRewarded.get();
        case AdFormat::Mrec:
            return _maxMrec.get();
        default:
            return nullptr;
    }
}

bool MaxAdsManager::HasAdReady(AdFormat format) const {
    const AdFormatPortBase* port = GetPort(format);
    return port && port->HasReadyAd();
}

bool MaxAdsManager::IsAdShowing(AdFormat format) const {
    const AdFormatPortBase* port = GetPort(format);
    return port && port->IsAdShowing();
}

// ---- banner ----

void MaxAdsManager::LoadBanner(bool isCollapsible, BannerSize size, BannerPosition position) {
    if (_maxBanner)
        _maxBanner->Load(std::make_shared<BannerRequestArgs>(AdsNetwork::Max, isCollapsible, size, position));
}

engine::Task<bool> MaxAdsManager::LoadBannerAsync(bool isCollapsible, BannerSize size, BannerPosition position) {
    if (!_maxBanner) co_return false;
    co_return co_await _maxBanner->LoadAsync(
        std::make_shared<BannerRequestArgs>(AdsNetwork::Max, isCollapsible, size, position));
}

engine::Task<bool> MaxAdsManager::ShowBanner(std::string placementId, bool isCollapsible, BannerSize size,
                                             BannerPosition position) {
    if (!_maxBanner) co_return false;
    // A cached banner is shown as it is: size, position and isCollapsible count only when a load
    // is needed.
    if (!_maxBanner->HasReadyAd()) {
        // A load already under way answers false at once: the show does not wait for it.
        const bool loaded = co_await _maxBanner->LoadAsync(
            std::make_shared<BannerRequestArgs>(AdsNetwork::Max, isCollapsible, size, position));
        if (!loaded) co_return false;
    }
    // The empty callback means nobody is told when this banner closes.
    _maxBanner->Show(placementId, {});
    co_return true;
}

// Unlike the overload above, this one does not load: it goes straight to the port, whatever the
// cache holds.
void MaxAdsManager::ShowBanner(const std::string& placementId) {
    if (_maxBanner) _maxBanner->Show(placementId, {});
}

void MaxAdsManager::HideBanner() {
    if (_maxBanner) _maxBanner->HideBanner();
}

// ---- full screen ----

void MaxAdsManager::LoadInterstitial() {
    if (_maxInterstitial) _maxInterstitial->Load(std::make_shared<InterRequestArgs>(AdsNetwork::Max));
}

engine::Task<bool> MaxAdsManager::LoadInterstitialAsync() {
    if (!_maxInterstitial) co_return false;
    co_return co_await _maxInterstitial->LoadAsync(std::make_shared<InterRequestArgs>(AdsNetwork::Max));
}

void MaxAdsManager::ShowInterstitial(const std::string& placementId, AdResultCallback onAdClosed) {
    // The first lambda fills the cache, the second calls this method anew with the same placement.
    // The id is captured by copy, because the caller's string may be gone when the load ends. The
    // rewarded and app-open shows below are built the same way.
    ShowOrLoad(
        _maxInterstitial.get(), placementId, std::move(onAdClosed), [this] { return LoadInterstitialAsync(); },
        [this, placementId](AdResultCallback callback) { ShowInterstitial(placementId, std::move(callback)); });
}

engine::Task<bool> MaxAdsManager::ShowInterstitialAsync(std::string placementId) {
    // This task goes to the caller and is not kept in _shows, so its life is the caller's matter.
    return Co_ShowAwaited(_maxInterstitial.get(), std::move(placementId), [this] { return LoadInterstitialAsync(); });
}

void MaxAdsManager::LoadRewarded() {
    if (_maxRewarded) _maxRewarded->Load(std::make_shared<RewardedRequestArgs>(AdsNetwork::Max));
}

engine::Task<bool> MaxAdsManager::LoadRewardedAsync() {
    if (!_maxRewarded) co_return false;
    co_return co_await _maxRewarded->LoadAsync(std::make_shared<RewardedRequestArgs>(AdsNetwork::Max));
}

void MaxAdsManager::ShowRewarded(const std::string& placementId, AdResultCallback onAdClosed) {
    ShowOrLoad(
        _maxRewarded.get(), placementId, std::move(onAdClosed), [this] { return LoadRewardedAsync(); },
        [this, placementId](AdResultCallback callback) { ShowRewarded(placementId, std::move(callback)); });
}

engine::Task<bool> MaxAdsManager::ShowRewardedAsync(std::string placementId) {
    return Co_ShowAwaited(_maxRewarded.get(), std::move(placementId), [this] { return LoadRewardedAsync(); });
}

void MaxAdsManager::LoadOpenAd() {
    if (_maxOpenAd) _maxOpenAd->Load(std::make_shared<OpenAdRequestArgs>(AdsNetwork::Max));
}

engine::Task<bool> MaxAdsManager::LoadOpenAdAsync() {
    if (!_maxOpenAd) co_return false;
    co_return co_await _maxOpenAd->LoadAsync(std::make_shared<OpenAdRequestArgs>(AdsNetwork::Max));
}

void MaxAdsManager::ShowOpenAd(const std::string& placementId, AdResultCallback onAdClosed) {
    ShowOrLoad(
        _maxOpenAd.get(), placementId, std::move(onAdClosed), [this] { return LoadOpenAdAsync(); },
        [this, placementId](AdResultCallback callback) { ShowOpenAd(placementId, std::move(callback)); });
}

engine::Task<bool> MaxAdsManager::ShowOpenAdAsync(std::string placementId) {
    return Co_ShowAwaited(_maxOpenAd.get(), std::move(placementId), [this] { return LoadOpenAdAsync(); });
}

// ---- the show roads ----

void MaxAdsManager::ShowOrLoad(AdFormatPortBase* port, std::string placementId, AdResultCallback onAdClosed,
                               LoadStep load, std::function<void(AdResultCallback)> again) {
    // Finished flows are swept out when the next show starts. A flow that calls `again` gets here
    // from inside itself; it is not done yet, so the sweep leaves its own task alone.
    std::erase_if(_shows, [](const engine::Task<>& show) { return show.IsDone(); });
    _shows.push_back(
        Co_ShowOrLoad(port, std::move(placementId), std::move(onAdClosed), std::move(load), std::move(again)));
}

// The parameters are taken by value so that they live in the coroutine's frame across the wait for
// the load. With nothing cached and a load that succeeds, `again` starts a second flow, which
// finds the ad and shows it, while this one ends without answering. With a load that fails, the
// caller hears false from the last line.
engine::Task<> MaxAdsManager::Co_ShowOrLoad(AdFormatPortBase* port, std::string placementId,
                                            AdResultCallback onAdClosed, LoadStep load,
                                            std::function<void(AdResultCallback)> again) {
    // The caller hears one answer: a port that answered before something threw is not answered for again.
    auto answered = std::make_shared<bool>(false);
    // std::function copies the lambda, so the flag is held by shared_ptr: the copies given to the
    // port, to `again` and to the last line count together. The first call swaps false for true
    // and passes its value on; a second call gets true back and returns.
    AdResultCallback once = [answered, onAdClosed](bool value) {
        if (std::exchange(*answered, true)) return;
        if (onAdClosed) onAdClosed(value);
    };
    try {
        if (port) {
            if (port->HasReadyAd()) {
                port->Show(placementId, once);
                // The port owes the answer from here on. Falling through would report false for an
                // ad that is on screen.
                co_return;
            }
            if (co_await load()) {
                // From the start: the ad may have left the cache meanwhile, which leads to a further load.
                again(once);
                co_return;
            }
        }
    } catch (const std::exception&) {  // NOLINT(bugprone-empty-catch): reported below as a show that did not happen
    }
    // Outside the handler: an exception of the caller's own callback ends the flow with it.
    once(false);
}

engine::Task<bool> MaxAdsManager::Co_ShowAwaited(AdFormatPortBase* port, std::string placementId, LoadStep load) {
    if (!port) co_return false;
    // The load runs only when nothing is cached. After a successful load the show follows without
    // another look at the cache, whereas Co_ShowOrLoad starts over.
    if (!port->HasReadyAd() && !co_await load()) co_return false;
    // Shared by this flow and the callback the port keeps, so it lives until both have let go of
    // it. The flow waits until the port calls back.
    auto done = std::make_shared<engine::CompletionSource<bool>>();
    port->Show(placementId, [done](bool closed) { done->TrySetResult(closed); });
    co_return co_await done->GetTask();
}

// ---- generic requests ----

template <class T>
engine::Task<bool> MaxAdsManager::Co_LoadAdAsync(std::shared_ptr<const T> request) {
    // TryGetPort gives null both when the format has no port and when its port takes another
    // record type, so a request whose Format() does not match its class is refused.
    AdFormatPort<T>* port = TryGetPort<T>(request->Format());
    if (!port) co_return false;
    co_return co_await port->LoadAsync(request);
}

// Takes the same route as Co_LoadAdAsync but ends in the port's full-capacity load.
template <class T>
engine::Task<bool> MaxAdsManager::Co_LoadFullCapacity(std::shared_ptr<const T> request) {
    AdFormatPort<T>* port = TryGetPort<T>(request->Format());
    if (!port) co_return false;
    co_return co_await port->LoadFullCapacityAsync(request);
}

void MaxAdsManager::LoadAd(AdRequestPtr request) {
    // T is the bare record type that AdFormatPort is templated on: a `const std::shared_ptr<const
    // BannerRequestArgs>&` loses its reference, its pointer and its const, and leaves
    // BannerRequestArgs.
    VisitRequest(request, [this](const auto& typed) {
        using T = std::remove_const_t<typename std::remove_cvref_t<decltype(typed)>::element_type>;
        if (!typed) return false;
        AdFormatPort<T>* port = TryGetPort<T>(typed->Format());
        if (port) port->Load(typed);
        return port != nullptr;
    });
}

engine::Task<bool> MaxAdsManager::LoadAdAsync(AdRequestPtr request, AdResultCallback) {
    return VisitRequest(request, [this](const auto& typed) -> engine::Task<bool> {
        if (!typed) return Answer(false);
        // The lambda is deliberately no coroutine: its captures and `typed` are gone once
        // VisitRequest returns. Co_LoadAdAsync takes the pointer by value and so keeps the request
        // alive during the load.
        return Co_LoadAdAsync(typed);
    });
}

engine::Task<bool> MaxAdsManager::LoadFullCapacityAsync(AdRequestPtr request) {
    return VisitRequest(request, [this](const auto& typed) -> engine::Task<bool> {
        if (!typed) return Answer(false);
        return Co_LoadFullCapacity(typed);
    });
}

void MaxAdsManager::ShowAd(AdRequestPtr request, AdResultCallback onAdClosed) {
    // Capturing by reference is enough for the visitor, which runs before ShowAd returns. The two
    // inner lambdas run later, after a load, and therefore copy the request.
    VisitRequest(request, [this, &request, &onAdClosed](const auto& typed) {
        using T = std::remove_const_t<typename std::remove_cvref_t<decltype(typed)>::element_type>;
        // An unknown or null request still goes on to ShowOrLoad with a null port, so that the
        // caller's callback hears false instead of nothing.
        AdFormatPortBase* port = typed ? TryGetPort<T>(typed->Format()) : nullptr;
        ShowOrLoad(
            port, request ? request->PlacementId() : std::string(), std::move(onAdClosed),
            [this, request] { return LoadAdAsync(request, {}); },
            [this, request](AdResultCallback callback) { ShowAd(request, std::move(callback)); });
        return true;
    });
}

// ---- MRec ----

void MaxAdsManager::LoadAd(std::shared_ptr<const MrecRequestArgs> request) {
    // The conversion to AdRequestPtr picks the generic overload; passing the MRec pointer as it is
    // would call this method again without end.
    if (_maxMrec) LoadAd(AdRequestPtr(std::move(request)));
}

engine::Task<bool> MaxAdsManager::LoadAdAsync(std::shared_ptr<const MrecRequestArgs> request) {
    // Goes to the MRec port directly, without a lookup by Format(). A missing port or request
    // gives false.
    if (!_maxMrec || !request) return Answer(false);
    return _maxMrec->LoadAsync(std::move(request));
}

void MaxAdsManager::ShowAd(std::shared_ptr<const MrecRequestArgs> request, AdResultCallback onAdClosed) {
    // A null request is passed on as a null port, so the flow answers false and runs neither
    // lambda.
    ShowOrLoad(
        request ? _maxMrec.get() : nullptr, request ? request->PlacementId() : std::string(), std::move(onAdClosed),
        [this, request] { return LoadAdAsync(request); },
        [this, request](AdResultCallback callback) { ShowAd(request, std::move(callback)); });
}

void MaxAdsManager::HideMrec() {
    if (_maxMrec) _maxMrec->HiddenMREC();
}

// ---- debugging and upkeep ----

void MaxAdsManager::OpenDebuggerMenu() {
    sdk::max::MaxSdk::ShowMediationDebugger();
}

// Formats other than MRec and banner are silently ignored, here and in the two methods below.
void MaxAdsManager::DestroyAd(AdFormat format) {
    if (format == AdFormat::Mrec && _maxMrec) _maxMrec->DestroyMREC();
    if (format == AdFormat::Banner && _maxBanner) _maxBanner->DestroyBanner();
}

void MaxAdsManager::ToggleAutoRefresh(AdFormat format, bool isOn) {
    if (format == AdFormat::Mrec && _maxMrec) _maxMrec->ToggleAutoRefresh(isOn);
    if (format == AdFormat::Banner && _maxBanner) _maxBanner->ToggleAutoRefresh(isOn);
}

void MaxAdsManager::ManualRefresh(AdFormat format) {
    if (format == AdFormat::Mrec && _maxMrec) _maxMrec->ManualRefresh();
    if (format == AdFormat::Banner && _maxBanner) _maxBanner->ManualRefresh();
}

// The pointers stay owned by the adapter. Ports in _replacedPorts are not listed.
std::vector<IAdFormatPortDiagnostics*> MaxAdsManager::GetDiagnosticsPorts() {
    std::vector<IAdFormatPortDiagnostics*> ports;
    // The casts give the braced list a single element type, which the five different port classes
    // would not. A missing port stays null through the cast and is skipped.
    for (AdFormatPortBase* port :
         {static_cast<AdFormatPortBase*>(_maxBanner.get()), static_cast<AdFormatPortBase*>(_maxInterstitial.get()),
          static_cast<AdFormatPortBase*>(_maxOpenAd.get()), static_cast<AdFormatPortBase*>(_maxRewarded.get()),
          static_cast<AdFormatPortBase*>(_maxMrec.get())})
        if (port) ports.push_back(port);
    return ports;
}

}  // namespace game::TrevikGames::TrevikAds::MaxAds
