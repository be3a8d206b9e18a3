#pragma once

#include <memory>
#include <string>
#include <utility>

#include "ads/core/ports/ad_format_port.h"
#include "ads/core/ports/main_thread_poster.h"
#include "ads/core/types/ads_manager_callbacks.h"

namespace game::TrevikGames::TrevikAds {

/// Where a format's port leaves the common road; everything else (the events included, through EventsOf) is shared.
struct PortRoad {
    /// Blank unit ids fail the load or show before any network call. Off: the network is asked with them.
    bool checkUnitIds = true;
    /// Raise the format's Requested event after every network load (the full-screen formats leave it to the ads
    /// manager).
    bool requestedOnLoad = false;
    /// A show failure ends the show: the ad leaves the cache and the caller hears false. Off: only the event.
    bool showFailureEndsShow = true;
    /// Paid callbacks are always posted and one without revenue is dropped. Off: the setting decides.
    bool paidAlwaysPosted = false;
    /// Remember the request of the last accepted load.
    bool keepsLastRequest = false;
};

/// The shared road of the per-format ports: the load sequence (valid load, unit id for the attempt, unit-id check,
/// network load), the show sequence (show state, oldest cached ad, unit-id check, begin event, network show), and
/// the SDK callbacks turned into hub events on the main thread. A network wrapper derives from a format's port,
/// implements its network operations and calls the Report... operations from whatever thread its SDK uses.
template <class T>
class FormatPort : public AdFormatPort<T> {
public:
    using Request = typename AdFormatPort<T>::Request;

    FormatPort(std::shared_ptr<const AdFormatSetting> setting, AdFormat format, PortRoad road)
        : AdFormatPort<T>(std::move(setting)), _format(format), _road(road) {}

    AdFormat Format() const final { return _format; }

    void Load(Request request) override {
        if (!this->ValidLoad()) return;
        if (_road.keepsLastRequest) _lastRequest = request;
        this->BaseLoad(std::move(request));
        const std::string adUnitId = this->GetAdUnitId2Load();
        if (_road.checkUnitIds && !this->ValidateLoadAdUnitId(adUnitId)) return;
        // In a reload the chain's own request is the one being loaded, whatever the caller passed.
        NetworkLoad(adUnitId, ChainRequest());
        if (_road.requestedOnLoad)
            if (auto* requested = EventsOf(_format).requested) requested->Raise();
    }

    void Show(const std::string& placementId, AdClosedCallback onAdClosed) override {
        if (!this->CanShowAd()) {
            if (onAdClosed) onAdClosed(false);
            return;
        }
        AdFormatPortBase::Show(placementId, std::move(onAdClosed));
        const ShowPortSnapshot snapshot = this->GetShowPortSnapshot();
        if (snapshot.Status != ShowStatus::Showing) return;
        if (_road.checkUnitIds && !this->ValidateShowAdUnitId(snapshot.AdUnitId)) return;
        if (auto* begin = EventsOf(_format).displayBegin) begin->Raise(snapshot.AdInfo, snapshot.AdInfo->EstimatedRev);
        NetworkShow(snapshot.AdUnitId);
    }

    /// The request of the last accepted load (ports that keep it), else null.
    const Request& LastRequest() const { return _lastRequest; }

protected:
    /// Ask the network to load `adUnitId`; the answer comes back through ReportLoaded or ReportLoadFail.
    virtual void NetworkLoad(const std::string& adUnitId, const Request& request) = 0;
    /// Ask the network to show `adUnitId`.
    virtual void NetworkShow(const std::string& adUnitId) = 0;

    // SDK callbacks: any thread. Each is handed to the main thread before it touches the port or raises an event.

    void ReportLoaded(AdRevenuePtr rev) {
        _poster.Post([this, rev = std::move(rev)]() mutable {
            AdInfoPtr ad = this->Loaded(rev);
            if (auto* event = EventsOf(_format).loaded) event->Raise(ad, rev);
        });
    }
    void ReportLoadFail(AdErrorPtr error) {
        _poster.Post([this, error = std::move(error)] {
            if (error) {
                error->LoadedDuration = static_cast<float>(SecondsBetween(this->AttemptRequestTime(), AdNow()));
                error->TryAttempts = this->AttemptNumber();
            }
            this->LoadFailed();
            if (auto* event = EventsOf(_format).loadFailed) event->Raise(error);
        });
    }
    void ReportShown() {
        _poster.Post([this] { RaiseForShownAd(EventsOf(_format).displayed, false); });
    }
    void ReportShowFail(AdErrorPtr error) {
        _poster.Post([this, error = std::move(error)] {
            if (_road.showFailureEndsShow) {
                const ShowPortSnapshot snapshot = this->GetShowPortSnapshot();
                if (error) error->PlacementId = snapshot.PlacementId;
                this->ShowFailed();
            }
            if (auto* event = EventsOf(_format).failedToDisplay) event->Raise(error);
        });
    }
    void ReportClick() {
        _poster.Post([this] { RaiseForShownAd(EventsOf(_format).clicked, false); });
    }
    void ReportClose() {
        _poster.Post([this] {
            const ShowPortSnapshot snapshot = this->GetShowPortSnapshot();
            if (!snapshot.HasAd) return;  // a late or repeated close: nothing to close, no event, no load
            this->AdClose();
            if (auto* event = EventsOf(_format).closed) event->Raise(snapshot.AdInfo, snapshot.AdInfo->ConfirmRev);
        });
    }
    void ReportPaid(AdRevenuePtr rev) {
        if (_road.paidAlwaysPosted && !rev) return;
        auto work = [this, rev = std::move(rev)] {
            const ShowPortSnapshot snapshot = this->GetShowPortSnapshot();
            snapshot.AdInfo->ConfirmRev = rev;
            if (auto* event = EventsOf(_format).paid) event->Raise(snapshot.AdInfo, rev);
        };
        if (_road.paidAlwaysPosted) {
            _poster.Post(std::move(work));
        } else if (this->Setting().RunCallbackOnMainThread()) {
            _poster.Post(std::move(work));
        } else {
            // The setting asks for no delay, but the record, the show port and analytics belong to the main
            // thread: at once only when already there.
            _poster.RunOnMain(std::move(work));
        }
    }
    /// The user earned the reward (rewarded ads).
    void ReportReward() {
        _poster.Post([this] {
            const ShowPortSnapshot snapshot = this->GetShowPortSnapshot();
            snapshot.AdInfo->AddExtra("receive_rewarded", true);
            if (auto* event = EventsOf(_format).complete) event->Raise(snapshot.AdInfo, snapshot.AdInfo->ConfirmRev);
        });
    }

    /// The request of the chain in progress.
    Request ChainRequest() const { return std::dynamic_pointer_cast<const T>(this->ChainRequestAny()); }

private:
    void RaiseForShownAd(AdEvent* event, bool confirmed) {
        const ShowPortSnapshot snapshot = this->GetShowPortSnapshot();
        if (event)
            event->Raise(snapshot.AdInfo, confirmed ? snapshot.AdInfo->ConfirmRev : snapshot.AdInfo->EstimatedRev);
    }

    AdFormat _format;
    PortRoad _road;
    Request _lastRequest;
    MainThreadPoster _poster;  // work posted for this port is dropped once the port is gone
};

}  // namespace game::TrevikGames::TrevikAds
