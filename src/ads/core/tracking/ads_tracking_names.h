/*
 * Holds the text constants that ad tracking uses as event names, parameter keys and attribution
 * keys. In the first two structs the identifier and its string are the same word, so a mismatch
 * stands out; the attribution keys pair upper-case identifiers with lower-case text. The constants
 * are pointers to literals, so compare them by content: == on two of them compares addresses. As
 * constexpr static members they are implicitly inline, and the header can be included in many
 * sources without a separate definition.
 */
#pragma once

// The event and parameter names of ad tracking, exactly as the analytics back ends expect them.

namespace game::TrevikGames::TrevikAds {

struct AdsTrackingName {
    static constexpr const char* ad_request = "ad_request";
    static constexpr const char* ad_show = "ad_show";
    static constexpr const char* ad_click_db = "ad_click_db";
    static constexpr const char* ad_revenue = "ad_revenue";
    static constexpr const char* ad_complete = "ad_complete";
    static constexpr const char* ad_error_load = "ad_error_load";
    static constexpr const char* ad_error_show = "ad_error_show";
    static constexpr const char* ad_reward_completion = "ad_reward_completion";
    static constexpr const char* ad_click_custom = "ad_click_custom";
    // Requests and paid events have one name per format, in six pairs that share a suffix. The
    // suffix is not simply the AdFormat name in lower case (OpenAd becomes open_ads), so pick the
    // constant by format instead of building the text.
    static constexpr const char* requested_ad_interstitial = "requested_ad_interstitial";
    static constexpr const char* requested_ad_native = "requested_ad_native";
    static constexpr const char* requested_ad_banner = "requested_ad_banner";
    static constexpr const char* requested_ad_open_ads = "requested_ad_open_ads";
    static constexpr const char* requested_ad_rewarded = "requested_ad_rewarded";
    static constexpr const char* paid_ad_interstitial = "paid_ad_interstitial";
    static constexpr const char* paid_ad_native = "paid_ad_native";
    static constexpr const char* paid_ad_banner = "paid_ad_banner";
    static constexpr const char* paid_ad_open_ads = "paid_ad_open_ads";
    static constexpr const char* paid_ad_rewarded = "paid_ad_rewarded";
    static constexpr const char* requested_ad_native_overlay = "requested_ad_native_overlay";
    static constexpr const char* paid_ad_native_overlay = "paid_ad_native_overlay";
    // Firebase itself knows this event name and takes ad revenue from it, so under another
    // spelling it would count as an ordinary custom event.
    static constexpr const char* ad_impression = "ad_impression";
};

struct AdsTrackingParam {
    static constexpr const char* ad_platform = "ad_platform";
    static constexpr const char* ad_network = "ad_network";
    static constexpr const char* placement = "placement";
    static constexpr const char* is_load = "is_load";
    static constexpr const char* error_code = "error_code";
    static constexpr const char* retry_count = "retry_count";
    // Not the same key as loading_time below; swapping the two compiles but files the number under
    // another parameter.
    static constexpr const char* load_time = "load_time";
    static constexpr const char* is_show = "is_show";  // sent by no event
    static constexpr const char* end_type = "end_type";
    static constexpr const char* ad_duration = "ad_duration";
    static constexpr const char* error_reason = "error_reason";
    static constexpr const char* ad_unit_id = "ad_unit_id";
    static constexpr const char* placement_id = "placement_id";
    static constexpr const char* ad_format = "ad_format";
    static constexpr const char* precision_type = "precision_type";
    static constexpr const char* revenue_micros = "revenue_micros";
    static constexpr const char* ad_source_id = "ad_source_id";
    static constexpr const char* ad_source_name = "ad_source_name";
    static constexpr const char* loading_time = "loading_time";
    static constexpr const char* revenue_init = "revenue_init";
    static constexpr const char* revenue_booster_check = "revenue_booster_check";  // sent by no event
    static constexpr const char* revenue_source = "revenue_source";
    static constexpr const char* sdk_type = "sdk_type";  // sent by no event
    // Firebase reads this as an amount in the unit that the currency parameter names, so revenue
    // held in millionths has to be divided by 1,000,000 first: 2500 micros is 0.0025.
    static constexpr const char* value = "value";
    static constexpr const char* currency = "currency";
};

/// Keys of attribution data; nothing reads them.
struct AppsFlyerDataKey {
    static constexpr const char* COUNTRY = "country";
    static constexpr const char* AD_UNIT = "ad_unit";
    static constexpr const char* AD_TYPE = "ad_type";
    static constexpr const char* PLACEMENT = "placement";
};

}  // namespace game::TrevikGames::TrevikAds
