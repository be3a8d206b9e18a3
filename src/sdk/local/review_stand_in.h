#pragma once

#include <set>

#include "sdk/in_app_review.h"
#include "sdk/local/stand_ins.h"

// The control panel of the in-app review service's stand-in (sdk/in_app_review.h). One per engine run, made on
// first use; set it up before the game asks. Main thread only.

namespace sdk {

struct ReviewStandIn {
    static ReviewStandIn& Current();

    /// The request: hands out a flow, answers `requestError`, or never answers.
    Outcome request = Outcome::Ok;
    review::ReviewErrorCode requestError = review::ReviewErrorCode::ServiceUnavailable;
    /// The launch of a flow handed out and not launched yet: closes well, answers `launchError`, or never answers.
    /// Any other flow answers InternalError.
    Outcome launch = Outcome::Ok;
    review::ReviewErrorCode launchError = review::ReviewErrorCode::InternalError;
    double answerSeconds = 0.1;  // how late a request answers, in the StandIns' timing
    double cardSeconds = 1.0;    // how long the review card stays before a launch answers

    // What the game asked for, counted on the frame loop as it asks.
    int requests = 0;
    int launches = 0;

    // Used by the stand-in itself.
    int64_t lastFlow = 0;
    std::set<int64_t> openFlows;  // handed out, not launched yet
};

}  // namespace sdk
