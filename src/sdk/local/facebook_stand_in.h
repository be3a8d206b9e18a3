#pragma once

#include "sdk/local/stand_ins.h"

// The control panel of the social SDK's stand-in (sdk/facebook.h). One per engine run, made on first use; set it up
// before the game's first frame. Main thread only.

namespace sdk {

struct FacebookStandIn {
    static FacebookStandIn& Current();

    /// The start: succeeds, fails (the completion runs, IsInitialized stays false) or never answers.
    Outcome init = Outcome::Ok;
    double answerSeconds = 0.1;  // how late the start answers, in the StandIns' timing

    // What the game asked for, counted on the frame loop.
    int inits = 0;
    int activations = 0;  // ActivateApp calls after a good start
    bool initialized = false;
};

}  // namespace sdk
