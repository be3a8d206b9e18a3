#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"

// Where button feedback hands its analytics events. The analytics layer is being built beside this one; when it
// lands, LogEvent forwards to its event logger and this file shrinks to that call.
namespace game::seam {

struct ParameterData {
    std::string name;
    std::string value;
};

/// Logs an analytics event with its parameters in order.
void LogEvent(std::string_view name, const std::vector<ParameterData>& parameters);
/// Every event logged in the current run, for whoever records them (tests, the trace).
engine::Event<const std::string&, const std::vector<ParameterData>&>& LoggedEvents();

}  // namespace game::seam
