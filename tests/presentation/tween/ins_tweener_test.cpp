/*
 * Builds InsTweener components from lists of steps and checks how they play, report completion and
 * clean up. MakeStep fills in one step, and the fixture's Sample puts four steps into a tweener
 * and counts its completions. A tweener builds its tween as it is added, so targets take their
 * start values before Play is called. The tests then move time on with run.Advance and look at the
 * targets, the tween or the log.
 */
#include "presentation/tween/ins_tweener.h"

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "presentation/presentation_fixture.h"
#include "presentation/tween/tween_steps.h"

namespace {

using namespace game::Ostrany::InsTweener;
using engine::CanvasGroup;
using Steps = std::vector<std::unique_ptr<iTween<>>>;

// Step must be named at the call, because Target and Value are looked up inside it and cannot be
// deduced. Naming it fixes the parameter types, which lets callers pass {0, 0, 0} as a value or {}
// as an empty target. The ease is linear so that expected values follow from elapsed time divided
// by duration.
template <class Step>
std::unique_ptr<Step> MakeStep(engine::Handle<typename Step::Target> target, typename Step::Value start,
                               typename Step::Value end, float seconds, TweenLink link = TweenLink::Appear) {
    auto step = std::make_unique<Step>();
    step->SetTarget(target);
    step->SetValues(start, end);
    step->SetDuration(seconds);
    step->SetLink(link);
    step->SetEase(engine::Ease::Linear);
    return step;
}

struct Tweener : presentation_test::PresentationTest {
    engine::Object& mover = world.CreateObject("Mover");
    CanvasGroup& group = mover.AddComponent<CanvasGroup>();
    int completed = 0;
    // Holds what Subscribe returns for the whole test. Declared after the counter its callbacks
    // write to, so it is destroyed before it.
    std::vector<engine::Subscription> listeners;

    // Move (Appear 0.4), fade (Join 0.2), pause (Await 1), scale (Appear 0.4).
    InsTweener& Sample(std::string id = "Sample") {
        Steps steps;
        steps.push_back(MakeStep<TransfromDoMoveTween>(mover.Self(), {0, 0, 0}, {4, 0, 0}, 0.4f));
        steps.push_back(
            MakeStep<CanvasGroupFadeTween>(engine::Handle<CanvasGroup>(&group), 0.0f, 1.0f, 0.2f, TweenLink::Join));
        // Built by hand because a pause is given no target or values, which MakeStep would set.
        auto pause = std::make_unique<AwaitTween>();
        pause->SetLink(TweenLink::Await);
        pause->SetDuration(1.0f);
        steps.push_back(std::move(pause));
        steps.push_back(MakeStep<TransfromDoScaleTween>(mover.Self(), {2, 2, 2}, {3, 3, 3}, 0.4f));
        // The id serves as both the object's name and the tweener's id, and the steps are handed
        // over to the tweener.
        auto& tweener = world.CreateObject(id).AddComponent<InsTweener>(id, std::move(steps));
        listeners.push_back(tweener.Completed().Subscribe([this] { ++completed; }));
        return tweener;
    }
};

TEST_F(Tweener, ASequenceLastsItsStepsWithStartValuesSetBeforePlayAndReplaysAfterItsEnd) {
    mover.SetWorldPosition({9, 9, 0});
    InsTweener& tweener = Sample();
    // 0.4 + 1 + 0.4: the joined fade lies inside the move and adds nothing.
    EXPECT_FLOAT_EQ(tweener.Duration(), 1.8f);
    // Built at creation: every "from" target already shows its start value.
    EXPECT_EQ(mover.WorldPosition(), glm::vec3(0, 0, 0));
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
    EXPECT_EQ(mover.LocalScale(), glm::vec3(2, 2, 2));
    run.Advance(0.5);
    EXPECT_EQ(mover.WorldPosition(), glm::vec3(0, 0, 0)) << "nothing plays before Play";

    // The second pass starts with everything at its end value, so it passes only if Play goes back
    // to the start first.
    for (int play = 1; play <= 2; ++play) {
        tweener.Play();
        run.Advance(0.1);
        // At 0.1 s the fade is at 0.1 / 0.2 = 0.5 and the move at x = 4 * 0.1 / 0.4 = 1.
        EXPECT_GT(group.Alpha(), 0.2f) << "the fade runs alongside the move";
        EXPECT_LT(mover.WorldPosition().x, 4.0f);
        run.Advance(1.25);  // about 1.35 s in: the pause is not over
        EXPECT_EQ(mover.LocalScale(), glm::vec3(2, 2, 2)) << "play " << play;
        EXPECT_FLOAT_EQ(mover.WorldPosition().x, 4.0f);
        run.Advance(0.2);  // about 1.55 s in
        // The scale starts at 0.4 + 1 = 1.4 s, so 0.15 s into it gives 2 + 0.15 / 0.4 = 2.375.
        EXPECT_GT(mover.LocalScale().x, 2.0f);
        EXPECT_LT(mover.LocalScale().x, 3.0f);
        run.Advance(0.4);
        EXPECT_EQ(mover.LocalScale(), glm::vec3(3, 3, 3));
        EXPECT_EQ(completed, play) << "each completed play fires onComplete";
    }
}

TEST_F(Tweener, LinksShapeTheTimeline) {
    const struct {
        const char* what;
        std::vector<TweenLink> links;  // each a 0.5 s move, or an await step where the link is Await
        float duration;
    } cases[] = {
        {"no steps: an empty sequence", {}, 0.0f},
        {"a lone step ignores its link", {TweenLink::Join}, 0.5f},
        {"a lone step linked Await still plays", {TweenLink::Await}, 0.5f},
        {"join runs alongside", {TweenLink::Appear, TweenLink::Join}, 0.5f},
        {"appear follows", {TweenLink::Appear, TweenLink::Appear}, 1.0f},
        {"await adds its own duration", {TweenLink::Appear, TweenLink::Await, TweenLink::Appear}, 1.5f},
    };
    for (const auto& c : cases) {
        Steps steps;
        // Each link goes onto a 0.5 s move, Await included, so the last row adds up to 0.5 + 0.5 +
        // 0.5 = 1.5.
        for (TweenLink link : c.links)
            steps.push_back(MakeStep<TransfromDoMoveXTween>(mover.Self(), 0.0f, 1.0f, 0.5f, link));
        auto& tweener = world.CreateObject(c.what).AddComponent<InsTweener>(c.what, std::move(steps));
        EXPECT_FLOAT_EQ(tweener.Duration(), c.duration) << c.what;
        EXPECT_TRUE(tweener.Tween().IsAlive()) << c.what;
    }
    // A lone await step has nothing to play: no tween, and playing does nothing.
    Steps lone;
    lone.push_back(std::make_unique<AwaitTween>());
    auto& awaiting = world.CreateObject("lone").AddComponent<InsTweener>("lone", std::move(lone));
    EXPECT_FALSE(awaiting.Tween().IsAlive());
    awaiting.Play();
    EXPECT_FLOAT_EQ(awaiting.Duration(), 0.0f);
    // An await step linked Appear or Join adds no pause.
    Steps steps;
    auto pause = std::make_unique<AwaitTween>();
    pause->SetLink(TweenLink::Appear);
    steps.push_back(std::move(pause));
    steps.push_back(MakeStep<TransfromDoMoveXTween>(mover.Self(), 0.0f, 1.0f, 0.5f));
    EXPECT_FLOAT_EQ(world.CreateObject("p").AddComponent<InsTweener>("p", std::move(steps)).Duration(), 0.5f);
}

TEST_F(Tweener, TheLastCreatedOwnsAnIdAndDestroyingEitherRemovesIt) {
    InsTweener& first = Sample("FlyOn");
    InsTweener& second = Sample("FlyOn");
    EXPECT_EQ(InsTweener::FindTweenById("FlyOn"), &second);
    // The id now belongs to the second tweener, yet destroying the first clears it while the
    // second is still alive.
    world.DestroyNow(first.GetObject());
    // Capture has to begin before the lookup, since the failed lookup is what writes the message.
    engine::LogCapture log;
    EXPECT_EQ(InsTweener::FindTweenById("FlyOn"), nullptr);
    EXPECT_TRUE(log.Contains("Can't find tween id FlyOn"));
}

TEST_F(Tweener, HideOnAwakeHidesUntilPlayAndBackwardsEndsAtTheStart) {
    Steps steps;
    steps.push_back(MakeStep<TransfromDoLocalMoveXTween>(mover.Self(), 1.0f, 5.0f, 0.5f));
    engine::Object& host = world.CreateObject("Hidden");
    // The host is a different object from the mover, so hiding it leaves the step's target active.
    auto& tweener = host.AddComponent<InsTweener>("Hidden", std::move(steps), InsTweener::PlayAtTime::Create, true);
    EXPECT_FALSE(host.ActiveSelf());
    int done = 0;
    engine::Subscription counted = tweener.Completed().Subscribe([&] { ++done; });
    tweener.PlayBackwards();
    EXPECT_FLOAT_EQ(mover.LocalPosition().x, 5.0f) << "backwards starts from the end";
    EXPECT_EQ(done, 0) << "the jump to the end fires no onComplete";
    run.Advance(0.6);
    EXPECT_FLOAT_EQ(mover.LocalPosition().x, 1.0f);
    tweener.Play();
    EXPECT_TRUE(host.ActiveSelf());
    run.Advance(0.6);
    EXPECT_FLOAT_EQ(mover.LocalPosition().x, 5.0f);
    // Counts the whole test: the backward run and the forward play together complete once.
    EXPECT_EQ(done, 1);
}

TEST_F(Tweener, TheTweenDoesNotOutliveItsTweenerOrTargets) {
    // Baseline for the live tweens; the checks below compare against it rather than assume zero.
    const size_t before = run.Tweens().LiveCount();
    InsTweener& idle = Sample("Idle");
    EXPECT_GT(run.Tweens().LiveCount(), before);
    world.DestroyNow(idle.GetObject());
    EXPECT_EQ(run.Tweens().LiveCount(), before) << "an idle ownerless tween is freed at once";

    InsTweener& playing = Sample("Playing");
    playing.Play();
    run.Advance(0.2);
    world.DestroyNow(playing.GetObject());
    EXPECT_GT(run.Tweens().LiveCount(), before) << "a playing one finishes first";
    // At 0.2 s into a 1.8 s sequence, two more seconds are enough for it to end.
    run.Advance(2.0);
    EXPECT_EQ(run.Tweens().LiveCount(), before);
    // Covers both destroyed tweeners: the second one's tween ran to its end, but its listener was
    // not called.
    EXPECT_EQ(completed, 0);

    // Its targets gone mid-play, the tweener's tween plays on harmlessly.
    InsTweener& orphan = Sample("Orphan");
    orphan.Play();
    run.Advance(0.2);
    // This also takes the CanvasGroup with it, so neither mover nor group may be touched from here
    // on.
    world.DestroyNow(mover);
    run.Advance(2.0);
    // Replaying with the targets gone has no expectation of its own; the test passes by getting
    // through it.
    orphan.Play();
    run.Advance(0.1);
}

TEST_F(Tweener, AStepWithoutATargetIsLoggedAndLeftOut) {
    // Must exist before the tweener is added, because the warning comes while the tween is being
    // built.
    engine::LogCapture log;
    Steps steps;
    steps.push_back(MakeStep<ImageFadeTween>({}, 0.0f, 1.0f, 0.3f));
    steps.push_back(MakeStep<TransfromDoMoveYTween>(mover.Self(), 0.0f, 2.0f, 0.3f));
    auto& tweener = world.CreateObject("t").AddComponent<InsTweener>("t", std::move(steps));
    EXPECT_TRUE(log.Contains("Image/DOFade", engine::LogLevel::Warning));
    // Both steps are linked Appear, so keeping the first would have made this 0.6.
    EXPECT_FLOAT_EQ(tweener.Duration(), 0.3f);
    tweener.Play();
    run.Advance(0.5);
    EXPECT_FLOAT_EQ(mover.WorldPosition().y, 2.0f);
}

TEST_F(Tweener, SingleAxisAnchoredStepsSetTheirAxisAndKeepTheOther) {
    engine::Object& panel = world.CreateObject("Panel");
    auto& rect = panel.AddComponent<engine::RectTransform>();
    rect.SetAnchoredPosition({10, 20});
    Steps steps;
    steps.push_back(
        MakeStep<RectTransformAnchorPosX>(engine::Handle<engine::RectTransform>(&rect), -300.0f, 0.0f, 0.25f));
    // FirstFrame makes the tweener start by itself, so Play is not called. The start value is
    // still in place before time moves, and 0.4 s leaves room for the 0.25 s slide to finish.
    auto& tweener = panel.AddComponent<InsTweener>("slide", std::move(steps), InsTweener::PlayAtTime::FirstFrame);
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(-300, 20));
    run.Advance(0.4);
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(0, 20));
    EXPECT_FALSE(tweener.Tween().IsPlaying());
}

}  // namespace
