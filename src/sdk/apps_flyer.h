#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The calls the game makes to the attribution service. Conversion answers come later, on a worker thread of the
// service: the listener must hand what it wants to touch to the frame loop. Everything else is called from the
// frame loop.

namespace sdk::appsflyer {

using Entries = std::vector<std::pair<std::string, std::string>>;

/// What the service tells about the install; `kind` is one of the four listener calls.
struct ConversionAnswer {
    enum class Kind { ConversionData, ConversionFailed, AppOpenAttribution, AppOpenAttributionFailed };
    Kind kind = Kind::ConversionData;
    std::string text;  // JSON of the data, or the error
};
using ConversionListener = std::function<void(const ConversionAnswer&)>;

enum class MediationNetwork { GoogleAdMob, ApplovinMax };

/// One paid-ad revenue report.
struct AdRevenue {
    std::string monetizationNetwork;
    MediationNetwork mediationNetwork = MediationNetwork::GoogleAdMob;
    std::string currency;
    double revenue = 0.0;  // in currency units
    Entries additionalParameters;
};

struct PurchaseConnectorOptions {
    bool sandbox = false;
    bool logSubscriptions = true;
    bool logInAppPurchases = true;
    bool validationListeners = true;
};

void SetDebugLog(bool on);
/// `listener` may be empty: then conversion data is not asked for.
void Init(std::string_view devKey, std::string_view appId, ConversionListener listener);
/// Starts the purchase-revenue connector; throws std::runtime_error when the store package is missing.
void StartPurchaseConnector(const PurchaseConnectorOptions& options);
void Start();
void SendEvent(std::string_view name, const Entries& values);
void LogAdRevenue(const AdRevenue& revenue);
void UpdateUninstallToken(std::string_view token);

}  // namespace sdk::appsflyer
