// The local stand-in for the social SDK. The start answers later through the StandIns' answer queue; a threaded
// answer is handed to the frame loop, where the real SDK delivers its completion too.
#include "sdk/local/facebook_stand_in.h"

#include <memory>
#include <utility>

#include "engine/core/run.h"
#include "sdk/facebook.h"
#include "sdk/local/answer_queue.h"

namespace sdk {

FacebookStandIn& FacebookStandIn::Current() {
    return engine::PerRun<FacebookStandIn>();
}

}  // namespace sdk

namespace sdk::facebook {

void Init(std::function<void()> onInitComplete) {
    FacebookStandIn& script = FacebookStandIn::Current();
    ++script.inits;
    if (script.init == Outcome::Silent) return;
    StandIns& standIns = StandIns::Current();
    engine::Run& run = engine::Run::Current();
    const bool ok = script.init == Outcome::Ok;
    // Shared so that the threaded answer copies nothing that the frame loop frees.
    auto complete = std::make_shared<std::function<void()>>(std::move(onInitComplete));
    auto finish = [ok, complete] {
        FacebookStandIn::Current().initialized = ok;
        if (*complete) (*complete)();
    };
    if (standIns.timing == Timing::Clocked) {
        standIns.Answers().Later(Timing::Clocked, script.answerSeconds, finish);
    } else {
        standIns.Answers().Later(Timing::Worker, script.answerSeconds, [&run, finish] { run.Posts().Post(finish); });
    }
}

bool IsInitialized() {
    return FacebookStandIn::Current().initialized;
}

void ActivateApp() {
    FacebookStandIn& script = FacebookStandIn::Current();
    if (script.initialized) ++script.activations;
}

}  // namespace sdk::facebook
