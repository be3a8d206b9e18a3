#pragma once

#include <vector>

#include "analytics/metricbin/parameter_data.h"
#include "engine/core/event.h"

namespace game {

using ButtonClickParameters = std::vector<TrevikGames::Tracking::ParameterData>;

/// Logs "button_click" with its parameters through the analytics layer, then tells this run's listeners (the
/// trace, tests), who see it whether or not the analytics back ends are up yet.
void LogButtonClick(const ButtonClickParameters& parameters);
engine::Event<const ButtonClickParameters&>& ButtonClicks();

}  // namespace game
