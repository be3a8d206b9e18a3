#pragma once

#include "ads/core/ports/format_port.h"
#include "ads/core/ports/request_args.h"

// The ports of view ads, which stay on screen and can be hidden and shown again. Hiding keeps the ad cached and in
// the show port; destroying drops the network's view first and then closes the ad (which may start the next load:
// the other way round the new load's view would be the one destroyed).

namespace game::TrevikGames::TrevikAds {

/// Banners. Loads raise OnBannerRequested; a show failure only raises its event; paid callbacks are always posted.
class BannerPort : public FormatPort<BannerRequestArgs> {
public:
    explicit BannerPort(std::shared_ptr<const AdFormatSetting> setting)
        : FormatPort(std::move(setting), AdFormat::Banner,
                     {.requestedOnLoad = true, .showFailureEndsShow = false, .paidAlwaysPosted = true}) {}

    /// The shown banner's unit, else the first MAX banner unit, whatever this port's network.
    void ToggleAutoRefresh(bool isOn);
    /// The shown banner's unit, else the first banner unit of the shown banner's network (none: nothing).
    void ManualRefresh();
    void HideBanner();
    void DestroyBanner();

protected:
    virtual void DestroyBannerInternal(const std::string& adUnitId) = 0;
    virtual void HideBannerInternal(const std::string& adUnitId) = 0;
    virtual void ToggleAutoRefreshInternal(const std::string& adId, bool isOn) = 0;
    virtual void ManualRefreshInternal(const std::string& adId) = 0;
    virtual void ShowInternal(const std::string& adId) = 0;
    virtual void LoadInternal(const std::string& adId, const Request& request) = 0;

    void OnBannerLoaded(AdRevenuePtr rev) { ReportLoaded(std::move(rev)); }
    void OnBannerLoadFail(AdErrorPtr error) { ReportLoadFail(std::move(error)); }
    void OnBannerShow() { ReportShown(); }
    void OnBannerShowFail(AdErrorPtr error) { ReportShowFail(std::move(error)); }
    void OnBannerClick() { ReportClick(); }
    void OnBannerClose() { ReportClose(); }
    void OnBannerPaid(AdRevenuePtr rev) { ReportPaid(std::move(rev)); }

private:
    void NetworkLoad(const std::string& adUnitId, const Request& request) final { LoadInternal(adUnitId, request); }
    void NetworkShow(const std::string& adUnitId) final { ShowInternal(adUnitId); }
};

inline constexpr PortRoad kUncheckedViewRoad{.checkUnitIds = false, .requestedOnLoad = true, .keepsLastRequest = true};

/// Side-by-side ads. The network is asked even with a blank unit id.
class SideBySidePort : public FormatPort<SideBySideAdRequestArgs> {
public:
    explicit SideBySidePort(std::shared_ptr<const AdFormatSetting> setting)
        : FormatPort(std::move(setting), AdFormat::SideBySideAd, kUncheckedViewRoad) {}

    void HideSideBySideAd();
    void DestroySideBySideAd();

protected:
    virtual void LoadInternal(const std::string& adUnitId, const Request& request) = 0;
    virtual void ShowInternal(const std::string& adUnitId) = 0;
    virtual void HideInternal(const std::string& adUnitId) = 0;
    virtual void DestroyAdInternal() = 0;

    void OnSideBySideLoaded(AdRevenuePtr rev) { ReportLoaded(std::move(rev)); }
    void OnSideBySideLoadFail(AdErrorPtr error) { ReportLoadFail(std::move(error)); }
    void OnSideBySideShow() { ReportShown(); }
    void OnSideBySideShowFail(AdErrorPtr error) { ReportShowFail(std::move(error)); }
    void OnSideBySideClick() { ReportClick(); }
    void OnSideBySideClose() { ReportClose(); }
    void OnSideBySidePaid(AdRevenuePtr rev) { ReportPaid(std::move(rev)); }

private:
    void NetworkLoad(const std::string& adUnitId, const Request& request) final { LoadInternal(adUnitId, request); }
    void NetworkShow(const std::string& adUnitId) final { ShowInternal(adUnitId); }
};

/// In-game display ads, placed in the world. The network is asked even with a blank unit id.
class InGameDisplayPort : public FormatPort<InGameDisplayAdRequestArgs> {
public:
    explicit InGameDisplayPort(std::shared_ptr<const AdFormatSetting> setting)
        : FormatPort(std::move(setting), AdFormat::InGameDisplayAd, kUncheckedViewRoad) {}

    void DestroyInGameDisplayAd();

protected:
    virtual void LoadInternal(const std::string& adUnitId, const Request& request) = 0;
    virtual void ShowInternal(const std::string& adUnitId) = 0;
    virtual void DestroyAdInternal() = 0;

    void OnInGameDisplayLoaded(AdRevenuePtr rev) { ReportLoaded(std::move(rev)); }
    void OnInGameDisplayLoadFail(AdErrorPtr error) { ReportLoadFail(std::move(error)); }
    void OnInGameDisplayShow() { ReportShown(); }
    void OnInGameDisplayShowFail(AdErrorPtr error) { ReportShowFail(std::move(error)); }
    void OnInGameDisplayClick() { ReportClick(); }
    void OnInGameDisplayClose() { ReportClose(); }
    void OnInGameDisplayPaid(AdRevenuePtr rev) { ReportPaid(std::move(rev)); }

private:
    void NetworkLoad(const std::string& adUnitId, const Request& request) final { LoadInternal(adUnitId, request); }
    void NetworkShow(const std::string& adUnitId) final { ShowInternal(adUnitId); }
};

}  // namespace game::TrevikGames::TrevikAds
