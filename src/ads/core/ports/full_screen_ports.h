#pragma once

#include "ads/core/ports/format_port.h"
#include "ads/core/ports/request_args.h"

// The full-screen ports. A network wrapper derives from one, implements LoadInternal and ShowInternal over its SDK
// and calls the On... callbacks as its SDK reports (from any thread). The interstitial is the model; the rewarded
// port adds the reward and its begin event, the app-open port has no begin event (see EventsOf).

namespace game::TrevikGames::TrevikAds {

class InterstitialPort : public FormatPort<InterRequestArgs> {
public:
    explicit InterstitialPort(std::shared_ptr<const AdFormatSetting> setting)
        : FormatPort(std::move(setting), AdFormat::Interstitial, {}) {}

protected:
    virtual void LoadInternal(const std::string& adUnitId) = 0;
    virtual void ShowInternal(const std::string& adUnitId) = 0;

    void OnInterLoaded(AdRevenuePtr rev) { ReportLoaded(std::move(rev)); }
    void OnInterLoadFail(AdErrorPtr error) { ReportLoadFail(std::move(error)); }
    void OnInterShow() { ReportShown(); }
    void OnInterShowFail(AdErrorPtr error) { ReportShowFail(std::move(error)); }
    void OnInterClick() { ReportClick(); }
    void OnInterClose() { ReportClose(); }
    void OnInterPaid(AdRevenuePtr rev) { ReportPaid(std::move(rev)); }

private:
    void NetworkLoad(const std::string& adUnitId, const Request&) final { LoadInternal(adUnitId); }
    void NetworkShow(const std::string& adUnitId) final { ShowInternal(adUnitId); }
};

/// A rewarded close reports true to the caller whether or not the reward was earned: the callback means "closed";
/// the reward is the extra "receive_rewarded" on the ad and the Complete event.
class RewardedPort : public FormatPort<RewardedRequestArgs> {
public:
    explicit RewardedPort(std::shared_ptr<const AdFormatSetting> setting)
        : FormatPort(std::move(setting), AdFormat::Rewarded, {}) {}

protected:
    virtual void LoadInternal(const std::string& adUnitId) = 0;
    virtual void ShowInternal(const std::string& adUnitId) = 0;

    void OnRewardedLoaded(AdRevenuePtr rev) { ReportLoaded(std::move(rev)); }
    void OnRewardedLoadFail(AdErrorPtr error) { ReportLoadFail(std::move(error)); }
    void OnRewardedShow() { ReportShown(); }
    void OnRewardedShowFail(AdErrorPtr error) { ReportShowFail(std::move(error)); }
    void OnRewardedClick() { ReportClick(); }
    void OnRewardedClose() { ReportClose(); }
    void OnRewardedPaid(AdRevenuePtr rev) { ReportPaid(std::move(rev)); }
    void OnRewardedReceived() { ReportReward(); }

private:
    void NetworkLoad(const std::string& adUnitId, const Request&) final { LoadInternal(adUnitId); }
    void NetworkShow(const std::string& adUnitId) final { ShowInternal(adUnitId); }
};

class OpenAdPort : public FormatPort<OpenAdRequestArgs> {
public:
    explicit OpenAdPort(std::shared_ptr<const AdFormatSetting> setting)
        : FormatPort(std::move(setting), AdFormat::OpenAd, {}) {}

protected:
    virtual void LoadInternal(const std::string& adUnitId) = 0;
    virtual void ShowInternal(const std::string& adUnitId) = 0;

    void OnOpenAdLoaded(AdRevenuePtr rev) { ReportLoaded(std::move(rev)); }
    void OnOpenAdLoadFail(AdErrorPtr error) { ReportLoadFail(std::move(error)); }
    void OnOpenAdShow() { ReportShown(); }
    void OnOpenAdShowFail(AdErrorPtr error) { ReportShowFail(std::move(error)); }
    void OnOpenAdClick() { ReportClick(); }
    void OnOpenAdClose() { ReportClose(); }
    void OnOpenAdPaid(AdRevenuePtr rev) { ReportPaid(std::move(rev)); }

private:
    void NetworkLoad(const std::string& adUnitId, const Request&) final { LoadInternal(adUnitId); }
    void NetworkShow(const std::string& adUnitId) final { ShowInternal(adUnitId); }
};

}  // namespace game::TrevikGames::TrevikAds
