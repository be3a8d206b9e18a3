#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/core/backdrop/banner_background_setting.h"
#include "ads/core/manager/adapter_setting.h"
#include "ads/core/manager/adapter_side_interfaces.h"
#include "ads/core/ports/ad_port_interfaces.h"
#include "ads/core/resume/app_resume_handle.h"
#include "ads/core/types/ads_adapter.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/registry/asset_ref.h"
#include "engine/registry/registry.h"
#include "engine/task/task.h"
#include "foundation/config/config_sources.h"
#include "foundation/timing/cooldown_timer.h"
#include "presentation/loading/loading_overlay.h"

namespace game::TrevikGames::TrevikAds {

/// The one way into the ads: it starts the layer once (settings, built-in rules, tracking, the interstitial
/// cooldown, the overlay, the consent wait, the adapters, the fallback network, the splash ad, preloads and resume
/// ads) and then loads, shows and hides per format. Every guarded operation asks AdGuard for the format and the
/// placement, picks the adapter that serves the placement and hands it the request. A blocked or failing
/// interstitial or rewarded show never reaches the caller as an error: the caller hears false.
///
/// Lives on a persistent object for the run (the resource "TrevikAdsManager"); main thread only. Start-up's waits
/// (consent, adapters, splash) have no time-out: the services promise an answer.
class TrevikAdsManager : public engine::Component, public IAdsPortDiagnosticsProvider {
public:
    static constexpr const char* RemoveAd = "REMOVE_ADS";
    static constexpr const char* AdsConfigDomain = "AdsConfig";
    static constexpr const char* SessionCount = "SessionCount";

    /// The live manager; without one, a copy of the resource "TrevikAdsManager" (null when that fails).
    static TrevikAdsManager* Instance();

    /// Fire and forget; only the first call does anything. `onInitializeCompleted` hears whether any network
    /// started (false also when start-up threw); Common.OnInitialized follows on the normal path.
    void Initialize(AdResultCallback onInitializeCompleted);
    const std::optional<bool>& InitializeSuccess() const { return _initializeSuccess; }
    /// Null until start-up made it.
    Core::CooldownTimer* InterTimeCooldown() const { return _interTimeCooldown.get(); }

    void LoadBanner(const std::string& placementId, bool isCollapsible, BannerSize size, BannerPosition position);
    void ShowBanner(const std::string& placementId, bool isCollapsible, BannerSize size, BannerPosition position);
    void LoadInterstitial(const std::string& placementId);
    void LoadRewarded(const std::string& placementId);
    void LoadOpenAd(const std::string& placementId);
    void ShowInterstitial(const std::string& placementId, AdResultCallback onAdClosed);
    engine::Task<bool> ShowInterstitialAsync(std::string placementId);
    void ShowReward(const std::string& placementId, AdResultCallback onAdClosed);
    engine::Task<bool> ShowRewardAsync(std::string placementId);
    /// No overlay. Exceptions of the adapter reach the caller.
    void ShowOpenAd(const std::string& placementId, AdResultCallback onAdClosed = {});
    engine::Task<bool> ShowOpenAdAsync(std::string placementId);
    void LoadMrec(const std::string& placementId, BannerSize size, AdViewPosition adView);
    void ShowMrec(const std::string& placementId);
    void LoadNativeOverlay(const std::string& placementId, int templateId, AdViewPosition position,
                           int adChoicesPlacement, int mediaAspectRatio);
    void ShowNativeOverlay(const std::string& placementId);
    engine::Task<bool> ShowNativeOverlay(std::string placementId, int templateId, AdViewPosition position,
                                         int adChoicesPlacement, int mediaAspectRatio);

    void HideBanner();
    void DestroyBanner();
    void DestroyAd(AdFormat format);
    void ToggleAutoRefreshBanner(bool isOn);
    void ManualRefreshBanner();
    /// `size` in pixels.
    void ToggleBannerBackGround(bool isOn, glm::vec2 size, BannerPosition position);
    void HideMrec(const std::string& placementId);
    void HideNativeOverlay();
    void DestroyNativeOverlay();

    /// A placement asks its adapter; an empty one asks every adapter.
    bool HasReadyAd(AdFormat format, const std::string& placementId) const;
    bool HasReadyBannerAd(const std::string& placementId) const { return HasReadyAd(AdFormat::Banner, placementId); }
    bool HasReadyOpenAd(const std::string& placementId) const { return HasReadyAd(AdFormat::OpenAd, placementId); }
    bool HasReadyInterstitialAd(const std::string& placementId) const {
        return HasReadyAd(AdFormat::Interstitial, placementId);
    }
    bool HasReadyRewardedAd(const std::string& placementId) const {
        return HasReadyAd(AdFormat::Rewarded, placementId);
    }
    bool HasReadyNativeOverlayAd(const std::string& placementId) const {
        return HasReadyAd(AdFormat::NativeOverlay, placementId);
    }
    bool IsAdShowing(AdFormat format) const;
    /// False before start-up made the cooldown.
    bool HasEnoughTimePassedSinceLastInter() const;
    void ResetTimeBetweenInterTimeCountDown();
    void BlockResumeAdNextShow(int count);
    void SetRemoveAd(bool own);
    void SetGameSession();
    int GetGameSession() const;
    void OpenDebuggerMenu(AdsNetwork network);
    void OpenDebuggerMenu();
    /// Unguarded: the first adapter of the request's network that takes generic requests.
    void LoadAd(AdRequestPtr request);
    void ShowAd(AdRequestPtr request, AdResultCallback onAdClose);

    std::vector<IAdFormatPortDiagnostics*> GetPorts() override;

    /// The adapters in the order they were made (AdMob first).
    const std::vector<std::pair<AdsNetwork, std::shared_ptr<IAdsAdapter>>>& Adapters() const { return _adapters; }
    AdsNetwork FallbackNetwork() const { return _fallbackNetwork; }
    /// The placement's adapter, else the fallback network's; null when neither exists.
    IAdsAdapter* GetAdapterFromPlacementId(const std::string& placementId) const;

    static void Describe(engine::Class<TrevikAdsManager>& type);

    engine::Handle<BannerBackgroundSetting> _bannerBackground;
    engine::Handle<AppResumeHandle> _appResume;
    engine::AssetRef<Core::FallbackSource> _adsConfigFallback;
    engine::AssetRef<Core::LoadingOverlayConfig> _loadingOverlayConfig;
    std::vector<AdapterSetting> _adapterSettings;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::Task<> Co_Initialize(AdResultCallback onInitializeCompleted);
    engine::Task<> Co_SplashAd();
    void RegisterBuiltInRules();
    void InitNetwork(AdsNetwork network);
    void PreloadAds();
    IAdsAdapter* FindAdapter(AdsNetwork network) const;
    template <class Side>
    Side* FindSide(AdsNetwork network) const {
        return dynamic_cast<Side*>(FindAdapter(network));
    }
    float MinVisibleSeconds() const;
    /// The request event, the overlay for its minimum time, then the adapter's show; false when anything threw.
    engine::Task<bool> Co_FullScreen(AdFormat format, std::string placementId, AdResultCallback onAdClosed,
                                     bool awaitResult);
    engine::Task<> Co_ShowBanner(std::string placementId, bool isCollapsible, BannerSize size, BannerPosition position);
    void ToggleBackdrop(bool isOn, BannerPosition position);
    static void LogRequestAdEvent(AdFormat format);

    std::vector<std::pair<AdsNetwork, std::shared_ptr<IAdsAdapter>>> _adapters;  // insertion order
    AdsNetwork _fallbackNetwork = AdsNetwork::None;
    bool _initMark = false;
    std::optional<bool> _initializeSuccess;
    std::shared_ptr<Core::CooldownTimer> _interTimeCooldown;
    engine::Subscription _interClosed;
};

/// Nothing to do: the callbacks need no start.
class AdsCallbackHandler {
public:
    static void Initialize() {}
};

}  // namespace game::TrevikGames::TrevikAds
