#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "fake_adapter.h"

namespace {

using namespace ads_test;
using ads::AdsNetwork;

// Consent and both networks' starts answer from their own threads while the frame loop polls them.
TEST(ThreadedAdsManager, StartsWhenTheConsentAndTheNetworksAnswerFromTheirThreads) {
    ManagerRun run;
    run.StandIns().timing = sdk::Timing::Worker;
    run.StandIns().consent.answerSeconds = 0.005;
    run.Network(AdsNetwork::Admob, false, true);
    run.Network(AdsNetwork::Max, true, true);
    run.Manager().Initialize([&](bool success) { run.started.push_back(success); });
    for (int i = 0; i < 3000 && run.started.empty(); ++i) {
        run.Frames(1);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_EQ(run.started, std::vector<bool>{true});
    EXPECT_EQ(run.Manager().FallbackNetwork(), AdsNetwork::Max);
}

}  // namespace
