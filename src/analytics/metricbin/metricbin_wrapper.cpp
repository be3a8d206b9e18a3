/*
 * Fans each event and user property out to two static back ends under the same name, holding no
 * state of its own. The single-value overloads forward the value untouched, uploader first. The
 * list overload has to translate: FirebaseManager gets the library's own parameter type, while the
 * uploader gets the ParameterData list as it came.
 */
#include "analytics/metricbin/metricbin_wrapper.h"

#include "analytics/firebase/firebase_manager.h"
#include "analytics/metricbin/metricbin_uploader.h"

namespace game::TrevikGames::Tracking {

void MetricbinWrapper::LogEvent(const std::string& name, const std::string& paramName, int value) {
    MetricbinUploader::LogEvent(name, paramName, value);
    FirebaseManager::LogEvent(name, paramName, value);
}

void MetricbinWrapper::LogEvent(const std::string& name, const std::string& paramName, double value) {
    MetricbinUploader::LogEvent(name, paramName, value);
    FirebaseManager::LogEvent(name, paramName, value);
}

void MetricbinWrapper::LogEvent(const std::string& name, const std::string& paramName, const std::string& value) {
    MetricbinUploader::LogEvent(name, paramName, value);
    FirebaseManager::LogEvent(name, paramName, value);
}

void MetricbinWrapper::LogEvent(const std::string& name) {
    MetricbinUploader::LogEvent(name);
    FirebaseManager::LogEvent(name);
}

void MetricbinWrapper::LogEvent(const std::string& name, const std::vector<ParameterData>& parameters) {
    // With an int32 followed by a bool, the second conversion throws while both sends are still
    // ahead, so keep this loop above them.
    std::vector<sdk::firebase::Parameter> converted;
    converted.reserve(parameters.size());
    for (const ParameterData& parameter : parameters)
        converted.push_back(parameter.ToFirebaseParameter());
    FirebaseManager::LogEvent(name, converted);
    MetricbinUploader::LogEvent(name, parameters);
}

void MetricbinWrapper::SetUserProperties(const std::string& name, const std::string& property) {
    MetricbinUploader::SetUserProperties(name, property);
    FirebaseManager::SetUserProperties(name, property);
}

}  // namespace game::TrevikGames::Tracking
