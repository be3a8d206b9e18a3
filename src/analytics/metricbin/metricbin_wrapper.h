#pragma once

#include <string>
#include <vector>

#include "analytics/metricbin/parameter_data.h"

namespace game::TrevikGames::Tracking {

/// What the game calls to log an event: each call goes to both analytics back ends, the ingest service and the
/// analytics service.
class MetricbinWrapper {
public:
    static void LogEvent(const std::string& name, const std::string& paramName, int value);
    static void LogEvent(const std::string& name, const std::string& paramName, double value);
    static void LogEvent(const std::string& name, const std::string& paramName, const std::string& value);
    static void LogEvent(const std::string& name, const std::string& paramName, const char* value) {
        LogEvent(name, paramName, std::string(value));
    }
    static void LogEvent(const std::string& name);
    /// Converts every parameter first: one of an unsupported kind throws, and neither back end gets the event.
    /// Then the analytics service, then the ingest.
    static void LogEvent(const std::string& name, const std::vector<ParameterData>& parameters);
    static void SetUserProperties(const std::string& name, const std::string& property);
};

}  // namespace game::TrevikGames::Tracking
