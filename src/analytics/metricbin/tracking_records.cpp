/*
 * Supplies event names and a stopwatch for timing scenes, and decides whether a scene's time is
 * worth an event. Names come from a per-run map that callers can fill through the returned
 * reference. The stopwatch adds the finished spans to the one still running, in seconds, and
 * reports milliseconds.
 */
#include "analytics/metricbin/tracking_records.h"

#include <cmath>

#include "analytics/firebase/firebase_manager.h"
#include "engine/core/log.h"
#include "engine/core/run.h"

namespace game::TrevikGames::Tracking {
namespace {

struct TrackingNames {
    std::map<std::string, std::string> scenes;
};

double Now() {
    return engine::Run::Current().GetClock().RealTime();
}

}  // namespace

std::string TrackingData::Value(TrackingConst constant) {
    // Indexed by the enum's number, so the order must match TrackingConst. The entry for
    // end_screen_X comes back with its {0} unfilled.
    static const char* const kNames[] = {"paid_ad_interstitial", "paid_ad_native", "paid_ad_banner", "paid_ad_open_ads",
                                         "paid_ad_rewarded",     "end_screen_{0}", "end_screen_1",   "end_screen_2",
                                         "end_screen_3",         "end_screen_4",   "end_screen_5",   "in_background"};
    return kNames[static_cast<int>(constant)];
}

std::map<std::string, std::string>& TrackingData::SceneTrackingNames() {
    return engine::PerRun<TrackingNames>().scenes;
}

// A scene without an entry keeps its own name here, whereas GetSceneEndEventName gives none.
std::string TrackingData::GetSceneTrackingName(const std::string& scene) {
    const auto& names = SceneTrackingNames();
    const auto found = names.find(scene);
    return found != names.end() ? found->second : scene;
}

std::optional<std::string> TrackingData::GetSceneEndEventName(const std::string& scene) {
    const auto& names = SceneTrackingNames();
    const auto found = names.find(scene);
    if (found == names.end()) {
        engine::Log::Warning("No matching end screen event for scene " + scene);
        return std::nullopt;
    }
    return "end_screen_" + found->second;
}

void EventTimeData::Start() {
    // A second Start while running keeps the first starting point, so no time is lost.
    if (!_startedAt) _startedAt = Now();
}

void EventTimeData::Stop() {
    if (_startedAt) _elapsed += Now() - *_startedAt;
    _startedAt.reset();
}

std::int64_t EventTimeData::GetTime() const {
    // Can be read while running: 1.5 s already banked and a start 0.25 s ago give 1750 ms.
    const double seconds = _elapsed + (_startedAt ? Now() - *_startedAt : 0.0);
    return static_cast<std::int64_t>(std::floor(seconds * 1000.0));
}

void EventTimeData::Restart() {
    _elapsed = 0.0;
    _startedAt = Now();
}

void EventTimeData::Reset() {
    _elapsed = 0.0;
    _startedAt.reset();
}

void SceneTrackingEvent::OnEndScene(const std::string& prevSceneName, bool logEvent) {
    if (logEvent) {
        const std::int64_t ms = TimeData.GetTime();
        // 999 ms sends nothing and 1000 ms does; the log line below is written in both cases.
        if (ms >= EventTimeData::MINIMUM_TRACKED_TIME_MS)
            FirebaseManager::LogEvent(EventName, {{"previous_screen", prevSceneName}, {"engagement_time", ms}});
        engine::Log::Info("Track {}({}) time {}", SceneData.SceneTrackingName, SceneData.SceneName, ms);
    }
    // Leaves the stopwatch stopped at zero, so ending the same record again without a restart
    // reads 0 ms and sends no second event.
    TimeData.Reset();
}

}  // namespace game::TrevikGames::Tracking
