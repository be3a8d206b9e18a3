#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/core/manager/adapter_factory.h"
#include "ads/core/manager/adapter_side_interfaces.h"
#include "ads/core/ports/ad_port_interfaces.h"
#include "ads/core/types/ads_adapter.h"
#include "ads/networks/admob/admob_banner.h"
#include "ads/networks/admob/admob_full_screen.h"
#include "ads/networks/admob/admob_native_overlay.h"

namespace game::TrevikGames::TrevikAds {

/// The adapter through which the ads manager drives the AdMob network: one wrapper per configured format (banner,
/// app-open, interstitial, rewarded, native overlay; a later setting of a format replaces the earlier wrapper), each
/// operation handed to the wrapper of its format. A format without a wrapper loads nothing, answers false and
/// reports nothing ready. It keeps no ad state of its own; it lives for the run, main thread only.
///
/// Its start reports success whatever the SDK says of its mediated networks, so AdMob can serve as the fallback.
/// Banner and overlay shows yield true once the port was asked to show, whatever it then did.
class AdmobAdsManager final : public IAdsAdapter,
                              public ILoadFullCapacity,
                              public IAdsGeneric,
                              public IAdsDebugAdapter,
                              public IAdsDestroyable,
                              public IAdsAutoRefresh,
                              public IAdsPortsProvider,
                              public IAdsNativeOverlay {
public:
    explicit AdmobAdsManager(const AdapterFactory::Settings& settings);
    ~AdmobAdsManager() override;

    std::optional<bool> InitSuccess() const override { return _initSuccess->Get(); }
    AdsNetwork Network() const override { return AdsNetwork::Admob; }
    void Initialize() override;
    bool HasAdReady(AdFormat format) const override;
    bool IsAdShowing(AdFormat format) const override;

    void LoadBanner(bool isCollapsible, BannerSize size, BannerPosition position) override;
    engine::Task<bool> LoadBannerAsync(bool isCollapsible, BannerSize size, BannerPosition position) override;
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
    /// Opens the SDK's ad inspector; its closing is not listened to.
    void OpenDebuggerMenu() override;
    void DestroyAd(AdFormat format) override;
    void ToggleAutoRefresh(AdFormat format, bool isOn) override;
    void ManualRefresh(AdFormat format) override;
    /// Banner, interstitial, app-open, rewarded, native overlay; absent ones skipped.
    std::vector<IAdFormatPortDiagnostics*> GetDiagnosticsPorts() override;

    void LoadNativeOverlay(std::shared_ptr<const NativeOverlayRequestArgs> request) override;
    engine::Task<bool> LoadNativeOverlayAsync(std::shared_ptr<const NativeOverlayRequestArgs> request);
    void ShowNativeOverlay(const std::string& placementId) override;
    engine::Task<bool> ShowNativeOverlay(std::shared_ptr<const NativeOverlayRequestArgs> request,
                                         std::string placementId) override;
    void HideNativeOverlay() override;
    void DestroyNativeOverlay() override;

    /// The wrapper of a format, or null (also for formats AdMob does not serve here).
    AdFormatPortBase* GetPort(AdFormat format) const;
    /// The wrapper, when it exists and its port takes exactly requests of type T.
    template <class T>
    bool TryGetPort(AdFormat format, AdFormatPort<T>*& port) const {
        port = dynamic_cast<AdFormatPort<T>*>(GetPort(format));
        return port != nullptr;
    }

    AdmobBanner* Banner() const { return _admobBanner.get(); }
    AdmobInterstitial* Interstitial() const { return _admobInterstitial.get(); }
    AdmobOpenAd* OpenAd() const { return _admobOpenAd.get(); }
    AdmobRewarded* Rewarded() const { return _admobRewarded.get(); }
    AdmobNativeOverlay* NativeOverlay() const { return _admobNativeOverlay.get(); }

private:
    template <class Port, class Req>
    void CallbackShow(Port* port, AdResultCallback onAdClosed, std::string placementId);
    template <class Port, class Req>
    engine::Task<> Co_CallbackShow(Port* port, std::string placementId, AdResultCallback onAdClosed);
    template <class Port, class Req>
    engine::Task<bool> Co_AwaitedShow(Port* port, std::string placementId);
    template <class Port, class Req>
    engine::Task<bool> Co_Load(Port* port);
    engine::Task<> Co_ShowAd(AdRequestPtr request, AdResultCallback onAdClosed);
    template <class T>
    engine::Task<bool> Co_ShowView(AdFormatPort<T>* port, std::shared_ptr<const T> request, std::string placementId);

    std::unique_ptr<AdmobBanner> _admobBanner;
    std::unique_ptr<AdmobInterstitial> _admobInterstitial;
    std::unique_ptr<AdmobOpenAd> _admobOpenAd;
    std::unique_ptr<AdmobRewarded> _admobRewarded;
    std::unique_ptr<AdmobNativeOverlay> _admobNativeOverlay;
    bool _initMark = false;
    // Shared with the SDK's start callback, which may come after the adapter is gone.
    std::shared_ptr<AtomicInitResult> _initSuccess = std::make_shared<AtomicInitResult>();
};

/// Puts the AdMob adapter in the ads manager's adapter table (the app does this at launch).
void RegisterAdmobAdapter();

}  // namespace game::TrevikGames::TrevikAds
