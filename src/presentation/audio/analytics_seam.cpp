/*
 * Writes an analytics event to the log as one line, then raises it to the current run's listeners
 * with the same name and parameters.
 */
#include "presentation/audio/analytics_seam.h"

#include "engine/core/log.h"
#include "engine/core/run.h"

namespace game::seam {

engine::Event<const std::string&, const std::vector<ParameterData>&>& LoggedEvents() {
    return engine::PerRun<engine::Event<const std::string&, const std::vector<ParameterData>&>>();
}

void LogEvent(std::string_view name, const std::vector<ParameterData>& parameters) {
    std::string text(name);
    // A parameter "button" with value "play" appends " button=play" to the text.
    for (const ParameterData& parameter : parameters)
        text += fmt::format(" {}={}", parameter.name, parameter.value);
    engine::Log::Info("[Analytics] {}", text);
    LoggedEvents().Raise(std::string(name), parameters);
}

}  // namespace game::seam
