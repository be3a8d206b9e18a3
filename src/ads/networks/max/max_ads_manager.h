#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/core/manager/adapter_factory.h"
#include "ads/core/manager/adapter_side_interfaces.h"
#include "ads/core/ports/ad_port_interfaces.h"
#include "ads/core/ports/request_args.h"
#include "ads/core/types/ads_adapter.h"
#include "ads/networks/max/max_banner.h"
#include "ads/networks/max/max_full_screen_ads.h"
#include "ads/networks/max/max_mrec.h"
#include "engine/core/event.h"
#include "engine/task/task.h"

namespace game::TrevikGames::TrevikAds::MaxAds {

/// The MAX network's adapter. It holds one port per format it was given a setting for (banner, interstitial,
/// app-open, rewarded, MRec; other formats get none) and only routes: it builds the load requests and decides how a
/// show falls back to a load. The ports own the caches and talk to the SDK.
///
/// A show of a format with no cached ad loads one and then tries the show again from the start; a format without a
/// port answers false (or does nothing). The adapter does not wait for the SDK's start before a load: the manager's
/// rules hold loads back until it has. Main thread; the SDK reports its start from its own thread.
///
/// Lives as long as the manager, which is the run: its ports too, also one that a later setting of the same format
/// replaced, which still hears its format's SDK events.
class MaxAdsManager final : public IAdsAdapter,
                            public ILoadFullCapacity,
                            public IAdsGeneric,
                            public IAdsDebugAdapter,
                            public IAdsDestroyable,
                            public IAdsAutoRefresh,
                            public IAdsPortsProvider,
                            public IAdsMrec {
public:
    explicit MaxAdsManager(const AdapterFactory::Settings& settings);
    ~MaxAdsManager() override;
    MaxAdsManager(const MaxAdsManager&) = delete;
    MaxAdsManager& operator=(const MaxAdsManager&) = delete;

    /// Registers the maker of this adapter in the run's adapter table.
    static void Register();

    std::optional<bool> InitSuccess() const override { return _initSuccess.Get(); }
    AdsNetwork Network() const override { return AdsNetwork::Max; }
    /// Starts the SDK (no SDK key or option is set here); the first call only.
    void Initialize() override;
    bool HasAdReady(AdFormat format) const override;
    bool IsAdShowing(AdFormat format) const override;

    void LoadBanner(bool isCollapsible, BannerSize size, BannerPosition position) override;
    engine::Task<bool> LoadBannerAsync(bool isCollapsible, BannerSize size, BannerPosition position) override;
    /// True when the banner was asked to show (it shows nothing by itself: the SDK has no shown event).
    engine::Task<bool> ShowBanner(std::string placementId, bool isCollapsible, BannerSize size,
                                  BannerPosition position) override;
    void ShowBanner(const std::string& placementId) override;
    void HideBanner() override;

    void LoadInterstitial() override;
    engine::Task<bool> LoadInterstitialAsync() override;
    void ShowInterstitial(const std::string& placementId, AdResultCallback onAdClosed) override;
    engine::Task<bool> ShowInterstitialAsync(std::string placementId) override;
    void LoadRewarded() override;
    engine::Task<bool> LoadRewardedAsync() override;
    void ShowRewarded(const std::string& placementId, AdResultCallback onAdClosed) override;
    engine::Task<bool> ShowRewardedAsync(std::string placementId) override;
    void LoadOpenAd() override;
    engine::Task<bool> LoadOpenAdAsync() override;
    void ShowOpenAd(const std::string& placementId, AdResultCallback onAdClosed) override;
    engine::Task<bool> ShowOpenAdAsync(std::string placementId) override;

    engine::Task<bool> LoadFullCapacityAsync(AdRequestPtr request) override;
    void LoadAd(AdRequestPtr request) override;
    /// `onAdLoaded` is never called.
    engine::Task<bool> LoadAdAsync(AdRequestPtr request, AdResultCallback onAdLoaded) override;
    void ShowAd(AdRequestPtr request, AdResultCallback onAdClosed) override;

    void LoadAd(std::shared_ptr<const MrecRequestArgs> request) override;
    engine::Task<bool> LoadAdAsync(std::shared_ptr<const MrecRequestArgs> request);
    void ShowAd(std::shared_ptr<const MrecRequestArgs> request, AdResultCallback onAdClosed) override;
    void HideMrec() override;

    void OpenDebuggerMenu() override;
    void DestroyAd(AdFormat format) override;
    void ToggleAutoRefresh(AdFormat format, bool isOn) override;
    void ManualRefresh(AdFormat format) override;
    /// Banner, interstitial, app-open, rewarded, MRec; absent ones skipped.
    std::vector<IAdFormatPortDiagnostics*> GetDiagnosticsPorts() override;

private:
    using LoadStep = std::function<engine::Task<bool>()>;

    AdFormatPortBase* GetPort(AdFormat format) const;
    /// The format's port when it takes requests of exactly type T, else null.
    template <class T>
    AdFormatPort<T>* TryGetPort(AdFormat format) const {
        return dynamic_cast<AdFormatPort<T>*>(GetPort(format));
    }
    template <class T>
    engine::Task<bool> Co_LoadAdAsync(std::shared_ptr<const T> request);
    template <class T>
    engine::Task<bool> Co_LoadFullCapacity(std::shared_ptr<const T> request);

    /// Show when an ad is cached; else load, and on success start again with `again`; false when there is no port,
    /// the load fails or anything throws. `onAdClosed` is answered once.
    void ShowOrLoad(AdFormatPortBase* port, std::string placementId, AdResultCallback onAdClosed, LoadStep load,
                    std::function<void(AdResultCallback)> again);
    engine::Task<> Co_ShowOrLoad(AdFormatPortBase* port, std::string placementId, AdResultCallback onAdClosed,
                                 LoadStep load, std::function<void(AdResultCallback)> again);
    /// Loads first when nothing is cached, then shows and waits for the port's answer.
    engine::Task<bool> Co_ShowAwaited(AdFormatPortBase* port, std::string placementId, LoadStep load);

    std::unique_ptr<MaxBanner> _maxBanner;
    std::unique_ptr<MaxInterstitial> _maxInterstitial;
    std::unique_ptr<MaxOpenAd> _maxOpenAd;
    std::unique_ptr<MaxRewarded> _maxRewarded;
    std::unique_ptr<MaxMrec> _maxMrec;
    /// Ports replaced by a later setting of their format: unused, but alive, since the SDK still calls them.
    std::vector<std::unique_ptr<AdFormatPortBase>> _replacedPorts;
    bool _initMark = false;
    AtomicInitResult _initSuccess;  // written by the SDK's start on its thread
    engine::Subscription _sdkInitialized;
    std::vector<engine::Task<>> _shows;  // show-or-load flows still running; stopped with the adapter
};

}  // namespace game::TrevikGames::TrevikAds::MaxAds
