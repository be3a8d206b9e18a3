/*
 * Plays one rewarded ad with answers coming from the worker thread and checks both the thread and
 * the order of events. Listener calls and the world's pause calls go into one Heard, so a single
 * list shows how the two threads' events interleave. The test thread keeps stepping frames while
 * it waits, because the pause and resume need them.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "ad_run.h"
#include "engine/core/object.h"

namespace {

using sdk::AdScript;
using sdk_test::AdRun;
using sdk_test::Heard;

class PauseNote : public engine::Component {
public:
    Heard* heard = nullptr;

protected:
    void OnPause(bool paused) override { heard->Note(paused ? "pause" : "resume"); }
};

// With the service's own timing the ad's events come from the answer worker, still in order, while the pause and
// the resume happen on the frame loop around them.
TEST(ThreadedAdNetwork, EventsComeFromTheWorkerInOrderAroundThePause) {
    AdRun run;
    run.Stand().timing = sdk::Timing::Worker;
    run.Stand().ads.formats["Rewarded"] = {AdScript{.loadSeconds = 0.01, .seconds = 0.2, .micros = 5}};
    Heard heard;
    run.Run().GetWorld().CreateObject("game").AddComponent<PauseNote>().heard = &heard;
    const std::thread::id frameLoop = std::this_thread::get_id();
    std::atomic<bool> offLoop{true};
    std::shared_ptr<sdk::NetworkAd> loaded;
    std::atomic<bool> answered{false};
    run.Network().Load("AdMob", "Rewarded", "u", [&](std::shared_ptr<sdk::NetworkAd> ad, const std::string&) {
        if (std::this_thread::get_id() == frameLoop) offLoop = false;
        sdk::AdListener listener = heard.Listener();
        // The original handler is copied first, since the wrapper replaces it and still has to
        // note the event.
        auto displayed = listener.displayed;
        listener.displayed = [&, displayed] {
            if (std::this_thread::get_id() == frameLoop) offLoop = false;
            displayed();
        };
        ad->Listen(ad, listener);  // as an SDK wraps its ad, on the thread that answered
        loaded = ad;
        // Set last: once the frame loop reads true here, the write to loaded is visible to it as
        // well.
        answered = true;
    });
    // One deadline covers both waits, so the load and the show share the ten seconds.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    const auto wait = [&](const std::function<bool()>& done) {
        while (!done() && std::chrono::steady_clock::now() < until) {
            run.Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    };
    ASSERT_TRUE(wait([&] { return answered.load(); }));
    loaded->ShowFullScreen();
    ASSERT_TRUE(wait([&] { return heard.Events().size() == 6; }));
    EXPECT_THAT(heard.Events(),
                testing::ElementsAre("displayed", "paid 5 USD Estimated", "pause", "rewarded", "resume", "closed"));
    EXPECT_TRUE(offLoop);
    EXPECT_FALSE(run.Run().Paused());
}

}  // namespace
