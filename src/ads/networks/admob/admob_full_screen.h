#pragma once

#include <memory>
#include <string>

#include "ads/core/ports/full_screen_ports.h"
#include "ads/core/ports/main_thread_poster.h"
#include "ads/networks/admob/admob_records.h"
#include "sdk/mobile_ads.h"

namespace game::TrevikGames::TrevikAds {

namespace admob {
/// Where the three full-screen formats differ: the SDK ad, its load and show calls, the message of a load that
/// failed without an error, whether a failed show frees the ad, whether the load answer is handled on the frame loop.
template <class Ad>
struct FullScreenTraits;
}  // namespace admob

/// An AdMob full-screen wrapper: a port whose network is one held SDK ad, loaded fresh for every attempt and freed
/// after its close. SDK events become the port's callbacks (the port hands them to the frame loop).
///
/// Threads: the held ad is written where the SDK answers the load and read by event handlers on SDK threads and by
/// the frame loop, so it is copied under its own lock. A load answer that finds an ad already held (an attempt that
/// timed out answering after its retry) is freed and dropped, so the port never caches an ad it cannot show, and an
/// ad on screen is never replaced. A show with no held ad fails at once ("Unknown") instead of leaving the caller
/// waiting. Callbacks that come after the wrapper is gone are turned away.
template <class Port, class Ad>
class AdmobFullScreen : public Port {
public:
    explicit AdmobFullScreen(std::shared_ptr<const AdFormatSetting> setting) : Port(std::move(setting)) {}
    ~AdmobFullScreen() override { _gate->Close(); }

    static std::string TryGetAdapterName(const Ad* ad) { return admob::TryGetAdapterName(ad); }
    static std::string TryGetResponseId(const Ad* ad) { return admob::TryGetResponseId(ad); }
    /// The SDK ad held now, or null.
    std::shared_ptr<Ad> HeldAd() const { return _held.Get(); }

protected:
    void LoadInternal(const std::string& adUnitId) override;
    void ShowInternal(const std::string& adUnitId) override;
    void DestroyInternal();

private:
    using Traits = admob::FullScreenTraits<Ad>;
    void OnLoadAnswer(const std::shared_ptr<Ad>& ad, const sdk::mobileads::LoadAdErrorPtr& error,
                      const std::string& adUnitId);
    void Subscribe(const std::shared_ptr<Ad>& ad);
    void OnPaid(const sdk::mobileads::AdValue& value);
    void OnShowFailed(const sdk::mobileads::AdErrorPtr& error);

    admob::SharedHandle<Ad> _held;
    std::string _currentAdUnitId;  // of the latest load request; nothing reads it
    std::shared_ptr<admob::CallbackGate> _gate = std::make_shared<admob::CallbackGate>();
    MainThreadPoster _poster;
    admob::Subscriptions _subscriptions;  // last: they end first
};

class AdmobInterstitial final : public AdmobFullScreen<InterstitialPort, sdk::mobileads::InterstitialAd> {
public:
    using AdmobFullScreen::AdmobFullScreen;
};

class AdmobRewarded final : public AdmobFullScreen<RewardedPort, sdk::mobileads::RewardedAd> {
public:
    using AdmobFullScreen::AdmobFullScreen;
};

class AdmobOpenAd final : public AdmobFullScreen<OpenAdPort, sdk::mobileads::AppOpenAd> {
public:
    using AdmobFullScreen::AdmobFullScreen;
};

}  // namespace game::TrevikGames::TrevikAds
