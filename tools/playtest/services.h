#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "scenario.h"
#include "sdk/local/stand_ins.h"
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

    /// How the ingest service answers uploads from now on: at once, with a failure, never (the client then gives up
    /// when its time is out), or only after a while.
    enum class Http { Ok, Fail, Stall, Late };
    void SetHttp(Http answers);
    /// The simulated ad network's script for every later load of `format` (a single script: every load alike).
    static void SetAds(const std::string& format, const sdk::AdScript& script);
    /// How the analytics stand-in answers its later requests.
    static void SetFirebase(sdk::Outcome ready, sdk::Outcome fetch, sdk::Outcome token, double answerSeconds);
    /// The network back on wifi, every ad format filling at once and closing after a second, analytics and uploads
    /// answering well and promptly. What was asked before and never answered stays unanswered.
    void Heal();

    /// After each frame, at the run's real time `now`: hands the uploads their answers that are due.
    void AfterFrame(double now);

private:
    struct Uploads;
    std::shared_ptr<Uploads> _uploads;  // shared with the transport, which may outlive this object
    std::vector<engine::Subscription> _heard;
};

}  // namespace playtest
