#pragma once

// A network adapter over the fake network, registered in the adapter table as the app registers the real ones. It
// serves interstitials through a FakeInterstitial port; every other format has no port here.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ads/core/manager/adapter_factory.h"
#include "ads/core/manager/trevik_ads_manager.h"
#include "analytics/analytics_run.h"
#include "analytics/firebase/firebase_manager.h"
#include "engine/task/completion_source.h"
#include "fake_network.h"

namespace ads_test {

class FakeAdapter final : public ads::IAdsAdapter, public ads::ILoadFullCapacity {
public:
    FakeAdapter(ads::AdsNetwork network, const ads::AdapterFactory::Settings& settings) : _network(network) {
        for (const auto& setting : settings)
            if (setting->Format() == ads::AdFormat::Interstitial) inter = std::make_unique<FakeInterstitial>(setting);
    }

    /// What the network's start reports, at the adapter's Initialize; none: it never reports.
    std::optional<bool> startsWith = true;
    std::unique_ptr<FakeInterstitial> inter;
    int initializeCalls = 0;
    int loads = 0;

    std::optional<bool> InitSuccess() const override { return _init.Get(); }
    ads::AdsNetwork Network() const override { return _network; }
    void Initialize() override {
        ++initializeCalls;
        if (!startsWith) return;
        if (!fromWorker) return _init.Set(*startsWith);
        _worker = std::thread([this, success = *startsWith] {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            _init.Set(success);  // the SDK's own thread, while the frame loop polls
        });
    }
    ~FakeAdapter() override {
        if (_worker.joinable()) _worker.join();
    }
    /// The start reports from a thread of its own.
    bool fromWorker = false;
    bool HasAdReady(ads::AdFormat format) const override {
        return format == ads::AdFormat::Interstitial && inter && inter->HasReadyAd();
    }
    bool IsAdShowing(ads::AdFormat format) const override {
        return format == ads::AdFormat::Interstitial && inter && inter->IsAdShowing();
    }

    void LoadBanner(bool, ads::BannerSize, ads::BannerPosition) override {}
    engine::Task<bool> LoadBannerAsync(bool, ads::BannerSize, ads::BannerPosition) override { co_return false; }
    engine::Task<bool> ShowBanner(std::string, bool, ads::BannerSize, ads::BannerPosition) override { co_return false; }
    void ShowBanner(const std::string&) override {}
    void HideBanner() override {}

    void LoadInterstitial() override {
        ++loads;
        if (inter) inter->Load(std::make_shared<ads::InterRequestArgs>(_network));
    }
    engine::Task<bool> LoadInterstitialAsync() override {
        ++loads;
        if (!inter) co_return false;
        co_return co_await inter->LoadAsync(std::make_shared<ads::InterRequestArgs>(_network));
    }
    void ShowInterstitial(const std::string& placementId, ads::AdResultCallback onAdClosed) override {
        if (!inter || !inter->HasReadyAd()) {
            if (onAdClosed) onAdClosed(false);
            return;
        }
        inter->Show(placementId, std::move(onAdClosed));
    }
    engine::Task<bool> ShowInterstitialAsync(std::string placementId) override {
        auto done = std::make_shared<engine::CompletionSource<bool>>();
        ShowInterstitial(placementId, [done](bool closed) { done->TrySetResult(closed); });
        co_return co_await done->GetTask();
    }

    void LoadRewarded() override {}
    engine::Task<bool> LoadRewardedAsync() override { co_return false; }
    void ShowRewarded(const std::string&, ads::AdResultCallback onAdClosed) override {
        if (onAdClosed) onAdClosed(false);
    }
    engine::Task<bool> ShowRewardedAsync(std::string) override { co_return false; }
    void LoadOpenAd() override {}
    engine::Task<bool> LoadOpenAdAsync() override { co_return false; }
    void ShowOpenAd(const std::string&, ads::AdResultCallback onAdClosed) override {
        if (onAdClosed) onAdClosed(false);
    }
    engine::Task<bool> ShowOpenAdAsync(std::string) override { co_return false; }

    engine::Task<bool> LoadFullCapacityAsync(ads::AdRequestPtr request) override {
        auto typed = std::dynamic_pointer_cast<const ads::InterRequestArgs>(request);
        if (!typed || !inter) co_return false;
        ++loads;
        co_return co_await inter->LoadFullCapacityAsync(typed);
    }

private:
    ads::AdsNetwork _network;
    ads::AtomicInitResult _init;
    std::thread _worker;
};

/// Unit ids of a network: one interstitial unit and its placement.
inline std::shared_ptr<ads::NetworkSetting> Units(ads::AdsNetwork network, const std::string& interUnit) {
    ads::NetworkSetting::AdsIDsData inter;
    inter.AdFormat = ads::AdFormat::Interstitial;
    inter.AndroidAdID = inter.iOSAdID = interUnit;
    inter.AdsPlacementIDs = {"Common_Inter"};
    return std::make_shared<ads::NetworkSetting>("ads_unit_data", network, std::vector{inter});
}

/// An ads run: stored preferences, the analytics classes, the stand-ins by the run's clock, fake adapters for the
/// networks asked for, and a manager over them with a settings asset that holds `config` (key, value) entries.
class ManagerRun : public analytics_test::AnalyticsRun {
public:
    explicit ManagerRun(std::vector<std::pair<std::string, std::string>> config = {})
        : AnalyticsRun({}), _config(std::move(config)) {
        StandIns().consent.answerSeconds = 0.05;
    }

    /// Registers a fake adapter for the network, starting with `startsWith`.
    void Network(ads::AdsNetwork network, std::optional<bool> startsWith, bool fromWorker = false) {
        ads::AdapterFactory::Register(network,
                                      [this, network, startsWith, fromWorker](const ads::AdapterFactory::Settings& s) {
                                          auto adapter = std::make_shared<FakeAdapter>(network, s);
                                          adapter->startsWith = startsWith;
                                          adapter->fromWorker = fromWorker;
                                          if (adapter->inter) adapter->inter->answer = Answer::Ad;
                                          adapters.push_back(adapter.get());
                                          return adapter;
                                      });
        ads::AdapterSetting setting;
        setting._fallback.Set(Units(network, network == ads::AdsNetwork::Admob ? "admob-inter" : "max-inter"));
        setting._setting = {ads::AdFormatSetting({.format = ads::AdFormat::Interstitial})};
        _settings.push_back(std::move(setting));
    }

    ads::TrevikAdsManager& Manager() {
        if (!_manager) {
            Spawn<game::FirebaseManager>("FirebaseManager");
            FramesUntil([] { return game::FirebaseManager::FirebaseReady(); });
            _manager = &Spawn<ads::TrevikAdsManager>("TrevikAdsManager");
            _manager->_adapterSettings = _settings;
            std::vector<game::TrevikGames::Core::FallbackSource::FallbackEntry> entries;
            for (const auto& [key, value] : _config)
                entries.push_back({key, value, key});
            _manager->_adsConfigFallback.Set(std::make_shared<game::TrevikGames::Core::FallbackSource>(entries));
        }
        return *_manager;
    }

    /// Starts the manager and waits for its callback; the callback's value.
    std::optional<bool> Start(int frames = 600) {
        Manager().Initialize([this](bool success) { started.push_back(success); });
        FramesUntil([this] { return !started.empty(); }, frames);
        return started.empty() ? std::nullopt : std::optional<bool>(started.front());
    }

    std::vector<FakeAdapter*> adapters;  // in the order they were made
    std::vector<bool> started;

private:
    std::vector<std::pair<std::string, std::string>> _config;
    std::vector<ads::AdapterSetting> _settings;
    ads::TrevikAdsManager* _manager = nullptr;
};

}  // namespace ads_test
