/*
 * Sends a button click to the analytics wrapper first, then raises it with the same parameters on
 * an event kept per run.
 */
#include "presentation/audio/button_click_log.h"

#include "analytics/metricbin/metricbin_wrapper.h"
#include "engine/core/run.h"

namespace game {

engine::Event<const ButtonClickParameters&>& ButtonClicks() {
    return engine::PerRun<engine::Event<const ButtonClickParameters&>>();
}

void LogButtonClick(const ButtonClickParameters& parameters) {
    TrevikGames::Tracking::MetricbinWrapper::LogEvent("button_click", parameters);
    ButtonClicks().Raise(parameters);
}

}  // namespace game
