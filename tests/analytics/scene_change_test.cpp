#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "analytics/firebase/firebase_manager.h"
#include "analytics/metricbin/scene_change_event_handler.h"
#include "analytics/metricbin/scene_change_events.h"
#include "analytics/metricbin/tracking_records.h"
#include "analytics_run.h"

namespace {

using analytics_test::AnalyticsRun;
using game::Lumatra::ScenesManager::IController;
using game::Lumatra::ScenesManager::SceneEvents;
using game::TrevikGames::Tracking::SceneChangeEventHandler;
using game::TrevikGames::Tracking::TrackingData;
using ::testing::ElementsAre;

struct NamedScreen : IController {
    explicit NamedScreen(std::string name) : name(std::move(name)) {}
    std::string SceneName() const override { return name; }
    std::string name;
};

/// Times in the lines below are rounded to tenths of a second: the clock moves in frames of 1/60 s.
std::string Rounded(std::int64_t ms) {
    return std::to_string((ms + 50) / 100 * 100);
}

/// A ready Firebase, a tracker at its first frame, and every Firebase event written as "name k=v k=v".
struct SceneTracking : ::testing::Test {
    SceneTracking() {
        run.Spawn<game::FirebaseManager>("FirebaseManager");
        EXPECT_TRUE(run.FramesUntil([] { return game::FirebaseManager::FirebaseReady(); }));
        heard =
            run.StandIns().firebaseEvents.Subscribe([this](const std::string& name, const sdk::EventParameters& ps) {
                std::string line = name;
                for (const auto& p : ps) {
                    line += " " + p.name + "=";
                    if (const auto* whole = std::get_if<std::int64_t>(&p.value)) line += Rounded(*whole);
                    if (const auto* text = std::get_if<std::string>(&p.value)) line += *text;
                }
                events.push_back(line);
            });
        handler = SceneChangeEventHandler::Instance();
        run.Frames(1);
    }
    void Open(const std::string& scene) {
        NamedScreen screen(scene);
        SceneEvents::Current().onSceneLoaded.Raise(screen);
    }

    AnalyticsRun run;
    engine::LogCapture log;
    std::vector<std::string> events;
    engine::Subscription heard;
    SceneChangeEventHandler* handler = nullptr;
};

// With tracking names set, leaving a screen after at least a second logs its end event with the time spent and
// the screen before it; a shorter stay is only written to the console. Scenes without a name get no record.
TEST_F(SceneTracking, LeavingATrackedScreenLogsTheTimeSpentOnIt) {
    TrackingData::SceneTrackingNames() = {{"Home", "Home"}, {"Shop", "Store"}};
    Open("Home");
    run.Run().Advance(1.5);
    Open("Shop");
    run.Run().Advance(0.5);
    Open("Home");
    EXPECT_THAT(events, ElementsAre("end_screen_Home previous_screen=null engagement_time=1500"));
    EXPECT_TRUE(log.Contains("Track Home(Home) time 1", engine::LogLevel::Info));
    EXPECT_TRUE(log.Contains("Track Store(Shop) time ", engine::LogLevel::Info)) << "written, though too short to log";

    Open("Settings");
    EXPECT_TRUE(log.Contains("No matching end screen event for scene Settings", engine::LogLevel::Warning));
    EXPECT_EQ(handler->CurrentEvent(), nullptr);
    EXPECT_EQ(handler->SceneToEvent().count("Settings"), 0u);
    EXPECT_EQ(handler->CurrentScene(), "Settings");
}

// As shipped the table is empty: no screen gets a record, and nothing reaches Firebase.
TEST_F(SceneTracking, AsShippedNoScreenIsTimed) {
    Open("Home");
    run.Run().Advance(2.0);
    Open("Shop");
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(handler->SceneToEvent().empty());
}

// A screen that opens under the loading screen waits for it to be hidden. Losing focus ends the current record
// and logs "in_background"; regaining it starts the record's clock again.
TEST_F(SceneTracking, TheLoadingScreenHoldsTheNextScreenAndFocusPausesTheClock) {
    TrackingData::SceneTrackingNames() = {{"LoadingScreen", "Loading"}, {"Home", "Home"}};
    Open("LoadingScreen");
    run.Run().Advance(1.2);
    Open("Home");
    EXPECT_EQ(handler->CurrentScene(), "LoadingScreen");
    EXPECT_EQ(handler->PendingScene(), "Home");
    handler->OnLoadingScreenHidden();
    EXPECT_EQ(handler->CurrentScene(), "Home");
    EXPECT_FALSE(handler->PendingScene());
    EXPECT_THAT(events, ElementsAre("end_screen_Loading previous_screen=null engagement_time=1200"));

    run.Run().Advance(1.1);
    run.Run().SetFocused(false);
    EXPECT_THAT(events,
                ElementsAre("end_screen_Loading previous_screen=null engagement_time=1200",
                            "end_screen_Home previous_screen=LoadingScreen engagement_time=1100", "in_background"));
    run.Run().Advance(5.0);  // away: the clock stands
    run.Run().SetFocused(true);
    run.Run().Advance(0.3);
    EXPECT_NEAR(handler->CurrentEvent()->TimeData.GetTime(), 300, 17);

    Open("LoadingScreen");
    run.Run().Advance(0.4);
    handler->OnLoadingScreenHidden();
    EXPECT_TRUE(log.Contains("Track Loading time ", engine::LogLevel::Info));
    EXPECT_TRUE(log.Contains(", prev: Home", engine::LogLevel::Info));
}

// The first handler stays the one instance; another one removes itself at its first frame.
TEST_F(SceneTracking, ASecondHandlerRemovesItself) {
    EXPECT_EQ(SceneChangeEventHandler::Instance(), handler);
    auto& second = run.Spawn<SceneChangeEventHandler>("Another");
    const engine::Handle<engine::Object> object(&second.GetObject());
    run.Frames(2);
    EXPECT_FALSE(object);
    EXPECT_EQ(SceneChangeEventHandler::Instance(), handler);
}

}  // namespace
