/*
 * Loads, shows, hides and frees one AdMob native overlay and turns the SDK's answers into the
 * hub's NativeOverlay events. Load empties the held slot and asks the SDK. The answer passes the
 * callback gate, is posted to the frame loop and passes the gate again before Loaded or
 * LoadFailedWith touches the port. Show works on the held ad, and its display is reported later by
 * the impression event. The last request and ad unit id are shared between threads under
 * _requestMutex, while the ad itself sits in a handle with its own lock.
 */
#include "ads/networks/admob/admob_native_overlay.h"

#include "ads/core/types/ads_manager_callbacks.h"

namespace game::TrevikGames::TrevikAds {

using sdk::mobileads::AdPosition;
using sdk::mobileads::NativeOverlayAd;

namespace {
TrevikAdsManagerCallbacks::NativeOverlayEvents& Hub() {
    return TrevikAdsManagerCallbacks::NativeOverlay();
}
}  // namespace

AdmobNativeOverlay::AdmobNativeOverlay(std::shared_ptr<const AdFormatSetting> setting)
    : AdFormatPort(std::move(setting)) {}

// The callbacks capture a raw `this`, so the gate has to close before any member is destroyed.
// They also hold the gate by shared_ptr, so a late one still finds a valid gate and does nothing.
AdmobNativeOverlay::~AdmobNativeOverlay() {
    _gate->Close();
}

// Maps by name, not by number. Center has no counterpart here and falls to Bottom, as does a value
// outside the enum.
AdPosition AdmobNativeOverlay::GetAdPosition(AdViewPosition position) {
    switch (position) {
        case AdViewPosition::Top:
            return AdPosition::Top;
        case AdViewPosition::TopLeft:
            return AdPosition::TopLeft;
        case AdViewPosition::TopRight:
            return AdPosition::TopRight;
        case AdViewPosition::BottomLeft:
            return AdPosition::BottomLeft;
        case AdViewPosition::BottomRight:
            return AdPosition::BottomRight;
        case AdViewPosition::Bottom:
        case AdViewPosition::Center:
            break;
    }
    return AdPosition::Bottom;
}

sdk::mobileads::NativeTemplateStyle AdmobNativeOverlay::TemplateStyleFor(const NativeOverlayRequestArgs* request) {
    sdk::mobileads::NativeTemplateStyle style;
    // A null request is allowed and gives "small", as does any template id but 1; an id of 2, for
    // example, is "small" too.
    style.TemplateId = request && request->NativeTemplateId == 1 ? "medium" : "small";
    style.MainBackgroundColor = {1.0f, 1.0f, 1.0f, 1.0f};
    style.PrimaryText = PrimaryTextStyle;
    style.SecondaryText = SecondaryTextStyle;
    style.TertiaryText = SecondaryTextStyle;
    style.CallToActionText = CallToActionTextStyle;
    return style;
}

AdmobNativeOverlay::Request AdmobNativeOverlay::LastRequest() const {
    std::lock_guard lock(_requestMutex);
    return _lastRequest;
}

std::string AdmobNativeOverlay::LastLoadAdUnitId() const {
    std::lock_guard lock(_requestMutex);
    return _lastLoadAdUnitId;
}

void AdmobNativeOverlay::Load(Request request) {
    if (!ValidLoad()) return;
    {
        // Stored before BaseLoad, under the lock, because OnAdLoaded reads it on the SDK's thread.
        std::lock_guard lock(_requestMutex);
        _lastRequest = request;
    }
    // A throw from BaseLoad ends the attempt before DestroyInternal, so an overlay already held
    // stays as it was.
    try {
        BaseLoad(request);
    } catch (...) {
        return;
    }
    const std::string unitId = GetAdUnitId2Load();
    if (!ValidateLoadAdUnitId(unitId)) return;
    {
        // Noted only once the id has passed validation; the load, failure and paid records take
        // their ad unit id from here.
        std::lock_guard lock(_requestMutex);
        _lastLoadAdUnitId = unitId;
    }
    // The slot must be empty before the SDK is asked: Loaded stores through SetIfEmpty and would
    // drop the new ad if the old one were still held.
    DestroyInternal();
    _subscriptions.Prune();
    sdk::mobileads::NativeAdOptions options;
    // With a null request the options keep the SDK's defaults. The casts rely on the request's
    // numbers matching the SDK's enums.
    if (request) {
        options.MediaAspectRatio = static_cast<sdk::mobileads::MediaAspectRatio>(request->MediaAspectRatio);
        options.AdChoicesPlacement = static_cast<sdk::mobileads::AdChoicesCorner>(request->AdChoicesPlacement);
    }
    NativeOverlayAd::Load(
        unitId, sdk::mobileads::AdRequest{}, options,
        [this, gate = _gate](std::shared_ptr<NativeOverlayAd> ad, sdk::mobileads::LoadAdErrorPtr error) {
            // `this` may be gone when the SDK answers, so it is used only inside Run; the captured
            // gate does not depend on the port's life.
            gate->Run([&] { OnAdLoaded(std::move(ad), std::move(error)); });
        });
}

// On the SDK's thread: only the request of that moment is noted here; the rest runs on the frame loop.
void AdmobNativeOverlay::OnAdLoaded(std::shared_ptr<NativeOverlayAd> ad, sdk::mobileads::LoadAdErrorPtr error) {
    Request request = LastRequest();
    _poster.Post([this, gate = _gate, ad = std::move(ad), error = std::move(error), request = std::move(request)] {
        // The gate is entered a second time because the port can be destroyed between the post and
        // the frame that runs it.
        gate->Run([&] {
            if (ad && !error) {
                Loaded(ad, request);
            } else {
                LoadFailedWith(error);
            }
        });
    });
}

void AdmobNativeOverlay::Loaded(const std::shared_ptr<NativeOverlayAd>& ad, const Request& request) {
    // The slot is claimed before anything is subscribed, so a dropped ad raises no hub events.
    if (!_nativeOverlayAd.SetIfEmpty(ad)) {
        admob::DestroyQuietly(ad.get());
        return;
    }
    const auto gate = _gate;
    // Each event goes to the frame loop before it touches the port.
    const auto posted = [this, gate](auto work) {
        // `work` is a pointer to a member function. The arguments are copied into the posted
        // lambda because it runs after the SDK's call may have returned, when a reference such as
        // the AdValue could be dead.
        return [this, gate, work](auto&&... args) {
            gate->Run(
                [&] { _poster.Post([this, gate, work, args...] { gate->Run([&] { (this->*work)(args...); }); }); });
        };
    };
    _subscriptions.Keep(ad, ad->OnAdPaid.Subscribe(posted(&AdmobNativeOverlay::OnNativeOverlayAdPaid)));
    _subscriptions.Keep(ad, ad->OnAdImpressionRecorded.Subscribe(posted(&AdmobNativeOverlay::OnAdImpressionRecorded)));
    _subscriptions.Keep(ad, ad->OnAdClicked.Subscribe(posted(&AdmobNativeOverlay::OnAdClicked)));
    _subscriptions.Keep(ad, ad->OnAdFullScreenContentOpened.Subscribe([] {}));
    _subscriptions.Keep(ad, ad->OnAdFullScreenContentClosed.Subscribe([] {}));
    ad->RenderTemplate(TemplateStyleFor(request.get()),
                       GetAdPosition(request ? request->Position : AdViewPosition::Bottom));
    // A placeholder estimate of zero revenue; the real amount comes with the paid event.
    const AdRevenuePtr rev = admob::LoadedRevenue(LastLoadAdUnitId(), TryGetAdapterName(ad.get()));
    const AdInfoPtr info = AdFormatPortBase::Loaded(rev);
    Hub().OnNativeOverlayLoadedEvent.Raise(info, rev);
}

void AdmobNativeOverlay::LoadFailedWith(const sdk::mobileads::LoadAdErrorPtr& error) {
    // Taken before LoadFailed changes the port's state, so the record describes the attempt that
    // failed.
    const LoadPortSnapshot snapshot = GetLoadPortSnapshot();
    const AdErrorPtr failure =
        admob::AdmobError(AdFormat::NativeOverlay, LastLoadAdUnitId(), admob::MessageOf(error, "Unknown"));
    failure->PlacementId = snapshot.PlacementId;
    failure->LoadedDuration = static_cast<float>(SecondsBetween(snapshot.RequestTime, AdNow()));
    failure->TryAttempts = snapshot.TryAttempts;
    LoadFailed();
    Hub().OnNativeOverlayLoadedFailedEvent.Raise(failure);
}

void AdmobNativeOverlay::OnNativeOverlayAdPaid(const sdk::mobileads::AdValue& value) {
    // May be null when a paid event arrives after a destroy; the adapter name and response id are
    // then empty strings.
    const auto ad = _nativeOverlayAd.Get();
    const AdRevenuePtr rev =
        admob::PaidRevenue(value, LastLoadAdUnitId(), TryGetAdapterName(ad.get()), TryGetResponseId(ad.get()));
    const ShowPortSnapshot snapshot = GetShowPortSnapshot();
    // Kept on the ad info as well as raised, because DestroyNativeOverlay passes ConfirmRev on
    // with the closed event.
    snapshot.AdInfo->ConfirmRev = rev;
    Hub().OnNativeOverlayPaidEvent.Raise(snapshot.AdInfo, rev);
}

void AdmobNativeOverlay::OnAdImpressionRecorded() {
    const ShowPortSnapshot snapshot = GetShowPortSnapshot();
    Hub().OnNativeOverlayDisplayedEvent.Raise(snapshot.AdInfo, snapshot.AdInfo->EstimatedRev);
}

void AdmobNativeOverlay::OnAdClicked() {
    const ShowPortSnapshot snapshot = GetShowPortSnapshot();
    Hub().OnNativeOverlayClickedEvent.Raise(snapshot.AdInfo, snapshot.AdInfo->EstimatedRev);
}

void AdmobNativeOverlay::Show(const std::string& placementId, AdClosedCallback onAdClosed) {
    // The port core decides first. Only a status of Showing goes on to the SDK, and both failures
    // below are reported through FireShowFailEvent.
    AdFormatPortBase::Show(placementId, std::move(onAdClosed));
    const ShowPortSnapshot snapshot = GetShowPortSnapshot();
    if (snapshot.Status != ShowStatus::Showing) return;
    if (!ValidateShowAdUnitId(snapshot.AdUnitId)) {
        FireShowFailEvent(snapshot.AdUnitId, "Invalid ad unit id");
        return;
    }
    if (const auto ad = _nativeOverlayAd.Get()) {
        ad->Show();  // the impression event reports the display
    } else {
        FireShowFailEvent(snapshot.AdUnitId, "NativeOverlayAd is null");
    }
}

void AdmobNativeOverlay::HideNativeOverlay() {
    Hidden();
    if (const auto ad = _nativeOverlayAd.Get()) ad->Hide();
}

void AdmobNativeOverlay::DestroyNativeOverlay() {
    // Read before the overlay and the cached ads are cleared, since the status and ad info are
    // still needed below. Closed is raised only if the overlay was showing or hidden; destroying
    // one that was merely loaded is silent.
    const ShowPortSnapshot snapshot = GetShowPortSnapshot();
    DestroyInternal();
    ClearCachedAds();
    if (snapshot.Status != ShowStatus::Showing && snapshot.Status != ShowStatus::Hidden) return;
    ShowFailed();
    Hub().OnNativeOverlayClosedEvent.Raise(snapshot.AdInfo, snapshot.AdInfo->ConfirmRev);
}

void AdmobNativeOverlay::DestroyInternal() {
    // The ad is swapped out under the handle's lock and destroyed outside it. A repeated call gets
    // null, which DestroyQuietly ignores.
    const auto ad = _nativeOverlayAd.Exchange(nullptr);
    admob::DestroyQuietly(ad.get());
}

void AdmobNativeOverlay::FireShowFailEvent(const std::string& adUnitId, const std::string& errorMessage) {
    // The placement is captured now, so the posted report names the show that failed even if the
    // port has moved on by then.
    const ShowPortSnapshot snapshot = GetShowPortSnapshot();
    _poster.Post([this, gate = _gate, adUnitId, errorMessage, placement = snapshot.PlacementId] {
        gate->Run([&] {
            const AdErrorPtr error = admob::AdmobError(AdFormat::NativeOverlay, adUnitId, errorMessage);
            error->PlacementId = placement;
            ShowFailed();
            Hub().OnNativeOverlayFailedToDisplayEvent.Raise(error);
        });
    });
}

}  // namespace game::TrevikGames::TrevikAds
