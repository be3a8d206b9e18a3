#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

// Records of a scene-time tracker. The game does not run the tracker (its scene component belongs with the second
// screen framework); the records keep their behaviour so it can be switched on.

namespace game::TrevikGames::Tracking {

enum class TrackingConst {
    paid_ad_interstitial = 0,
    paid_ad_native = 1,
    paid_ad_banner = 2,
    paid_ad_open_ads = 3,
    paid_ad_rewarded = 4,
    end_screen_X = 5,
    end_screen_Main = 6,
    end_screen_Home = 7,
    end_screen_Gameplay = 8,
    end_screen_Shop = 9,
    end_screen_Skin = 10,
    in_background = 11,
};

class TrackingData {
public:
    static std::string Value(TrackingConst constant);
    /// Scene name to tracking name; empty as shipped.
    static std::map<std::string, std::string>& SceneTrackingNames();
    static std::string GetSceneTrackingName(const std::string& scene);
    /// "end_screen_<tracking name>", or none with a warning when the scene has no entry.
    static std::optional<std::string> GetSceneEndEventName(const std::string& scene);
};

/// A stopwatch on the run's real time.
class EventTimeData {
public:
    static constexpr std::int64_t MINIMUM_TRACKED_TIME_MS = 1000;
    void Start();
    void Stop();
    std::int64_t GetTime() const;  // elapsed milliseconds
    void Restart();
    void Reset();

private:
    double _elapsed = 0.0;  // seconds, before the current start
    std::optional<double> _startedAt;
};

struct EventSceneData {
    std::string SceneName;
    std::string SceneTrackingName;
};

struct TrackingEventBase {
    std::string EventName;
};

struct AdTrackingEvent : TrackingEventBase {
    EventTimeData TimeData;
};

struct SceneTrackingEvent : TrackingEventBase {
    EventSceneData SceneData;
    EventTimeData TimeData;
    bool HandledByEvent = true;

    /// Logs the time spent (at least a second) as `EventName`, then resets the stopwatch.
    void OnEndScene(const std::string& prevSceneName, bool logEvent);
    void OnResumeScene() { TimeData.Restart(); }
};

}  // namespace game::TrevikGames::Tracking
