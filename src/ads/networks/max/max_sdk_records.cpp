/*
 * Translates between the SDK's data and the game's own: revenue and error records on the way in,
 * view places on the way out.
 */
#include "ads/networks/max/max_sdk_records.h"

#include <memory>

namespace game::TrevikGames::TrevikAds::MaxAds {

// An SDK revenue of 0.0025 is kept as 2500.
AdRevenuePtr RevenueOf(const std::string& adUnitId, const sdk::max::AdInfo& ad) {
    auto rev = std::make_shared<AdRevenue>();
    rev->AdUnitId = adUnitId;
    rev->PrecisionType = ad.RevenuePrecision;
    rev->RevenueMicros = ad.Revenue * 1000000.0;
    rev->NetworkName = ad.NetworkName;
    return rev;
}

// Timing and attempt fields keep their defaults here; MaxMrec fills them in before raising its
// failure event.
AdErrorPtr ErrorOf(AdFormat format, const std::string& adUnitId, const sdk::max::ErrorInfo& error) {
    auto record = std::make_shared<AdErrorArgs>();
    record->Format = format;
    record->Network = AdsNetwork::Max;
    record->AdUnitId = adUnitId;
    record->ErrorMessage = error.Message;
    return record;
}

namespace {
// Our seven places (Bottom, Top, Center, BottomLeft, BottomRight, TopLeft, TopRight) in the SDK's numbering.
constexpr int kSdkPlace[] = {7, 1, 1, 6, 8, 0, 2};
constexpr int kTopCenter = 1;

// Position 4 (BottomRight) gives 8, while -1 or 7 fails the range check and gives 1. The table
// must follow the enumeration's order.
int SdkPlace(int position) {
    return position >= 0 && position < static_cast<int>(std::size(kSdkPlace)) ? kSdkPlace[position] : kTopCenter;
}
}  // namespace

sdk::max::BannerPosition ToSdkPosition(BannerPosition position) {
    return static_cast<sdk::max::BannerPosition>(SdkPlace(static_cast<int>(position)));
}

sdk::max::AdViewPosition ToSdkPosition(AdViewPosition position) {
    return static_cast<sdk::max::AdViewPosition>(SdkPlace(static_cast<int>(position)));
}

}  // namespace game::TrevikGames::TrevikAds::MaxAds
