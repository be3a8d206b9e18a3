/*
 * Carries a full-screen ad from load to release through one template shared by three formats, with
 * a traits struct for each SDK ad type. A load first frees any held ad; its answer then either
 * reports a failure or stores the ad, subscribes to its events and reports it loaded. A show uses
 * the held ad, and its close empties the slot again. SDK callbacks pass through the gate before
 * they touch the wrapper.
 */
#include "ads/networks/admob/admob_full_screen.h"

namespace game::TrevikGames::TrevikAds {

namespace admob {

using sdk::mobileads::AdRequest;
using sdk::mobileads::AppOpenAd;
using sdk::mobileads::InterstitialAd;
using sdk::mobileads::RewardedAd;

template <>
struct FullScreenTraits<InterstitialAd> {
    static constexpr const char* kNoErrorMessage = "";
    // A failed show leaves the interstitial in the slot; a close event or the next load frees it.
    static constexpr bool kFailedShowFrees = false;
    static constexpr bool kLoadAnswerOnFrameLoop = false;
    static void Load(const std::string& unit, InterstitialAd::LoadCallback done) {
        InterstitialAd::Load(unit, AdRequest{}, std::move(done));
    }
    static void Show(InterstitialAd& ad, const std::function<void()>&) { ad.Show(); }
};

template <>
struct FullScreenTraits<RewardedAd> {
    static constexpr const char* kNoErrorMessage = "Unknown";
    static constexpr bool kFailedShowFrees = true;
    static constexpr bool kLoadAnswerOnFrameLoop = false;
    static void Load(const std::string& unit, RewardedAd::LoadCallback done) {
        RewardedAd::Load(unit, AdRequest{}, std::move(done));
    }
    /// The reward's type and amount are not read.
    static void Show(RewardedAd& ad, std::function<void()> rewarded) {
        // The callback is moved into the lambda because the SDK may call it after this function
        // has returned.
        ad.Show([rewarded = std::move(rewarded)](const sdk::mobileads::Reward&) { rewarded(); });
    }
};

template <>
struct FullScreenTraits<AppOpenAd> {
    static constexpr const char* kNoErrorMessage = "Unknown";
    static constexpr bool kFailedShowFrees = true;
    static constexpr bool kLoadAnswerOnFrameLoop = true;
    static void Load(const std::string& unit, AppOpenAd::LoadCallback done) {
        AppOpenAd::Load(unit, AdRequest{}, std::move(done));
    }
    static void Show(AppOpenAd& ad, const std::function<void()>&) { ad.Show(); }
};

}  // namespace admob

template <class Port, class Ad>
void AdmobFullScreen<Port, Ad>::LoadInternal(const std::string& adUnitId) {
    _currentAdUnitId = adUnitId;
    _subscriptions.Prune();
    // Empties the slot before the request goes out, since OnLoadAnswer accepts an ad only into an
    // empty one.
    DestroyInternal();
    Traits::Load(
        adUnitId, [this, gate = _gate, adUnitId](std::shared_ptr<Ad> ad, sdk::mobileads::LoadAdErrorPtr error) {
            gate->Run([&] {
                // An app-open answer passes the gate twice: when the SDK calls, and again when the
                // posted call runs, because the wrapper may be destroyed in between. The posted
                // lambda holds its own copies of the ad, the error and the unit id until then.
                if constexpr (Traits::kLoadAnswerOnFrameLoop) {
                    _poster.Post(
                        [this, gate, ad, error, adUnitId] { gate->Run([&] { OnLoadAnswer(ad, error, adUnitId); }); });
                } else {
                    OnLoadAnswer(ad, error, adUnitId);
                }
            });
        });
}

template <class Port, class Ad>
void AdmobFullScreen<Port, Ad>::OnLoadAnswer(const std::shared_ptr<Ad>& ad, const sdk::mobileads::LoadAdErrorPtr& error,
                                             const std::string& adUnitId) {
    // An answer with neither error nor ad counts as a failure too; a rewarded ad then reports
    // "Unknown".
    if (error || !ad) {
        this->ReportLoadFail(
            admob::AdmobError(this->Format(), adUnitId, admob::MessageOf(error, Traits::kNoErrorMessage)));
        return;
    }
    // With two loads outstanding, the first ad to arrive is stored and reported. The second is
    // freed here with no report, neither loaded nor failed.
    if (!_held.SetIfEmpty(ad)) {
        admob::DestroyQuietly(ad.get());
        return;
    }
    // Events are wired before the load is reported, so a show prompted by that report already has
    // its handlers.
    Subscribe(ad);
    this->ReportLoaded(admob::LoadedRevenue(ad->GetAdUnitID(), TryGetAdapterName(ad.get())));
}

template <class Port, class Ad>
void AdmobFullScreen<Port, Ad>::Subscribe(const std::shared_ptr<Ad>& ad) {
    const auto gate = _gate;
    const auto keep = [&](engine::Subscription subscription) { _subscriptions.Keep(ad, std::move(subscription)); };
    // The show is reported when the SDK records an impression, not when ShowInternal makes the
    // call.
    keep(ad->OnAdImpressionRecorded.Subscribe([this, gate] { gate->Run([&] { this->ReportShown(); }); }));
    keep(ad->OnAdClicked.Subscribe([this, gate] { gate->Run([&] { this->ReportClick(); }); }));
    keep(ad->OnAdPaid.Subscribe(
        [this, gate](const sdk::mobileads::AdValue& value) { gate->Run([&] { OnPaid(value); }); }));
    keep(ad->OnAdFullScreenContentClosed.Subscribe([this, gate] {
        gate->Run([&] {
            this->ReportClose();
            DestroyInternal();
        });
    }));
    keep(ad->OnAdFullScreenContentFailed.Subscribe(
        [this, gate](sdk::mobileads::AdErrorPtr error) { gate->Run([&] { OnShowFailed(error); }); }));
}

template <class Port, class Ad>
void AdmobFullScreen<Port, Ad>::OnPaid(const sdk::mobileads::AdValue& value) {
    // The slot may already be empty when revenue arrives, for example after a close; the report
    // then goes out with an empty ad unit id.
    const std::shared_ptr<Ad> held = _held.Get();
    this->ReportPaid(admob::PaidRevenue(value, held ? held->GetAdUnitID() : std::string(),
                                        TryGetAdapterName(held.get()), TryGetResponseId(held.get())));
}

template <class Port, class Ad>
void AdmobFullScreen<Port, Ad>::OnShowFailed(const sdk::mobileads::AdErrorPtr& error) {
    const std::shared_ptr<Ad> held = _held.Get();
    // Reported before the ad may be freed. The local copy of the pointer also keeps the object
    // alive until this method ends.
    this->ReportShowFail(admob::AdmobError(this->Format(), held ? held->GetAdUnitID() : std::string(),
                                           admob::MessageOf(error, "Unknown")));
    if constexpr (Traits::kFailedShowFrees) DestroyInternal();
}

template <class Port, class Ad>
void AdmobFullScreen<Port, Ad>::ShowInternal(const std::string&) {
    const std::shared_ptr<Ad> ad = _held.Get();
    if (!ad) {
        // The port handed over an ad the wrapper does not hold: fail the show, so the caller hears false.
        this->ReportShowFail(admob::AdmobError(this->Format(), {}, "Unknown"));
        return;
    }
    Traits::Show(*ad, [this, gate = _gate] { gate->Run([&] { this->ReportReward(); }); });
}

template <class Port, class Ad>
void AdmobFullScreen<Port, Ad>::DestroyInternal() {
    // Of two overlapping calls, only one receives the ad. The other passes null on, as does a
    // first load with nothing held.
    const std::shared_ptr<Ad> ad = _held.Exchange(nullptr);
    admob::DestroyQuietly(ad.get());
}

// The template bodies exist only in this source file, so a further port and ad pair needs its own
// line here as well as a traits specialisation.
template class AdmobFullScreen<InterstitialPort, sdk::mobileads::InterstitialAd>;
template class AdmobFullScreen<RewardedPort, sdk::mobileads::RewardedAd>;
template class AdmobFullScreen<OpenAdPort, sdk::mobileads::AppOpenAd>;

}  // namespace game::TrevikGames::TrevikAds
