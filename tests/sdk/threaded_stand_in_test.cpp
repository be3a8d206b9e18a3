#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "sdk/firebase.h"
#include "sdk_run.h"

namespace {

using sdk_test::SdkRun;

// Answers come from the worker thread after their delay, whatever the frame loop does meanwhile.
TEST(ThreadedStandIn, AnswersComeFromTheWorkerThread) {
    SdkRun run(R"({"k": "v"})");
    sdk::StandIns::Current().timing = sdk::Timing::Worker;
    sdk::StandIns::Current().firebase.answerSeconds = 0.001;
    const std::thread::id frameLoop = std::this_thread::get_id();
    std::atomic<bool> fetched{false}, onWorker{false};
    sdk::firebase::RemoteConfig::DefaultInstance().Fetch(0, [&](const sdk::firebase::FetchResult& result) {
        onWorker = std::this_thread::get_id() != frameLoop;
        fetched = result.end == sdk::firebase::TaskEnd::Succeeded;
    });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!fetched && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(fetched);
    EXPECT_TRUE(onWorker);
    EXPECT_EQ(sdk::StandIns::Current().PendingAnswers(), 0);
}

// A run that ends with answers still due joins the worker and drops them: none runs after the run.
TEST(ThreadedStandIn, AnswersDueWhenTheRunEndsNeverRun) {
    std::atomic<int> answered{0};
    {
        SdkRun run("{}");
        sdk::StandIns::Current().timing = sdk::Timing::Worker;
        sdk::StandIns::Current().firebase.answerSeconds = 0.05;
        sdk::firebase::CheckAndFixDependencies([&](sdk::firebase::DependencyStatus) { ++answered; });
        sdk::firebase::GetInstallationsToken(false, [&](const sdk::firebase::TokenResult&) { ++answered; });
        EXPECT_EQ(sdk::StandIns::Current().PendingAnswers(), 2);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(answered.load(), 0);
}

}  // namespace
