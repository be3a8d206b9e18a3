#pragma once

#include <string>
#include <vector>

#include "analytics/appsflyer/ad_revenue_tracking.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/registry/registry.h"
#include "sdk/apps_flyer.h"

namespace game::Lumatra::AppsFlyerWrapperNS {

/// Attribution and ad revenue. One lives for the whole run; it starts the service at its first frame. Events sent
/// before that are dropped; revenue records go to the service at any time.
class AppsFlyerWrapper : public engine::Component {
public:
    static constexpr const char* REVENUE_PARAM_NAME = "revenue";
    static void Describe(engine::Class<AppsFlyerWrapper>& type);

    bool initializeAutomatically = true;
    std::string devKey;  // empty: the settings' key
    std::string appID;   // empty: the settings' app id
    bool getConversionData = true;
    bool debugLogEvent = false;  // kept for authored files; the game never reads it
    std::string eventLogOnAppLoseFocus = "in_background";
    bool _initPurchaseConnector = true;

    static AppsFlyerWrapper* Instance();
    static bool Initialized();
    /// Also send each revenue report as an event (on by default).
    static bool& logAdRevenueAsEvent();
    /// Raised by the request-result handler, which nothing subscribes to the service.
    static engine::Event<engine::Component*, int>& OnRequestResponse();

    void Initialize();

    static void LogEvent(const std::string& name, const std::string& paramName, const std::string& value);
    static void LogEvent(const std::string& name, const std::string& paramName, const char* value) {
        LogEvent(name, paramName, std::string(value));
    }
    static void LogEvent(const std::string& name, const std::string& paramName, int value);
    static void LogEvent(const std::string& name, const std::string& paramName, double value);
    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const sdk::appsflyer::Entries& values);

    /// `valueMicros` is in millionths of the currency; an empty `eventName` means "show_ad".
    static void TrackRevenueAdmob(double valueMicros, const std::string& currencyCode, const std::string& eventName,
                                  const AdditionalData& additionalData);
    /// `value` is in currency units.
    static void TrackRevenueMAX(double value, const std::string& currencyCode, const std::string& eventName,
                                const AdditionalData& additionalData);
    /// Seven decimals, invariant: 0.0015 gives "0.0015000".
    static std::string RevenueToString(double value);

    // The service's listener calls; they log and change nothing.
    virtual void onConversionDataSuccess(const std::string& conversionData);
    virtual void onConversionDataFail(const std::string& error);
    virtual void onAppOpenAttribution(const std::string& attributionData);
    virtual void onAppOpenAttributionFailure(const std::string& error);
    virtual sdk::appsflyer::Entries PurchaseRevenueAdditionalParametersForProducts(
        const std::vector<std::string>& products, const std::vector<std::string>& transactions);
    virtual void didReceivePurchaseRevenueValidationInfo(const std::string& validationInfo);
    virtual void didReceivePurchaseRevenueError(const std::string& error);
    void AppsFlyerOnRequestResponse(int statusCode);

protected:
    void OnStart() override;
    void OnDestroy() override;
    void OnFocus(bool focused) override;

private:
    std::vector<engine::Handle<AdRevenueTrackingBase>> _revenueTrackers;
};

/// Hands the messaging token to the attribution service, so it can tell when the game is uninstalled.
class UninstallMeasurement {
public:
    static void Init();
    /// Once the analytics service is ready, every messaging token goes to the attribution service.
    static void ListenForToken();
};

}  // namespace game::Lumatra::AppsFlyerWrapperNS

namespace game::Lumatra::iOSUtils {

/// The tracking-consent request. Android has none, so the answer is 0 at once.
class AppTrackingTransparencyHelper : public engine::Component {
public:
    static void Describe(engine::Class<AppTrackingTransparencyHelper>& type);

    bool initOnStart = true;  // kept for authored files; the game never reads it

    static void Init(std::function<void(int)> callback);
    static std::function<void(int)>& onTrackingStatusReceived();
    static void AuthorizationTrackingReceived(int status);
};

}  // namespace game::Lumatra::iOSUtils
