#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "scenario.h"
#include "trace.h"

namespace playtest {

/// How the outside world answers. By default as the simulated clock says, so that a scenario gives the same frames
/// each time, and uploads are answered in process.
struct Answering {
    /// The stand-ins answer from their worker threads after wall-clock delays, as they do in the game; the frames
    /// they land in then depend on the machine.
    bool workerThreads = false;
    /// Uploads go over HTTP to this address, off the main thread, as the game sends them; empty: in process.
    std::string ingestUrl;
};

/// The outside world of a scenario: the vendor stand-ins answer as the scenario says, and what the game sends them
/// goes to the trace (`firebase`, `user_property`, `crashlytics`, `appsflyer`, `http`), as do the sounds and
/// haptics it plays (`sound`, `haptic`) and what the simulated ad network was asked and did (`ad`).
/// Unless `answering` names an ingest address, uploads are answered in process: no network connection is made.
/// Made after the launch, before the first frame; lives while the game runs.
class Services {
public:
    Services(const Scenario& scenario, Trace& trace, const Answering& answering = {});

private:
    std::vector<engine::Subscription> _heard;
};

}  // namespace playtest
