/*
 * Runs a level clock built from scene text in fixed quarter-second frames and checks the messages,
 * sounds, labels and bar it produces. The fixture subscribes to the same message bus the clock
 * uses and notes the clock's phase and timer at the moment each message arrives. It then feeds in
 * the phase lengths, initialises the clock, sends Setup and starts Prepare, in that order. Tests
 * step frames or send commands and compare the notes with exact times, which works because quarter
 * seconds have no rounding error in a float.
 */
#include "gameplay/level/timeline.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "foundation/bus/services_dispatch.h"
#include "gameplay/gameplay_run.h"
#include "gameplay/level/gameplay_service.h"
#include "gameplay/level/level_sound.h"
#include "gameplay/stage/stage_setup.h"

namespace game {
namespace {

// The fixture picks the roots by position, so Level must stay first and Clock second. BarGroup and
// Debug start inactive so that a test can see them being shown, and Angry is left without a colour
// on purpose for the bar test.
constexpr const char* kClockScene = R"({"objects": [
  {"name": "Level", "id": "level", "components": [
    {"class": "game::StageSetup", "fields": {"_lightCurve": [[0, 0], [1, 0.5]]}}]},
  {"name": "Clock", "components": [
    {"class": "game::Timeline", "fields": {"_timer": "#timer", "_slider": "#bar", "_preparePhaseText": "#label",
                                           "_debugTimeline": "#debug",
                                           "_sliderColor": {"Prepare": [0, 1, 0, 1], "Hide": [1, 1, 0, 1]}}}],
   "children": [
     {"name": "Timer", "id": "timer", "components": [{"class": "game::FSM_Timer_Condition"}]},
     {"name": "Label", "id": "label", "components": [{"class": "engine::Text"}]},
     {"name": "BarGroup", "active": false, "children": [
       {"name": "Bar", "id": "bar", "components": [{"class": "engine::Image"}]}]},
     {"name": "Debug", "id": "debug", "active": false, "components": [{"class": "engine::Text"}]}
   ]}
]})";

// Filled inside the message handler, so it holds the clock as it stood during the send, not at the
// end of the frame.
struct Heard {
    std::string name;
    E_Phase currentPhase;  // the clock's phase when it was heard
    float moment;
    int intParam;
    float geneFloat;
};

/// A level screen's clock over phases of 10, 30 and 20 s, driven in quarter-second frames.
struct Clock : ::testing::Test {
    // The default gives plain Clock tests a Hunter level, while a derived fixture can pass another
    // mode.
    explicit Clock(E_Mode mode = E_Mode::Hunter) {
        auto roots = test::BuildScene(t.run, kClockScene);
        setup = roots[0]->GetComponent<StageSetup>();
        clock = roots[1]->GetComponent<Timeline>();
        timer = clock->Timer();
        label = roots[1]->FindChild("Label")->GetComponent<engine::Text>();
        // Records sound names in the order they are asked for instead of playing them.
        LevelSound::SetPlayer([this](const std::string& sound, float volume) { sounds.push_back(sound); });
        listen = ServicesDispatch::Add<GameplayService>([this](GameplayService& message) {
                     heard.push_back(
                         {message.name, clock->CurrentPhase(), timer->Moment, message.intParam, message.geneFloat});
                 }).Scoped();

        t.run.Frame(0.25);  // first frames: the timer resets itself before anyone uses it
        setup->SetupData(R"({"phaseGame": {"Prepare": 10, "Hide": 30, "Angry": 20}})");
        auto data = std::make_shared<StageData>();
        data->SetMode(mode);
        GameplayService message = GameplayService::Make(GameplayService::Setup);
        message.stageSetup = setup;
        message.stageData = data;
        clock->Initalize();
        ServicesDispatch::Execute(message);
        Send(GameplayService::ChangePhase, E_Phase::Prepare);
        // Drops the messages of the setup itself, so counts in the tests start from zero.
        heard.clear();
    }
    void Send(const char* command, E_Phase phase = E_Phase::Notset, float seconds = 0) {
        GameplayService message = GameplayService::Make(command);
        message.phase = phase;
        message.geneFloat = seconds;
        ServicesDispatch::Execute(message);
    }
    /// One frame; the prepare label as it stood for the moment the clock saw.
    void Frame() {
        // Read before the frame, because the timer moves on within it while the label shows the
        // earlier moment. The first frame stores "10" under 0 although the timer ends it at 0.25.
        const float seen = timer->Moment;
        const E_Phase phase = clock->CurrentPhase();
        t.run.Frame(0.25);
        if (phase == E_Phase::Prepare) labels[seen] = label->GetText();
    }
    // Returns copies in the order they were heard, so an index into the result is also an order in
    // time.
    std::vector<Heard> Named(const std::string& name) const {
        std::vector<Heard> found;
        for (const Heard& h : heard)
            if (h.name == name) found.push_back(h);
        return found;
    }

    test::GameplayRun t;
    StageSetup* setup = nullptr;
    Timeline* clock = nullptr;
    FSM_Timer_Condition* timer = nullptr;
    engine::Text* label = nullptr;
    std::vector<Heard> heard;
    std::vector<std::string> sounds;
    std::map<float, std::string> labels;
    // Declared last and so destroyed first: the handler is gone before the list it writes to and
    // the run that owns the clock.
    engine::Subscription listen;
};

TEST_F(Clock, RunsThePhasesWithTheirWarnings) {
    // Ends when the clock stops itself; the limit on messages ends it early if a warning is sent
    // again and again.
    while (clock->IsPlaying && heard.size() < 20)
        Frame();

    EXPECT_EQ(labels[2.5f], "8");  // 7.5 rounds to the even 8
    EXPECT_EQ(labels[3.5f], "6");  // 6.5 rounds to the even 6
    EXPECT_EQ(labels[0.0f], "10");

    const auto changes = Named(GameplayService::ChangePhase);
    ASSERT_EQ(changes.size(), 2u);
    // The clock has already switched phase when it announces the change, but the timer still shows
    // the old phase's moment.
    EXPECT_EQ(changes[0].currentPhase, E_Phase::Hide);
    // A phase ends once its length is passed, not when it is reached: at 10.0 it still runs, and
    // 10.25 is the next frame.
    EXPECT_FLOAT_EQ(changes[0].moment, 10.25f);
    EXPECT_EQ(changes[0].intParam, 1);
    EXPECT_FLOAT_EQ(changes[0].geneFloat, 30.0f);
    EXPECT_EQ(changes[1].currentPhase, E_Phase::Angry);
    EXPECT_FLOAT_EQ(changes[1].moment, 30.25f);
    EXPECT_FLOAT_EQ(changes[1].geneFloat, 20.0f);

    const auto hideWarning = Named(GameplayService::Time3sHideRemain);
    ASSERT_EQ(hideWarning.size(), 1u);
    // Sent in the first frame with less than 3 s left: 30 - 27.25 = 2.75, while at 27.0 exactly 3
    // s remain. The Angry warning follows the same rule, 20 - 17.25.
    EXPECT_FLOAT_EQ(hideWarning[0].moment, 27.25f);
    const auto angryWarning = Named(GameplayService::Time3sRemain);
    ASSERT_EQ(angryWarning.size(), 1u);
    EXPECT_FLOAT_EQ(angryWarning[0].moment, 17.25f);
    const auto timeOut = Named(GameplayService::TimeOut);
    ASSERT_EQ(timeOut.size(), 1u);
    EXPECT_FLOAT_EQ(timeOut[0].moment, 20.25f);
    EXPECT_FALSE(clock->IsPlaying);
    EXPECT_EQ(sounds, (std::vector<std::string>{"Count Down", "ClockTick4"}));
    // Prepare is seen at 0 to 10.25; a new phase's timer counts in the frame it starts, so Hide is seen from 0.25.
    EXPECT_FLOAT_EQ(clock->PlayTime(), 10.5f + 30.25f + 20.25f);

    // Nothing more until time is added.
    const size_t before = heard.size();
    for (int i = 0; i < 8; ++i)
        Frame();
    EXPECT_EQ(heard.size(), before);
}

TEST_F(Clock, ShowsTheBarAndTheDebugTimeOnceTheHidePhaseStarts) {
    engine::Object& clockObject = clock->GetObject();
    EXPECT_FALSE(clockObject.FindChild("BarGroup")->ActiveSelf());
    while (clock->CurrentPhase() == E_Phase::Prepare)
        Frame();
    EXPECT_TRUE(clockObject.FindChild("BarGroup")->ActiveSelf());
    EXPECT_TRUE(clockObject.FindChild("Debug")->ActiveSelf());
    EXPECT_FALSE(clockObject.FindChild("Label")->ActiveSelf());
    auto* bar = clockObject.FindChild("BarGroup/Bar")->GetComponent<engine::Image>();
    EXPECT_EQ(bar->GetColor(), (engine::Color{1, 1, 0, 1}));
    Frame();
    // The debug time drops the fraction: 30 - 0.25 = 29.75 shows as 29, unlike the prepare label,
    // which rounds.
    EXPECT_EQ(clockObject.FindChild("Debug")->GetComponent<engine::Text>()->GetText(), " 00: 29");
    EXPECT_NEAR(bar->FillAmount(), 1.0f - 0.25f / 30.0f, 1e-5f);
    // Angry has no authored colour: the bar keeps the one it has.
    while (clock->CurrentPhase() == E_Phase::Hide)
        Frame();
    EXPECT_EQ(bar->GetColor(), (engine::Color{1, 1, 0, 1}));
}

// Both the phase timer and the total play time must stand still. Resuming adds a single frame's
// 0.25 s, so the paused time is not caught up.
TEST_F(Clock, PauseFreezesTheClockAndResumeGoesOn) {
    for (int i = 0; i < 8; ++i)
        Frame();
    const float moment = timer->Moment;
    const float played = clock->PlayTime();
    Send(GameplayService::Pause);
    for (int i = 0; i < 8; ++i)
        Frame();
    EXPECT_FLOAT_EQ(timer->Moment, moment);
    EXPECT_FLOAT_EQ(clock->PlayTime(), played);
    Send(GameplayService::Resume);
    Frame();
    EXPECT_FLOAT_EQ(timer->Moment, moment + 0.25f);
}

// For the phase already running, the given seconds are taken off the timer, which stops at 0: 12 -
// 20 gives 0 and 25 - 20 gives 5.
TEST_F(Clock, JumpPhaseWindsTheCurrentPhaseBack) {
    const struct {
        float moment;
        float after;
    } cases[] = {{12, 0}, {25, 5}};
    for (const auto& c : cases) {
        // Set directly, beyond the 10 s of Prepare. No frame runs before the check, so the clock
        // does not get to end the phase.
        timer->Moment = c.moment;
        Send(GameplayService::JumpPhase, E_Phase::Prepare, 20);
        EXPECT_FLOAT_EQ(timer->Moment, c.after) << c.moment;
    }
}

TEST_F(Clock, JumpPhaseToAnotherPhaseEntersItWithTheGivenTime) {
    Send(GameplayService::JumpPhase, E_Phase::Angry, 20);
    EXPECT_EQ(clock->CurrentPhase(), E_Phase::Angry);
    const auto changes = Named(GameplayService::ChangePhase);
    // One change only: the jump goes from Prepare straight to Angry without announcing Hide in
    // between.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].intParam, 1);
    EXPECT_FLOAT_EQ(clock->RemainingTime(), 20.0f - timer->Moment);
}

/// In Hide levels a revive's extra time lets the last-seconds warning come again.
struct HideClock : Clock {
    HideClock() : Clock(E_Mode::Hide) {}
};

TEST_F(HideClock, AddedTimeInTheAngryPhaseRearmsItsWarning) {
    while (Named(GameplayService::Time3sRemain).empty())
        Frame();
    EXPECT_TRUE(sounds == std::vector<std::string>{"Count Down"});  // the clock ticks only in Hunter levels
    // The timer is a little past 17 s, so taking off 20 winds it back to 0 and the phase runs up
    // to its warning a second time.
    Send(GameplayService::JumpPhase, E_Phase::Angry, 20);
    while (Named(GameplayService::Time3sRemain).size() < 2 && heard.size() < 40)
        Frame();
    EXPECT_EQ(Named(GameplayService::Time3sRemain).size(), 2u);
    // Hide is not entered again, so its own warning is not repeated.
    EXPECT_EQ(Named(GameplayService::Time3sHideRemain).size(), 1u);
}

}  // namespace
}  // namespace game
