/*
 * Drives the MAX medium rectangle from load to close. Load, Show, HiddenMREC and DestroyMREC call
 * the SDK directly, while what the SDK reports comes back through the handlers set up in
 * Subscribe. Each handler packs what it needs, posts it through _poster, and the posted work
 * updates the port's state and raises the matching hub event. The shown ad's record ties these
 * steps together: it holds the estimate, takes the confirmed revenue when paid, and is handed out
 * again on close.
 */
#include "ads/networks/max/max_mrec.h"

#include "ads/core/types/ads_manager_callbacks.h"
#include "ads/core/units/network_factory.h"
#include "ads/networks/max/max_sdk_records.h"

namespace game::TrevikGames::TrevikAds::MaxAds {

using sdk::max::AdInfo;
using sdk::max::MaxSdk;
using Hub = TrevikAdsManagerCallbacks;

// Subscribing here means the handlers are in place before a first Load can create a view.
MaxMrec::MaxMrec(std::shared_ptr<const AdFormatSetting> setting) : AdFormatPort(std::move(setting)) {
    Subscribe();
}

sdk::max::AdViewPosition MaxMrec::GetAdViewPosition(AdViewPosition position) {
    return ToSdkPosition(position);
}

void MaxMrec::Load(Request request) {
    if (!ValidLoad()) return;
    // The request is moved away here, so the place below is read from ChainRequestAny and
    // `request` must not be used again.
    BaseLoad(std::move(request));
    const std::string adUnitId = GetAdUnitId2Load();
    if (!ValidateLoadAdUnitId(adUnitId)) return;
    // In a reload the chain's own request is the one being loaded, whatever the caller passed.
    const auto chain = std::dynamic_pointer_cast<const MrecRequestArgs>(ChainRequestAny());
    // Without a chain request of the MRec type the cast gives null and the view goes to Bottom.
    MaxSdk::CreateMRec(adUnitId, GetAdViewPosition(chain ? chain->AdViewPosition : AdViewPosition::Bottom));
    MaxSdk::SetMRecExtraParameter(adUnitId, "mute_audio", "true");
    // Reached only when both checks above pass, so a refused load or a rejected unit raises no
    // request event.
    Hub::Mrec().OnMrec_Requested.Raise();
}

void MaxMrec::Show(const std::string& placementId, AdClosedCallback onAdClosed) {
    AdFormatPortBase::Show(placementId, std::move(onAdClosed));
    // Read after the base call, which decides whether an ad is showing. With any other status, or
    // a unit that fails validation, the SDK is not called.
    const ShowPortSnapshot snapshot = GetShowPortSnapshot();
    if (snapshot.Status != ShowStatus::Showing || !ValidateShowAdUnitId(snapshot.AdUnitId)) return;
    MaxSdk::ShowMRec(snapshot.AdUnitId);
}

void MaxMrec::HiddenMREC() {
    // Copied before Hidden() changes the port's state, so the SDK call does not depend on what the
    // snapshot holds afterwards.
    const std::string adUnitId = GetShowPortSnapshot().AdUnitId;
    Hidden();
    if (!adUnitId.empty()) MaxSdk::HideMRec(adUnitId);
}

void MaxMrec::DestroyMREC() {
    const std::string adUnitId = GetShowPortSnapshot().AdUnitId;
    if (adUnitId.empty()) return;
    // The view first: the close may start the next load, whose new view must not be the one destroyed.
    MaxSdk::DestroyMRec(adUnitId);
    AdClose();
}

std::string MaxMrec::RefreshUnit() const {
    std::string adUnitId = GetShowPortSnapshot().AdUnitId;
    if (adUnitId.empty()) adUnitId = NetworkFactory::GetAdUnitId(AdsNetwork::Max, AdFormat::Mrec, 1);
    return adUnitId;
}

void MaxMrec::ToggleAutoRefresh(bool isOn) {
    const std::string adUnitId = RefreshUnit();
    if (adUnitId.empty()) return;
    if (isOn) {
        MaxSdk::StartMRecAutoRefresh(adUnitId);
    } else {
        MaxSdk::StopMRecAutoRefresh(adUnitId);
    }
}

// Stricter than ToggleAutoRefresh, which also works on the fallback unit while nothing is showing.
void MaxMrec::ManualRefresh() {
    if (GetShowPortSnapshot().Status != ShowStatus::Showing) return;
    const std::string adUnitId = RefreshUnit();
    if (!adUnitId.empty()) MaxSdk::LoadMRec(adUnitId);
}

void MaxMrec::Subscribe() {
    // Each handler runs on the SDK's thread and only posts; the work below runs on the frame loop.
    sdk::max::ViewAdEvents& events = sdk::max::MaxSdkCallbacks::MRec();
    _sdkEvents.push_back(events.OnAdLoadedEvent.Subscribe([this](const std::string& unit, const AdInfo& ad) {
        // The record is built in the capture, still inside the SDK's callback: `unit` and `ad` are
        // references that may be gone when the posted work runs.
        _poster.Post([this, rev = RevenueOf(unit, ad)] {
            // The port takes the ad in first, so hub listeners get the port's own record and see
            // its state already updated.
            const AdInfoPtr loaded = Loaded(rev);
            Hub::Mrec().OnMrec_LoadedEvent.Raise(loaded, rev);
        });
    }));
    _sdkEvents.push_back(
        events.OnAdLoadFailedEvent.Subscribe([this](const std::string& unit, const sdk::max::ErrorInfo& sdkError) {
            _poster.Post([this, error = ErrorOf(AdFormat::Mrec, unit, sdkError)] {
                // Read before LoadFailed schedules the next attempt.
                error->LoadedDuration = static_cast<float>(SecondsBetween(AttemptRequestTime(), AdNow()));
                error->TryAttempts = AttemptNumber();
                // Runs before the event is raised, so listeners find the port already past the
                // failed attempt, while the error still carries that attempt's duration and
                // number.
                LoadFailed();
                Hub::Mrec().OnMrec_LoadedFailedEvent.Raise(error);
            });
        }));
    _sdkEvents.push_back(events.OnAdExpandedEvent.Subscribe([this](const std::string&, const AdInfo&) {
        _poster.Post([this] {
            // The SDK's arguments are ignored: the event describes the ad the port holds as shown,
            // with the revenue estimated for it.
            const ShowPortSnapshot snapshot = GetShowPortSnapshot();
            Hub::Mrec().OnMrec_DisplayedEvent.Raise(snapshot.AdInfo, snapshot.AdInfo->EstimatedRev);
        });
    }));
    _sdkEvents.push_back(events.OnAdClickedEvent.Subscribe([this](const std::string&, const AdInfo&) {
        _poster.Post([this] {
            const ShowPortSnapshot snapshot = GetShowPortSnapshot();
            Hub::Mrec().OnMrec_ClickedEvent.Raise(snapshot.AdInfo, snapshot.AdInfo->EstimatedRev);
        });
    }));
    _sdkEvents.push_back(events.OnAdRevenuePaidEvent.Subscribe([this](const std::string& unit, const AdInfo& ad) {
        _poster.Post([this, rev = RevenueOf(unit, ad)] {
            const ShowPortSnapshot snapshot = GetShowPortSnapshot();
            // Kept on the shown ad's record so that the close event can report it later. A second
            // payment for the same ad replaces the first.
            snapshot.AdInfo->ConfirmRev = rev;  // lost with the empty record when nothing shows
            Hub::Mrec().OnMrec_PaidEvent.Raise(snapshot.AdInfo, rev);
        });
    }));
    _sdkEvents.push_back(events.OnAdCollapsedEvent.Subscribe([this](const std::string&, const AdInfo&) {
        _poster.Post([this] {
            // Taken before AdClose, so the closed event still describes the ad that was on screen
            // and its confirmed revenue.
            const ShowPortSnapshot snapshot = GetShowPortSnapshot();
            AdClose();
            Hub::Mrec().OnMrec_ClosedEvent.Raise(snapshot.AdInfo, snapshot.AdInfo->ConfirmRev);
        });
    }));
}

}  // namespace game::TrevikGames::TrevikAds::MaxAds
