#pragma once

#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/registry/registry.h"
#include "sdk/apps_flyer.h"

namespace game::Lumatra::AppsFlyerWrapperNS {

/// Extra caller entries of a revenue report; none is the same as empty.
using AdditionalData = std::optional<sdk::appsflyer::Entries>;

/// An extra revenue reporter on the wrapper's object: it hears every paid-ad report, in currency units.
class AdRevenueTrackingBase : public engine::Component {
public:
    virtual void TrackRevenueAdmob(double value, const std::string& currencyCode,
                                   const AdditionalData& additionalData) = 0;
    virtual void TrackRevenueMAX(double value, const std::string& currencyCode,
                                 const AdditionalData& additionalData) = 0;
};

/// Sends each report again as "af_ad_revenue2", with the field names another ad network's dashboards read.
class AdRevenueTrackingForTiktok : public AdRevenueTrackingBase {
public:
    static constexpr const char* monetization_network = "monetization_network";
    static constexpr const char* mediation_network = "mediation_network";
    static constexpr const char* event_revenue_currency = "event_revenue_currency";
    static constexpr const char* event_revenue = "event_revenue";
    static constexpr const char* placement = "placement";
    static constexpr const char* googleadmob = "googleadmob";
    static constexpr const char* applovinmax = "applovinmax";

    static void Describe(engine::Class<AdRevenueTrackingForTiktok>& type);

    std::string _eventName = "af_ad_revenue2";

    void TrackRevenueAdmob(double value, const std::string& currencyCode,
                           const AdditionalData& additionalData) override;
    void TrackRevenueMAX(double value, const std::string& currencyCode, const AdditionalData& additionalData) override;

private:
    void Track(const char* network, double value, const std::string& currencyCode,
               const AdditionalData& additionalData);
};

}  // namespace game::Lumatra::AppsFlyerWrapperNS
