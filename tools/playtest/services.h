#pragma once

#include <vector>

#include "engine/core/event.h"
#include "scenario.h"
#include "trace.h"

namespace playtest {

/// The outside world of a scenario: the vendor stand-ins answer as the scenario says, by the simulated clock, and
/// what the game sends them goes to the trace (`firebase`, `user_property`, `crashlytics`, `appsflyer`, `http`), as
/// do the sounds and haptics it plays (`sound`, `haptic`) and what the simulated ad network was asked and did
/// (`ad`).
/// Ingest uploads are answered in process: no network connection is made. Made after the launch, before the first
/// frame; lives while the game runs.
class Services {
public:
    Services(const Scenario& scenario, Trace& trace);

private:
    std::vector<engine::Subscription> _heard;
};

}  // namespace playtest
