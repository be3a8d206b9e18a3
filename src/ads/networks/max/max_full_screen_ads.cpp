/*
 * Connects three full-screen formats to the MAX SDK: interstitial, rewarded and app-open. Each
 * constructor bundles its port's handlers in a FullScreenCallbacks and lets Subscribe attach them
 * to the SDK's event group for that format. Loads and shows go the other way, as one SDK call per
 * unit id, and their outcome comes back only through those events.
 */
#include "ads/networks/max/max_full_screen_ads.h"

#include "ads/networks/max/max_sdk_records.h"
#include "sdk/max_sdk.h"

namespace game::TrevikGames::TrevikAds::MaxAds {

using sdk::max::AdInfo;
using sdk::max::ErrorInfo;
using sdk::max::MaxSdk;

namespace {

/// One port's answers to the seven events every full-screen group has.
struct FullScreenCallbacks {
    // The handlers are called without a test for emptiness, and calling an empty std::function
    // throws, so each port must fill all seven. The constructors name the fields in designated
    // initializers, which C++ requires in the order declared here.
    std::function<void(AdRevenuePtr)> loaded;
    std::function<void(AdErrorPtr)> loadFailed;
    std::function<void()> shown;
    std::function<void()> clicked;
    std::function<void(AdRevenuePtr)> paid;
    std::function<void()> closed;
    std::function<void(AdErrorPtr)> showFailed;
};

// Attaches one port to one event group and appends the subscriptions to `into`, which the port
// keeps. Each lambda copies the one handler it needs: `port` is a temporary of the constructor's
// call and is gone before later events arrive, so a captured reference would dangle.
void Subscribe(sdk::max::FullScreenAdEvents& events, AdFormat format, const FullScreenCallbacks& port,
               std::vector<engine::Subscription>& into) {
    into.push_back(events.OnAdLoadedEvent.Subscribe(
        [loaded = port.loaded](const std::string& unit, const AdInfo& ad) { loaded(RevenueOf(unit, ad)); }));
    // The event brings a unit and an error; the format is captured beside them because ErrorOf
    // takes it as well.
    into.push_back(events.OnAdLoadFailedEvent.Subscribe(
        [failed = port.loadFailed, format](const std::string& unit, const ErrorInfo& error) {
            failed(ErrorOf(format, unit, error));
        }));
    // Unit and ad are dropped for the shown, clicked and hidden events: the port learns that it
    // happened, not for which unit.
    into.push_back(
        events.OnAdDisplayedEvent.Subscribe([shown = port.shown](const std::string&, const AdInfo&) { shown(); }));
    into.push_back(
        events.OnAdClickedEvent.Subscribe([clicked = port.clicked](const std::string&, const AdInfo&) { clicked(); }));
    into.push_back(events.OnAdRevenuePaidEvent.Subscribe(
        [paid = port.paid](const std::string& unit, const AdInfo& ad) { paid(RevenueOf(unit, ad)); }));
    into.push_back(
        events.OnAdHiddenEvent.Subscribe([closed = port.closed](const std::string&, const AdInfo&) { closed(); }));
    // A failed show is packed just like a failed load, so the port tells the two apart only by
    // which handler is called. The ad record that comes with it is not used.
    into.push_back(events.OnAdDisplayFailedEvent.Subscribe(
        [failed = port.showFailed, format](const std::string& unit, const ErrorInfo& error, const AdInfo&) {
            failed(ErrorOf(format, unit, error));
        }));
}

}  // namespace

// ---- MaxInterstitial ----

MaxInterstitial::MaxInterstitial(std::shared_ptr<const AdFormatSetting> setting)
    : InterstitialPort(std::move(setting)) {
    // The handlers hold `this`, so the port must stay at its address for as long as the SDK can
    // raise these events.
    Subscribe(sdk::max::MaxSdkCallbacks::Interstitial(), AdFormat::Interstitial,
              {
                  .loaded = [this](AdRevenuePtr rev) { OnInterLoaded(std::move(rev)); },
                  .loadFailed = [this](AdErrorPtr error) { OnInterLoadFail(std::move(error)); },
                  .shown = [this] { OnInterShow(); },
                  .clicked = [this] { OnInterClick(); },
                  .paid = [this](AdRevenuePtr rev) { OnInterPaid(std::move(rev)); },
                  .closed = [this] { OnInterClose(); },
                  .showFailed = [this](AdErrorPtr error) { OnInterShowFail(std::move(error)); },
              },
              _sdkEvents);
}

// An empty unit makes no SDK call, so no loaded or failed event follows from it. The other loads
// and shows here have the same guard.
void MaxInterstitial::LoadInternal(const std::string& adUnitId) {
    if (!adUnitId.empty()) MaxSdk::LoadInterstitial(adUnitId);
}

void MaxInterstitial::ShowInternal(const std::string& adUnitId) {
    if (!adUnitId.empty()) MaxSdk::ShowInterstitial(adUnitId);
}

// ---- MaxRewarded ----

MaxRewarded::MaxRewarded(std::shared_ptr<const AdFormatSetting> setting) : RewardedPort(std::move(setting)) {
    // Kept in a variable because it is used twice: Subscribe takes it as a FullScreenAdEvents for
    // the seven common events, and the reward event, which only this format has, is added
    // afterwards.
    sdk::max::RewardedAdEvents& events = sdk::max::MaxSdkCallbacks::Rewarded();
    Subscribe(events, AdFormat::Rewarded,
              {
                  .loaded = [this](AdRevenuePtr rev) { OnRewardedLoaded(std::move(rev)); },
                  .loadFailed = [this](AdErrorPtr error) { OnRewardedLoadFail(std::move(error)); },
                  .shown = [this] { OnRewardedShow(); },
                  .clicked = [this] { OnRewardedClick(); },
                  .paid = [this](AdRevenuePtr rev) { OnRewardedPaid(std::move(rev)); },
                  .closed = [this] { OnRewardedClose(); },
                  .showFailed = [this](AdErrorPtr error) { OnRewardedShowFail(std::move(error)); },
              },
              _sdkEvents);
    // The reward's content is not passed on; the port learns only that one was received. This
    // event is separate from the hidden one, and nothing here sets an order between them.
    _sdkEvents.push_back(events.OnAdReceivedRewardEvent.Subscribe(
        [this](const std::string&, const sdk::max::Reward&, const AdInfo&) { OnRewardedReceived(); }));
}

void MaxRewarded::LoadInternal(const std::string& adUnitId) {
    if (!adUnitId.empty()) MaxSdk::LoadRewardedAd(adUnitId);
}

void MaxRewarded::ShowInternal(const std::string& adUnitId) {
    if (!adUnitId.empty()) MaxSdk::ShowRewardedAd(adUnitId);
}

// ---- MaxOpenAd ----

MaxOpenAd::MaxOpenAd(std::shared_ptr<const AdFormatSetting> setting) : OpenAdPort(std::move(setting)) {
    // The SDK calls this group AppOpen, while the port's format is OpenAd; errors are recorded
    // under the latter.
    Subscribe(sdk::max::MaxSdkCallbacks::AppOpen(), AdFormat::OpenAd,
              {
                  .loaded = [this](AdRevenuePtr rev) { OnOpenAdLoaded(std::move(rev)); },
                  .loadFailed = [this](AdErrorPtr error) { OnOpenAdLoadFail(std::move(error)); },
                  .shown = [this] { OnOpenAdShow(); },
                  .clicked = [this] { OnOpenAdClick(); },
                  .paid = [this](AdRevenuePtr rev) { OnOpenAdPaid(std::move(rev)); },
                  .closed = [this] { OnOpenAdClose(); },
                  .showFailed = [this](AdErrorPtr error) { OnOpenAdShowFail(std::move(error)); },
              },
              _sdkEvents);
}

void MaxOpenAd::LoadInternal(const std::string& adUnitId) {
    if (!adUnitId.empty()) MaxSdk::LoadAppOpenAd(adUnitId);
}

void MaxOpenAd::ShowInternal(const std::string& adUnitId) {
    if (!adUnitId.empty()) MaxSdk::ShowAppOpenAd(adUnitId);
}

}  // namespace game::TrevikGames::TrevikAds::MaxAds
