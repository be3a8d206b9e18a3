#pragma once

// The SDK side of the ads, for tests: network wrappers over a scripted fake network. A wrapper derives from a
// format port (as a real one does), answers loads as scripted, and delivers the SDK's callbacks through the port's
// own entry points, from the calling thread or from a worker thread.

#include <any>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ads/core/ports/full_screen_ports.h"
#include "ads/core/ports/view_ports.h"
#include "ads/core/units/network_factory.h"
#include "engine/core/run.h"

namespace ads_test {

namespace ads = game::TrevikGames::TrevikAds;

/// How the fake network answers a load: with an ad, with a failure, or never.
enum class Answer { Ad, Fail, Silent };

inline ads::AdRevenuePtr Revenue(const std::string& unitId, double micros = 0.0) {
    auto rev = std::make_shared<ads::AdRevenue>();
    rev->AdUnitId = unitId;
    rev->RevenueMicros = micros;
    rev->NetworkName = "fake";
    return rev;
}

inline ads::AdErrorPtr Error(ads::AdFormat format, const std::string& unitId, const std::string& message) {
    auto error = std::make_shared<ads::AdErrorArgs>();
    error->Format = format;
    error->Network = ads::AdsNetwork::Admob;
    error->AdUnitId = unitId;
    error->ErrorMessage = message;
    return error;
}

/// What the network was asked, in order ("load a", "show a", "destroy a"), and when (real seconds).
struct CallLog {
    std::vector<std::string> calls;
    std::vector<std::string> loadIds;
    std::vector<double> loadTimes;
    std::vector<double> showTimes;
    void Note(const std::string& call) { calls.push_back(call); }
    void NoteShow(const std::string& id) {
        Note("show " + id);
        showTimes.push_back(engine::Run::Current().GetClock().RealTime());
    }
    void NoteLoad(const std::string& id) {
        Note("load " + id);
        loadIds.push_back(id);
        loadTimes.push_back(engine::Run::Current().GetClock().RealTime());
    }
};

/// Gives a network a unit-id list as its domain's runtime value (an empty asset below it).
inline void UseUnitIds(ads::AdsNetwork network, const std::string& unitDataJson,
                       std::vector<ads::NetworkSetting::AdsIDsData> formats = {}) {
    ads::NetworkFactory::InitNetwork(
        network, std::make_shared<ads::NetworkSetting>("ads_unit_data", network, std::move(formats)));
    if (!unitDataJson.empty()) ads::NetworkFactory::SetOverride(network, "ads_unit_data", unitDataJson);
}

inline std::shared_ptr<const ads::AdFormatSetting> Setting(const ads::AdFormatSetting::Values& values) {
    return std::make_shared<const ads::AdFormatSetting>(values);
}

template <class Port>
ads::LoadPortSnapshot LoadState(const Port& port) {
    return std::any_cast<ads::LoadPortSnapshot>(port.GetLoadSnapshot());
}

class FakeInterstitial final : public ads::InterstitialPort {
public:
    using InterstitialPort::InterstitialPort;

    Answer answer = Answer::Fail;
    CallLog log;

    // The SDK's callbacks, from whatever thread calls them.
    void SdkLoaded(const std::string& id, double micros = 0.0) { OnInterLoaded(Revenue(id, micros)); }
    void SdkLoadFailed(const std::string& id) { OnInterLoadFail(Error(ads::AdFormat::Interstitial, id, "no fill")); }
    void SdkShown() { OnInterShow(); }
    void SdkShowFailed(const std::string& id) {
        OnInterShowFail(Error(ads::AdFormat::Interstitial, id, "cannot show"));
    }
    void SdkClicked() { OnInterClick(); }
    void SdkClosed() { OnInterClose(); }
    void SdkPaid(double micros) { OnInterPaid(Revenue("paid", micros)); }

protected:
    void LoadInternal(const std::string& adUnitId) override {
        log.NoteLoad(adUnitId);
        if (answer == Answer::Ad) SdkLoaded(adUnitId);
        if (answer == Answer::Fail) SdkLoadFailed(adUnitId);
    }
    void ShowInternal(const std::string& adUnitId) override { log.NoteShow(adUnitId); }
};

class FakeRewarded final : public ads::RewardedPort {
public:
    using RewardedPort::RewardedPort;

    Answer answer = Answer::Ad;
    CallLog log;

    void SdkShown() { OnRewardedShow(); }
    void SdkClicked() { OnRewardedClick(); }
    void SdkReward() { OnRewardedReceived(); }
    void SdkClosed() { OnRewardedClose(); }
    void SdkPaid(double micros) { OnRewardedPaid(Revenue("paid", micros)); }

protected:
    void LoadInternal(const std::string& adUnitId) override {
        log.NoteLoad(adUnitId);
        if (answer == Answer::Ad) OnRewardedLoaded(Revenue(adUnitId));
        if (answer == Answer::Fail) OnRewardedLoadFail(Error(ads::AdFormat::Rewarded, adUnitId, "no fill"));
    }
    void ShowInternal(const std::string& adUnitId) override { log.NoteShow(adUnitId); }
};

class FakeOpenAd final : public ads::OpenAdPort {
public:
    using OpenAdPort::OpenAdPort;

    Answer answer = Answer::Ad;
    CallLog log;

    void SdkShown() { OnOpenAdShow(); }
    void SdkClicked() { OnOpenAdClick(); }
    void SdkClosed() { OnOpenAdClose(); }

protected:
    void LoadInternal(const std::string& adUnitId) override {
        log.NoteLoad(adUnitId);
        if (answer == Answer::Ad) OnOpenAdLoaded(Revenue(adUnitId));
        if (answer == Answer::Fail) OnOpenAdLoadFail(Error(ads::AdFormat::OpenAd, adUnitId, "no fill"));
    }
    void ShowInternal(const std::string& adUnitId) override { log.NoteShow(adUnitId); }
};

class FakeBanner final : public ads::BannerPort {
public:
    using BannerPort::BannerPort;

    Answer answer = Answer::Ad;
    CallLog log;

    void SdkPaid(ads::AdRevenuePtr rev) { OnBannerPaid(std::move(rev)); }
    void SdkShowFailed() { OnBannerShowFail(Error(ads::AdFormat::Banner, "", "cannot show")); }

protected:
    void LoadInternal(const std::string& adId, const Request&) override {
        log.NoteLoad(adId);
        if (answer == Answer::Ad) OnBannerLoaded(Revenue(adId));
        if (answer == Answer::Fail) OnBannerLoadFail(Error(ads::AdFormat::Banner, adId, "no fill"));
    }
    void ShowInternal(const std::string& adId) override { log.Note("show " + adId); }
    void HideBannerInternal(const std::string& adUnitId) override { log.Note("hide " + adUnitId); }
    void DestroyBannerInternal(const std::string& adUnitId) override { log.Note("destroy " + adUnitId); }
    void ToggleAutoRefreshInternal(const std::string& adId, bool isOn) override {
        log.Note("auto-refresh " + adId + (isOn ? " on" : " off"));
    }
    void ManualRefreshInternal(const std::string& adId) override { log.Note("refresh " + adId); }
};

/// Runs `work` on a new thread and waits for it, as an SDK callback from its own thread would arrive.
template <class Work>
void OnWorkerThread(Work work) {
    std::thread(std::move(work)).join();
}

}  // namespace ads_test
