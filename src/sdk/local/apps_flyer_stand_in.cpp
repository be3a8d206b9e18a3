// The local stand-in for the attribution service. Events and revenue reports are heard through the run's StandIns;
// conversion data answers later, from the worker thread (or by the run's clock).
#include <stdexcept>

#include "engine/core/log.h"
#include "sdk/apps_flyer.h"
#include "sdk/local/answer_queue.h"
#include "sdk/local/stand_ins.h"
#include "sdk/tracking_consent.h"

namespace sdk::appsflyer {

void SetDebugLog(bool) {}

void Init(std::string_view, std::string_view, ConversionListener listener) {
    if (!listener) return;
    StandIns& script = StandIns::Current();
    script.Answers().Later(script.timing, script.appsFlyer.answerSeconds,
                           [listener = std::move(listener), data = script.appsFlyer.conversionData] {
                               listener({ConversionAnswer::Kind::ConversionData, data});
                           });
}

void StartPurchaseConnector(const PurchaseConnectorOptions&) {
    if (StandIns::Current().appsFlyer.purchaseConnectorFails)
        throw std::runtime_error("The purchase connector's store package is not present");
}

void Start() {}

void SendEvent(std::string_view name, const Entries& values) {
    StandIns::Current().appsFlyerEvents(std::string(name), values);
}

void LogAdRevenue(const AdRevenue& revenue) {
    StandIns::Current().adRevenue(revenue);
}

void UpdateUninstallToken(std::string_view token) {
    StandIns::Current().uninstallTokens(std::string(token));
}

}  // namespace sdk::appsflyer

namespace sdk::tracking {

void RequestAuthorization(const std::function<void(int status)>& answered) {
    if (answered) answered(StandIns::Current().trackingStatus);
}

}  // namespace sdk::tracking
