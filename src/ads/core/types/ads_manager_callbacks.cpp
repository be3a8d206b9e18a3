/*
 * Holds the ad events of the current run in one struct and hands them out in two ways: the static
 * accessors return one format's group under its own event names, and EventsOf returns the same
 * events as a uniform table of pointers. Both go through TheHub, so a handler subscribed through
 * Interstitial() sits on the very object that the closed pointer of
 * EventsOf(AdFormat::Interstitial) leads to. Nothing is raised or subscribed here. A new format
 * needs a member in Hub, an accessor and a case in EventsOf; without the case it gets the all-null
 * table.
 */
#include "ads/core/types/ads_manager_callbacks.h"

#include "engine/core/run.h"

namespace game::TrevikGames::TrevikAds {

namespace {
// The groups are plain members of one object, so they come into being and go together. The
// references and pointers given out below lead straight into it and are good only as long as it
// is.
struct Hub {
    TrevikAdsManagerCallbacks::BannerEvents banner;
    TrevikAdsManagerCallbacks::MrecEvents mrec;
    TrevikAdsManagerCallbacks::NativeOverlayEvents nativeOverlay;
    TrevikAdsManagerCallbacks::OpenAdEvents openAd;
    TrevikAdsManagerCallbacks::InterstitialEvents interstitial;
    TrevikAdsManagerCallbacks::RewardedEvents rewarded;
    TrevikAdsManagerCallbacks::InGameDisplayAdEvents inGame;
    TrevikAdsManagerCallbacks::SideBySideAdEvents sideBySide;
    TrevikAdsManagerCallbacks::CommonEvents common;
};
// Ask again for each use instead of storing the result: the object belongs to a run, so a
// reference kept from one run must not be used in the next.
Hub& TheHub() {
    return engine::PerRun<Hub>();
}
}  // namespace

TrevikAdsManagerCallbacks::BannerEvents& TrevikAdsManagerCallbacks::Banner() {
    return TheHub().banner;
}
TrevikAdsManagerCallbacks::MrecEvents& TrevikAdsManagerCallbacks::Mrec() {
    return TheHub().mrec;
}
TrevikAdsManagerCallbacks::NativeOverlayEvents& TrevikAdsManagerCallbacks::NativeOverlay() {
    return TheHub().nativeOverlay;
}
TrevikAdsManagerCallbacks::OpenAdEvents& TrevikAdsManagerCallbacks::OpenAd() {
    return TheHub().openAd;
}
TrevikAdsManagerCallbacks::InterstitialEvents& TrevikAdsManagerCallbacks::Interstitial() {
    return TheHub().interstitial;
}
TrevikAdsManagerCallbacks::RewardedEvents& TrevikAdsManagerCallbacks::Rewarded() {
    return TheHub().rewarded;
}
TrevikAdsManagerCallbacks::InGameDisplayAdEvents& TrevikAdsManagerCallbacks::InGameDisplayAd() {
    return TheHub().inGame;
}
TrevikAdsManagerCallbacks::SideBySideAdEvents& TrevikAdsManagerCallbacks::SideBySideAd() {
    return TheHub().sideBySide;
}
TrevikAdsManagerCallbacks::CommonEvents& TrevikAdsManagerCallbacks::Common() {
    return TheHub().common;
}

// Takes addresses only; no event is copied or created, so raising through the table reaches the
// listeners added through the named accessor. Callers have to test displayBegin and complete for
// null, and the other fields too when the format may have no group.
FormatEvents EventsOf(AdFormat format) {
    using H = TrevikAdsManagerCallbacks;
    switch (format) {
        case AdFormat::Banner: {
            // The reference matters: the table stores addresses of members of g, which must be the
            // hub's own events and not those of a local copy that ends with this function.
            auto& g = H::Banner();
            // Filled by position, in the field order of FormatEvents. The compiler catches an
            // error event in the place of an ad event, but not two ad events swapped, such as
            // clicked and paid. The two fields left out here, displayBegin and complete, keep
            // their null default.
            return {&g.OnBannerRequested,      &g.OnBannerLoadedEvent,          &g.OnBannerLoadedFailedEvent,
                    &g.OnBannerDisplayedEvent, &g.OnBannerFailedToDisplayEvent, &g.OnBannerClickedEvent,
                    &g.OnBannerPaidEvent,      &g.OnBannerClosedEvent};
        }
        case AdFormat::Mrec: {
            auto& g = H::Mrec();
            // The fifth entry, the failedToDisplay slot, is the one whose name has a different
            // prefix from the rest of the group.
            return {&g.OnMrec_Requested,      &g.OnMrec_LoadedEvent,         &g.OnMrec_LoadedFailedEvent,
                    &g.OnMrec_DisplayedEvent, &g.OnREC_FailedToDisplayEvent, &g.OnMrec_ClickedEvent,
                    &g.OnMrec_PaidEvent,      &g.OnMrec_ClosedEvent};
        }
        case AdFormat::NativeOverlay: {
            auto& g = H::NativeOverlay();
            return {&g.OnNativeOverlayRequested,
                    &g.OnNativeOverlayLoadedEvent,
                    &g.OnNativeOverlayLoadedFailedEvent,
                    &g.OnNativeOverlayDisplayedEvent,
                    &g.OnNativeOverlayFailedToDisplayEvent,
                    &g.OnNativeOverlayClickedEvent,
                    &g.OnNativeOverlayPaidEvent,
                    &g.OnNativeOverlayClosedEvent};
        }
        case AdFormat::OpenAd: {
            auto& g = H::OpenAd();
            return {&g.OnOpenAdRequested,      &g.OnOpenAdLoadedEvent,          &g.OnOpenAdLoadedFailedEvent,
                    &g.OnOpenAdDisplayedEvent, &g.OnOpenAdFailedToDisplayEvent, &g.OnOpenAdClickedEvent,
                    &g.OnOpenAdPaidEvent,      &g.OnOpenAdClosedEvent};
        }
        case AdFormat::Interstitial: {
            auto& g = H::Interstitial();
            // Nine entries: the ninth lands in displayBegin, and complete stays null.
            return {&g.OnInterstitialRequested,
                    &g.OnInterstitialLoadedEvent,
                    &g.OnInterstitialLoadedFailedEvent,
                    &g.OnInterstitialDisplayedEvent,
                    &g.OnInterstitialFailedToDisplayEvent,
                    &g.OnInterstitialClickedEvent,
                    &g.OnInterstitialPaidEvent,
                    &g.OnInterstitialClosedEvent,
                    &g.OnInterstitialDisplayBeginEvent};
        }
        case AdFormat::Rewarded: {
            auto& g = H::Rewarded();
            // The only format that fills all ten fields. DisplayBegin comes before Complete, as in
            // FormatEvents, although RewardedEvents declares them the other way round; both have
            // the same type, so a swap would compile and raise the wrong event.
            return {&g.OnRewardedAdRequested,    &g.OnRewardedLoadedEvent,          &g.OnRewardedLoadedFailedEvent,
                    &g.OnRewardedDisplayedEvent, &g.OnRewardedFailedToDisplayEvent, &g.OnRewardedClickedEvent,
                    &g.OnRewardedPaidEvent,      &g.OnRewardedClosedEvent,          &g.OnRewardedDisplayBeginEvent,
                    &g.OnRewardedCompleteEvent};
        }
        case AdFormat::InGameDisplayAd: {
            auto& g = H::InGameDisplayAd();
            return {&g.OnInGameDisplayAdRequested,
                    &g.OnInGameDisplayAdLoadedEvent,
                    &g.OnInGameDisplayAdLoadedFailedEvent,
                    &g.OnInGameDisplayAdDisplayedEvent,
                    &g.OnInGameDisplayAdFailedToDisplayEvent,
                    &g.OnInGameDisplayAdClickedEvent,
                    &g.OnInGameDisplayAdPaidEvent,
                    &g.OnInGameDisplayAdClosedEvent};
        }
        case AdFormat::SideBySideAd: {
            auto& g = H::SideBySideAd();
            return {&g.OnSideBySideAdRequested,
                    &g.OnSideBySideAdLoadedEvent,
                    &g.OnSideBySideAdLoadedFailedEvent,
                    &g.OnSideBySideAdDisplayedEvent,
                    &g.OnSideBySideAdFailedToDisplayEvent,
                    &g.OnSideBySideAdClickedEvent,
                    &g.OnSideBySideAdPaidEvent,
                    &g.OnSideBySideAdClosedEvent};
        }
        // Every pointer stays null, so a caller can test the fields and needs no list of supported
        // formats.
        default:
            return {};
    }
}

}  // namespace game::TrevikGames::TrevikAds
