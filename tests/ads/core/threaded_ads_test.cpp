/*
 * Drives an interstitial port and the ad rules from several threads at once, to show where
 * callbacks arrive and that shared tables survive concurrent use. In the first test each SDK
 * answer starts on its own thread, and the game's handlers must hear of it only while the main
 * thread runs frames. Meanwhile a reader thread keeps querying the port's cache. In the second,
 * four threads question the rules while the main thread adds, switches, replaces and removes them.
 * Joins fix the order of events where the result depends on it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "ads/core/rules/ad_guard.h"
#include "ads/core/types/ads_manager_callbacks.h"
#include "fake_network.h"

namespace {

using namespace ads_test;
using ads::AdFormat;
using ads::AdsNetwork;
using Hub = ads::TrevikAdsManagerCallbacks;

constexpr double kFrame = 1.0 / 60.0;

// A wrapper whose SDK answers every call from a thread of its own, as the real services do.
class WorkerInterstitial final : public ads::InterstitialPort {
public:
    using InterstitialPort::InterstitialPort;
    // Callbacks hold a reference to this object, so they must end while it still exists;
    // destroying a joinable std::thread would also terminate the program.
    ~WorkerInterstitial() override { Join(); }

    // The thread may run the callback before this returns. Two calls in a row give no order
    // between their callbacks; a test that needs one calls Join in between.
    void FromWorker(std::function<void(WorkerInterstitial&)> callback) {
        std::lock_guard lock(_mutex);
        _threads.emplace_back([this, callback = std::move(callback)] { callback(*this); });
    }
    void Join() {
        // The list is swapped out under the lock and joined after it is released, so a callback
        // that itself calls FromWorker can take the mutex instead of deadlocking with the join.
        std::vector<std::thread> threads;
        {
            std::lock_guard lock(_mutex);
            threads.swap(_threads);
        }
        for (auto& thread : threads)
            thread.join();
    }

    void SdkShown() { OnInterShow(); }
    void SdkClicked() { OnInterClick(); }
    void SdkClosed() { OnInterClose(); }
    void SdkPaid(double micros) { OnInterPaid(Revenue("a", micros)); }

protected:
    void LoadInternal(const std::string& adUnitId) override {
        // The id is captured by value: the parameter is a reference that may be gone when the
        // thread runs.
        FromWorker([adUnitId](WorkerInterstitial& self) { self.OnInterLoaded(Revenue(adUnitId)); });
    }
    void ShowInternal(const std::string&) override {
        FromWorker([](WorkerInterstitial& self) { self.SdkShown(); });
    }

private:
    // Guards _threads only; the port's own state is not covered by it.
    std::mutex _mutex;
    std::vector<std::thread> _threads;
};

TEST(ThreadedAdPorts, WorkerCallbacksReachThePortAndTheGameOnlyOnTheFrameLoop) {
    engine::Run run;
    UseUnitIds(AdsNetwork::Admob, R"({"AdsUnitIds":{"Interstitial":["a"]}})");
    // Callbacks on the main thread are not requested here, yet the checks below expect them there.
    // Without a reload after the show, each round has to load its own ad.
    WorkerInterstitial port(
        Setting({.format = AdFormat::Interstitial, .reloadAfterShow = false, .runCallbackOnMainThread = false}));
    const std::thread::id mainThread = std::this_thread::get_id();
    // Plain ints, as the handlers are expected on the main thread alone; only the values shared
    // with the reader are atomic.
    int offMain = 0, displayed = 0, clicked = 0, paid = 0, closed = 0;
    auto check = [&](int& count) {
        ++count;
        if (std::this_thread::get_id() != mainThread) ++offMain;
    };
    auto& events = Hub::Interstitial();
    auto s1 = events.OnInterstitialDisplayedEvent.Subscribe([&](const auto&, const auto&) { check(displayed); });
    auto s2 = events.OnInterstitialClickedEvent.Subscribe([&](const auto&, const auto&) { check(clicked); });
    auto s3 = events.OnInterstitialPaidEvent.Subscribe([&](const auto&, const auto&) { check(paid); });
    auto s4 = events.OnInterstitialClosedEvent.Subscribe([&](const auto&, const auto&) { check(closed); });

    std::atomic<bool> reading{true};
    std::atomic<int> reads{0};
    std::thread reader([&] {  // the cache queries may come from any thread
        while (reading.load()) {
            reads += port.CachedCount() + static_cast<int>(port.GetCachedAds().size()) + (port.HasReadyAd() ? 1 : 0);
        }
    });

    constexpr int kRounds = 20;
    int closedCallbacks = 0;
    for (int round = 0; round < kRounds; ++round) {
        port.Load(std::make_shared<ads::InterRequestArgs>(AdsNetwork::Admob, "Common_Inter"));
        // At most 600 frames of 1/60 s, ten seconds of frame time. Join makes sure the load has
        // answered, and the frame then lets the port take the answer in.
        for (int i = 0; i < 600 && !port.HasReadyAd(); ++i) {
            port.Join();  // the answer is on its way; waiting for the thread is not waiting for time
            run.Frame(kFrame);
        }
        ASSERT_TRUE(port.HasReadyAd()) << "round " << round;
        port.Show("Result", [&](bool shown) { closedCallbacks += shown ? 1 : 0; });
        // Shown, clicked and paid run on separate threads and may arrive in any order, so the test
        // counts them and does not check their sequence.
        port.FromWorker([](WorkerInterstitial& self) { self.SdkClicked(); });
        port.FromWorker([](WorkerInterstitial& self) { self.SdkPaid(100.0); });
        port.Join();
        // Started only after the join above, so the close is reported after the other three; the
        // single frame below then has to deliver all four.
        port.FromWorker([](WorkerInterstitial& self) { self.SdkClosed(); });
        port.Join();
        run.Frame(kFrame);
    }
    reading = false;
    reader.join();

    EXPECT_EQ(offMain, 0);
    EXPECT_EQ(displayed, kRounds);
    EXPECT_EQ(clicked, kRounds);
    EXPECT_EQ(paid, kRounds);
    EXPECT_EQ(closed, kRounds);
    EXPECT_EQ(closedCallbacks, kRounds);
    // Each round's show used up its one ad and nothing was reloaded.
    EXPECT_EQ(port.CachedCount(), 0);
}

TEST(ThreadedAdRules, QuestionsFromWorkerThreadsWhileTheMainThreadChangesTheTables) {
    engine::Run run;
    std::atomic<int> checks{0};
    // Counts how often the askers really reached a rule; atomic because four threads run it.
    ads::AdGuard::AddShowRule("global.show.count", [&] {
        ++checks;
        return true;
    });
    // The pointer is kept so that the loop can switch the rule while the askers evaluate it.
    const ads::AdRulePtr timer =
        ads::AdGuard::AddShowRule("inter.show.timer", [] { return false; }, {AdFormat::Interstitial});
    std::atomic<bool> asking{true};
    // How the answers split depends on timing, so only their sum is checked.
    std::atomic<int> blocked{0}, allowed{0};
    std::vector<std::thread> askers;
    for (int i = 0; i < 4; ++i) {
        askers.emplace_back([&] {
            while (asking.load()) {
                (ads::AdGuard::CanShowAd(AdFormat::Interstitial) ? allowed : blocked)++;
                const auto report = ads::AdGuard::CanShowWithReport("Common_Inter", AdFormat::Interstitial, true, true);
                (report.Allowed() ? allowed : blocked)++;
                ads::AdGuard::FindShowRules("", AdFormat::Interstitial);
                ads::AdGuard::SnapshotShowRules();
            }
        });
    }
    for (int i = 0; i < 300; ++i) {
        // On in even rounds, off in odd ones. The last round, 299, leaves it off, and HasShowRule
        // must still find it at the end.
        timer->SetEnabled(i % 2 == 0);
        // Set up before it is stored: a rule's lists are not written while other threads may read them.
        auto rule = std::make_shared<ads::AdRule>("placements.show." + std::to_string(i % 7), [] { return true; });
        rule->SetPlacement({"Common_Inter"});
        ads::AdGuard::AddOrReplaceShowRule(rule);
        // Removal meets both missing and stored names: round 0 asks for number 3, not added yet,
        // while round 5 asks for 8 % 7 = 1, stored in round 1.
        if (i % 5 == 0) ads::AdGuard::RemoveShowRule("placements.show." + std::to_string((i + 3) % 7));
        ads::AdGuard::AddLoadRule("global.load.x", [] { return true; });
        std::this_thread::yield();
    }
    // On a loaded machine the askers may not have been scheduled yet: let them ask before they are stopped.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (checks.load() < 8 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    asking = false;
    for (auto& asker : askers)
        asker.join();
    EXPECT_GT(checks.load(), 0);
    EXPECT_GT(blocked.load() + allowed.load(), 0);
    EXPECT_TRUE(ads::AdGuard::HasShowRule("inter.show.timer"));
}

}  // namespace
