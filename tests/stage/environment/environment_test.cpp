/*
 * Plays small JSON scenes in simulated time and checks how stage objects behave: scale and turn
 * movements, lights that fade along a curve, animation events held back by the game state, and
 * trigger contacts bound to calls. The base fixture holds the run that owns the world and the task
 * scheduler, and the tests reach components through the object that Build returns. A test steps
 * the clock with Frames or Seconds and reads the state in between, so the limits below are a sum
 * of authored times plus some slack for frame length. The light tests also count live tasks to
 * show that a fade has really ended.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/light/light.h"
#include "engine/task/task_scheduler.h"
#include "engine/time/clock.h"
#include "foundation/bus/react_property.h"
#include "foundation/bus/services_dispatch.h"
#include "gameplay/ai/states/fsm_tele_trigger_area.h"
#include "gameplay/level/gameplay_service.h"
#include "stage/environment/collider_events.h"
#include "stage/environment/environment_object_controller.h"
#include "stage/environment/event_animation.h"
#include "stage/environment/light_pingpong.h"
#include "stage/stage_content_run.h"

namespace {

using game::E_GameState;
using game::EnvironmentObjectController;

// Log echo is off only during the test itself: the constructor body runs after `content` is built,
// and the destructor body runs before `content` is torn down.
struct Environment : ::testing::Test {
    Environment() { engine::Log::SetEcho(false); }
    ~Environment() override { engine::Log::SetEcho(true); }

    // Wraps the JSON of one object in a scene and returns its first root. An empty result throws,
    // because front() on an empty vector is undefined and a reference has no way to report
    // failure.
    engine::Object& Build(const std::string& object) {
        const auto roots = test::BuildScene(content.run, R"({"objects": [)" + object + "]}");
        if (roots.empty()) throw std::runtime_error("scene refused");
        return *roots.front();
    }
    // Steps whole frames of a sixtieth of a second, so Frames(60) is one second.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            content.run.Frame(1.0 / 60.0);
    }
    void Seconds(double seconds) { content.run.Advance(seconds); }

    test::StageContentRun content;
};

// Turns the changes of IsReady into two lists of times, then checks the gaps between movements and
// the length of each movement against the authored interval of 3 s.
TEST_F(Environment, MovementsStartTwoToFourSecondsAfterTheLastOneEnded) {
    engine::Object& plant = Build(R"({"name": "Plant", "components": [{"class": "game::EnvironmentObjectController",
        "fields": {"_movementInterval": 3, "_targetScaleMovement": [
            {"_moveMode": "Scale", "_targetTransformChange": [1.1, 0.9, 1], "_moveTime": 0.3, "_waitTimeBeforeBack": 0.5}
        ]}}]})");
    auto& alive = *plant.GetComponent<EnvironmentObjectController>();
    std::vector<float> starts, ends;
    bool wasReady = true;
    // 1800 frames are 30 s. A wait of at most 4.05 s and a movement of at most 1.3 s make a cycle
    // of 5.35 s, so five starts fit in even when each cycle is the longest allowed.
    for (int frame = 0; frame < 60 * 30; ++frame) {
        Frames(1);
        // Ready turning false marks a start, and turning true marks an end. Since `wasReady`
        // begins as true, the first time recorded is a start, and the two lists then alternate.
        if (alive.IsReady() != wasReady) (alive.IsReady() ? ends : starts).push_back(engine::Time::Now());
        wasReady = alive.IsReady();
    }
    ASSERT_GE(starts.size(), 5u);
    for (size_t i = 1; i < starts.size(); ++i) {
        // Start i follows end i - 1, so the loop begins at 1; the wait before the first movement
        // has no earlier end to measure from.
        const float wait = starts[i] - ends[i - 1];
        EXPECT_GE(wait, 2.0f) << i;
        EXPECT_LE(wait, 4.0f + 0.05f) << i;
    }
    // A movement: out, held 0.4 to 0.6 s, back, then a last 0.3 s.
    for (size_t i = 0; i < ends.size(); ++i) {
        // With a move time of 0.3 s the limits come to 1.0 s and 1.3 s; the 0.1 s at the end of
        // the upper one is slack for frame steps.
        EXPECT_GE(ends[i] - starts[i], 0.3f + 0.4f + 0.3f) << i;
        EXPECT_LE(ends[i] - starts[i], 0.3f + 0.6f + 0.3f + 0.1f) << i;
    }
    EXPECT_NEAR(plant.LocalScale().x, 1.0f, 1e-4f);  // home again
}

// A change of 30 in z alone leaves the object unturned, while 30 in y turns it by 30 about both y
// and z.
TEST_F(Environment, TurnsTakeTheirZAngleFromTheYFactor) {
    const struct {
        glm::vec3 change;
        glm::vec3 turned;
    } cases[] = {{{0, 0, 30}, {0, 0, 0}}, {{0, 30, 0}, {0, 30, 30}}};
    int n = 0;
    for (const auto& c : cases) {
        // The doubled braces are literal braces to fmt; the single pairs take the running number
        // and the three angles.
        engine::Object& object = Build(fmt::format(R"({{"name": "Turner{}", "components": [
            {{"class": "game::EnvironmentObjectController", "fields": {{"_movementInterval": 1.0,
              "_targetScaleMovement": [{{"_moveMode": "Rotation", "_targetTransformChange": [{}, {}, {}],
                                        "_moveTime": 0.5, "_waitTimeBeforeBack": 1.0}}]}}}}]}})",
                                                   n++, c.change.x, c.change.y, c.change.z));
        auto& alive = *object.GetComponent<EnvironmentObjectController>();
        int frames = 0;
        // Runs up to the start of the movement. The limit of 200 frames, about 3.3 s, keeps a
        // controller that never starts from hanging the test.
        while (alive.IsReady() && frames++ < 200)
            Frames(1);
        // The turn takes 0.5 s, so 0.7 s lies within the authored hold of 1 s.
        Seconds(0.7);  // out and holding
        const glm::vec3 held = object.WorldEuler();
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(held[axis], c.turned[axis], 0.05f) << axis;
        // That makes 2.2 s since the start, past the 0.5 s out, 1 s hold and 0.5 s back.
        Seconds(1.5);  // and back
        EXPECT_NEAR(object.WorldEuler().y, 0.0f, 0.05f);
        EXPECT_NEAR(object.WorldEuler().z, 0.0f, 0.05f);
        content.run.GetWorld().Destroy(object);
        Frames(1);
    }
}

TEST_F(Environment, AnEmptyMovementListNeverMovesAgain) {
    engine::Object& rock = Build(R"({"name": "Rock", "components": [{"class": "game::EnvironmentObjectController",
        "fields": {"_movementInterval": 1.0}}]})");
    // Well past the authored interval of 1 s, so the controller has left its ready state although
    // it had no movement to play.
    Seconds(2.5);
    EXPECT_FALSE(rock.GetComponent<EnvironmentObjectController>()->IsReady());
    EXPECT_EQ(rock.WorldPosition(), glm::vec3(0.0f));
}

// Adds a lamp with two trigger areas and short ways to reach an area and the light's alpha.
struct Lights : Environment {
    // Hall is bound through the single field and Porch through the array, so both ways of naming
    // an area are covered. Both are children of the lamp and go when it is destroyed. The curve
    // runs from 0.2 through 1.0 at the middle to 0.4, over a time scaled by `duration`.
    engine::Object& Lamp(float duration = 2.0f) {
        return Build(fmt::format(R"({{"name": "Lamp", "id": "lamp",
            "components": [{{"class": "engine::Light"}},
                {{"class": "game::LightPingpong", "fields": {{
                  "_triggerArea": {{"object": "#hall", "class": "game::TriggerArea"}},
                  "_triggerAreaArray": [{{"object": "#porch", "class": "game::TriggerArea"}}],
                  "_curve": [[0, 0.2, 1.6, 1.6], [0.5, 1.0], [1, 0.4, -1.2, -1.2]], "_duration": {}}}}}],
            "children": [{{"name": "Hall", "id": "hall", "components": [{{"class": "game::TriggerArea"}}]}},
                         {{"name": "Porch", "id": "porch", "components": [{{"class": "game::TriggerArea"}}]}}]}})",
                                 duration));
    }
    static game::TriggerArea& Area(engine::Object& lamp, const char* name) {
        return *lamp.FindChild(name)->GetComponent<game::TriggerArea>();
    }
    static float Alpha(engine::Object& lamp) { return lamp.GetComponent<engine::Light>()->GetColor().a; }
};

TEST_F(Lights, AlphaFollowsTheCurveWhileInsideAndResetsOnLeaving) {
    engine::Object& lamp = Lamp(2.0f);
    Frames(1);
    // Must hold the same keys as the curve in Lamp, since the expected alphas are read from it.
    engine::Curve curve({{0, 0.2f, 1.6f, 1.6f}, {0.5f, 1.0f}, {1, 0.4f, -1.2f, -1.2f}});
    Area(lamp, "Hall")._onTrigger.Raise();
    const float started = engine::Time::Now();
    for (int frame = 0; frame < 60; ++frame) {
        const float t = engine::Time::Now() - started;
        // The curve's time runs from 0 to 1, so seconds are divided by the duration of 2: after
        // half a second the alpha is that of the curve at 0.25.
        EXPECT_NEAR(Alpha(lamp), curve.Evaluate(t / 2.0f), 0.03f) << t;
        Frames(1);
    }
    Seconds(2.0);  // past the duration it keeps the last value reached
    const float last = Alpha(lamp);
    // The fade keeps the value of its last step, which may fall just short of the curve's end at
    // 0.4, hence the tolerance.
    EXPECT_NEAR(last, curve.Evaluate(1.0f), 0.05f);
    Seconds(0.5);
    EXPECT_EQ(Alpha(lamp), last);
    Area(lamp, "Hall")._onExit.Raise();
    EXPECT_FLOAT_EQ(Alpha(lamp), curve.Evaluate(0.0f));
}

TEST_F(Lights, ASecondAreaRunsASecondFadeAndOneExitStopsBoth) {
    engine::Object& lamp = Lamp(4.0f);
    Frames(1);
    // Taken as a baseline, so that tasks which have nothing to do with the fades don't affect the
    // counts.
    const size_t before = content.run.Tasks().LiveTaskCount();
    Area(lamp, "Hall")._onTrigger.Raise();
    Seconds(0.5);
    Area(lamp, "Porch")._onTrigger.Raise();
    Frames(1);
    EXPECT_EQ(content.run.Tasks().LiveTaskCount(), before + 2);
    // Leaving Porch also ends the fade that Hall began. At 4 s each, neither could have run out by
    // itself yet.
    Area(lamp, "Porch")._onExit.Raise();
    Frames(2);
    EXPECT_EQ(content.run.Tasks().LiveTaskCount(), before);
    EXPECT_FLOAT_EQ(Alpha(lamp), 0.2f);
}

TEST_F(Lights, AFadeEndsWithItsLightWhenTheLevelUnloads) {
    // Five seconds outlast the few frames run here, so the task count can only drop because the
    // lamp was destroyed.
    engine::Object& lamp = Lamp(5.0f);
    Frames(1);
    const size_t before = content.run.Tasks().LiveTaskCount();
    Area(lamp, "Hall")._onTrigger.Raise();
    Frames(2);
    EXPECT_EQ(content.run.Tasks().LiveTaskCount(), before + 1);
    engine::LogCapture log;
    content.run.GetWorld().Destroy(lamp);
    Frames(3);
    EXPECT_EQ(content.run.Tasks().LiveTaskCount(), before);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(Environment, AnimationEventsPassOnlyWhileTheLevelIsPlayingAndStopListeningWithTheObject) {
    // The callback switches the torch itself off, so its active flag tells whether an event got
    // through.
    engine::Object& torch = Build(R"({"name": "Torch", "id": "torch", "components": [
        {"class": "game::EventAnimation", "fields": {"callback": [{"target": "#torch", "operation": "SetActive",
                                                                    "argument": false}]}}]})");
    auto& events = *torch.GetComponent<game::EventAnimation>();
    events.Play();  // before "Setup": the state is Notset
    EXPECT_TRUE(torch.ActiveSelf());

    // The test keeps its own share of the state, so it can still count subscribers after the torch
    // is gone.
    auto state = std::make_shared<game::ReactProperty<E_GameState>>(E_GameState::InitAsset);
    game::GameplayService setup = game::GameplayService::Make(game::GameplayService::Setup);
    setup.state = state;
    game::ServicesDispatch::Execute(setup);
    EXPECT_EQ(state->SubscriberCount(), 1u);
    state->SetValue(E_GameState::Pause);
    events.Play();
    EXPECT_TRUE(torch.ActiveSelf());
    state->SetValue(E_GameState::Playing);
    EXPECT_EQ(events.state, E_GameState::Playing);
    events.Play();
    EXPECT_FALSE(torch.ActiveSelf());
    // Switched on again, or the next check would pass on the result of the earlier event.
    torch.SetActive(true);
    state->SetValue(E_GameState::Result);
    events.PlayIgnoreState();
    EXPECT_FALSE(torch.ActiveSelf());

    content.run.GetWorld().Destroy(torch);
    Frames(1);
    EXPECT_EQ(state->SubscriberCount(), 0u);
    state->SetValue(E_GameState::Playing);  // reaches nothing that is gone
}

TEST_F(Environment, TriggerContactsReachTheirBoundCallsAndAnUnboundOneIsSkipped) {
    // Only TriggerEnter is bound. The bell starts inactive, so finding it active proves that the
    // call arrived.
    engine::Object& gate = Build(R"({"name": "Gate", "id": "gate", "components": [{"class": "game::ColliderEvents",
        "fields": {"TriggerEnter": [{"target": "#bell", "operation": "SetActive", "argument": true}]}}],
        "children": [{"name": "Bell", "id": "bell", "active": false}]})");
    engine::Object& visitor = content.run.GetWorld().CreateObject("Visitor");
    content.run.GetWorld().SendTrigger(gate, visitor, true);
    EXPECT_TRUE(gate.FindChild("Bell")->ActiveSelf());
    engine::LogCapture log;
    content.run.GetWorld().SendTrigger(gate, visitor, false);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
