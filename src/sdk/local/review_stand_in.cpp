// The local stand-in for the in-app review service. Answers come later through the StandIns' answer queue; a
// threaded answer is handed to the frame loop, where the service delivers its answers too.
#include "sdk/local/review_stand_in.h"

#include <memory>
#include <utility>

#include "engine/core/run.h"
#include "sdk/local/answer_queue.h"

namespace sdk {

ReviewStandIn& ReviewStandIn::Current() {
    return engine::PerRun<ReviewStandIn>();
}

namespace {

// Runs `answer` on the frame loop `seconds` later, in the StandIns' timing.
void AnswerLater(double seconds, std::function<void()> answer) {
    StandIns& standIns = StandIns::Current();
    if (standIns.timing == Timing::Clocked) {
        standIns.Answers().Later(Timing::Clocked, seconds, std::move(answer));
        return;
    }
    engine::Run& run = engine::Run::Current();
    // Shared so that the worker thread copies nothing that the frame loop frees.
    auto shared = std::make_shared<std::function<void()>>(std::move(answer));
    standIns.Answers().Later(Timing::Worker, seconds, [&run, shared] { run.Posts().Post([shared] { (*shared)(); }); });
}

}  // namespace

}  // namespace sdk

namespace sdk::review {

std::string_view ReviewErrorName(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError:
            return "NoError";
        case ReviewErrorCode::StoreNotFound:
            return "StoreNotFound";
        case ReviewErrorCode::ServiceUnavailable:
            return "ServiceUnavailable";
        case ReviewErrorCode::NetworkError:
            return "NetworkError";
        case ReviewErrorCode::FlowAlreadyRunning:
            return "FlowAlreadyRunning";
        case ReviewErrorCode::InternalError:
            return "InternalError";
    }
    return "InternalError";
}

void ReviewManager::RequestReviewFlow(RequestDone done) {
    ReviewStandIn& script = ReviewStandIn::Current();
    ++script.requests;
    if (script.request == Outcome::Silent) return;
    const bool ok = script.request == Outcome::Ok;
    const ReviewErrorCode error = script.requestError;
    AnswerLater(script.answerSeconds, [ok, error, done = std::move(done)] {
        if (!ok) {
            if (done) done(error == ReviewErrorCode::NoError ? ReviewErrorCode::InternalError : error, std::nullopt);
            return;
        }
        ReviewStandIn& now = ReviewStandIn::Current();
        const int64_t flow = ++now.lastFlow;
        now.openFlows.insert(flow);
        if (done) done(ReviewErrorCode::NoError, ReviewInfo{flow});
    });
}

void ReviewManager::LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) {
    ReviewStandIn& script = ReviewStandIn::Current();
    ++script.launches;
    if (script.openFlows.erase(info.flow) == 0) {
        AnswerLater(0.0, [done = std::move(done)] {
            if (done) done(ReviewErrorCode::InternalError);
        });
        return;
    }
    if (script.launch == Outcome::Silent) return;
    const ReviewErrorCode result = script.launch == Outcome::Ok                     ? ReviewErrorCode::NoError
                                   : script.launchError == ReviewErrorCode::NoError ? ReviewErrorCode::InternalError
                                                                                    : script.launchError;
    AnswerLater(script.cardSeconds, [result, done = std::move(done)] {
        if (done) done(result);
    });
}

}  // namespace sdk::review
