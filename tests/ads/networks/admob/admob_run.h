/*
 * Gives the AdMob tests one object that starts an engine run, feeds scripts to the simulated
 * network, steps frames and records what happened. A test builds AdmobRun before its ports, since
 * the constructor registers the unit ids, and calls Listen before the load it wants to observe,
 * because events are collected only from then on. Frames and FramesUntil move the run forward; the
 * network's side gathers in trace and the ads code's events in hub. The free helpers turn
 * callbacks and tasks into plain values to compare.
 */
#pragma once

// A run for the AdMob wrappers: the game's assets, the stand-ins on the run's clock, the AdMob unit ids of every
// format ("admob-<format>"), and what the simulated network and the ads hub saw, as text lines.

#include <gtest/gtest.h>

#include <any>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/core/ports/ad_format_setting.h"
#include "ads/core/ports/port_state.h"
#include "ads/core/types/ads_manager_callbacks.h"
#include "ads/core/units/network_factory.h"
#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/gfx/renderer.h"
#include "engine/task/task.h"
#include "foundation/util/enum_table.h"
#include "sdk/local/ad_network.h"
#include "sdk/local/stand_ins.h"

namespace admob_test {

namespace ads = game::TrevikGames::TrevikAds;

// NativeOverlay gives "admob-nativeoverlay". The cast to unsigned char is needed because tolower
// is undefined for negative char values.
inline std::string UnitOf(ads::AdFormat format) {
    std::string name(game::EnumName(format));
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "admob-" + name;
}

/// Frames of a 60 Hz run.
inline constexpr int kSecond = 60;

/// One hub event as seen: "Loaded", "Paid", ... with the records it carried.
struct HubEvent {
    std::string name;
    // Ad events leave error null, and error events leave ad and rev null, so check the name before
    // following a pointer.
    ads::AdInfoPtr ad;
    ads::AdRevenuePtr rev;
    ads::AdErrorPtr error;
};

// Its subscriptions capture this, so the object must stay in place; the unique_ptr and the
// declared destructor rule out copy and move.
class AdmobRun {
public:
    AdmobRun() {
        engine::Log::SetEcho(false);
        const char* assets = std::getenv("NL_ASSETS");
        _run = std::make_unique<engine::Run>(
            engine::RunOptions{assets ? std::filesystem::path(assets) : std::filesystem::path("assets"), {}, 1});
        engine::Renderer::Current().SetScreenSize({540, 960});
        Stand().timing = sdk::Timing::Clocked;
        std::vector<ads::NetworkSetting::AdsIDsData> units;
        for (const ads::AdFormat format : {ads::AdFormat::Banner, ads::AdFormat::Interstitial, ads::AdFormat::Rewarded,
                                           ads::AdFormat::OpenAd, ads::AdFormat::NativeOverlay}) {
            ads::NetworkSetting::AdsIDsData data;
            data.AdFormat = format;
            data.AndroidAdID = data.iOSAdID = UnitOf(format);
            // Interstitial gives "Common_Interstitial" here, which is not the "Common_Inter" that
            // tests pass to a show.
            data.AdsPlacementIDs = {format == ads::AdFormat::NativeOverlay
                                        ? "Common_Native_Banner"
                                        : "Common_" + std::string(game::EnumName(format))};
            units.push_back(std::move(data));
        }
        ads::NetworkFactory::InitNetwork(
            ads::AdsNetwork::Admob,
            std::make_shared<ads::NetworkSetting>("ads_unit_data", ads::AdsNetwork::Admob, std::move(units)));
        _trace = Stand().adEvents.Subscribe([this](const sdk::AdTraceEntry& e) {
            trace.push_back(e.format.empty() ? e.network + " " + e.event : e.format + " " + e.event);
        });
    }
    ~AdmobRun() {
        // Listeners go first, so nothing is written to the lists while the run shuts down; log
        // echo returns only after that.
        _subscriptions.clear();
        _trace.Dispose();
        _run.reset();
        engine::Log::SetEcho(true);
    }

    engine::Run& Run() { return *_run; }
    sdk::StandIns& Stand() { return sdk::StandIns::Current(); }
    std::vector<sdk::AdPanelView> Panels() { return sdk::AdNetwork::Current().Panels(); }
    void Script(const std::string& format, std::vector<sdk::AdScript> scripts) {
        // Replaces the format's whole list of scripts and leaves other formats alone.
        Stand().ads.formats[format] = std::move(scripts);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            _run->Frame(1.0 / 60.0);
    }
    bool FramesUntil(const std::function<bool()>& done, int limit = 60 * kSecond) {
        // The condition is tested before each frame, so one that already holds costs no frame. The
        // default limit is 60 * 60 = 3600 frames, a minute of run time.
        for (int i = 0; i < limit && !done(); ++i)
            _run->Frame(1.0 / 60.0);
        return done();
    }
    /// How many trace lines are exactly `line`.
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& t : trace)
            n += t == line;
        return n;
    }

    /// Collects the hub's events of one format ("Loaded", "LoadFailed", "Displayed", "FailedToDisplay",
    /// "Clicked", "Paid", "Closed", "Complete") into `hub`.
    void Listen(ads::AdFormat format) {
        // An event pointer may be null and is then skipped. Listening twice to one format would
        // record each of its events twice.
        const ads::FormatEvents events = ads::EventsOf(format);
        const auto ad = [this](const char* name, ads::AdEvent* event) {
            if (event)
                _subscriptions.push_back(
                    event->Subscribe([this, name](const ads::AdInfoPtr& info, const ads::AdRevenuePtr& rev) {
                        hub.push_back({name, info, rev, nullptr});
                    }));
        };
        const auto error = [this](const char* name, ads::AdErrorEvent* event) {
            if (event)
                _subscriptions.push_back(event->Subscribe(
                    [this, name](const ads::AdErrorPtr& e) { hub.push_back({name, nullptr, nullptr, e}); }));
        };
        ad("Loaded", events.loaded);
        error("LoadFailed", events.loadFailed);
        ad("Displayed", events.displayed);
        error("FailedToDisplay", events.failedToDisplay);
        ad("Clicked", events.clicked);
        ad("Paid", events.paid);
        ad("Closed", events.closed);
        ad("Complete", events.complete);
    }
    std::vector<std::string> HubNames() const {
        std::vector<std::string> names;
        for (const auto& e : hub)
            names.push_back(e.name);
        return names;
    }
    // Returns the first match, or null. The pointer goes into hub, so it may dangle once another
    // event is added.
    const HubEvent* Find(const std::string& name) const {
        for (const auto& e : hub)
            if (e.name == name) return &e;
        return nullptr;
    }

    std::vector<std::string> trace;
    std::vector<HubEvent> hub;

private:
    std::unique_ptr<engine::Run> _run;
    engine::Subscription _trace;
    std::vector<engine::Subscription> _subscriptions;
};

/// The callbacks a show answered, in order.
struct Answers {
    std::vector<bool> values;
    std::function<void(bool)> Callback() {
        // Captures this, so the Answers object must outlive the show. Empty values mean no answer
        // yet, and two entries mean the callback ran twice.
        return [this](bool value) { values.push_back(value); };
    }
};

inline std::shared_ptr<const ads::AdFormatSetting> Setting(ads::AdFormatSetting::Values values) {
    return std::make_shared<const ads::AdFormatSetting>(values);
}

/// Awaits `task` and stores its result in `*out`.
inline engine::Task<> AwaitInto(engine::Task<bool> task, std::optional<bool>* out) {
    *out = co_await std::move(task);
}

/// The extras' keys in the order they were added.
inline std::vector<std::string> ExtraKeys(const ads::AdExtras& record) {
    std::vector<std::string> keys;
    // A record without extras returns null here and gives an empty list.
    if (const auto* extras = record.Extras())
        for (const auto& [key, value] : *extras)
            keys.push_back(key);
    return keys;
}

}  // namespace admob_test
