/*
 * Plays tweens on an engine run and reads the animated value between steps. A tween is made by a
 * free function, shaped by chained setters and then moved by the frames the test advances, so each
 * expected midway value follows from the ease and the elapsed time. Frames seldom land exactly on
 * the moment asked for, which is why midway checks have a tolerance and end values are compared
 * closely. Sequences, targets, stale handles and tasks that await a tween are covered too.
 */
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/task/waits.h"

namespace {

using engine::Ease;
constexpr double kFrame = 1.0 / 60.0;

struct Tweens : ::testing::Test {
    Tweens() { engine::Log::SetEcho(false); }
    engine::Object& Make(const char* name) { return run.GetWorld().CreateObject(name); }
    engine::Run run;
};

// The points can be worked by hand: InQuad at 0.5 is 0.5 * 0.5 = 0.25, OutQuad mirrors it to 0.75,
// and InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2. InExpo at 0 has its own row because the bare
// power 2^-10 is about 0.001 and not 0.
TEST(Eases, KnownPoints) {
    const struct {
        Ease ease;
        float t;
        float value;
    } cases[] = {
        {Ease::Linear, 0.25f, 0.25f},        {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},    {Ease::InCubic, 0.5f, 0.125f},     {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.75f, 0.9375f},  {Ease::InQuart, 0.5f, 0.0625f},    {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InQuint, 0.5f, 0.03125f},     {Ease::OutQuint, 0.5f, 0.96875f},  {Ease::InOutQuint, 0.5f, 0.5f},
        {Ease::InSine, 0.5f, 0.29289f},      {Ease::OutSine, 0.5f, 0.70711f},   {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},      {Ease::OutExpo, 0.5f, 0.96875f},   {Ease::InExpo, 0.0f, 0.0f},
        {Ease::InOutExpo, 0.25f, 0.015625f}, {Ease::InCirc, 0.6f, 0.2f},        {Ease::OutCirc, 0.4f, 0.8f},
        {Ease::InBack, 0.5f, -0.0876975f},   {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::InBounce, 0.5f, 0.234375f}, {Ease::InOutBounce, 0.25f, 0.117188f},
        {Ease::OutElastic, 0.075f, 1.0f},  // the wave crosses zero at t = s
        {Ease::InElastic, 1.0f, 1.0f},       {Ease::InOutElastic, 0.5f, 0.5f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(engine::EaseValue(c.ease, c.t), c.value, 1e-4f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
    // The cast needs the enumerators to run from 0 without gaps up to kEaseCount.
    for (int e = 0; e < engine::kEaseCount; ++e) {  // every curve starts at 0 and ends at 1
        EXPECT_NEAR(engine::EaseValue(static_cast<Ease>(e), 0.0f), 0.0f, 1e-5f) << e;
        EXPECT_NEAR(engine::EaseValue(static_cast<Ease>(e), 1.0f), 1.0f, 1e-5f) << e;
    }
}

TEST_F(Tweens, MoveReachesItsEndWithTheDefaultOutQuad) {
    engine::Object& box = Make("box");
    bool completed = false;
    engine::TweenMove(box, {10, 0, 0}, 1.0f).OnComplete([&] { completed = true; });
    run.Advance(0.5);
    EXPECT_NEAR(box.WorldPosition().x, 7.5f, 0.05f);  // out-quad at half time is three quarters
    // Goes 0.05 s past the duration, so the value must have stopped at its end and not overshot.
    run.Advance(0.55);
    EXPECT_FLOAT_EQ(box.WorldPosition().x, 10.0f);
    EXPECT_TRUE(completed);
}

TEST_F(Tweens, FromValuesApplyWhenBuilt) {
    engine::Object& box = Make("box");
    box.SetLocalScale({1, 1, 1});
    // From sets its value at once, although the delay added after it holds back the motion.
    engine::Tween tween = engine::TweenScale(box, {1, 1, 1}, 0.5f).From(glm::vec3(0.0f)).SetDelay(1.0f);
    EXPECT_EQ(box.LocalScale(), glm::vec3(0.0f));  // before any frame, and through the delay
    run.Advance(1.0);
    EXPECT_LT(box.LocalScale().x, 0.1f);
    run.Advance(0.6);
    EXPECT_FLOAT_EQ(box.LocalScale().x, 1.0f);
    // Delay and tween take 1.5 s of the 1.6 s played, and a finished tween is dropped by default,
    // so the handle is dead.
    EXPECT_FALSE(tween.IsAlive());
}

TEST_F(Tweens, YoyoLoopsPlayBackEveryOtherLoop) {
    float value = 0.0f;
    int steps = 0;
    engine::TweenTo([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(3, engine::LoopType::Yoyo)
        .OnStepComplete([&] { ++steps; });
    run.Advance(0.5);
    EXPECT_NEAR(value, 0.5f, 0.02f);
    // At 1.5 s the second loop is half way from 1 back to 0; a quarter second later it has reached
    // 0.25.
    run.Advance(1.0);
    EXPECT_NEAR(value, 0.5f, 0.02f);  // half way back in the second loop
    run.Advance(0.25);
    EXPECT_NEAR(value, 0.25f, 0.02f);
    // Brings the total to 3.05 s, just past three loops: up, down and up again.
    run.Advance(1.3);
    EXPECT_FLOAT_EQ(value, 1.0f);  // an odd count of loops ends at the end
    EXPECT_EQ(steps, 3);
}

TEST_F(Tweens, SequenceLaysOutAppendJoinAndIntervals) {
    engine::Object& box = Make("box");
    float alpha = 1.0f;
    float scaleStartedAt = -1.0f;
    engine::Sequence sequence = engine::NewSequence();
    // Append goes to the end of the sequence and Join starts together with the tween before it. So
    // the move takes 0 to 0.4 s, the fade 0 to 0.2 s, the gap lasts until 1.4 s and the scale
    // until 1.8 s.
    sequence.Append(engine::TweenMove(box, {4, 0, 0}, 0.4f).SetEase(Ease::Linear))
        .Join(engine::TweenTo([&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 0.2f).SetEase(Ease::Linear))
        .AppendInterval(1.0f)
        .Append(engine::TweenScale(box, {2, 2, 2}, 0.4f).OnStart([&] {
            // OnStart of a nested tween runs when the sequence reaches it, not when the sequence
            // is built.
            scaleStartedAt = static_cast<float>(engine::Run::Current().GetClock().TimePrecise());
        }));
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.8f);
    run.Advance(0.1);
    EXPECT_NEAR(alpha, 0.5f, 0.05f);  // the joined fade runs during the move's first 0.2 s
    EXPECT_NEAR(box.WorldPosition().x, 1.0f, 0.1f);
    run.Advance(0.2);
    EXPECT_FLOAT_EQ(alpha, 0.0f);
    run.Advance(1.6);
    EXPECT_NEAR(scaleStartedAt, 1.4f, kFrame + 1e-3);
    EXPECT_FLOAT_EQ(box.LocalScale().x, 2.0f);
    EXPECT_FLOAT_EQ(box.WorldPosition().x, 4.0f);
    EXPECT_FALSE(sequence.IsAlive());
}

TEST_F(Tweens, KillLeavesTheCurrentValueAndOptionallyCompletes) {
    engine::Object& a = Make("a");
    engine::Object& b = Make("b");
    int completions = 0, kills = 0;
    engine::Tween first =
        engine::TweenMove(a, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    // No handle is kept for this tween; the tag alone finds it later.
    engine::TweenMove(b, {10, 0, 0}, 1.0f).SetTag("door").OnComplete([&] { ++completions; }).OnKill([&] { ++kills; });
    run.Advance(0.5);
    const float atKill = a.WorldPosition().x;
    first.Kill();
    EXPECT_FALSE(first.IsAlive());
    // With true the tween jumps to its end and runs its complete callback before it goes, so b
    // stands at 10. The return value is the number of tweens found. A plain Kill, as on first,
    // completes nothing, which leaves one completion in all.
    EXPECT_EQ(engine::KillTweens("door", true), 1);
    run.Advance(0.5);
    EXPECT_FLOAT_EQ(a.WorldPosition().x, atKill);
    EXPECT_FLOAT_EQ(b.WorldPosition().x, 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(kills, 1);

    // A reused slot does not bring a dead handle back to life.
    engine::Tween next = engine::TweenMove(a, {0, 0, 0}, 1.0f);
    EXPECT_TRUE(next.IsAlive());
    EXPECT_FALSE(first.IsAlive());
    // Killing through a dead handle must do nothing, even if the new tween now uses the slot that
    // the old one had.
    first.Kill();
    EXPECT_TRUE(next.IsAlive());
}

// Owns heap state a tween writes into; once destroyed, a late write would be a use-after-free.
class Gauge : public engine::Component {
public:
    std::unique_ptr<float> level = std::make_unique<float>(0.0f);
};

TEST_F(Tweens, DiesWithItsTargetWithoutCompletingOrTouchingIt) {
    engine::Object& box = Make("box");
    Gauge& gauge = box.AddComponent<Gauge>();
    float* level = gauge.level.get();
    bool completed = false;
    // No SetTarget is needed here: a tween built on an object is tied to that object's life.
    engine::Tween move = engine::TweenMove(box, {5, 5, 0}, 1.0f).OnComplete([&] { completed = true; });
    // TweenTo sees only two lambdas and cannot know whose memory they touch, so the target is set
    // by hand. Without it the setter would go on writing through level after the component had
    // freed it.
    engine::Tween fill = engine::TweenTo([level] { return *level; }, [level](float v) { *level = v; }, 1.0f, 1.0f)
                             .SetTarget(gauge.Self())
                             .OnComplete([&] { completed = true; });
    run.Advance(0.3);
    run.GetWorld().DestroyNow(box);
    run.Advance(1.0);
    EXPECT_FALSE(move.IsAlive());
    EXPECT_FALSE(fill.IsAlive());
    EXPECT_FALSE(completed);
}

TEST_F(Tweens, PlaysBackwardsAndRestarts) {
    float value = 0.0f;
    // Without SetAutoKill(false) the tween would be dropped on reaching its end, leaving nothing
    // to play backwards.
    engine::Tween tween = engine::TweenTo([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
                              .SetEase(Ease::Linear)
                              .SetAutoKill(false);
    run.Advance(1.1);
    ASSERT_TRUE(tween.IsComplete());
    tween.PlayBackwards();
    run.Advance(0.5);
    EXPECT_NEAR(value, 0.5f, 0.02f);
    // After 1.1 s backwards the value rests at the start. The tween is then neither playing nor
    // complete, as complete means standing at the end.
    run.Advance(0.6);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_FALSE(tween.IsComplete());
    // Goto and Restart both write the value within the call; no frame runs before the checks.
    tween.Goto(0.75f);
    EXPECT_FLOAT_EQ(value, 0.75f);
    tween.Restart();
    EXPECT_FLOAT_EQ(value, 0.0f);
    run.Advance(1.1);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(Tweens, ShakeEndsWhereItStarted) {
    engine::Object& camera = Make("camera");
    camera.SetLocalPosition({1, 2, 0});
    engine::TweenShakePosition(camera, 0.5f, {0.3f, 0.3f, 0.0f});
    run.Advance(0.25);
    EXPECT_NE(camera.LocalPosition(), glm::vec3(1, 2, 0));
    // The strength limits each axis by itself, so the farthest point is the diagonal, 0.3 *
    // sqrt(2), or about 0.42.
    EXPECT_LE(glm::length(camera.LocalPosition() - glm::vec3(1, 2, 0)), 0.3f * std::sqrt(2.0f) + 1e-4f);
    run.Advance(0.3);
    // Compared exactly, since even a small remainder would add up to a drift over many shakes.
    EXPECT_EQ(camera.LocalPosition(), glm::vec3(1, 2, 0));
}

TEST_F(Tweens, JumpAndPathEndOnTheirLastPoint) {
    engine::Object& hopper = Make("hopper");
    engine::Object& walker = Make("walker");
    float highest = 0.0f;
    // The hopper is back at y = 0 when it ends, so the height has to be tracked on each update to
    // catch the peak of a hop.
    engine::TweenJump(hopper, {4, 0, 0}, 1.0f, 2, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
        highest = std::max(highest, hopper.WorldPosition().y);
    });
    // The path begins where the walker stands, at the origin, so the two points make two legs of
    // length 1 and half the time ends at the corner.
    engine::TweenPath(walker, {{1, 0, 0}, {1, 1, 0}}, 1.0f).SetEase(Ease::Linear);
    run.Advance(0.5);
    EXPECT_NEAR(walker.WorldPosition().x, 1.0f, 0.05f);  // half the length: the corner
    run.Advance(0.6);
    EXPECT_NEAR(highest, 1.0f, 0.02f);
    EXPECT_EQ(hopper.WorldPosition(), glm::vec3(4, 0, 0));
    EXPECT_EQ(walker.WorldPosition(), glm::vec3(1, 1, 0));
}

TEST_F(Tweens, UnscaledTweensIgnoreTheTimeScale) {
    engine::Object& a = Make("a");
    engine::Object& b = Make("b");
    engine::TweenMove(a, {1, 0, 0}, 0.5f);
    engine::TweenMove(b, {1, 0, 0}, 0.5f).SetUnscaled();
    // Set after both tweens were built, so the scale counts while they play and not only when they
    // are made.
    run.GetClock().SetTimeScale(0.0f);
    run.Advance(0.6);
    EXPECT_EQ(a.WorldPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(b.WorldPosition().x, 1.0f);
}

// Completion yields true for a tween that finished and false for one that was killed. The awaits
// run one after the other, so the results come in that order.
engine::Task<> Co_AwaitTweens(engine::Tween done, engine::Tween killed, std::vector<bool>* results) {
    results->push_back(co_await done.Completion());
    results->push_back(co_await killed.Completion());
}

TEST_F(Tweens, TasksAwaitCompletionOrKill) {
    engine::Object& box = Make("box");
    engine::Tween done = engine::TweenMove(box, {1, 0, 0}, 0.2f);
    engine::Tween killed = engine::TweenScale(box, {2, 2, 2}, 5.0f);
    std::vector<bool> results;
    engine::Task<> task = Co_AwaitTweens(done, killed, &results);
    // Long enough for the 0.2 s move but not for the 5 s scale, so the task is now held at its
    // second await.
    run.Advance(0.5);
    EXPECT_EQ(results, (std::vector<bool>{true}));
    killed.Kill();
    // Gives the awaiting task up to two frames to see the kill, without requiring it to resume
    // inside Kill.
    run.Advance(kFrame * 2);
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_TRUE(task.IsDone());
}

}  // namespace
