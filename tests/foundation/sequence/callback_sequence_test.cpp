/*
 * Checks the timing of callback sequences, how Stop and destruction affect runs in progress, and
 * AutoRotate. Three steps of 0.5, 1.0 and 0 s make a run of 1.5 s, and the tests advance the clock
 * to just before or after that point. The only thing recorded is the completion event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/run.h"
#include "foundation/sequence/callback_sequence_inspector.h"

namespace game {
namespace {

struct Sequence : ::testing::Test {
    Sequence() {
        for (float duration : {0.5f, 1.0f, 0.0f}) {
            CallbackInspector step;
            step.duration = duration;
            sequence._callbacks.push_back(step);
        }
        // The listener holds the fixture and not the scene object, so it can still be called after
        // that object is destroyed.
        sequence.onComplete.AddListener([this] { events.push_back("complete"); });
    }
    /// The steps' events are authored scene calls; a test listens through the completion event and the clock.
    engine::Run run;
    engine::Object& object = run.GetWorld().CreateObject("Blood");
    CallbackSequenceInspector& sequence = object.AddComponent<CallbackSequenceInspector>();
    std::vector<std::string> events;
};

TEST_F(Sequence, DurationSumsTheSteps) {
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.5f);
    EXPECT_EQ(CallbackSequenceInspector::Find("Blood"), &sequence);
}

TEST_F(Sequence, CompletesAfterTheWaitsAndNotAfterStop) {
    sequence.Play();
    // Stands 0.1 s short of the total of 1.5 s; the next advance takes it to 1.6 s.
    run.Advance(1.4);
    EXPECT_TRUE(events.empty());
    run.Advance(0.2);
    EXPECT_EQ(events, std::vector<std::string>{"complete"});

    events.clear();
    sequence.Play();
    // Stops inside the second step, which lasts from 0.5 to 1.5 s.
    run.Advance(0.7);
    sequence.Stop();
    run.Advance(2);
    EXPECT_TRUE(events.empty());
}

TEST_F(Sequence, EmptySequenceCompletesWithinPlay) {
    sequence._callbacks.clear();
    sequence.Play();
    // No time is advanced: with nothing to wait for, the event fires before Play returns.
    EXPECT_EQ(events, std::vector<std::string>{"complete"});
}

TEST_F(Sequence, StopEndsOnlyTheNewestPlay) {
    sequence.Play();
    run.Advance(0.1);
    // Playing again does not end the earlier run, so two overlap here.
    sequence.Play();
    sequence.Stop();
    run.Advance(2);
    EXPECT_EQ(events, std::vector<std::string>{"complete"});  // the first run goes on
}

// A PlayAsyn run owns its copies: destroying the object mid-run touches nothing destroyed, and the task completes.
TEST_F(Sequence, PlayAsynOutlivesItsObject) {
    engine::Task<> run_ = sequence.PlayAsyn();
    // Requested while the first step is still waiting.
    run.GetWorld().Destroy(object);
    run.Advance(0.2);
    EXPECT_EQ(CallbackSequenceInspector::Find("Blood"), nullptr);
    run.Advance(2);
    EXPECT_TRUE(run_.IsDone());
    EXPECT_FALSE(run_.IsFailed());
    EXPECT_EQ(events, std::vector<std::string>{"complete"});
}

TEST(AutoRotate, TurnsInStepsWhileTimeIsStopped) {
    engine::Run run;
    engine::Object& spinner = run.GetWorld().CreateObject("spinner");
    spinner.AddComponent<AutoRotate>();
    // Scaled time stands still, so any turn must come from unscaled time.
    run.GetClock().SetTimeScale(0);
    run.Advance(0.5);
    EXPECT_LT(spinner.LocalEuler().z, -100.0f);
}

}  // namespace
}  // namespace game
