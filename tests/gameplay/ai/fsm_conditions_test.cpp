#include <gtest/gtest.h>

#include <limits>

#include "engine/core/object.h"
#include "gameplay/ai/fsm_combine_condition.h"
#include "gameplay/ai/fsm_range_conditon.h"
#include "gameplay/ai/fsm_timer_condition.h"
#include "gameplay/gameplay_run.h"
#include "gameplay/stage/stage_object.h"

namespace game {
namespace {

using test::GameplayRun;

// Frames of 0.5 s of game time: a real frame is capped at a third of a second, so the clock runs at double
// speed over quarter-second frames.
void Frames(engine::Run& run, int count) {
    run.GetClock().SetTimeScale(2.0f);
    for (int i = 0; i < count; ++i)
        run.Frame(0.25);
}

FSM_Timer_Condition& Timer(engine::Run& run, glm::vec2 range) {
    auto& timer = run.GetWorld().CreateObject("Timer").AddComponent<FSM_Timer_Condition>();
    timer.SetOffsetDuration(range);
    return timer;
}

TEST(TimerCondition, PassesOnTheFirstFrameAfterItsDuration) {
    GameplayRun t;
    auto& timer = Timer(t.run, {2, 2});
    Frames(t.run, 1);  // the timer's first frame
    timer.Enter();
    EXPECT_EQ(timer.Duration(), 2.0f);
    const struct {
        float moment;
        bool passes;
    } steps[] = {{0.5f, false}, {1.0f, false}, {1.5f, false}, {2.0f, false}, {2.5f, true}};
    for (const auto& step : steps) {
        Frames(t.run, 1);
        EXPECT_FLOAT_EQ(timer.Moment, step.moment);
        EXPECT_EQ(timer.CheckCondition(), step.passes) << "at " << step.moment;
    }
    timer.Enter();  // still entered: not restarted
    EXPECT_FLOAT_EQ(timer.Moment, 2.5f);

    timer.SetState(FSM_Timer_Condition::E_State::Pause);
    Frames(t.run, 2);
    EXPECT_FLOAT_EQ(timer.Moment, 2.5f);
    EXPECT_FALSE(timer.CheckCondition());

    timer.Exit();
    EXPECT_EQ(timer.State(), FSM_Timer_Condition::E_State::Notset);
    EXPECT_FLOAT_EQ(timer.Moment, 2.5f);  // kept until the next entry
    timer.SetDuration(0.25f);
    timer.Enter();
    EXPECT_FLOAT_EQ(timer.Moment, 0.0f);
    EXPECT_FLOAT_EQ(timer.Duration(), 0.25f);
    timer.Exit();
    timer.Enter();
    EXPECT_FLOAT_EQ(timer.Duration(), 0.25f);  // fixed by code for every later entry
}

TEST(TimerCondition, ARangeIsDrawnAtEachEntryAndAnEntryBeforeTheFirstFrameIsUndone) {
    GameplayRun t;
    auto& timer = Timer(t.run, {1, 3});
    timer.Enter();  // before its first frame
    Frames(t.run, 1);
    EXPECT_EQ(timer.State(), FSM_Timer_Condition::E_State::Notset);
    EXPECT_FALSE(timer.Initalize());
    EXPECT_FLOAT_EQ(timer.Moment, 0.0f);
    for (int i = 0; i < 20; ++i) {
        timer.Enter();
        EXPECT_GE(timer.Duration(), 1.0f);
        EXPECT_LE(timer.Duration(), 3.0f);
        timer.Exit();
    }
}

TEST(CombineCondition, AMemberTimerCountsOnThroughTheCombinationsExitAndEntry) {
    GameplayRun t;
    auto& timer = Timer(t.run, {2, 2});
    auto& both = t.run.GetWorld().CreateObject("Both").AddComponent<FSM_Combine_Condition>();
    both._conditions = {&timer};
    Frames(t.run, 1);
    both.Enter();
    Frames(t.run, 3);
    both.Exit();  // the owner state left
    EXPECT_TRUE(timer.Initalize());
    both.Enter();  // and came back
    Frames(t.run, 2);
    EXPECT_FLOAT_EQ(timer.Moment, 2.5f);
    EXPECT_TRUE(both.CheckCondition());

    auto& empty = t.run.GetWorld().CreateObject("Empty").AddComponent<FSM_Combine_Condition>();
    EXPECT_TRUE(empty.CheckCondition());
    empty._combineType = FSM_Combine_Condition::E_CombineType::Sequence;
    EXPECT_TRUE(empty.CheckCondition());
}

TEST(CombineCondition, ASequenceStartsEachMemberOnlyOnceTheOnesBeforeItPass) {
    GameplayRun t;
    auto& first = Timer(t.run, {1, 1});
    auto& second = Timer(t.run, {1, 1});
    auto& sequence = t.run.GetWorld().CreateObject("Sequence").AddComponent<FSM_Combine_Condition>();
    sequence._combineType = FSM_Combine_Condition::E_CombineType::Sequence;
    sequence._conditions = {&first, &second};
    Frames(t.run, 1);

    sequence.Enter();
    EXPECT_TRUE(first.Initalize());
    EXPECT_FALSE(second.Initalize());
    Frames(t.run, 3);
    EXPECT_FALSE(sequence.CheckCondition());  // first passes now, so second starts
    EXPECT_TRUE(second.Initalize());
    Frames(t.run, 3);
    EXPECT_TRUE(sequence.CheckCondition());

    first.SetState(FSM_Timer_Condition::E_State::Pause);  // an owner holds the first
    EXPECT_FALSE(sequence.CheckCondition());
    EXPECT_FALSE(second.Initalize());  // and the later member is reset
}

TEST(ManualCondition, AnswersItsPredicateAndNothingWithoutOne) {
    GameplayRun t;
    auto& manual = t.run.GetWorld().CreateObject("Manual").AddComponent<FSM_Manual_Condition>();
    EXPECT_FALSE(manual.CheckCondition());
    bool arrived = true;
    manual.Condition = [&] { return arrived; };
    manual.Enter();
    EXPECT_TRUE(manual.CheckCondition());
    manual.Exit();
    EXPECT_FALSE(manual.Initalize());
    EXPECT_TRUE(manual.CheckCondition());  // the predicate outlives the exit
}

struct Ranges : ::testing::Test {
    StageObject& Stage(const std::string& name, glm::vec3 at) {
        engine::Object& object = t.run.GetWorld().CreateObject(name);
        object.SetLocalPosition(at);
        return object.AddComponent<StageObject>();
    }
    GameplayRun t;
    engine::Object& hunter = t.run.GetWorld().CreateObject("Enemy");
};

TEST_F(Ranges, TheOperatorComparesSquaredDistanceWithTheSquaredRange) {
    Stage("Player", {3, 0, 0});
    auto& range = hunter.AddComponent<FSM_Range_Conditon>();
    range._range = 3;
    range.Enter();
    ASSERT_NE(range.Target(), nullptr);
    const struct {
        const char* op;
        bool passes;
    } cases[] = {{"<=", true}, {"<", false}, {"==", true}, {">=", true}, {">", false}};
    for (const auto& c : cases) {
        range._operation = c.op;
        EXPECT_EQ(range.CheckCondition(), c.passes) << c.op;
    }
    // "==" allows a millionth of the larger value; its floor is eight of the smallest positive floats, so tiny
    // squared distances still tell apart.
    const auto& equal = RangeOperationTable().at("==");
    EXPECT_TRUE(equal(9.0f, 9.0f + 5e-6f));
    EXPECT_FALSE(equal(9.0f, 9.0f + 2e-5f));
    EXPECT_FALSE(equal(0.0f, 1e-38f));
    EXPECT_TRUE(equal(0.0f, 5.0f * std::numeric_limits<float>::denorm_min()));

    range._operation = "!=";
    engine::LogCapture log;
    EXPECT_FALSE(range.CheckCondition());
    EXPECT_TRUE(log.Contains("Operation '!=' is not defined!", engine::LogLevel::Error));

    range._operation = "<";
    range._offset = {0.5f, 0, 0};  // measured from a point nearer the player
    EXPECT_TRUE(range.CheckCondition());
    range.Exit();
    EXPECT_EQ(range.Target(), nullptr);
    EXPECT_FALSE(range.CheckCondition());
}

TEST_F(Ranges, ADestroyedTargetReadsAsNone) {
    StageObject& player = Stage("Player", {1, 0, 0});
    auto& range = hunter.AddComponent<FSM_Range_Conditon>();
    range._range = 5;
    range.Enter();
    EXPECT_TRUE(range.CheckCondition());
    t.run.GetWorld().Destroy(player.GetObject());
    t.run.Advance(1.0 / 60);  // destruction happens at the end of the frame
    EXPECT_FALSE(range.CheckCondition());

    // A name no stage object bears, or an object that is not a stage object, gives no target.
    t.run.GetWorld().CreateObject("Player");
    range.Exit();
    range.Enter();
    EXPECT_EQ(range.Target(), nullptr);
}

TEST_F(Ranges, TheClassRangeSeesObjectsOfThatClassAtEntryAndSkipsDestroyedOnes) {
    StageObject& near = Stage("Near", {1, 0, 0});
    Stage("Far", {9, 0, 0});
    auto& range = hunter.AddComponent<FSM_RangeType_Conditon>();
    range._targetType = "StageObject";
    range._range = 2;
    range.Enter();
    EXPECT_EQ(range.TargetCount(), 2u);
    EXPECT_TRUE(range.CheckCondition());
    t.run.GetWorld().DestroyNow(near.GetObject());
    EXPECT_FALSE(range.CheckCondition());
    Stage("Later", {0.5f, 0, 0});
    EXPECT_FALSE(range.CheckCondition());  // not seen until the next entry
    range.Exit();
    range.Enter();
    EXPECT_TRUE(range.CheckCondition());

    range._targetType = "game::Nothing";
    range.Exit();
    range.Enter();
    EXPECT_EQ(range.TargetCount(), 0u);
    EXPECT_FALSE(range.CheckCondition());
}

}  // namespace
}  // namespace game
