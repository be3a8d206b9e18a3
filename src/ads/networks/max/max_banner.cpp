/*
 * Connects the common banner port to the MAX SDK's banner view. The constructor subscribes to the
 * SDK's banner events and turns their records into the port's own. In the other direction, the
 * port's decisions reach the SDK through the Internal methods, each naming the ad unit.
 * Subscriptions are kept in _sdkEvents, and their callbacks hold `this`, so the port must not
 * move.
 */
#include "ads/networks/max/max_banner.h"

#include "ads/networks/max/max_sdk_records.h"

namespace game::TrevikGames::TrevikAds::MaxAds {

using sdk::max::MaxSdk;

MaxBanner::MaxBanner(std::shared_ptr<const AdFormatSetting> setting) : BannerPort(std::move(setting)) {
    // The SDK's threads: each callback of the port hands its work to the frame loop.
    sdk::max::ViewAdEvents& events = sdk::max::MaxSdkCallbacks::Banner();
    _sdkEvents.push_back(events.OnAdLoadedEvent.Subscribe(
        [this](const std::string& unit, const sdk::max::AdInfo& ad) { OnBannerLoaded(RevenueOf(unit, ad)); }));
    _sdkEvents.push_back(
        events.OnAdLoadFailedEvent.Subscribe([this](const std::string& unit, const sdk::max::ErrorInfo& error) {
            OnBannerLoadFail(ErrorOf(AdFormat::Banner, unit, error));
        }));
    _sdkEvents.push_back(
        events.OnAdClickedEvent.Subscribe([this](const std::string&, const sdk::max::AdInfo&) { OnBannerClick(); }));
    _sdkEvents.push_back(events.OnAdRevenuePaidEvent.Subscribe(
        [this](const std::string& unit, const sdk::max::AdInfo& ad) { OnBannerPaid(RevenueOf(unit, ad)); }));
    _sdkEvents.push_back(
        events.OnAdExpandedEvent.Subscribe([this](const std::string&, const sdk::max::AdInfo&) { OnBannerShow(); }));
    _sdkEvents.push_back(
        events.OnAdCollapsedEvent.Subscribe([this](const std::string&, const sdk::max::AdInfo&) { OnBannerClose(); }));
}

sdk::max::BannerPosition MaxBanner::GetBannerPosition(BannerPosition position) {
    return ToSdkPosition(position);
}

void MaxBanner::LoadInternal(const std::string& adUnitId, const Request& request) {
    // Without a request the banner is adaptive and sits at the bottom. With one, each size other
    // than Adaptive sends "False" for adaptive_banner.
    const BannerPosition position = request ? request->BannerPosition : BannerPosition::Bottom;
    const bool adaptive = !request || request->BannerSize == BannerSize::Adaptive;
    MaxSdk::CreateBanner(adUnitId, GetBannerPosition(position));
    MaxSdk::SetBannerExtraParameter(adUnitId, "adaptive_banner", adaptive ? "True" : "False");
    MaxSdk::SetBannerExtraParameter(adUnitId, "mute_audio", "true");
}

void MaxBanner::ShowInternal(const std::string& adUnitId) {
    // An empty unit makes no SDK call and reports nothing; the methods below do the same.
    if (!adUnitId.empty()) MaxSdk::ShowBanner(adUnitId);
}

void MaxBanner::HideBannerInternal(const std::string& adUnitId) {
    if (!adUnitId.empty()) MaxSdk::HideBanner(adUnitId);
}

void MaxBanner::DestroyBannerInternal(const std::string& adUnitId) {
    if (!adUnitId.empty()) MaxSdk::DestroyBanner(adUnitId);
}

void MaxBanner::ManualRefreshInternal(const std::string& adUnitId) {
    // Loads again by unit id alone. CreateBanner is not called, so the position and the extra
    // parameters are not sent anew.
    if (!adUnitId.empty()) MaxSdk::LoadBanner(adUnitId);
}

void MaxBanner::ToggleAutoRefreshInternal(const std::string& adUnitId, bool isOn) {
    if (adUnitId.empty()) return;
    if (isOn) {
        MaxSdk::StartBannerAutoRefresh(adUnitId);
    } else {
        MaxSdk::StopBannerAutoRefresh(adUnitId);
    }
}

}  // namespace game::TrevikGames::TrevikAds::MaxAds
