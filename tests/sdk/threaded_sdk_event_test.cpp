#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "sdk/sdk_event.h"

namespace {

// Once a subscription has ended, its handler's captures may go: a call running on the SDK's thread finishes first.
TEST(ThreadedSdkEvent, EndingASubscriptionWaitsForItsCallOnAnotherThread) {
    sdk::SdkEvent<int> event;
    std::atomic<bool> inCall{false}, released{false};
    std::atomic<int> calls{0};
    engine::Subscription subscription = event.Subscribe([&](int) {
        inCall = true;
        while (!released)
            std::this_thread::yield();
        ++calls;
    });
    std::thread sdkThread([&] { event.Raise(1); });
    while (!inCall)
        std::this_thread::yield();
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        released = true;
    });
    subscription.Dispose();
    EXPECT_EQ(calls.load(), 1);  // the call had ended
    sdkThread.join();
    releaser.join();
    event.Raise(2);
    EXPECT_EQ(calls.load(), 1);
    EXPECT_EQ(event.HandlerCount(), 0u);
}

TEST(ThreadedSdkEvent, HandlersMayLeaveOrJoinFromInsideACall) {
    sdk::SdkEvent<int> event;
    std::vector<int> heard;
    engine::Subscription first, later;
    first = event.Subscribe([&](int value) {
        heard.push_back(value);
        first.Dispose();
        later = event.Subscribe([&](int v) { heard.push_back(10 * v); });
    });
    std::thread([&] { event.Raise(1); }).join();  // the new handler hears from the next raise on
    event.Raise(2);
    EXPECT_EQ(heard, (std::vector<int>{1, 20}));
}

}  // namespace
