// The local stand-in for the mediation SDK, over the simulated ad network. It keeps what the SDK keeps: per ad
// unit, the view of a banner or MRec (its place, whether it should be on screen, the ad on it) and the loaded
// full-screen ad. Loads, shows and their events come from the network in the run's timing; the SDK's own start
// answers as StandIns::maxSdk says. What the game called is written to StandIns::maxSdk.calls.
//
// A view loads when it is created and when it is asked to load again. The extra parameters (size, sound) and the
// auto-refresh switch are taken and noted, but change nothing here: the network's panels have one size, play no
// sound, and the stand-in serves no timed refreshes of its own.
#include <fmt/format.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/run.h"
#include "sdk/local/ad_network.h"
#include "sdk/local/answer_queue.h"
#include "sdk/local/stand_ins.h"
#include "sdk/max_sdk.h"

namespace sdk::max {

namespace {

constexpr const char* kSdk = "MAX";
// The SDK's error codes for what the stand-in reports.
constexpr int kLoadFailed = -5001;
constexpr int kNotReady = -24;
constexpr int kDisplayFailed = -4205;

using Events = MaxSdkCallbacks::Events;

struct HubHolder {
    std::shared_ptr<Events> hub = std::make_shared<Events>();
};

/// The banner or MRec view of one unit.
struct View {
    AdViewPlace place;
    bool visible = false;           // shown by the game: a loaded ad goes on screen
    std::shared_ptr<NetworkAd> ad;  // the ad on (or ready for) the view
    int generation = 0;             // the current load; answers to older ones are dropped
};

enum class ViewKind { Banner, MRec };
enum class FullScreenKind { Interstitial, Rewarded, AppOpen };

/// What the SDK holds. Shared with the network's answers, which come from its worker or the frame loop: the lock
/// guards the maps, and no event is raised and no network call made while it is held.
struct SdkState {
    std::mutex mutex;
    std::map<std::string, View> views[2];                             // by ViewKind, then unit
    std::map<std::string, std::shared_ptr<NetworkAd>> fullScreen[3];  // the ready ad, by FullScreenKind, then unit
};

struct StandInHolder {
    std::shared_ptr<SdkState> state = std::make_shared<SdkState>();
};

const std::shared_ptr<SdkState>& State() {
    return engine::PerRun<StandInHolder>().state;
}

void Note(std::string call) {
    StandIns::Current().maxSdk.calls.push_back(std::move(call));
}

const char* FormatName(ViewKind kind) {
    return kind == ViewKind::Banner ? "Banner" : "Mrec";
}
const char* FormatName(FullScreenKind kind) {
    switch (kind) {
        case FullScreenKind::Interstitial:
            return "Interstitial";
        case FullScreenKind::Rewarded:
            return "Rewarded";
        case FullScreenKind::AppOpen:
            break;
    }
    return "OpenAd";
}

ViewAdEvents& GroupOf(Events& hub, ViewKind kind) {
    return kind == ViewKind::Banner ? hub.Banner : hub.MRec;
}
FullScreenAdEvents& GroupOf(Events& hub, FullScreenKind kind) {
    switch (kind) {
        case FullScreenKind::Interstitial:
            return hub.Interstitial;
        case FullScreenKind::Rewarded:
            return hub.Rewarded;
        case FullScreenKind::AppOpen:
            break;
    }
    return hub.AppOpen;
}

AdSpot SpotOf(int sdkPosition) {
    switch (sdkPosition) {
        case 0:
            return AdSpot::TopLeft;
        case 1:
            return AdSpot::Top;
        case 2:
            return AdSpot::TopRight;
        case 6:
            return AdSpot::BottomLeft;
        case 7:
            return AdSpot::Bottom;
        case 8:
            return AdSpot::BottomRight;
        default:
            return AdSpot::Center;  // the SDK's three middle places
    }
}

/// The network's precision labels in the SDK's words.
std::string PrecisionOf(const std::string& network) {
    if (network == "Precise") return "exact";
    if (network == "Estimated") return "estimated";
    if (network == "PublisherProvided") return "publisher_defined";
    return "undefined";
}

AdInfo InfoOf(const std::string& unit, const NetworkAd& ad) {
    AdInfo info;
    info.AdUnitIdentifier = unit;
    info.NetworkName = ad.AdapterName().empty() ? std::string("Local Test Network") : ad.AdapterName();
    info.RevenuePrecision = "undefined";  // no estimate before the impression
    return info;
}

AdInfo PaidInfo(AdInfo info, const AdPayment& payment) {
    info.Revenue = static_cast<double>(payment.micros) / 1000000.0;
    info.RevenuePrecision = PrecisionOf(payment.precision);
    return info;
}

/// Runs `work` later in the run's timing, as the SDK answers a call it cannot take.
void Later(std::function<void()> work) {
    StandIns& standIns = StandIns::Current();
    standIns.Answers().Later(standIns.timing, 0.0, std::move(work));
}

// ---- views ----

/// Who hears a view's ad. The SDK has no shown event for views: the impression reports only its revenue, and a tap
/// expands the ad over the screen and collapses it when the player is back, at once here.
AdListener ViewListener(const std::shared_ptr<Events>& hub, ViewKind kind, const std::string& unit,
                        const AdInfo& info) {
    AdListener listener;
    listener.paid = [hub, kind, unit, info](const AdPayment& payment) {
        GroupOf(*hub, kind).OnAdRevenuePaidEvent.Raise(unit, PaidInfo(info, payment));
    };
    listener.clicked = [hub, kind, unit, info] {
        ViewAdEvents& events = GroupOf(*hub, kind);
        events.OnAdClickedEvent.Raise(unit, info);
        events.OnAdExpandedEvent.Raise(unit, info);
        events.OnAdCollapsedEvent.Raise(unit, info);
    };
    return listener;
}

/// Asks the network for the view's next ad; a newer load, a new view or a destroy drops the answer.
void LoadView(ViewKind kind, const std::string& unit, int generation) {
    const std::shared_ptr<SdkState>& state = State();
    std::shared_ptr<Events> hub = MaxSdkCallbacks::Hub();
    AdNetwork::Current().Load(
        kSdk, FormatName(kind), unit,
        [state, hub, kind, unit, generation](const std::shared_ptr<NetworkAd>& ad, const std::string& error) {
            if (!ad) {
                bool current = false;
                {
                    std::lock_guard lock(state->mutex);
                    auto found = state->views[static_cast<int>(kind)].find(unit);
                    current =
                        found != state->views[static_cast<int>(kind)].end() && found->second.generation == generation;
                }
                if (current) GroupOf(*hub, kind).OnAdLoadFailedEvent.Raise(unit, ErrorInfo{kLoadFailed, error});
                return;
            }
            std::shared_ptr<NetworkAd> replaced;
            bool current = false;
            bool visible = false;
            AdViewPlace place;
            {
                std::lock_guard lock(state->mutex);
                auto& views = state->views[static_cast<int>(kind)];
                auto found = views.find(unit);
                if (found != views.end() && found->second.generation == generation) {
                    current = true;
                    replaced = std::exchange(found->second.ad, ad);
                    visible = found->second.visible;
                    place = found->second.place;
                }
            }
            if (!current) {
                ad->Destroy();
                return;
            }
            const AdInfo info = InfoOf(unit, *ad);
            ad->Listen(state, ViewListener(hub, kind, unit, info));
            if (visible) ad->ShowView(place);
            if (replaced) replaced->Destroy();
            GroupOf(*hub, kind).OnAdLoadedEvent.Raise(unit, info);
        });
}

void CreateView(ViewKind kind, const std::string& unit, int sdkPosition) {
    const std::shared_ptr<SdkState>& state = State();
    std::shared_ptr<NetworkAd> old;
    int generation = 0;
    {
        std::lock_guard lock(state->mutex);
        View& view = state->views[static_cast<int>(kind)][unit];
        old = std::exchange(view.ad, nullptr);
        view.place = {kind == ViewKind::Banner ? AdLayout::Banner : AdLayout::Rectangle, SpotOf(sdkPosition), {}};
        view.visible = false;  // a new view is hidden until shown
        generation = ++view.generation;
    }
    if (old) old->Destroy();
    LoadView(kind, unit, generation);
}

/// Runs `change` on the unit's view under the lock (nothing when the unit has no view), then `after` with the
/// view's ad outside it.
template <class Change, class After>
void WithView(ViewKind kind, const std::string& unit, Change change, After after) {
    const std::shared_ptr<SdkState>& state = State();
    std::shared_ptr<NetworkAd> ad;
    AdViewPlace place;
    {
        std::lock_guard lock(state->mutex);
        auto& views = state->views[static_cast<int>(kind)];
        auto found = views.find(unit);
        if (found == views.end()) return;
        change(found->second);
        ad = found->second.ad;
        place = found->second.place;
    }
    after(ad, place);
}

void ShowView(ViewKind kind, const std::string& unit) {
    WithView(
        kind, unit, [](View& view) { view.visible = true; },
        [](const std::shared_ptr<NetworkAd>& ad, const AdViewPlace& place) {
            if (ad) ad->ShowView(place);
        });
}

void HideView(ViewKind kind, const std::string& unit) {
    WithView(
        kind, unit, [](View& view) { view.visible = false; },
        [](const std::shared_ptr<NetworkAd>& ad, const AdViewPlace&) {
            if (ad) ad->HideView();
        });
}

void DestroyView(ViewKind kind, const std::string& unit) {
    const std::shared_ptr<SdkState>& state = State();
    std::shared_ptr<NetworkAd> ad;
    {
        std::lock_guard lock(state->mutex);
        auto& views = state->views[static_cast<int>(kind)];
        auto found = views.find(unit);
        if (found == views.end()) return;
        ad = found->second.ad;
        views.erase(found);  // an answer in flight finds no view and is dropped
    }
    if (ad) ad->Destroy();
}

void ReloadView(ViewKind kind, const std::string& unit) {
    int generation = 0;
    WithView(
        kind, unit, [&generation](View& view) { generation = ++view.generation; },
        [](const std::shared_ptr<NetworkAd>&, const AdViewPlace&) {});
    if (generation > 0) LoadView(kind, unit, generation);
}

// ---- full screen ----

/// Every load answers, a late one too; the unit holds one ad, the one that arrived last (the one it replaces is let
/// go). A show takes it.
void LoadFullScreen(FullScreenKind kind, const std::string& unit) {
    const std::shared_ptr<SdkState>& state = State();
    std::shared_ptr<Events> hub = MaxSdkCallbacks::Hub();
    AdNetwork::Current().Load(kSdk, FormatName(kind), unit,
                              [state, hub, kind, unit](const std::shared_ptr<NetworkAd>& ad, const std::string& error) {
                                  FullScreenAdEvents& events = GroupOf(*hub, kind);
                                  if (!ad) {
                                      events.OnAdLoadFailedEvent.Raise(unit, ErrorInfo{kLoadFailed, error});
                                      return;
                                  }
                                  std::shared_ptr<NetworkAd> replaced;
                                  {
                                      std::lock_guard lock(state->mutex);
                                      replaced = std::exchange(state->fullScreen[static_cast<int>(kind)][unit], ad);
                                  }
                                  if (replaced) replaced->Destroy();
                                  events.OnAdLoadedEvent.Raise(unit, InfoOf(unit, *ad));
                              });
}

AdListener FullScreenListener(const std::shared_ptr<Events>& hub, FullScreenKind kind, const std::string& unit,
                              const AdInfo& info) {
    AdListener listener;
    listener.displayed = [hub, kind, unit, info] { GroupOf(*hub, kind).OnAdDisplayedEvent.Raise(unit, info); };
    listener.paid = [hub, kind, unit, info](const AdPayment& payment) {
        GroupOf(*hub, kind).OnAdRevenuePaidEvent.Raise(unit, PaidInfo(info, payment));
    };
    listener.clicked = [hub, kind, unit, info] { GroupOf(*hub, kind).OnAdClickedEvent.Raise(unit, info); };
    if (kind == FullScreenKind::Rewarded)
        listener.rewarded = [hub, unit, info] {
            hub->Rewarded.OnAdReceivedRewardEvent.Raise(unit, Reward{"coins", 1}, info);
        };
    listener.closed = [hub, kind, unit, info] { GroupOf(*hub, kind).OnAdHiddenEvent.Raise(unit, info); };
    listener.showFailed = [hub, kind, unit, info](const std::string& message) {
        GroupOf(*hub, kind).OnAdDisplayFailedEvent.Raise(unit, ErrorInfo{kDisplayFailed, message}, info);
    };
    return listener;
}

void ShowFullScreen(FullScreenKind kind, const std::string& unit) {
    const std::shared_ptr<SdkState>& state = State();
    std::shared_ptr<Events> hub = MaxSdkCallbacks::Hub();
    std::shared_ptr<NetworkAd> ad;
    {
        std::lock_guard lock(state->mutex);
        auto& units = state->fullScreen[static_cast<int>(kind)];
        if (auto found = units.find(unit); found != units.end()) ad = std::exchange(found->second, nullptr);
    }
    if (!ad) {
        Later([hub, kind, unit] {
            AdInfo info;
            info.AdUnitIdentifier = unit;
            GroupOf(*hub, kind)
                .OnAdDisplayFailedEvent.Raise(unit, ErrorInfo{kNotReady, "No ad is ready to show"}, info);
        });
        return;
    }
    // The state owns nothing of a shown ad; the network keeps it, and the state, until its last event is out.
    ad->Listen(state, FullScreenListener(hub, kind, unit, InfoOf(unit, *ad)));
    ad->ShowFullScreen();
}

}  // namespace

const std::shared_ptr<MaxSdkCallbacks::Events>& MaxSdkCallbacks::Hub() {
    return engine::PerRun<HubHolder>().hub;
}

// ---- start ----

void MaxSdk::InitializeSdk() {
    Note("InitializeSdk");
    StandIns& standIns = StandIns::Current();
    const MaxSdkScript& script = standIns.maxSdk;
    if (script.start == Outcome::Silent) return;
    std::shared_ptr<Events> hub = MaxSdkCallbacks::Hub();
    standIns.Answers().Later(standIns.timing, script.startSeconds, [hub, success = script.start == Outcome::Ok] {
        hub->OnSdkInitializedEvent.Raise(SdkConfiguration{success});
    });
}

void MaxSdk::ShowMediationDebugger() {
    Note("ShowMediationDebugger");
    engine::Log::Info("MaxSdk: the mediation debugger lists one network, the local test network");
}

// ---- banner ----

void MaxSdk::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    Note(fmt::format("CreateBanner {} {}", adUnitId, static_cast<int>(position)));
    CreateView(ViewKind::Banner, adUnitId, static_cast<int>(position));
}
void MaxSdk::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value) {
    Note(fmt::format("SetBannerExtraParameter {} {} {}", adUnitId, key, value));
}
void MaxSdk::ShowBanner(const std::string& adUnitId) {
    Note("ShowBanner " + adUnitId);
    ShowView(ViewKind::Banner, adUnitId);
}
void MaxSdk::HideBanner(const std::string& adUnitId) {
    Note("HideBanner " + adUnitId);
    HideView(ViewKind::Banner, adUnitId);
}
void MaxSdk::DestroyBanner(const std::string& adUnitId) {
    Note("DestroyBanner " + adUnitId);
    DestroyView(ViewKind::Banner, adUnitId);
}
void MaxSdk::LoadBanner(const std::string& adUnitId) {
    Note("LoadBanner " + adUnitId);
    ReloadView(ViewKind::Banner, adUnitId);
}
void MaxSdk::StartBannerAutoRefresh(const std::string& adUnitId) {
    Note("StartBannerAutoRefresh " + adUnitId);
}
void MaxSdk::StopBannerAutoRefresh(const std::string& adUnitId) {
    Note("StopBannerAutoRefresh " + adUnitId);
}

// ---- MRec ----

void MaxSdk::CreateMRec(const std::string& adUnitId, AdViewPosition position) {
    Note(fmt::format("CreateMRec {} {}", adUnitId, static_cast<int>(position)));
    CreateView(ViewKind::MRec, adUnitId, static_cast<int>(position));
}
void MaxSdk::SetMRecExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value) {
    Note(fmt::format("SetMRecExtraParameter {} {} {}", adUnitId, key, value));
}
void MaxSdk::ShowMRec(const std::string& adUnitId) {
    Note("ShowMRec " + adUnitId);
    ShowView(ViewKind::MRec, adUnitId);
}
void MaxSdk::HideMRec(const std::string& adUnitId) {
    Note("HideMRec " + adUnitId);
    HideView(ViewKind::MRec, adUnitId);
}
void MaxSdk::DestroyMRec(const std::string& adUnitId) {
    Note("DestroyMRec " + adUnitId);
    DestroyView(ViewKind::MRec, adUnitId);
}
void MaxSdk::LoadMRec(const std::string& adUnitId) {
    Note("LoadMRec " + adUnitId);
    ReloadView(ViewKind::MRec, adUnitId);
}
void MaxSdk::StartMRecAutoRefresh(const std::string& adUnitId) {
    Note("StartMRecAutoRefresh " + adUnitId);
}
void MaxSdk::StopMRecAutoRefresh(const std::string& adUnitId) {
    Note("StopMRecAutoRefresh " + adUnitId);
}

// ---- full screen ----

void MaxSdk::LoadInterstitial(const std::string& adUnitId) {
    Note("LoadInterstitial " + adUnitId);
    LoadFullScreen(FullScreenKind::Interstitial, adUnitId);
}
void MaxSdk::LoadRewardedAd(const std::string& adUnitId) {
    Note("LoadRewardedAd " + adUnitId);
    LoadFullScreen(FullScreenKind::Rewarded, adUnitId);
}
void MaxSdk::LoadAppOpenAd(const std::string& adUnitId) {
    Note("LoadAppOpenAd " + adUnitId);
    LoadFullScreen(FullScreenKind::AppOpen, adUnitId);
}
void MaxSdk::ShowInterstitial(const std::string& adUnitId) {
    Note("ShowInterstitial " + adUnitId);
    ShowFullScreen(FullScreenKind::Interstitial, adUnitId);
}
void MaxSdk::ShowRewardedAd(const std::string& adUnitId) {
    Note("ShowRewardedAd " + adUnitId);
    ShowFullScreen(FullScreenKind::Rewarded, adUnitId);
}
void MaxSdk::ShowAppOpenAd(const std::string& adUnitId) {
    Note("ShowAppOpenAd " + adUnitId);
    ShowFullScreen(FullScreenKind::AppOpen, adUnitId);
}

}  // namespace sdk::max
