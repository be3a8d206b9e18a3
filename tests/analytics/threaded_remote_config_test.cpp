#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "analytics/firebase/firebase_manager.h"
#include "analytics/firebase/firebase_remote_config_helper.h"
#include "analytics_run.h"
#include "support/has_value.h"

namespace {

using analytics_test::AnalyticsRun;
using game::FirebaseManager;
using game::FirebaseRemoteConfigHelper;

// The stand-in answers readiness, the token, the fetch and the activation from its worker thread, while the frame
// loop keeps reading readiness and remote values. Run under ThreadSanitizer, a write from the worker into game
// state would be reported here.
TEST(ThreadedRemoteConfig, WorkerAnswersReachTheGameThroughTheFrameLoop) {
    AnalyticsRun run({.remoteValues = R"({"level_count": "30", "flag": "on"})"});
    run.StandIns().timing = sdk::Timing::Worker;
    run.StandIns().firebase.answerSeconds = 0.002;
    run.Spawn<FirebaseManager>("FirebaseManager");
    auto& helper = run.Spawn<FirebaseRemoteConfigHelper>("Helper");
    std::optional<bool> outcome;
    FirebaseRemoteConfigHelper::CheckAndHandleFetchConfig([&](engine::Component*, bool ok) { outcome = ok; });

    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int reads = 0;
    while (!outcome && std::chrono::steady_clock::now() < until) {
        run.Frames(1);
        reads += FirebaseManager::FirebaseReady() ? 1 : 0;
        reads += FirebaseRemoteConfigHelper::GetInt("level_count", 0);
        reads += static_cast<int>(helper.firebaseInstanceId.size());
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_HAS_VALUE(outcome) << "no fetch outcome within 10 s";
    EXPECT_TRUE(*outcome);
    EXPECT_GT(reads, 0);
    EXPECT_EQ(FirebaseRemoteConfigHelper::GetInt("level_count", 0), 30);
    EXPECT_TRUE(FirebaseRemoteConfigHelper::GetBool("flag", false));
    EXPECT_EQ(helper.firebaseInstanceId, run.StandIns().firebase.tokenValue);
}

}  // namespace
