/*
 * Checks the review flow's answers under both timings. With the worker, the test uses real time
 * and a frame loop to carry answers back, then launches one flow twice. With the run's clock, it
 * scripts a failure and a silence and advances time by hand. The script object is shared by all
 * managers, which is why separate ReviewManager objects follow the same settings.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "sdk/in_app_review.h"
#include "sdk/local/review_stand_in.h"
#include "sdk_run.h"
#include "support/has_value.h"

namespace {

using sdk::review::ReviewErrorCode;
using sdk::review::ReviewInfo;
using sdk::review::ReviewManager;
using sdk_test::SdkRun;

// Frames until `done`, for at most five seconds of wall time (the worker answers by the wall clock).
template <class F>
bool FramesUntil(SdkRun& run, F done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < until) {
        // Frames must keep running during the wait, since callbacks are delivered by the frame
        // loop; sleeping alone would reach the deadline.
        run.Run().Frame(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

// Answers wait on the worker, then reach their callbacks on the frame loop, never inside the call; a flow is good
// for one launch.
TEST(ThreadedReviewStandIn, AnswersReachTheFrameLoopAndAFlowLaunchesOnce) {
    SdkRun run("{}");
    sdk::StandIns::Current().timing = sdk::Timing::Worker;
    sdk::ReviewStandIn& script = sdk::ReviewStandIn::Current();
    script.answerSeconds = 0.01;
    script.cardSeconds = 0.01;
    const std::thread::id frameLoop = std::this_thread::get_id();
    ReviewManager manager;
    std::optional<ReviewInfo> info;
    bool onFrameLoop = false;
    manager.RequestReviewFlow([&](ReviewErrorCode error, std::optional<ReviewInfo> flow) {
        onFrameLoop = std::this_thread::get_id() == frameLoop;
        if (error == ReviewErrorCode::NoError) info = flow;
    });
    EXPECT_FALSE(info) << "not inside the call";
    ASSERT_TRUE(FramesUntil(run, [&] { return info.has_value(); }));
    ASSERT_HAS_VALUE(info);
    EXPECT_TRUE(onFrameLoop);

    std::optional<ReviewErrorCode> first, second;
    manager.LaunchReviewFlow(*info, [&](ReviewErrorCode error) { first = error; });
    // Both launches are made before any frame runs, so the flow is used up by the first call and
    // not by its answer. The refused launch still counts, hence two launches for one request.
    manager.LaunchReviewFlow(*info, [&](ReviewErrorCode error) { second = error; });
    ASSERT_TRUE(FramesUntil(run, [&] { return first && second; }));
    EXPECT_EQ(first, ReviewErrorCode::NoError);
    EXPECT_EQ(second, ReviewErrorCode::InternalError) << "the flow was used up";
    EXPECT_EQ(script.requests, 1);
    EXPECT_EQ(script.launches, 2);
}

TEST(ReviewStandIn, ScriptedFailuresAnswerTheirCodeAndSilenceNever) {
    SdkRun run("{}");
    sdk::ReviewStandIn& script = sdk::ReviewStandIn::Current();
    script.answerSeconds = 0.1;
    script.request = sdk::Outcome::Fail;
    script.requestError = ReviewErrorCode::StoreNotFound;
    std::optional<ReviewErrorCode> failed;
    // Starts as true so that the false expected below can only come from the callback.
    bool withFlow = true;
    ReviewManager().RequestReviewFlow([&](ReviewErrorCode error, std::optional<ReviewInfo> flow) {
        failed = error;
        withFlow = flow.has_value();
    });
    // The first request is still unanswered here, yet it must fail as scripted: the outcome is
    // fixed when the request is made, not when its answer falls due.
    script.request = sdk::Outcome::Silent;
    bool silentAnswered = false;
    ReviewManager().RequestReviewFlow([&](ReviewErrorCode, std::optional<ReviewInfo>) { silentAnswered = true; });
    // Goes well past the 0.1 second delay, so the silent request has had its time and is not
    // merely late.
    run.Run().Advance(0.5);
    EXPECT_EQ(failed, ReviewErrorCode::StoreNotFound);
    EXPECT_FALSE(withFlow);
    EXPECT_FALSE(silentAnswered);
    EXPECT_EQ(sdk::review::ReviewErrorName(ReviewErrorCode::StoreNotFound), "StoreNotFound");
}

}  // namespace
