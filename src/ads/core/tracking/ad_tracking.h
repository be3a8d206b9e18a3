#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "ads/core/types/ad_records.h"

// Ad events into analytics: Firebase events, ingest (Metricbin) events and ad revenue to attribution. Handlers run
// on the thread that raises the hub's event, the frame loop.

namespace game::TrevikGames::TrevikAds {

/// The first `maxChars` characters (code points) of UTF-8 text; never cuts inside a character.
std::string Utf8Prefix(std::string_view text, std::size_t maxChars);
/// The number of characters (code points) of UTF-8 text.
std::size_t Utf8Length(std::string_view text);

/// The ingest events.
class MetricbinTrackingEvent {
public:
    /// Short text whole, longer text its first `maxLen` characters.
    static std::string LimitStringLength(const std::string& input, std::size_t maxLen);

    static void LogAdRequest(const AdInfoPtr& info, const AdRevenuePtr& rev);
    static void LogAdLoadFail(const AdErrorPtr& args);
    static void LogAdDisplay(const AdInfoPtr& info, const AdRevenuePtr& rev);
    static void LogAdDisplayFail(const AdErrorPtr& args);
    static void LogAdClick(const AdInfoPtr& info, const AdRevenuePtr& rev);
    static void LogAdPaid(const AdInfoPtr& info, const AdRevenuePtr& rev);
    static void LogAdComplete(const AdInfoPtr& info, const AdRevenuePtr& rev);
    /// The duration in milliseconds, and whether the reward was earned.
    static void LogRewardAdComplete(const AdInfoPtr& info, const AdRevenuePtr& rev, bool receivedReward);
};

/// Subscribes to the ad event hub and logs the Firebase and attribution side.
class HandleTrevikAdsManagerTrackingEvent {
public:
    static constexpr const char* InterAdClosedTotal = "InterAdClosedTotal";
    static constexpr const char* RewardAdClosedTotal = "RewardAdClosedTotal";

    struct AppsFlyerAdData {
        std::string RevenueSource;
        std::string AdUnitID;
        std::string PrecisionType;
        double RevenueMicros = 0.0;
        std::string PlacementID;
        std::string AdFormat = "not_set";
    };

    /// Adds the subscriptions (a second call adds them again: every event would then be logged twice).
    static void Initialize();

    /// Null or empty: "unknown"; longer than `maxLen` characters: the first `maxLen` - 1; else unchanged.
    static std::string LimitStringLength(const std::string& message, std::size_t maxLen);
    /// The click word of a format; empty for a format without one.
    static std::string ConverAdFormatToParamValue(AdFormat format);

    static void OnAdRequested(AdFormat format);
    static void OnAdLoadedEvent(const AdInfoPtr& info, const AdRevenuePtr& rev);
    static void OnAdErrorLoadEvent(const AdErrorPtr& args);
    static void OnAdDisplayedEvent(const AdInfoPtr& info, const AdRevenuePtr& rev);
    static void OnAdErrorShowEvent(const AdErrorPtr& args);
    static void OnAdClickCustomEvent(const AdInfoPtr& info, const AdRevenuePtr& rev);
    static void OnBannerAdPaidEvent(const AdInfoPtr& info, const AdRevenuePtr& rev);
    static void OnOpenAdPaidEvent(const AdInfoPtr& info, const AdRevenuePtr& rev);
    static void OnNativeOverlayAdPaidEvent(const AdInfoPtr& info, const AdRevenuePtr& rev);
    static void OnNativeAdPaidEvent(const AdInfoPtr& info, const AdRevenuePtr& rev);
    static void OnInterstitialAdPaidEvent(const AdInfoPtr& info, const AdRevenuePtr& rev);
    static void OnRewardedAdPaidEvent(const AdInfoPtr& info, const AdRevenuePtr& rev);
    static void OnAdClosedEvent(const AdInfoPtr& info, const AdRevenuePtr& rev);
    static void OnRewardedAdClosedEvent(const AdInfoPtr& info, const AdRevenuePtr& rev);
    static void OnAdRewardCompletionEvent(const AdInfoPtr& info, const AdRevenuePtr& rev);
    static void LogAdRequestEvent(const std::string& trackingName);

    static void LogAdPaidEvent(const AdInfoPtr& info, const std::string& trackingName);
    static void LogRevenuePaidEventToFirebase(const AdInfoPtr& info);
    static void LogRevenuePaidEventToAppsFlyer(const AppsFlyerAdData& data, AdsNetwork network);

private:
    /// Posted: stored preferences belong to the frame loop.
    static void CountClose(const char* key, const char* campaignFormat, const char* countEvent);
};

}  // namespace game::TrevikGames::TrevikAds
