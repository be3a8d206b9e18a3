#pragma once

#include "ads/core/types/ad_records.h"
#include "engine/core/event.h"

namespace game::TrevikGames::TrevikAds {

/// Loaded, Displayed, Clicked, Paid, Closed, Complete and DisplayBegin: the ad and a revenue record (the estimate,
/// or the confirmed revenue, which may be null). The ad is never null: with no ad in the show port it is a new empty
/// record.
using AdEvent = engine::Event<const AdInfoPtr&, const AdRevenuePtr&>;
/// LoadedFailed and FailedToDisplay: the wrapper's error record, completed by the port.
using AdErrorEvent = engine::Event<const AdErrorPtr&>;
using AdRequestedEvent = engine::Event<>;

/// The hub through which ad events leave the layer: one group per format plus Common. Each group lives for the run
/// (made on first use); reach it through the accessor of the same name:
///     TrevikAdsManagerCallbacks::Interstitial().OnInterstitialClosedEvent.Subscribe(...)
/// Raised on the main thread only: the ports hand every network callback to the frame loop first.
struct TrevikAdsManagerCallbacks {
    struct BannerEvents {
        AdRequestedEvent OnBannerRequested;
        AdEvent OnBannerLoadedEvent;
        AdErrorEvent OnBannerLoadedFailedEvent;
        AdEvent OnBannerDisplayedEvent;
        AdErrorEvent OnBannerFailedToDisplayEvent;
        AdEvent OnBannerClickedEvent;
        AdEvent OnBannerPaidEvent;
        AdEvent OnBannerClosedEvent;
    };
    struct MrecEvents {
        AdRequestedEvent OnMrec_Requested;
        AdEvent OnMrec_LoadedEvent;
        AdErrorEvent OnMrec_LoadedFailedEvent;
        AdEvent OnMrec_DisplayedEvent;
        AdErrorEvent OnREC_FailedToDisplayEvent;  // nothing raises it
        AdEvent OnMrec_ClickedEvent;
        AdEvent OnMrec_PaidEvent;
        AdEvent OnMrec_ClosedEvent;
    };
    struct NativeOverlayEvents {
        AdRequestedEvent OnNativeOverlayRequested;
        AdEvent OnNativeOverlayLoadedEvent;
        AdErrorEvent OnNativeOverlayLoadedFailedEvent;
        AdEvent OnNativeOverlayDisplayedEvent;
        AdErrorEvent OnNativeOverlayFailedToDisplayEvent;
        AdEvent OnNativeOverlayClickedEvent;
        AdEvent OnNativeOverlayPaidEvent;
        AdEvent OnNativeOverlayClosedEvent;
    };
    struct OpenAdEvents {
        AdRequestedEvent OnOpenAdRequested;
        AdEvent OnOpenAdLoadedEvent;
        AdErrorEvent OnOpenAdLoadedFailedEvent;
        AdEvent OnOpenAdDisplayedEvent;
        AdErrorEvent OnOpenAdFailedToDisplayEvent;
        AdEvent OnOpenAdClickedEvent;
        AdEvent OnOpenAdPaidEvent;
        AdEvent OnOpenAdClosedEvent;
    };
    struct InterstitialEvents {
        AdRequestedEvent OnInterstitialRequested;
        AdEvent OnInterstitialLoadedEvent;
        AdErrorEvent OnInterstitialLoadedFailedEvent;
        AdEvent OnInterstitialDisplayedEvent;
        AdErrorEvent OnInterstitialFailedToDisplayEvent;
        AdEvent OnInterstitialClickedEvent;
        AdEvent OnInterstitialPaidEvent;
        AdEvent OnInterstitialClosedEvent;
        AdEvent OnInterstitialDisplayBeginEvent;  // just before the network is asked to show
    };
    struct RewardedEvents {
        AdRequestedEvent OnRewardedAdRequested;
        AdEvent OnRewardedLoadedEvent;
        AdErrorEvent OnRewardedLoadedFailedEvent;
        AdEvent OnRewardedDisplayedEvent;
        AdErrorEvent OnRewardedFailedToDisplayEvent;
        AdEvent OnRewardedClickedEvent;
        AdEvent OnRewardedPaidEvent;
        AdEvent OnRewardedClosedEvent;
        AdEvent OnRewardedCompleteEvent;  // the reward was earned
        AdEvent OnRewardedDisplayBeginEvent;
    };
    struct InGameDisplayAdEvents {
        AdRequestedEvent OnInGameDisplayAdRequested;
        AdEvent OnInGameDisplayAdLoadedEvent;
        AdErrorEvent OnInGameDisplayAdLoadedFailedEvent;
        AdEvent OnInGameDisplayAdDisplayedEvent;
        AdErrorEvent OnInGameDisplayAdFailedToDisplayEvent;
        AdEvent OnInGameDisplayAdClickedEvent;
        AdEvent OnInGameDisplayAdPaidEvent;
        AdEvent OnInGameDisplayAdClosedEvent;
    };
    struct SideBySideAdEvents {
        AdRequestedEvent OnSideBySideAdRequested;
        AdEvent OnSideBySideAdLoadedEvent;
        AdErrorEvent OnSideBySideAdLoadedFailedEvent;
        AdEvent OnSideBySideAdDisplayedEvent;
        AdErrorEvent OnSideBySideAdFailedToDisplayEvent;
        AdEvent OnSideBySideAdClickedEvent;
        AdEvent OnSideBySideAdPaidEvent;
        AdEvent OnSideBySideAdClosedEvent;
    };
    struct CommonEvents {
        engine::Event<bool> OnToggleLoading;  // nothing raises it
        engine::Event<bool> OnInitialized;    // once, when ads initialisation ends normally
    };

    static BannerEvents& Banner();
    static MrecEvents& Mrec();
    static NativeOverlayEvents& NativeOverlay();
    static OpenAdEvents& OpenAd();
    static InterstitialEvents& Interstitial();
    static RewardedEvents& Rewarded();
    static InGameDisplayAdEvents& InGameDisplayAd();
    static SideBySideAdEvents& SideBySideAd();
    static CommonEvents& Common();
};

/// One format's events seen alike, so that the ports walk one road and only this table differs. Null where the
/// format has no such event.
struct FormatEvents {
    AdRequestedEvent* requested = nullptr;
    AdEvent* loaded = nullptr;
    AdErrorEvent* loadFailed = nullptr;
    AdEvent* displayed = nullptr;
    AdErrorEvent* failedToDisplay = nullptr;
    AdEvent* clicked = nullptr;
    AdEvent* paid = nullptr;
    AdEvent* closed = nullptr;
    AdEvent* displayBegin = nullptr;  // interstitial and rewarded
    AdEvent* complete = nullptr;      // rewarded
};

/// The current run's events of `format`; all null for a format without a group (None, Native, ...).
FormatEvents EventsOf(AdFormat format);

}  // namespace game::TrevikGames::TrevikAds
