#pragma once

#include <string>

#include "ads/core/types/ad_enums.h"
#include "ads/core/types/ad_records.h"
#include "sdk/max_sdk.h"

// What the MAX wrappers make of the SDK's records and where they put the SDK's views.

namespace game::TrevikGames::TrevikAds::MaxAds {

/// The revenue record of an SDK ad: the estimate at load, the confirmed revenue when paid. The SDK's revenue is in
/// currency units; the record keeps millionths, unrounded (0.5 gives 500000).
AdRevenuePtr RevenueOf(const std::string& adUnitId, const sdk::max::AdInfo& ad);

/// The error record of a failed load or show, with the SDK's message unchanged; the port adds the rest.
AdErrorPtr ErrorOf(AdFormat format, const std::string& adUnitId, const sdk::max::ErrorInfo& error);

/// The SDK's place for a banner or MRec view. The SDK has no centred strip of our kind: Center, and any value
/// outside our enumeration, go to the top centre.
sdk::max::BannerPosition ToSdkPosition(BannerPosition position);
sdk::max::AdViewPosition ToSdkPosition(AdViewPosition position);

}  // namespace game::TrevikGames::TrevikAds::MaxAds
