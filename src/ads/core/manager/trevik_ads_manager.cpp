/*
 * Runs the ads of the game: start-up, the built-in rules, and the load, show and hide calls that
 * game code makes. Start-up registers the rules, waits for consent, starts the networks, picks the
 * first that succeeded as the fallback, plays a splash ad and then preloads. After that a
 * placement call typically asks AdGuard, finds the adapter through the placement's config or the
 * fallback, and hands the work over. The adapters, the interstitial cooldown and the start-up
 * result are shared by these paths, and the rules read the last two each time they run.
 */
#include "ads/core/manager/trevik_ads_manager.h"

#include <exception>
#include <memory>

#include "ads/core/backdrop/banner_background_setting.h"
#include "ads/core/config/ads_config_handler.h"
#include "ads/core/config/trevik_const.h"
#include "ads/core/consent/consent_handle.h"
#include "ads/core/manager/internet_reachability.h"
#include "ads/core/ports/request_args.h"
#include "ads/core/resume/app_resume_handle.h"
#include "ads/core/rules/ad_guard.h"
#include "ads/core/tracking/ad_tracking.h"
#include "ads/core/types/ads_manager_callbacks.h"
#include "ads/core/units/network_factory.h"
#include "analytics/firebase/firebase_manager.h"
#include "engine/content/scene_builder.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "engine/task/waits.h"

namespace game::TrevikGames::TrevikAds {

namespace {

using Hub = TrevikAdsManagerCallbacks;

// The handle is tested for a live manager before use; OnCreate sets it and OnDestroy clears it.
struct ManagerState {
    engine::Handle<TrevikAdsManager> instance;
};
ManagerState& State() {
    return engine::PerRun<ManagerState>();
}

// Without a preference store this reads 0 and StoreInt writes nothing, so ads then count as not
// removed and the session count stays at 0.
int32_t StoredInt(const char* key) {
    engine::Preferences* prefs = engine::Run::Current().Prefs();
    return prefs ? prefs->GetInt(key, 0) : 0;
}
void StoreInt(const char* key, int32_t value) {
    if (engine::Preferences* prefs = engine::Run::Current().Prefs()) prefs->SetInt(key, value);
}

bool Empty(const std::string& text) {
    return text.empty();
}

/// Every format but `except`.
std::vector<AdFormat> FormatsExcept(AdFormat except) {
    // Built from the enum table, so a format added there falls under the remove-ads rules without
    // a change here.
    std::vector<AdFormat> formats;
    for (const auto& entry : EnumEntries<AdFormat>())
        if (entry.value != except) formats.push_back(entry.value);
    return formats;
}

void Answer(const AdResultCallback& callback, bool value) {
    if (callback) callback(value);
}

}  // namespace

// ---- the instance ----

TrevikAdsManager* TrevikAdsManager::Instance() {
    // A live manager is returned as it is; otherwise one is instantiated from the resource. A
    // failed load is logged and gives null, so callers need a null check, and the next call tries
    // again.
    ManagerState& state = State();
    if (TrevikAdsManager* live = state.instance.Get()) return live;
    engine::Object* copy = nullptr;
    try {
        copy = engine::Instantiate("resources/TrevikAdsManager");
    } catch (const std::exception& error) {
        engine::Log::Error("TrevikAdsManager: {}", error.what());
    }
    // OnCreate may already have registered the copy during Instantiate; the component is looked up
    // only when it has not.
    if (copy && !state.instance) state.instance = copy->GetComponentInChildren<TrevikAdsManager>(true);
    return state.instance.Get();
}

// The first manager to register wins: a later one destroys its own object and leaves the
// registered one alone.
void TrevikAdsManager::OnCreate() {
    ManagerState& state = State();
    if (state.instance && state.instance.Get() != this) {
        engine::Run::Current().GetWorld().Destroy(GetObject());
        return;
    }
    state.instance = engine::Handle<TrevikAdsManager>(this);
    // The topmost ancestor is what gets kept across scene loads, so a manager nested under other
    // objects survives together with its whole hierarchy.
    engine::Object* root = &GetObject();
    while (root->Parent())
        root = root->Parent();
    engine::Run::Current().GetWorld().DontDestroyOnLoad(*root);
}

void TrevikAdsManager::OnDestroy() {
    ManagerState& state = State();
    // A duplicate destroyed by OnCreate also comes through here; the comparison keeps it from
    // clearing the winner's registration.
    if (state.instance.Get() == this) state.instance = {};
}

void TrevikAdsManager::Describe(engine::Class<TrevikAdsManager>& type) {
    type.Field("_bannerBackground", &TrevikAdsManager::_bannerBackground)
        .Field("_appResume", &TrevikAdsManager::_appResume)
        .Field("_adsConfigFallback", &TrevikAdsManager::_adsConfigFallback)
        .Field("_loadingOverlayConfig", &TrevikAdsManager::_loadingOverlayConfig)
        .Field("_adapterSettings", &TrevikAdsManager::_adapterSettings);
}

// ---- start-up ----

void TrevikAdsManager::Initialize(AdResultCallback onInitializeCompleted) {
    // Start-up runs once per manager, whether it succeeds or fails; a repeat call is dropped
    // together with its callback.
    if (_initMark) return;
    _initMark = true;
    Co_Initialize(std::move(onInitializeCompleted)).OwnedBy(engine::Handle<engine::Component>(this)).Forget();
}

engine::Task<> TrevikAdsManager::Co_Initialize(AdResultCallback onInitializeCompleted) {
    try {
        // The config fallback goes in first because the rules, the cooldown length and the splash
        // ad all resolve their values through AdsConfigHandler.
        AdsConfigHandler::AddConfig(AdsConfigDomain, _adsConfigFallback.Get());
        RegisterBuiltInRules();

        const engine::Handle<TrevikAdsManager> self(this);
        // A closed interstitial restarts the cooldown. The handler holds a handle and not a bare
        // pointer, so a close raised after the manager is gone does nothing.
        _interClosed =
            Hub::Interstitial().OnInterstitialClosedEvent.Subscribe([self](const AdInfoPtr&, const AdRevenuePtr&) {
                if (self && self->_interTimeCooldown) self->_interTimeCooldown->Reset();
            });
        HandleTrevikAdsManagerTrackingEvent::Initialize();

        float duration = 0.0f;
        // Thirty seconds between interstitials when the config gives no value.
        if (!AdsConfigHandler::TryResolve<float>(TrevikConst::TIME_BETWEEN_INTER_SEC, duration)) duration = 30.0f;
        _interTimeCooldown = std::make_shared<Core::CooldownTimer>(TrevikConst::TIME_BETWEEN_INTER_SEC);
        _interTimeCooldown->Init(duration, true);
        _interTimeCooldown->ConsumeExisting();  // ready at once: the first interstitial is not held back

        Core::LoadingOverlay::Initialize(_loadingOverlayConfig.Get());
        ConsentHandle::Initialize();
        // No network is started before this wait ends.
        co_await engine::WaitUntil([] { return ConsentHandle::InitConsentSuccess(); });

        // The order matters: adapters are kept in the order they are added and the first
        // successful one becomes the fallback. If both start, Admob is chosen; if Admob fails and
        // Max starts, Max is.
        InitNetwork(AdsNetwork::Admob);
        InitNetwork(AdsNetwork::Max);
        // An empty InitSuccess means the network has not answered yet; success and failure both
        // end the wait for it. With no adapters at all the wait ends at once, and start-up reports
        // failure below.
        co_await engine::WaitUntil([this] {
            for (const auto& [network, adapter] : _adapters)
                if (!adapter->InitSuccess().has_value()) return false;
            return true;
        });

        // One successful network is enough. The flag has to be true before the splash ad runs,
        // because the splash asks AdGuard and the global init rules refuse while it is unset or
        // false.
        _initializeSuccess = false;
        for (const auto& [network, adapter] : _adapters) {
            if (adapter->InitSuccess().value_or(false)) {
                _initializeSuccess = true;
                _fallbackNetwork = network;
                break;
            }
        }
        if (!*_initializeSuccess) {
            Answer(onInitializeCompleted, false);
            Hub::Common().OnInitialized.Raise(false);
            co_return;
        }

        NetworkFactory::SetDefault(_fallbackNetwork);
        // Start-up waits here until the splash ad has closed or was skipped, so the completion
        // callback, the preloads and the resume handle all come after it.
        co_await Co_SplashAd();
        Answer(onInitializeCompleted, true);
        Hub::Common().OnInitialized.Raise(true);
        PreloadAds();
        if (AppResumeHandle* resume = _appResume.Get()) resume->Initialized();
        co_return;
    } catch (const std::exception& error) {
        // A throw from any step above lands here, so one configured network without a maker in
        // AdapterFactory ends the whole start-up, even if the other could have run. Clearing the
        // flag makes the global init rules refuse again.
        engine::Log::Error("TrevikAdsManager: initialisation failed: {}", error.what());
    }
    _initializeSuccess = false;
    Answer(onInitializeCompleted, false);
}

// Uses the first setting that names the network and ignores later ones; a network without a
// setting is skipped silently. An adapter already listed for the network is replaced in its place,
// which keeps one entry per network and the order that the fallback choice relies on.
void TrevikAdsManager::InitNetwork(AdsNetwork network) {
    for (AdapterSetting& setting : _adapterSettings) {
        if (setting.Network() != network) continue;
        setting.Initialize();
        NetworkFactory::InitNetwork(network, setting.Fallback());
        for (auto& [key, adapter] : _adapters) {
            if (key == network) {
                adapter = setting.Adapter;
                return;
            }
        }
        _adapters.emplace_back(network, setting.Adapter);
        return;
    }
}

// Registers conditions, not results: each lambda reads the current state when its rule is run.
// Those that need the manager hold a handle and refuse once it is gone.
void TrevikAdsManager::RegisterBuiltInRules() {
    const engine::Handle<TrevikAdsManager> self(this);
    // Comparing with true refuses both while start-up has no result yet and after it failed.
    auto started = [self] { return self && self->_initializeSuccess == true; };
    // SetRemoveAd(true) stores 1, which makes this false, so each format but Rewarded is then
    // refused for loading and showing.
    auto adsKept = [] { return StoredInt(RemoveAd) == 0; };
    AdGuard::AddLoadRule("global.load.init AdsManager", started);
    AdGuard::AddShowRule("global.show.init AdsManager", started);
    AdGuard::AddLoadRule("exclude Rewarded.load.remove ads", adsKept, FormatsExcept(AdFormat::Rewarded));
    // A load rule only: no show rule registered here asks for a connection, so an ad that is
    // already loaded can still be shown offline.
    AdGuard::AddLoadRule("global.load.connect internet",
                         [] { return InternetReachability::Current() != NetworkReachability::NotReachable; });
    AdGuard::AddShowRule("exclude Rewarded.show.remove ads", adsKept, FormatsExcept(AdFormat::Rewarded));
    // Keeps an open ad from coming up over an interstitial or rewarded ad, whichever network is
    // showing it.
    AdGuard::AddShowRule(
        "openAd.show.check inter, rewarded showing",
        [self] { return self && !self->IsAdShowing(AdFormat::Interstitial) && !self->IsAdShowing(AdFormat::Rewarded); },
        {AdFormat::OpenAd});
    AdGuard::AddShowRule("inter.show.time between inter sec",
                         [self] { return self && self->HasEnoughTimePassedSinceLastInter(); }, {AdFormat::Interstitial})
        ->SetGroup("inter.show.timer");

    // One show rule for each placement listed at this moment. The rule looks its config up again
    // when asked and refuses if the placement is gone or its Show is off; a placement missing from
    // the list now gets no rule here.
    std::shared_ptr<const AdDataConfigList> placements;
    if (!AdsConfigHandler::TryResolve(TrevikConst::ADS_PLACEMENT_CONFIG, placements) || !placements) return;
    for (const std::optional<AdDataConfig>& entry : *placements) {
        if (!entry || entry->PlacementId.empty()) continue;  // a null element names no placement
        const std::string id = entry->PlacementId;
        AdGuard::AddShowRule("placements.show.ads_placement_config-" + id, [id] {
            AdDataConfig config;
            return AdsConfigHandler::TryGetConfigAdData(id, config) && config.Show;
        })->SetPlacement({id});
    }
}

// Plays at most one ad during start-up: the configured open ad, or else the configured
// interstitial. Each early return skips the splash and lets start-up go on.
engine::Task<> TrevikAdsManager::Co_SplashAd() {
    // Counted before the comparison, so the current session is included. With a limit of 3 and
    // nothing stored, the first two sessions count as 1 and 2 and skip the ad; the third gives 3 <
    // 3, which is false, and may show it. Without a configured limit no session is skipped.
    SetGameSession();
    int32_t sessionsBefore = 0;
    if (AdsConfigHandler::TryResolve<int32_t>(TrevikConst::SESSION_BEFORE_FIRST_OPEN_AD, sessionsBefore) &&
        GetGameSession() < sessionsBefore)
        co_return;

    // A placement is usable when the key names one and that placement's own config has Show on.
    // The name is written even when the answer is false, so it may be relied on only after true.
    auto usable = [](const char* key, std::string& placement) {
        if (!AdsConfigHandler::TryResolve<std::string>(key, placement) || placement.empty()) return false;
        AdDataConfig config;
        return AdsConfigHandler::TryGetConfigAdData(placement, config) && config.Show;
    };
    std::string placement;
    AdFormat format = AdFormat::OpenAd;
    if (!usable(TrevikConst::SPLASH_OPEN_AD, placement)) {
        format = AdFormat::Interstitial;
        if (!usable(TrevikConst::SPLASH_INTER_AD, placement)) co_return;
    }
    // The splash calls the adapter directly and not through the public show methods, so it asks
    // the rules itself. An interstitial passes the time rule here because start-up made the
    // cooldown ready.
    if (!AdGuard::CanLoadAd(format) || !AdGuard::CanShowAd(format) || !AdGuard::CanShowAd(placement)) co_return;
    IAdsAdapter* adapter = GetAdapterFromPlacementId(placement);
    if (!adapter) co_return;
    const bool loaded =
        format == AdFormat::OpenAd ? co_await adapter->LoadOpenAdAsync() : co_await adapter->LoadInterstitialAsync();
    if (!loaded) co_return;
    // The flag is shared by the callback and the wait below, so it stays valid for whichever of
    // the two lives longer.
    auto closed = std::make_shared<bool>(false);
    auto markClosed = [closed](bool) { *closed = true; };
    if (format == AdFormat::OpenAd) {
        adapter->ShowOpenAd(placement, markClosed);
    } else {
        adapter->ShowInterstitial(placement, markClosed);
    }
    // Either result counts as closed; start-up resumes only once the adapter has called back.
    co_await engine::WaitUntil([closed] { return *closed; });
}

// Starts the three full-screen loads on each adapter that supports filling its cache, and waits
// for none of them. Adapters without that interface are passed over.
void TrevikAdsManager::PreloadAds() {
    for (const auto& [network, adapter] : _adapters) {
        auto* preload = dynamic_cast<ILoadFullCapacity*>(adapter.get());
        if (!preload) continue;
        preload->LoadFullCapacityAsync(std::make_shared<InterRequestArgs>(network)).Forget();
        preload->LoadFullCapacityAsync(std::make_shared<RewardedRequestArgs>(network)).Forget();
        preload->LoadFullCapacityAsync(std::make_shared<OpenAdRequestArgs>(network)).Forget();
    }
}

// ---- adapters ----

IAdsAdapter* TrevikAdsManager::FindAdapter(AdsNetwork network) const {
    // The pointer is borrowed: the adapter list keeps the ownership. Null means no adapter was
    // built for the network.
    for (const auto& [key, adapter] : _adapters)
        if (key == network) return adapter.get();
    return nullptr;
}

// The fallback network serves an empty id, an id without config, and a placement whose network has
// no adapter. A placement set to Max in a run that built only Admob therefore goes to Admob. The
// result is null when the fallback has no adapter either, so callers check it.
IAdsAdapter* TrevikAdsManager::GetAdapterFromPlacementId(const std::string& placementId) const {
    if (!placementId.empty()) {
        AdDataConfig config;
        if (AdsConfigHandler::TryGetConfigAdData(placementId, config))
            if (IAdsAdapter* adapter = FindAdapter(config.Network)) return adapter;
    }
    return FindAdapter(_fallbackNetwork);
}

// How long the loading overlay stays up before a full-screen ad; 0.2 seconds without an overlay
// config.
float TrevikAdsManager::MinVisibleSeconds() const {
    const auto config = _loadingOverlayConfig.Get();
    return config ? config->MinVisibleSeconds() : 0.2f;
}

// The word becomes part of the event name, so Interstitial logs requested_ad_interstitial;
// changing a word changes the event that gets reported.
void TrevikAdsManager::LogRequestAdEvent(AdFormat format) {
    const char* word = nullptr;
    switch (format) {
        case AdFormat::Banner:
            word = "banner";
            break;
        case AdFormat::OpenAd:
            word = "openAd";
            break;
        case AdFormat::Interstitial:
            word = "interstitial";
            break;
        case AdFormat::Rewarded:
            word = "rewarded";
            break;
        case AdFormat::NativeOverlay:
            word = "native_overlay";
            break;
        case AdFormat::InGameDisplayAd:
            word = "in_game_display_ad";
            break;
        case AdFormat::SideBySideAd:
            word = "side_by_side_ad";
            break;
        default:
            return;  // no word: nothing is logged
    }
    FirebaseManager::LogEvent(std::string("requested_ad_") + word);
}

// ---- loads ----

void TrevikAdsManager::LoadBanner(const std::string& placementId, bool isCollapsible, BannerSize size,
                                  BannerPosition position) {
    // The load methods share this pattern: the format's rules first, then the placement's rules if
    // one is named. An empty id skips the second question and loads on the fallback network. A
    // refusal is silent.
    if (!AdGuard::CanLoadAd(AdFormat::Banner)) return;
    if (!Empty(placementId) && !AdGuard::CanLoadAd(placementId)) return;
    if (IAdsAdapter* adapter = GetAdapterFromPlacementId(placementId))
        adapter->LoadBanner(isCollapsible, size, position);
}

void TrevikAdsManager::LoadInterstitial(const std::string& placementId) {
    if (!AdGuard::CanLoadAd(AdFormat::Interstitial)) return;
    if (!Empty(placementId) && !AdGuard::CanLoadAd(placementId)) return;
    if (IAdsAdapter* adapter = GetAdapterFromPlacementId(placementId)) adapter->LoadInterstitial();
}

// Rewarded is left out of the remove-ads rule, so it still loads for a player who has removed ads.
void TrevikAdsManager::LoadRewarded(const std::string& placementId) {
    if (!AdGuard::CanLoadAd(AdFormat::Rewarded)) return;
    if (!Empty(placementId) && !AdGuard::CanLoadAd(placementId)) return;
    if (IAdsAdapter* adapter = GetAdapterFromPlacementId(placementId)) adapter->LoadRewarded();
}

void TrevikAdsManager::LoadOpenAd(const std::string& placementId) {
    if (!AdGuard::CanLoadAd(AdFormat::OpenAd)) return;
    if (!Empty(placementId) && !AdGuard::CanLoadAd(placementId)) return;
    if (IAdsAdapter* adapter = GetAdapterFromPlacementId(placementId)) adapter->LoadOpenAd();
}

// ---- full-screen shows ----

engine::Task<bool> TrevikAdsManager::Co_FullScreen(AdFormat format, std::string placementId,
                                                   AdResultCallback onAdClosed, bool awaitResult) {
    // Common body of the interstitial and rewarded shows; the callers have already asked the
    // rules. With awaitResult the ad's result is the return value and there is no callback.
    // Without it the callback carries the result, and a returned true means only that the show was
    // handed to the adapter.
    const bool inter = format == AdFormat::Interstitial;
    bool overlayOn = false;
    // The adapter is handed a relay rather than the callback itself: when its show throws, the handler below still
    // owes the caller false, and an adapter that answered before throwing must not be answered twice.
    auto pending = std::make_shared<AdResultCallback>(std::move(onAdClosed));
    const AdResultCallback answerOnce = [pending](bool value) {
        if (!*pending) return;
        // The slot is emptied before the call, so a callback that leads back into this relay finds
        // nothing left to answer. Copies of the relay share the slot through the pointer.
        const AdResultCallback callback = std::move(*pending);
        *pending = nullptr;
        callback(value);
    };
    try {
        LogRequestAdEvent(format);
        if (inter) {
            Hub::Interstitial().OnInterstitialRequested.Raise();
        } else {
            Hub::Rewarded().OnRewardedAdRequested.Raise();
        }
        Core::LoadingOverlay::ToggleLoading(true);
        overlayOn = true;
        co_await engine::DelayRealtime(MinVisibleSeconds());
        // Cleared before the overlay is switched off, so the clean-up after the handler acts only
        // when the throw came while the overlay was still up.
        overlayOn = false;
        Core::LoadingOverlay::ToggleLoading(false);
        IAdsAdapter* adapter = GetAdapterFromPlacementId(placementId);
        if (!adapter) {
            answerOnce(false);
            co_return false;
        }
        if (awaitResult)
            co_return inter ? co_await adapter->ShowInterstitialAsync(placementId)
                            : co_await adapter->ShowRewardedAsync(placementId);
        // From here the adapter owns the callback.
        if (inter) {
            adapter->ShowInterstitial(placementId, answerOnce);
        } else {
            adapter->ShowRewarded(placementId, answerOnce);
        }
        co_return true;
    } catch (const std::exception& error) {
        engine::Log::Error("TrevikAdsManager: {} show failed: {}", EnumName(format), error.what());
    }
    if (overlayOn) Core::LoadingOverlay::ToggleLoading(false);
    // In the awaiting mode the returned false is the answer. Otherwise the relay sends false,
    // unless the adapter had already answered before it threw.
    if (!awaitResult) answerOnce(false);
    co_return false;
}

// A refusal calls back with false before this method returns, with no overlay and no request
// event. Otherwise the show runs as a task owned by the manager and this call returns without
// waiting for the ad.
void TrevikAdsManager::ShowInterstitial(const std::string& placementId, AdResultCallback onAdClosed) {
    if (!AdGuard::CanShowAd(AdFormat::Interstitial) || !AdGuard::CanShowAd(placementId))
        return Answer(onAdClosed, false);
    Co_FullScreen(AdFormat::Interstitial, placementId, std::move(onAdClosed), false)
        .OwnedBy(engine::Handle<engine::Component>(this))
        .Forget();
}

// The id is taken by value because the coroutine can outlive the caller's string.
engine::Task<bool> TrevikAdsManager::ShowInterstitialAsync(std::string placementId) {
    if (!AdGuard::CanShowAd(AdFormat::Interstitial) || !AdGuard::CanShowAd(placementId)) co_return false;
    co_return co_await Co_FullScreen(AdFormat::Interstitial, placementId, {}, true);
}

void TrevikAdsManager::ShowReward(const std::string& placementId, AdResultCallback onAdClosed) {
    if (!AdGuard::CanShowAd(placementId) || !AdGuard::CanShowAd(AdFormat::Rewarded)) return Answer(onAdClosed, false);
    Co_FullScreen(AdFormat::Rewarded, placementId, std::move(onAdClosed), false)
        .OwnedBy(engine::Handle<engine::Component>(this))
        .Forget();
}

engine::Task<bool> TrevikAdsManager::ShowRewardAsync(std::string placementId) {
    if (!AdGuard::CanShowAd(placementId) || !AdGuard::CanShowAd(AdFormat::Rewarded)) co_return false;
    co_return co_await Co_FullScreen(AdFormat::Rewarded, placementId, {}, true);
}

// Open ads skip the loading overlay and its delay and reach the adapter within this call. The
// request is logged and raised before the adapter is looked up, so it is counted even when there
// is none and the callback gets false.
void TrevikAdsManager::ShowOpenAd(const std::string& placementId, AdResultCallback onAdClosed) {
    if (!AdGuard::CanShowAd(placementId) || !AdGuard::CanShowAd(AdFormat::OpenAd)) return Answer(onAdClosed, false);
    LogRequestAdEvent(AdFormat::OpenAd);
    Hub::OpenAd().OnOpenAdRequested.Raise();
    IAdsAdapter* adapter = GetAdapterFromPlacementId(placementId);
    if (!adapter) return Answer(onAdClosed, false);
    adapter->ShowOpenAd(placementId, std::move(onAdClosed));
}

engine::Task<bool> TrevikAdsManager::ShowOpenAdAsync(std::string placementId) {
    if (!AdGuard::CanShowAd(placementId) || !AdGuard::CanShowAd(AdFormat::OpenAd)) co_return false;
    LogRequestAdEvent(AdFormat::OpenAd);
    Hub::OpenAd().OnOpenAdRequested.Raise();
    IAdsAdapter* adapter = GetAdapterFromPlacementId(placementId);
    if (!adapter) co_return false;
    co_return co_await adapter->ShowOpenAdAsync(placementId);
}

// ---- banners ----

void TrevikAdsManager::ToggleBackdrop(bool isOn, BannerPosition position) {
    // The backdrop is optional; without one the banner is shown alone.
    if (BannerBackgroundSetting* backdrop = _bannerBackground.Get())
        backdrop->ToggleBannerBackground(isOn, glm::vec2(0.0f), position);
}

void TrevikAdsManager::ShowBanner(const std::string& placementId, bool isCollapsible, BannerSize size,
                                  BannerPosition position) {
    // A refused banner also takes the backdrop away, so no empty strip stays behind.
    if (!AdGuard::CanShowAd(AdFormat::Banner) || !AdGuard::CanShowAd(placementId))
        return ToggleBackdrop(false, BannerPosition::Bottom);
    Co_ShowBanner(placementId, isCollapsible, size, position).OwnedBy(engine::Handle<engine::Component>(this)).Forget();
}

engine::Task<> TrevikAdsManager::Co_ShowBanner(std::string placementId, bool isCollapsible, BannerSize size,
                                               BannerPosition position) {
    try {
        IAdsAdapter* adapter = GetAdapterFromPlacementId(placementId);
        if (!adapter) co_return;
        // The backdrop appears only after the adapter reports the banner as shown, and at the same
        // position. A false result leaves the backdrop as it was, while a throw switches it off
        // below.
        if (co_await adapter->ShowBanner(placementId, isCollapsible, size, position)) ToggleBackdrop(true, position);
        co_return;
    } catch (const std::exception& error) {
        engine::Log::Error("TrevikAdsManager: banner show failed: {}", error.what());
    }
    ToggleBackdrop(false, BannerPosition::Bottom);
}

// Asks each adapter, since the placement's config decides which network put the banner up.
void TrevikAdsManager::HideBanner() {
    for (const auto& [network, adapter] : _adapters)
        adapter->HideBanner();
}

void TrevikAdsManager::DestroyBanner() {
    DestroyAd(AdFormat::Banner);
}

// Destroying is an optional ability: an adapter that does not implement the interface is passed
// over. The refresh methods below work the same way.
void TrevikAdsManager::DestroyAd(AdFormat format) {
    for (const auto& [network, adapter] : _adapters)
        if (auto* destroyable = dynamic_cast<IAdsDestroyable*>(adapter.get())) destroyable->DestroyAd(format);
}

void TrevikAdsManager::ToggleAutoRefreshBanner(bool isOn) {
    for (const auto& [network, adapter] : _adapters)
        if (auto* refresh = dynamic_cast<IAdsAutoRefresh*>(adapter.get()))
            refresh->ToggleAutoRefresh(AdFormat::Banner, isOn);
}

void TrevikAdsManager::ManualRefreshBanner() {
    for (const auto& [network, adapter] : _adapters)
        if (auto* refresh = dynamic_cast<IAdsAutoRefresh*>(adapter.get())) refresh->ManualRefresh(AdFormat::Banner);
}

void TrevikAdsManager::ToggleBannerBackGround(bool isOn, glm::vec2 size, BannerPosition position) {
    if (BannerBackgroundSetting* backdrop = _bannerBackground.Get())
        backdrop->ToggleBannerBackground(isOn, size, position);
}

// ---- MREC and native overlay ----

void TrevikAdsManager::LoadMrec(const std::string& placementId, BannerSize size, AdViewPosition adView) {
    // The medium rectangle is asked of the Max adapter whatever network the placement's config
    // names; without that adapter the call does nothing.
    auto* mrec = FindSide<IAdsMrec>(AdsNetwork::Max);
    if (!mrec || !AdGuard::CanLoadAd(AdFormat::Mrec)) return;
    if (!Empty(placementId) && !AdGuard::CanLoadAd(placementId)) return;
    mrec->LoadAd(std::make_shared<MrecRequestArgs>(AdsNetwork::Max, placementId, size, adView));
}

void TrevikAdsManager::ShowMrec(const std::string& placementId) {
    auto* mrec = FindSide<IAdsMrec>(AdsNetwork::Max);
    if (!mrec || !AdGuard::CanShowAd(AdFormat::Mrec)) return;
    if (!Empty(placementId) && !AdGuard::CanShowAd(placementId)) return;
    // The size and position are fixed here, because the manager does not remember those given to
    // LoadMrec. The null callback means that nobody is told when the ad closes.
    mrec->ShowAd(
        std::make_shared<MrecRequestArgs>(AdsNetwork::Max, placementId, BannerSize::Adaptive, AdViewPosition::Bottom),
        nullptr);
}

// The placement id is ignored: hiding applies to the adapter's view as a whole.
void TrevikAdsManager::HideMrec(const std::string&) {
    if (auto* mrec = FindSide<IAdsMrec>(AdsNetwork::Max)) mrec->HideMrec();
}

namespace {
std::shared_ptr<const NativeOverlayRequestArgs> OverlayRequest(const std::string& placementId, int templateId,
                                                               AdViewPosition position, int adChoicesPlacement,
                                                               int mediaAspectRatio) {
    // An empty id selects the constructor that takes no placement.
    if (placementId.empty())
        return std::make_shared<NativeOverlayRequestArgs>(AdsNetwork::Admob, templateId, position, adChoicesPlacement,
                                                          mediaAspectRatio);
    return std::make_shared<NativeOverlayRequestArgs>(AdsNetwork::Admob, placementId, templateId, position,
                                                      adChoicesPlacement, mediaAspectRatio);
}
}  // namespace

void TrevikAdsManager::LoadNativeOverlay(const std::string& placementId, int templateId, AdViewPosition position,
                                         int adChoicesPlacement, int mediaAspectRatio) {
    auto* overlay = FindSide<IAdsNativeOverlay>(AdsNetwork::Admob);
    if (!overlay || !AdGuard::CanLoadAd(AdFormat::NativeOverlay)) return;
    if (!Empty(placementId) && !AdGuard::CanLoadAd(placementId)) return;
    overlay->LoadNativeOverlay(OverlayRequest(placementId, templateId, position, adChoicesPlacement, mediaAspectRatio));
}

void TrevikAdsManager::ShowNativeOverlay(const std::string& placementId) {
    auto* overlay = FindSide<IAdsNativeOverlay>(AdsNetwork::Admob);
    if (!overlay || !AdGuard::CanShowAd(AdFormat::NativeOverlay)) return;
    if (!Empty(placementId) && !AdGuard::CanShowAd(placementId)) return;
    // Logged before the adapter looks for a cached overlay, so the request counts even if nothing
    // is cached and nothing appears.
    LogRequestAdEvent(AdFormat::NativeOverlay);
    Hub::NativeOverlay().OnNativeOverlayRequested.Raise();
    overlay->ShowNativeOverlay(placementId);
}

// Unlike the overload above, this one carries a full request, so the adapter can load an overlay
// when none is cached; the task's result tells whether it was asked to show.
engine::Task<bool> TrevikAdsManager::ShowNativeOverlay(std::string placementId, int templateId, AdViewPosition position,
                                                       int adChoicesPlacement, int mediaAspectRatio) {
    auto* overlay = FindSide<IAdsNativeOverlay>(AdsNetwork::Admob);
    if (!overlay || !AdGuard::CanShowAd(AdFormat::NativeOverlay)) co_return false;
    if (!Empty(placementId) && !AdGuard::CanShowAd(placementId)) co_return false;
    auto request = OverlayRequest(placementId, templateId, position, adChoicesPlacement, mediaAspectRatio);
    LogRequestAdEvent(AdFormat::NativeOverlay);
    Hub::NativeOverlay().OnNativeOverlayRequested.Raise();
    co_return co_await overlay->ShowNativeOverlay(std::move(request), placementId);
}

void TrevikAdsManager::HideNativeOverlay() {
    if (auto* overlay = FindSide<IAdsNativeOverlay>(AdsNetwork::Admob)) overlay->HideNativeOverlay();
}

void TrevikAdsManager::DestroyNativeOverlay() {
    if (auto* overlay = FindSide<IAdsNativeOverlay>(AdsNetwork::Admob)) overlay->DestroyNativeOverlay();
}

// ---- questions and switches ----

bool TrevikAdsManager::HasReadyAd(AdFormat format, const std::string& placementId) const {
    // With a placement only the adapter serving it is asked, and the question is about the format,
    // not that placement's own ad. Without one, a ready ad on any network is enough.
    if (!Empty(placementId)) {
        const IAdsAdapter* adapter = GetAdapterFromPlacementId(placementId);
        return adapter && adapter->HasAdReady(format);
    }
    for (const auto& [network, adapter] : _adapters)
        if (adapter->HasAdReady(format)) return true;
    return false;
}

// True if at least one network is showing the format; the open ad's show rule relies on it.
bool TrevikAdsManager::IsAdShowing(AdFormat format) const {
    for (const auto& [network, adapter] : _adapters)
        if (adapter->IsAdShowing(format)) return true;
    return false;
}

// False until start-up has made the timer, so the interstitial rule refuses before then. With 30
// seconds configured, 12 seconds after a close 18 remain and the answer is no; at 30 it turns to
// yes.
bool TrevikAdsManager::HasEnoughTimePassedSinceLastInter() const {
    return _interTimeCooldown && _interTimeCooldown->Remaining() <= 0.0f;
}

// Ends the running wait, as start-up does, so the next interstitial may show at once. The wait
// starts again when an interstitial closes.
void TrevikAdsManager::ResetTimeBetweenInterTimeCountDown() {
    if (_interTimeCooldown) _interTimeCooldown->ConsumeExisting();
}

// Counts add up: a call with 1 and then one with 2 raise the number of blocked shows by 3.
void TrevikAdsManager::BlockResumeAdNextShow(int count) {
    if (AppResumeHandle* resume = _appResume.Get()) resume->BlockNextShowCount += count;
}

void TrevikAdsManager::SetRemoveAd(bool own) {
    StoreInt(RemoveAd, own ? 1 : 0);
    // The rules stop only new loads and shows, so a banner already on screen has to be hidden
    // here. Passing false lets the rules pass again but brings no banner back.
    if (own) HideBanner();
}

// Called by the splash step, so a start-up that gets that far adds one session.
void TrevikAdsManager::SetGameSession() {
    StoreInt(SessionCount, GetGameSession() + 1);
}

int TrevikAdsManager::GetGameSession() const {
    return StoredInt(SessionCount);
}

void TrevikAdsManager::OpenDebuggerMenu(AdsNetwork network) {
    if (auto* debug = FindSide<IAdsDebugAdapter>(network)) debug->OpenDebuggerMenu();
}

// The fallback network is chosen during start-up, so this follows the network that start-up
// picked.
void TrevikAdsManager::OpenDebuggerMenu() {
    OpenDebuggerMenu(_fallbackNetwork);
}

// The request names its own network and no fallback steps in. No AdGuard rule is asked here,
// unlike in the placement methods. FindAdapter may give null, which dynamic_cast passes on as
// null, so one test covers a missing adapter and one without the generic interface.
void TrevikAdsManager::LoadAd(AdRequestPtr request) {
    if (!request) return;
    if (auto* generic = dynamic_cast<IAdsGeneric*>(FindAdapter(request->Network())))
        generic->LoadAd(std::move(request));
}

void TrevikAdsManager::ShowAd(AdRequestPtr request, AdResultCallback onAdClose) {
    if (!request) return;
    // The format is read before the request is moved into the adapter below.
    LogRequestAdEvent(request->Format());
    if (auto* generic = dynamic_cast<IAdsGeneric*>(FindAdapter(request->Network())))
        generic->ShowAd(std::move(request), std::move(onAdClose));
}

// Gathers the diagnostics ports in adapter order, leaving out null ports and adapters that provide
// none. The pointers are borrowed and must not be deleted by the caller.
std::vector<IAdFormatPortDiagnostics*> TrevikAdsManager::GetPorts() {
    std::vector<IAdFormatPortDiagnostics*> ports;
    for (const auto& [network, adapter] : _adapters)
        if (auto* provider = dynamic_cast<IAdsPortsProvider*>(adapter.get()))
            for (IAdFormatPortDiagnostics* port : provider->GetDiagnosticsPorts())
                if (port) ports.push_back(port);
    return ports;
}

}  // namespace game::TrevikGames::TrevikAds
