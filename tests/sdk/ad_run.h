#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/gfx/renderer.h"
#include "sdk/local/ad_network.h"
#include "sdk/local/stand_ins.h"

namespace sdk_test {

/// A run over the game's assets (its art and font draw the panels) with the stand-ins on the run's clock, a
/// 540 x 960 screen and the ad trace collected as "format event" lines.
class AdRun {
public:
    AdRun() {
        engine::Log::SetEcho(false);
        const char* assets = std::getenv("NL_ASSETS");
        _run = std::make_unique<engine::Run>(
            engine::RunOptions{assets ? std::filesystem::path(assets) : std::filesystem::path("assets"), {}, 1});
        engine::Renderer::Current().SetScreenSize({540, 960});
        Stand().timing = sdk::Timing::Clocked;
        _trace = Stand().adEvents.Subscribe(
            [this](const sdk::AdTraceEntry& e) { trace.push_back(e.format + " " + e.event); });
    }
    ~AdRun() {
        _trace.Dispose();
        _run.reset();
        engine::Log::SetEcho(true);
    }

    engine::Run& Run() { return *_run; }
    sdk::StandIns& Stand() { return sdk::StandIns::Current(); }
    sdk::AdNetwork& Network() { return sdk::AdNetwork::Current(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            _run->Frame(1.0 / 60.0);
    }
    /// Frames until `done`, at most `limit`; whether it came true.
    bool FramesUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i)
            _run->Frame(1.0 / 60.0);
        return done();
    }
    double Now() { return _run->GetClock().RealTime(); }
    void Tap(glm::vec2 at) {
        _run->GetInput().PressPointer(at);
        Frames(1);
        _run->GetInput().ReleasePointer(at);
        Frames(1);
    }

    /// Loads one ad of `format` and waits for the answer; null when it failed (its message in `error`).
    std::shared_ptr<sdk::NetworkAd> Load(const std::string& format, std::string* error = nullptr) {
        bool answered = false;
        std::shared_ptr<sdk::NetworkAd> loaded;
        Network().Load("AdMob", format, "unit-" + format,
                       [&](std::shared_ptr<sdk::NetworkAd> ad, const std::string& e) {
                           answered = true;
                           loaded = std::move(ad);
                           if (error) *error = e;
                       });
        EXPECT_TRUE(FramesUntil([&] { return answered; })) << format << " never answered";
        return loaded;
    }

    std::vector<std::string> trace;

private:
    std::unique_ptr<engine::Run> _run;
    engine::Subscription _trace;
};

/// What an ad's listener heard, in order, with whether the run was paused at the time; thread-safe.
struct Heard {
    void Note(std::string what) {
        std::lock_guard lock(mutex);
        events.push_back(std::move(what));
    }
    std::vector<std::string> Events() {
        std::lock_guard lock(mutex);
        return events;
    }
    /// A listener that notes every event ("paid 1500 EUR Precise", "show_failed <message>").
    sdk::AdListener Listener() {
        sdk::AdListener l;
        l.displayed = [this] { Note("displayed"); };
        l.paid = [this](const sdk::AdPayment& p) {
            Note("paid " + std::to_string(p.micros) + " " + p.currency + " " + p.precision);
        };
        l.clicked = [this] { Note("clicked"); };
        l.rewarded = [this] { Note("rewarded"); };
        l.closed = [this] { Note("closed"); };
        l.showFailed = [this](const std::string& m) { Note("show_failed " + m); };
        return l;
    }
    std::mutex mutex;
    std::vector<std::string> events;
};

}  // namespace sdk_test
