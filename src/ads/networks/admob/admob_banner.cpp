/*
 * Turns a banner request into an SDK banner view and the view's events into the banner port's
 * reports. A load discards the previous view, stores a new one, wires its events and only then
 * asks the SDK for an ad. Show, hide and manual refresh act on whichever view is stored at that
 * moment and do nothing when there is none. The event handlers read the stored view too, so a
 * report made after a destroy carries an empty ad unit id.
 */
#include "ads/networks/admob/admob_banner.h"

namespace game::TrevikGames::TrevikAds {

using sdk::mobileads::AdPosition;
using sdk::mobileads::AdSize;
using sdk::mobileads::BannerView;

AdmobBanner::~AdmobBanner() {
    // The event lambdas hold a bare this beside their own shared copy of the gate. Closing it
    // before the members go stops later callbacks from reaching a destroyed banner.
    _gate->Close();
}

AdSize AdmobBanner::GetAdSize(const BannerRequestArgs& request) {
    switch (request.BannerSize) {
        case BannerSize::Adaptive:
            return AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FullWidth);
        case BannerSize::IABBanner:
            return AdSize::IABBanner();
        case BannerSize::MediumRectangle:
            return AdSize::MediumRectangle();
        case BannerSize::Leaderboard:
            return AdSize::Leaderboard();
        // Leaves the switch instead of returning, so a value outside the enum also ends at the
        // standard banner size.
        case BannerSize::Banner:
            break;
    }
    return AdSize::Banner();
}

AdPosition AdmobBanner::GetAdPosition(BannerPosition position) {
    switch (position) {
        case BannerPosition::Top:
            return AdPosition::Top;
        case BannerPosition::BottomLeft:
            return AdPosition::BottomLeft;
        case BannerPosition::BottomRight:
            return AdPosition::BottomRight;
        case BannerPosition::TopLeft:
            return AdPosition::TopLeft;
        case BannerPosition::TopRight:
            return AdPosition::TopRight;
        case BannerPosition::Bottom:
        case BannerPosition::Center:  // the middle of the screen is never used: the bottom edge
            break;
    }
    return AdPosition::Bottom;
}

sdk::mobileads::AdRequest AdmobBanner::BuildAdRequest(bool isCollapsible, BannerPosition bannerPosition) {
    sdk::mobileads::AdRequest request;
    if (!isCollapsible) return request;
    // Agrees with GetAdPosition: TopRight gives "top", while BottomLeft and Center give "bottom".
    const bool top = bannerPosition == BannerPosition::Top || bannerPosition == BannerPosition::TopLeft ||
                     bannerPosition == BannerPosition::TopRight;
    request.Extras["collapsible"] = top ? "top" : "bottom";
    return request;
}

void AdmobBanner::LoadInternal(const std::string& adUnitId, const Request& request) {
    // The slot is emptied before the old view is destroyed, so a handler or show running meanwhile
    // finds null rather than a dying view.
    if (const auto old = _bannerView.Exchange(nullptr)) admob::DestroyQuietly(old.get());
    _subscriptions.Prune();
    auto view = std::make_shared<BannerView>(adUnitId, GetAdSize(*request), GetAdPosition(request->BannerPosition));
    // Stored before the events are wired and the load starts, because HandleLoaded and
    // HandleLoadFailed look up the view here for its ad unit id.
    _bannerView.Exchange(view);
    const auto gate = _gate;
    const auto keep = [&](engine::Subscription subscription) { _subscriptions.Keep(view, std::move(subscription)); };
    keep(view->OnBannerAdLoaded.Subscribe([this, gate] { gate->Run([&] { HandleLoaded(); }); }));
    keep(view->OnBannerAdLoadFailed.Subscribe(
        [this, gate](sdk::mobileads::LoadAdErrorPtr error) { gate->Run([&] { HandleLoadFailed(error); }); }));
    keep(view->OnAdPaid.Subscribe(
        [this, gate](const sdk::mobileads::AdValue& value) { gate->Run([&] { HandlePaid(value); }); }));
    keep(view->OnAdClicked.Subscribe([this, gate] { gate->Run([&] { OnBannerClick(); }); }));
    keep(view->OnAdFullScreenContentOpened.Subscribe([this, gate] { gate->Run([&] { HandleContentOpened(); }); }));
    keep(view->OnAdFullScreenContentClosed.Subscribe([] {}));
    view->LoadAd(BuildAdRequest(request->IsCollapsible, request->BannerPosition));
}

void AdmobBanner::ShowInternal(const std::string&) {
    const auto view = _bannerView.Get();
    if (!view) return;
    view->Show();
    OnBannerShow();
}

void AdmobBanner::HideBannerInternal(const std::string&) {
    if (const auto view = _bannerView.Get()) view->Hide();
}

void AdmobBanner::DestroyBannerInternal(const std::string&) {
    // Taking the view out of the slot makes a second destroy return early, so one view reports at
    // most one close.
    const auto view = _bannerView.Exchange(nullptr);
    if (!view) return;
    admob::DestroyQuietly(view.get());
    OnBannerClose();
}

void AdmobBanner::ToggleAutoRefreshInternal(const std::string&, bool) {}

void AdmobBanner::ManualRefreshInternal(const std::string&) {
    // The view and its subscriptions stay, so the answer arrives through the same load handlers as
    // the first one.
    if (const auto view = _bannerView.Get()) view->LoadAd(sdk::mobileads::AdRequest{});
}

void AdmobBanner::HandleLoaded() {
    const auto view = _bannerView.Get();
    OnBannerLoaded(admob::LoadedRevenue(view ? view->GetAdUnitID() : std::string(), TryGetAdapterName(view.get())));
}

void AdmobBanner::HandleLoadFailed(const sdk::mobileads::LoadAdErrorPtr& error) {
    const auto view = _bannerView.Get();
    OnBannerLoadFail(admob::AdmobError(AdFormat::Banner, view ? view->GetAdUnitID() : std::string(),
                                       admob::MessageOf(error, "Unknown")));
}

void AdmobBanner::HandlePaid(const sdk::mobileads::AdValue& value) {
    const auto view = _bannerView.Get();
    OnBannerPaid(admob::PaidRevenue(value, view ? view->GetAdUnitID() : std::string(), TryGetAdapterName(view.get()),
                                    TryGetResponseId(view.get())));
}

void AdmobBanner::HandleContentOpened() {
    // One ShowInternal followed by one opened page therefore makes two OnBannerShow calls.
    if (_bannerView.Get()) OnBannerShow();  // the ad's page over the game counts as another display
}

}  // namespace game::TrevikGames::TrevikAds
