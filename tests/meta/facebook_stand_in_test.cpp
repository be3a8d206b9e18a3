#include "sdk/local/facebook_stand_in.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "meta_run.h"
#include "sdk/facebook.h"
#include "support/has_value.h"

namespace {

TEST(FacebookStandIn, AnswersOnTheFrameLoopLaterAndOnlyAGoodStartTakesActivations) {
    const struct {
        sdk::Outcome init;
        bool completes;
        bool initialized;
    } cases[] = {
        {sdk::Outcome::Ok, true, true}, {sdk::Outcome::Fail, true, false}, {sdk::Outcome::Silent, false, false}};
    for (const auto& c : cases) {
        // The activation count is compared with absolute numbers below, so each case needs a run
        // of its own.
        meta_test::MetaRun t;
        sdk::FacebookStandIn& stand = sdk::FacebookStandIn::Current();
        stand.init = c.init;
        stand.answerSeconds = 0.2;
        int completions = 0;
        sdk::facebook::Init([&completions] {
            ++completions;
            if (sdk::facebook::IsInitialized()) sdk::facebook::ActivateApp();
        });
        EXPECT_EQ(completions, 0);  // never inside the call
        // At sixty frames a second this is 0.1 s, half the answer time; the thirty frames after it
        // bring the total to 0.6 s.
        t.Frames(6);
        EXPECT_EQ(completions, 0);  // nor before its time
        t.Frames(30);
        EXPECT_EQ(completions, c.completes ? 1 : 0);
        EXPECT_EQ(sdk::facebook::IsInitialized(), c.initialized);
        sdk::facebook::ActivateApp();
        // A good start counts two: one from inside the completion and one from the direct call
        // above. After Fail the completion also ran, but neither path may raise the count.
        EXPECT_EQ(stand.activations, c.initialized ? 2 : 0);
    }
}

}  // namespace

namespace {

TEST(ThreadedFacebookStandIn, AnAnswerFromTheWorkerIsDeliveredOnTheFrameLoop) {
    meta_test::MetaRun t;
    sdk::StandIns::Current().timing = sdk::Timing::Worker;
    sdk::FacebookStandIn::Current().answerSeconds = 0.01;
    const std::thread::id main = std::this_thread::get_id();
    std::optional<std::thread::id> calledOn;
    sdk::facebook::Init([&calledOn] { calledOn = std::this_thread::get_id(); });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The worker answers in real time, so the loop sleeps between frames. The five-second limit
    // turns a lost answer into a failed assertion instead of an endless wait.
    while (!calledOn && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        t.Frames(1);
    }
    ASSERT_HAS_VALUE(calledOn);
    EXPECT_EQ(*calledOn, main);
    EXPECT_TRUE(sdk::facebook::IsInitialized());
}

}  // namespace
