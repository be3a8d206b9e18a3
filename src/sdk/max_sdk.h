#pragma once

#include <memory>
#include <string>

#include "sdk/sdk_event.h"

// The calls the game makes to the mediation SDK, and the events it listens to. The SDK is reached through a static
// facade (MaxSdk) and a callback hub (MaxSdkCallbacks) with one group of events per kind of ad. Every event names
// the ad unit first and may arrive on any thread of the SDK, the frame loop included: a handler hands what it wants
// to touch to the frame loop. The SDK does not sort events by ad unit: every listener of a group hears every unit.
//
// What the SDK promises: creating a banner or MRec view starts its load, whose outcome comes as that group's loaded
// or load-failed event; creating it again for the same unit replaces the view and loads again, as LoadBanner and
// LoadMRec do for a created view; a full-screen load ends the same way; a full-screen show ends with displayed then
// hidden, or with display failed. Calls with an ad unit the SDK does not know are ignored.
//
// The consent flow of this SDK (region, form for a returning player) is declared with the other consent calls in
// sdk/consent.h (sdk::mediation_consent).

namespace sdk::max {

/// Where a banner view is placed. Numbered as the SDK numbers them.
enum class BannerPosition : int {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

/// Where an MRec view is placed; the same numbering as BannerPosition.
enum class AdViewPosition : int {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

/// What the SDK reports once it has started.
struct SdkConfiguration {
    bool IsSuccessfullyInitialized = false;
};

/// One ad served by the SDK.
struct AdInfo {
    std::string AdUnitIdentifier;
    /// The mediated network that served it.
    std::string NetworkName;
    /// What it earned, in currency units (not micros).
    double Revenue = 0.0;
    /// How exact Revenue is: "exact", "estimated", "publisher_defined" or "undefined".
    std::string RevenuePrecision;
};

/// Why a load or a show failed.
struct ErrorInfo {
    int Code = 0;
    std::string Message;
};

/// What a rewarded ad grants.
struct Reward {
    std::string Label;
    int Amount = 0;
};

/// The events of the view formats (banner, MRec). Expanded and collapsed are the SDK's words for a view that took
/// over the screen (after a tap) and gave it back.
struct ViewAdEvents {
    SdkEvent<const std::string&, const AdInfo&> OnAdLoadedEvent;
    SdkEvent<const std::string&, const ErrorInfo&> OnAdLoadFailedEvent;
    SdkEvent<const std::string&, const AdInfo&> OnAdClickedEvent;
    SdkEvent<const std::string&, const AdInfo&> OnAdRevenuePaidEvent;
    SdkEvent<const std::string&, const AdInfo&> OnAdExpandedEvent;
    SdkEvent<const std::string&, const AdInfo&> OnAdCollapsedEvent;
};

/// The events of the full-screen formats (interstitial, app open).
struct FullScreenAdEvents {
    SdkEvent<const std::string&, const AdInfo&> OnAdLoadedEvent;
    SdkEvent<const std::string&, const ErrorInfo&> OnAdLoadFailedEvent;
    SdkEvent<const std::string&, const AdInfo&> OnAdDisplayedEvent;
    SdkEvent<const std::string&, const AdInfo&> OnAdClickedEvent;
    SdkEvent<const std::string&, const AdInfo&> OnAdHiddenEvent;
    SdkEvent<const std::string&, const ErrorInfo&, const AdInfo&> OnAdDisplayFailedEvent;
    SdkEvent<const std::string&, const AdInfo&> OnAdRevenuePaidEvent;
};

/// The rewarded format: the full-screen events and the reward.
struct RewardedAdEvents : FullScreenAdEvents {
    SdkEvent<const std::string&, const Reward&, const AdInfo&> OnAdReceivedRewardEvent;
};

/// The callback hub. One per engine run, made on first use on the main thread; subscribe there. A subscription
/// lasts until its engine::Subscription ends.
class MaxSdkCallbacks {
public:
    struct Events {
        SdkEvent<const SdkConfiguration&> OnSdkInitializedEvent;
        ViewAdEvents Banner;
        ViewAdEvents MRec;
        FullScreenAdEvents Interstitial;
        FullScreenAdEvents AppOpen;
        RewardedAdEvents Rewarded;
    };

    static SdkEvent<const SdkConfiguration&>& OnSdkInitializedEvent() { return Hub()->OnSdkInitializedEvent; }
    static ViewAdEvents& Banner() { return Hub()->Banner; }
    static ViewAdEvents& MRec() { return Hub()->MRec; }
    static FullScreenAdEvents& Interstitial() { return Hub()->Interstitial; }
    static FullScreenAdEvents& AppOpen() { return Hub()->AppOpen; }
    static RewardedAdEvents& Rewarded() { return Hub()->Rewarded; }

    /// The run's hub, shared: the SDK's side keeps it while answers are in flight, so a late answer never raises
    /// into a hub that is gone. Main thread.
    static const std::shared_ptr<Events>& Hub();
};

/// The static facade. Main thread; no call answers at once.
class MaxSdk {
public:
    /// Starts the SDK with no ad-unit list; OnSdkInitializedEvent follows.
    static void InitializeSdk();
    /// Opens the SDK's own screen of mediated networks and their state.
    static void ShowMediationDebugger();

    /// Creates the banner view of a unit (hidden) and starts its load.
    static void CreateBanner(const std::string& adUnitId, BannerPosition position);
    static void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value);
    static void ShowBanner(const std::string& adUnitId);
    static void HideBanner(const std::string& adUnitId);
    static void DestroyBanner(const std::string& adUnitId);
    /// Loads the created view again.
    static void LoadBanner(const std::string& adUnitId);
    static void StartBannerAutoRefresh(const std::string& adUnitId);
    static void StopBannerAutoRefresh(const std::string& adUnitId);

    /// Creates the MRec view of a unit (hidden) and starts its load.
    static void CreateMRec(const std::string& adUnitId, AdViewPosition position);
    static void SetMRecExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value);
    static void ShowMRec(const std::string& adUnitId);
    static void HideMRec(const std::string& adUnitId);
    static void DestroyMRec(const std::string& adUnitId);
    static void LoadMRec(const std::string& adUnitId);
    static void StartMRecAutoRefresh(const std::string& adUnitId);
    static void StopMRecAutoRefresh(const std::string& adUnitId);

    static void LoadInterstitial(const std::string& adUnitId);
    static void LoadRewardedAd(const std::string& adUnitId);
    static void LoadAppOpenAd(const std::string& adUnitId);
    /// Shows the unit's loaded ad, with no placement and no custom data.
    static void ShowInterstitial(const std::string& adUnitId);
    static void ShowRewardedAd(const std::string& adUnitId);
    static void ShowAppOpenAd(const std::string& adUnitId);
};

}  // namespace sdk::max
