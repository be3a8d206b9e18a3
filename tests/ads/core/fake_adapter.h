/*
 * Lets a test take the ads manager from its settings to a closed ad with networks that behave as
 * scripted. ManagerRun::Network records a setting and registers a maker, and Manager() builds the
 * manager once from what was recorded. The manager then calls the makers, and each gives it a
 * FakeAdapter with a port for each supported format in its settings. Full-screen shows go from the
 * adapter to the port of their format, while overlay and MREC calls are just written down.
 * Networks, config values and the overlay time therefore have to be set before the first call of
 * Manager().
 */
#pragma once

// A network adapter over the fake network, registered in the adapter table as the app registers the real ones. It
// serves interstitials through a FakeInterstitial port; every other format has no port here.

#include <cctype>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ads/core/manager/adapter_factory.h"
#include "ads/core/manager/trevik_ads_manager.h"
#include "analytics/analytics_run.h"
#include "analytics/firebase/firebase_manager.h"
#include "engine/core/object.h"
#include "engine/task/completion_source.h"
#include "fake_network.h"
#include "foundation/util/enum_table.h"
#include "presentation/loading/loading_overlay.h"

namespace ads_test {

/// The fake unit id of a network's format: "admob-interstitial", "max-rewarded", ...
inline std::string UnitId(ads::AdsNetwork network, ads::AdFormat format) {
    std::string name(game::EnumName(format));
    // The inner cast matters because std::tolower is undefined for negative values other than EOF,
    // and a plain char can be negative.
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Any network other than Admob gets the "max-" prefix.
    return (network == ads::AdsNetwork::Admob ? "admob-" : "max-") + name;
}

// Plays one network for the manager. A port is null when the settings had no entry for its format,
// and the methods that use a port check for that first. The start result goes through _init, since
// it may be written from a worker thread while the frame loop reads it.
class FakeAdapter final : public ads::IAdsAdapter,
                          public ads::ILoadFullCapacity,
                          public ads::IAdsDestroyable,
                          public ads::IAdsNativeOverlay,
                          public ads::IAdsMrec {
public:
    FakeAdapter(ads::AdsNetwork network, const ads::AdapterFactory::Settings& settings) : _network(network) {
        // A second setting of the same format would replace the port made for the first. Formats
        // without a case here are skipped and get no port.
        for (const auto& setting : settings) {
            switch (setting->Format()) {
                case ads::AdFormat::Interstitial:
                    inter = std::make_unique<FakeInterstitial>(setting);
                    break;
                case ads::AdFormat::Rewarded:
                    rewarded = std::make_unique<FakeRewarded>(setting);
                    break;
                case ads::AdFormat::OpenAd:
                    openAd = std::make_unique<FakeOpenAd>(setting);
                    break;
                case ads::AdFormat::Banner:
                    banner = std::make_unique<FakeBanner>(setting);
                    break;
                default:
                    break;
            }
        }
    }

    /// What the network's start reports, at the adapter's Initialize; none: it never reports.
    std::optional<bool> startsWith = true;
    // The adapter owns its ports; tests reach through these pointers to script an ad or to close
    // it. Check for null, or register the format, before using one.
    std::unique_ptr<FakeInterstitial> inter;
    std::unique_ptr<FakeRewarded> rewarded;
    std::unique_ptr<FakeOpenAd> openAd;
    std::unique_ptr<FakeBanner> banner;
    int initializeCalls = 0;
    // Counts interstitial loads: plain, awaited and full capacity. The first two count even
    // without a port, the third just with one. Rewarded and open-ad loads are not counted.
    int loads = 0;
    /// The adapter operation that throws, as a broken SDK binding would ("ShowRewarded", "ShowBanner", ...).
    std::string throwOn;
    /// The view operations asked of this adapter, in order ("HideBanner", "ShowNativeOverlay Common_Native_Banner").
    std::vector<std::string> viewCalls;
    // The request of the latest call, replaced by the next one. The overlay's load and its awaited
    // show both write here.
    std::shared_ptr<const ads::NativeOverlayRequestArgs> overlayRequest;
    std::shared_ptr<const ads::MrecRequestArgs> mrecRequest;
    // Tells whether the latest MREC show brought a callback. The callback itself is neither kept
    // nor called.
    bool mrecShowHadCallback = false;
    /// What the overlay's awaited show answers.
    bool overlayShows = true;

    // Empty until a result has been reported, so a poller can tell "still starting" from "failed".
    std::optional<bool> InitSuccess() const override { return _init.Get(); }
    ads::AdsNetwork Network() const override { return _network; }
    // Has three outcomes. With no startsWith it returns without a result, like a network that
    // hangs; otherwise the result is set before the call returns, or by a worker thread shortly
    // after.
    void Initialize() override {
        ++initializeCalls;
        if (!startsWith) return;
        if (!fromWorker) return _init.Set(*startsWith);
        // The value is copied into the thread, so a test may change startsWith meanwhile. With
        // fromWorker set, call this once per adapter: assigning over a thread that was not joined
        // ends the program.
        _worker = std::thread([this, success = *startsWith] {
            // Real time, not the run's clock, so the number of frames that pass before the result
            // is not fixed.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            _init.Set(success);  // the SDK's own thread, while the frame loop polls
        });
    }
    ~FakeAdapter() override {
        // The worker writes to _init through this adapter, so it has to finish before the members
        // go. Destroying a std::thread that is still joinable would also end the program.
        if (_worker.joinable()) _worker.join();
    }
    /// The start reports from a thread of its own.
    bool fromWorker = false;
    bool HasAdReady(ads::AdFormat format) const override {
        const ads::AdFormatPortBase* port = PortOf(format);
        return port && port->HasReadyAd();
    }
    bool IsAdShowing(ads::AdFormat format) const override {
        const ads::AdFormatPortBase* port = PortOf(format);
        return port && port->IsAdShowing();
    }

    // Banners are loaded on demand in ShowBanner, so a separate load does nothing and its awaited
    // form answers false.
    void LoadBanner(bool, ads::BannerSize, ads::BannerPosition) override {}
    engine::Task<bool> LoadBannerAsync(bool, ads::BannerSize, ads::BannerPosition) override { co_return false; }
    /// Shows the cached banner, loading one first; true when it reached the port's show.
    engine::Task<bool> ShowBanner(std::string placementId, bool isCollapsible, ads::BannerSize size,
                                  ads::BannerPosition position) override {
        // Recorded before the check for a scripted throw, so a show that breaks still appears in
        // the list.
        viewCalls.push_back("ShowBanner " + placementId);
        ThrowIfAsked("ShowBanner");
        if (!banner) co_return false;
        // Loads just when nothing is cached. A failed load ends here with false, and the port's
        // show is not reached.
        if (!banner->HasReadyAd() && !co_await banner->LoadAsync(std::make_shared<ads::BannerRequestArgs>(
                                         _network, placementId, isCollapsible, size, position)))
            co_return false;
        banner->Show(placementId, {});
        co_return banner->IsAdShowing();
    }
    void ShowBanner(const std::string&) override {}
    void HideBanner() override {
        viewCalls.push_back("HideBanner");
        if (banner) banner->HideBanner();
    }
    void DestroyAd(ads::AdFormat format) override {
        viewCalls.push_back("DestroyAd " + std::string(game::EnumName(format)));
        // Banners alone are really destroyed; for other formats the call is recorded and nothing
        // else happens.
        if (format == ads::AdFormat::Banner && banner) banner->DestroyBanner();
    }

    void LoadInterstitial() override {
        // Counted before the port is checked, so a test sees the request even when no port can
        // serve it.
        ++loads;
        if (inter) inter->Load(std::make_shared<ads::InterRequestArgs>(_network));
    }
    engine::Task<bool> LoadInterstitialAsync() override {
        ++loads;
        if (!inter) co_return false;
        co_return co_await inter->LoadAsync(std::make_shared<ads::InterRequestArgs>(_network));
    }
    void ShowInterstitial(const std::string& placementId, ads::AdResultCallback onAdClosed) override {
        ShowOn(inter.get(), "ShowInterstitial", placementId, std::move(onAdClosed));
    }
    engine::Task<bool> ShowInterstitialAsync(std::string placementId) override {
        return Awaited(inter.get(), "ShowInterstitial", std::move(placementId));
    }

    // The plain load does nothing for rewarded ads, and the same goes for open ads below. Their
    // awaited and full-capacity loads do reach the port.
    void LoadRewarded() override {}
    engine::Task<bool> LoadRewardedAsync() override {
        if (!rewarded) co_return false;
        co_return co_await rewarded->LoadAsync(std::make_shared<ads::RewardedRequestArgs>(_network));
    }
    void ShowRewarded(const std::string& placementId, ads::AdResultCallback onAdClosed) override {
        ShowOn(rewarded.get(), "ShowRewarded", placementId, std::move(onAdClosed));
    }
    engine::Task<bool> ShowRewardedAsync(std::string placementId) override {
        return Awaited(rewarded.get(), "ShowRewarded", std::move(placementId));
    }
    void LoadOpenAd() override {}
    engine::Task<bool> LoadOpenAdAsync() override {
        if (!openAd) co_return false;
        co_return co_await openAd->LoadAsync(std::make_shared<ads::OpenAdRequestArgs>(_network));
    }
    void ShowOpenAd(const std::string& placementId, ads::AdResultCallback onAdClosed) override {
        ShowOn(openAd.get(), "ShowOpenAd", placementId, std::move(onAdClosed));
    }
    engine::Task<bool> ShowOpenAdAsync(std::string placementId) override {
        return Awaited(openAd.get(), "ShowOpenAd", std::move(placementId));
    }

    engine::Task<bool> LoadFullCapacityAsync(ads::AdRequestPtr request) override {
        // The format is chosen by the request's run-time type, and the port must exist as well. A
        // rewarded request without a rewarded port fails all three tests and ends at the false
        // below.
        if (auto typed = std::dynamic_pointer_cast<const ads::InterRequestArgs>(request); typed && inter) {
            ++loads;
            co_return co_await inter->LoadFullCapacityAsync(typed);
        }
        if (auto typed = std::dynamic_pointer_cast<const ads::RewardedRequestArgs>(request); typed && rewarded)
            co_return co_await rewarded->LoadFullCapacityAsync(typed);
        if (auto typed = std::dynamic_pointer_cast<const ads::OpenAdRequestArgs>(request); typed && openAd)
            co_return co_await openAd->LoadFullCapacityAsync(typed);
        co_return false;
    }

    // From here to HideMrec the calls are recorded without loading or showing anything, and no
    // callback is made.
    void LoadNativeOverlay(std::shared_ptr<const ads::NativeOverlayRequestArgs> request) override {
        viewCalls.push_back("LoadNativeOverlay");
        overlayRequest = std::move(request);
    }
    void ShowNativeOverlay(const std::string& placementId) override {
        viewCalls.push_back("ShowNativeOverlay " + placementId);
    }
    engine::Task<bool> ShowNativeOverlay(std::shared_ptr<const ads::NativeOverlayRequestArgs> request,
                                         std::string placementId) override {
        // The suffix tells this awaited form apart from the plain overload above in the recorded
        // list.
        viewCalls.push_back("ShowNativeOverlay " + placementId + " with request");
        overlayRequest = std::move(request);
        co_return overlayShows;
    }
    void HideNativeOverlay() override { viewCalls.push_back("HideNativeOverlay"); }
    void DestroyNativeOverlay() override { viewCalls.push_back("DestroyNativeOverlay"); }
    void LoadAd(std::shared_ptr<const ads::MrecRequestArgs> request) override {
        viewCalls.push_back("LoadMrec");
        mrecRequest = std::move(request);
    }
    void ShowAd(std::shared_ptr<const ads::MrecRequestArgs> request, ads::AdResultCallback onAdClosed) override {
        viewCalls.push_back("ShowMrec");
        mrecRequest = std::move(request);
        mrecShowHadCallback = static_cast<bool>(onAdClosed);
    }
    void HideMrec() override { viewCalls.push_back("HideMrec"); }

    /// The format's port, or null.
    const ads::AdFormatPortBase* PortOf(ads::AdFormat format) const {
        // Keep in step with the constructor: a port without a case here would make HasAdReady and
        // IsAdShowing answer false for its format.
        switch (format) {
            case ads::AdFormat::Interstitial:
                return inter.get();
            case ads::AdFormat::Rewarded:
                return rewarded.get();
            case ads::AdFormat::OpenAd:
                return openAd.get();
            case ads::AdFormat::Banner:
                return banner.get();
            default:
                return nullptr;
        }
    }

private:
    void ThrowIfAsked(const std::string& operation) const {
        // Compares the exact name. The plain and the awaited show of a full-screen format pass the
        // same one, so "ShowRewarded" breaks both ShowRewarded and ShowRewardedAsync.
        if (throwOn == operation) throw std::runtime_error(operation + " broke");
    }
    /// The first cached ad; false at once when none is cached.
    void ShowOn(ads::AdFormatPortBase* port, const std::string& operation, const std::string& placementId,
                ads::AdResultCallback onAdClosed) {
        // Comes first, so a scripted throw leaves the callback uncalled, whether or not an ad is
        // cached.
        ThrowIfAsked(operation);
        if (!port || !port->HasReadyAd()) {
            // The caller may pass an empty callback. Otherwise the answer is given before this
            // returns, with no load attempted.
            if (onAdClosed) onAdClosed(false);
            return;
        }
        // From here on the port holds the callback and answers for the ad.
        port->Show(placementId, std::move(onAdClosed));
    }
    engine::Task<bool> Awaited(ads::AdFormatPortBase* port, std::string operation, std::string placementId) {
        // Shared with the callback, so it stays valid whichever of the port and this coroutine
        // lets go of it first.
        auto done = std::make_shared<engine::CompletionSource<bool>>();
        // With no cached ad the callback runs inside this call, so the result is already there
        // when it is awaited and the task gives false. With an ad the task stays pending until the
        // port answers.
        ShowOn(port, operation, placementId, [done](bool closed) { done->TrySetResult(closed); });
        co_return co_await done->GetTask();
    }

    ads::AdsNetwork _network;
    // Written by Initialize or its worker thread and read by InitSuccess.
    ads::AtomicInitResult _init;
    std::thread _worker;
};

/// Unit ids of a network for the given formats, each unit named "<network>-<format>", with the game's placements.
inline std::shared_ptr<ads::NetworkSetting> Units(ads::AdsNetwork network, const std::vector<ads::AdFormat>& formats) {
    const auto placements = [](ads::AdFormat format) -> std::vector<std::string> {
        switch (format) {
            case ads::AdFormat::Banner:
                return {"Common_Banner"};
            case ads::AdFormat::Interstitial:
                return {"Common_Inter", "Splash_Inter"};
            case ads::AdFormat::Rewarded:
                return {"Common_Reward"};
            case ads::AdFormat::OpenAd:
                return {"App_Resume_Ad", "Splash_Open_Ad"};
            default:
                // Also what any format without a case of its own gets, not just native ones.
                return {"Common_Native_Banner"};
        }
    };
    std::vector<ads::NetworkSetting::AdsIDsData> ids;
    for (const ads::AdFormat format : formats) {
        // Units(Max, {Interstitial}) gives one entry with the id "max-interstitial" and the
        // placements Common_Inter and Splash_Inter.
        ads::NetworkSetting::AdsIDsData data;
        data.AdFormat = format;
        // Both platforms get the same id, so what a test expects does not depend on where it is
        // built.
        data.AndroidAdID = data.iOSAdID = UnitId(network, format);
        data.AdsPlacementIDs = placements(format);
        ids.push_back(std::move(data));
    }
    return std::make_shared<ads::NetworkSetting>("ads_unit_data", network, std::move(ids));
}

/// An ads run: stored preferences, the analytics classes, the stand-ins by the run's clock, fake adapters for the
/// networks asked for, and a manager over them with a settings asset that holds `config` (key, value) entries, an
/// app-resume handle and a loading overlay that stays up `overlaySeconds`.
class ManagerRun : public analytics_test::AnalyticsRun {
public:
    explicit ManagerRun(std::vector<std::pair<std::string, std::string>> config = {},
                        std::function<void(engine::Preferences&)> storedBefore = {})
        : AnalyticsRun({.storedBefore = std::move(storedBefore)}), _config(std::move(config)) {
        StandIns().consent.answerSeconds = 0.05;
    }

    /// Registers a fake adapter for the network, starting with `startsWith`, with ports for `formats`.
    void Network(ads::AdsNetwork network, std::optional<bool> startsWith, bool fromWorker = false,
                 const std::vector<ads::AdFormat>& formats = {ads::AdFormat::Interstitial}) {
        // The maker runs later, when the manager asks for the network, and reaches back into this
        // run through the captured pointer. The run has to be alive at that point.
        ads::AdapterFactory::Register(network,
                                      [this, network, startsWith, fromWorker](const ads::AdapterFactory::Settings& s) {
                                          auto adapter = std::make_shared<FakeAdapter>(network, s);
                                          // Scripted before the adapter is handed over, so the
                                          // values are in place when the manager calls Initialize.
                                          adapter->startsWith = startsWith;
                                          adapter->fromWorker = fromWorker;
                                          // Lets interstitial loads bring an ad without further
                                          // scripting. Other ports keep their own default answer
                                          // unless onMade changes it.
                                          if (adapter->inter) adapter->inter->answer = Answer::Ad;
                                          // Runs after the defaults above, so it can override
                                          // them. It is looked up when the adapter is made, so it
                                          // may still be set after Network was called.
                                          if (onMade) onMade(*adapter);
                                          // A raw pointer without ownership: it is valid for as
                                          // long as the holder of the returned shared pointer
                                          // keeps the adapter.
                                          adapters.push_back(adapter.get());
                                          return adapter;
                                      });
        ads::AdapterSetting setting;
        setting._fallback.Set(Units(network, formats));
        for (const ads::AdFormat format : formats)
            setting._setting.push_back(ads::AdFormatSetting({.format = format}));
        // The order of Network calls is the order of the settings, and so the order in which the
        // adapters are made.
        _settings.push_back(std::move(setting));
    }

    ads::TrevikAdsManager& Manager() {
        // Built on first use and then reused. A network registered after that is missing from the
        // manager, because the settings are copied below.
        if (!_manager) {
            Spawn<game::FirebaseManager>("FirebaseManager");
            // Firebase is given frames to become ready before the ads manager exists, so the
            // manager does not start without it while those frames suffice.
            FramesUntil([] { return game::FirebaseManager::FirebaseReady(); });
            _manager = &Spawn<ads::TrevikAdsManager>("TrevikAdsManager");
            _manager->_adapterSettings = _settings;
            std::vector<game::TrevikGames::Core::FallbackSource::FallbackEntry> entries;
            entries.reserve(_config.size());
            for (const auto& [key, value] : _config)
                entries.push_back({key, value, key});
            _manager->_adsConfigFallback.Set(std::make_shared<game::TrevikGames::Core::FallbackSource>(entries));
            // Sits on the manager's own object. The raw pointer is kept so that tests can reach
            // the handle directly.
            resume = &_manager->GetObject().AddComponent<ads::AppResumeHandle>();
            _manager->_appResume = engine::Handle<ads::AppResumeHandle>(resume);
            auto overlay = std::make_shared<game::TrevikGames::Core::LoadingOverlayConfig>();
            // Read once here, so a change to overlaySeconds after the first call of Manager() has
            // no effect.
            overlay->_minVisibleSeconds = overlaySeconds;
            _manager->_loadingOverlayConfig.Set(overlay);
        }
        return *_manager;
    }

    /// Starts the manager and waits for its callback; the callback's value.
    std::optional<bool> Start(int frames = 600) {
        // The list is not cleared, so this is meant for one start per run: a second call would
        // find the earlier entry and return that value without waiting.
        Manager().Initialize([this](bool success) { started.push_back(success); });
        FramesUntil([this] { return !started.empty(); }, frames);
        // No value means the callback did not come within the given frames, which a test can tell
        // apart from a start that reported false.
        return started.empty() ? std::nullopt : std::optional<bool>(started.front());
    }

    /// The app goes to the background and comes back.
    void LeaveAndReturn() {
        // No frame is run between the two calls, nor after them; a test that expects a reaction
        // has to run frames itself.
        Run().SetPaused(true);
        Run().SetPaused(false);
    }

    std::vector<FakeAdapter*> adapters;  // in the order they were made
    std::vector<bool> started;
    ads::AppResumeHandle* resume = nullptr;
    float overlaySeconds = 0.2f;
    /// Scripts each adapter as it is made.
    std::function<void(FakeAdapter&)> onMade;

private:
    // Collected by the constructor and by Network, then passed on when the manager is built.
    std::vector<std::pair<std::string, std::string>> _config;
    std::vector<ads::AdapterSetting> _settings;
    // Null until Manager() has built it, which is how that method knows whether there is work to
    // do.
    ads::TrevikAdsManager* _manager = nullptr;
};

}  // namespace ads_test
