/*
 * Builds the revenue and error records that the AdMob wrappers hand to the ads layer. Each builder
 * returns a new shared record, so callers may add fields such as the placement without touching
 * another event's data.
 */
#include "ads/networks/admob/admob_records.h"

namespace game::TrevikGames::TrevikAds::admob {

AdRevenuePtr LoadedRevenue(const std::string& adUnitId, const std::string& adapterName) {
    auto rev = std::make_shared<AdRevenue>();
    rev->AdUnitId = adUnitId;
    rev->PrecisionType = "Unknown";
    rev->RevenueMicros = 0.0;
    rev->NetworkName = adapterName;
    return rev;
}

AdRevenuePtr PaidRevenue(const sdk::mobileads::AdValue& value, const std::string& adUnitId,
                         const std::string& adapterName, const std::string& responseId) {
    auto rev = std::make_shared<AdRevenue>();
    // Only the type changes, not the scale: a value of 2500 micros is stored as 2500.0.
    rev->RevenueMicros = static_cast<double>(value.Value);
    rev->PrecisionType = std::string(sdk::mobileads::PrecisionName(value.Precision));
    rev->AdUnitId = adUnitId;
    rev->NetworkName = adapterName;
    rev->AddExtra("CurrencyCode", value.CurrencyCode);
    rev->AddExtra("ResponseId", responseId);
    return rev;
}

AdErrorPtr AdmobError(AdFormat format, const std::string& adUnitId, const std::string& message) {
    auto error = std::make_shared<AdErrorArgs>();
    error->Format = format;
    error->Network = AdsNetwork::Admob;
    error->AdUnitId = adUnitId;
    error->ErrorMessage = message;
    return error;
}

std::string MessageOf(const sdk::mobileads::AdErrorPtr& error, const std::string& fallback) {
    // An error that is present but has an empty message also gives the fallback, so a report does
    // not go out with blank text.
    if (!error || error->GetMessage().empty()) return fallback;
    return error->GetMessage();
}

}  // namespace game::TrevikGames::TrevikAds::admob
