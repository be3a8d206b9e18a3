/*
 * Runs the show and hide animations on a simulated clock and checks the values they leave on their
 * objects. A single component animates one property; SimpleAnimObject starts the enabled
 * components on its object together, a sequence runner starts several such objects in order, and
 * timeline clips can start or scrub a component. All are driven by Show and Hide, which take a
 * callback and a flag for jumping straight to the end. Nothing moves between calls unless a test
 * runs frames, so checks right after a call see its immediate effect.
 */
#include <gmock/gmock.h>

#include <memory>

#include "engine/animation/timeline.h"
#include "engine/core/object.h"
#include "engine/time/clock.h"
#include "engine/tween/ease.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/widgets/graphic.h"
#include "presentation/presentation_fixture.h"
#include "presentation/simple_animation/simple_anim_kinds.h"
#include "presentation/simple_animation/simple_anim_object.h"
#include "presentation/simple_animation/simple_anim_sequence_runner.h"
#include "presentation/simple_animation/simple_anim_timeline.h"

namespace {

using namespace game::Lumatra::SimpleAnimation;
using presentation_test::PresentationTest;

// Objects from Make carry a RectTransform, which the slides need; tests of the case without one
// create their object from the world directly.
struct SimpleAnimation : PresentationTest {
    engine::Object& Make(const char* name) {
        engine::Object& object = world.CreateObject(name);
        object.AddComponent<engine::RectTransform>();
        return object;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            run.Frame(1.0 / 60.0);
    }
    /// Frames until `done`, at most `seconds` of them; the seconds of real time it took, or -1.
    double SecondsUntil(const std::function<bool()>& done, double seconds = 3.0) {
        // Real time is measured, so a stopped game clock would not affect the result. The
        // condition is evaluated once more after the loop and must therefore be free of side
        // effects. If it holds from the start, the result is 0; the −1 of a timeout fails the
        // callers' comparisons.
        const double start = run.GetClock().RealTime();
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i)
            run.Frame(1.0 / 60.0);
        return done() ? run.GetClock().RealTime() - start : -1.0;
    }
};

// A fade runs from the start alpha to the end alpha after its delay, eased, and calls back at its end; the hide
// runs back at once. Immediately jumps to the end, and a length of 0 or less lasts 0.1 s.
TEST_F(SimpleAnimation, AFadeRunsItsRangeAfterItsDelayAndCallsBackAtItsEnd) {
    auto& fade = Make("Panel").AddComponent<SimpleAnimFade>();
    fade.opacityStart = 0.2f, fade.opacityEnd = 0.8f;
    fade.timeDuration = 0.5f, fade.timeDelay = 0.25f;
    fade.showEase = engine::Ease::Linear;
    engine::CanvasGroup* group = fade.canvasGroup.Get();
    ASSERT_TRUE(group) << "added when the object has none";

    int shown = 0;
    fade.Show([&] { ++shown; }, false);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.2f) << "the start applies at once";
    run.Advance(0.25);
    EXPECT_NEAR(group->Alpha(), 0.2f, 0.02f) << "still waiting out the delay";
    run.Advance(0.25);
    // Half a second after Show, the delay has used 0.25 s and the fade is 0.25 s into its 0.5 s:
    // 0.2 + 0.6 × 0.5 = 0.5. One frame changes the alpha by 0.02, which the tolerance of 0.03
    // covers.
    EXPECT_NEAR(group->Alpha(), 0.5f, 0.03f);
    const double left = SecondsUntil([&] { return shown == 1; });
    EXPECT_NEAR(left, 0.25, 0.04);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.8f);

    int hidden = 0;
    fade.Hide([&] { ++hidden; }, false);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.8f);
    EXPECT_NEAR(SecondsUntil([&] { return hidden == 1; }), 0.5, 0.04) << "no delay before a hide";
    EXPECT_FLOAT_EQ(group->Alpha(), 0.2f);

    // The delay of 0.25 s is still set, yet no frame runs before the checks: jumping to the end
    // skips the delay too, and the callback runs before Show returns.
    fade.Show([&] { ++shown; }, true);
    EXPECT_EQ(shown, 2);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.8f);

    fade.timeDuration = 0.0f, fade.timeDelay = 0.0f;
    fade.Hide([&] { ++hidden; }, false);
    EXPECT_NEAR(SecondsUntil([&] { return hidden == 2; }), 0.1, 0.04);
}

// A show on unscaled time runs while the game's time stands still; one on game time waits for it.
TEST_F(SimpleAnimation, IgnoringTheTimeScaleRunsWhileTheGameIsStopped) {
    auto& scaled = Make("Scaled").AddComponent<SimpleAnimScale>();
    auto& unscaled = Make("Unscaled").AddComponent<SimpleAnimScale>();
    unscaled.ignoreTimeScale = true;
    // Stopped before either Show, so that no game time passes during the animations, while Advance
    // still moves real time on.
    run.GetClock().SetTimeScale(0.0f);
    bool scaledDone = false, unscaledDone = false;
    scaled.Show([&] { scaledDone = true; }, false);
    unscaled.Show([&] { unscaledDone = true; }, false);
    run.Advance(1.0);
    EXPECT_TRUE(unscaledDone);
    EXPECT_FALSE(scaledDone);
    EXPECT_FLOAT_EQ(unscaled.GetObject().GetComponent<engine::RectTransform>()->Scale().x, 1.0f);
    // Zero is the start value, applied by Show itself although this component's clock never moves.
    EXPECT_FLOAT_EQ(scaled.GetObject().GetComponent<engine::RectTransform>()->Scale().x, 0.0f);
}

// Each kind puts its own property at the shown and the hidden end; a relative slide moves about where its
// rectangle stood, a scale without a rectangle scales the object.
TEST_F(SimpleAnimation, EachKindMovesItsOwnProperty) {
    engine::Object& slid = Make("Slid");
    // An absolute slide ignores this position: its ends are exactly posStart and posEnd. The
    // relative one below adds its offsets to the same position, so its hidden end is (30, 40 −
    // 100) = (30, −60).
    slid.GetComponent<engine::RectTransform>()->SetAnchoredPosition({30.0f, 40.0f});
    auto& slide = slid.AddComponent<SimpleAnimSlide>();
    slide.posStart = {-500.0f, 0.0f}, slide.posEnd = {10.0f, 20.0f};
    engine::Object& nudged = Make("Nudged");
    nudged.GetComponent<engine::RectTransform>()->SetAnchoredPosition({30.0f, 40.0f});
    auto& relative = nudged.AddComponent<SimpleAnimSlideRelative>();
    relative.posStart = {0.0f, -100.0f}, relative.posEnd = {0.0f, 0.0f};
    // Created without Make, so it has no RectTransform and the scale has to land on the object's
    // own LocalScale.
    engine::Object& plain = world.CreateObject("Plain");
    auto& grow = plain.AddComponent<SimpleAnimScaleVector>();
    grow.scaleStart = {0.0f, 0.5f, 1.0f}, grow.scaleEnd = {2.0f, 2.0f, 2.0f};

    // The list type is spelled out because pointers to three different classes give the compiler
    // no common type to deduce.
    for (SimpleAnimBase* anim : std::initializer_list<SimpleAnimBase*>{&slide, &relative, &grow})
        anim->Hide({}, true);
    EXPECT_EQ(slid.GetComponent<engine::RectTransform>()->AnchoredPosition(), glm::vec2(-500.0f, 0.0f));
    EXPECT_EQ(nudged.GetComponent<engine::RectTransform>()->AnchoredPosition(), glm::vec2(30.0f, -60.0f));
    EXPECT_EQ(plain.LocalScale(), glm::vec3(0.0f, 0.5f, 1.0f));
    for (SimpleAnimBase* anim : std::initializer_list<SimpleAnimBase*>{&slide, &relative, &grow})
        anim->Show({}, true);
    EXPECT_EQ(slid.GetComponent<engine::RectTransform>()->AnchoredPosition(), glm::vec2(10.0f, 20.0f));
    // The base stays where the rectangle stood at first. Were it read again after the hide, a zero
    // offset would leave the panel at (30, −60).
    EXPECT_EQ(nudged.GetComponent<engine::RectTransform>()->AnchoredPosition(), glm::vec2(30.0f, 40.0f));
    EXPECT_EQ(plain.LocalScale(), glm::vec3(2.0f));

    engine::LogCapture log;
    auto& lost = world.CreateObject("NoRect").AddComponent<SimpleAnimSlide>();
    bool called = false;
    lost.Show([&] { called = true; }, false);
    EXPECT_TRUE(called) << "what cannot run calls back at once";
    EXPECT_TRUE(log.Contains("no rectangle to slide", engine::LogLevel::Error));
}

// The object runs every enabled component, so its callback runs once per component as each one ends; with no
// components it logs and calls back at once.
TEST_F(SimpleAnimation, TheObjectCallsBackOncePerEnabledComponent) {
    engine::Object& panel = Make("Panel");
    auto& fade = panel.AddComponent<SimpleAnimFade>();
    auto& scale = panel.AddComponent<SimpleAnimScale>();
    auto& idle = panel.AddComponent<SimpleAnimSlide>();
    fade.timeDuration = 0.2f, scale.timeDuration = 0.4f;
    // Disabled before the show, so it must add neither a third callback nor a third entry in ends.
    idle.SetEnabled(false);
    auto& anim = panel.AddComponent<SimpleAnimObject>();
    EXPECT_EQ(anim.GetAnimBase(), &fade);
    // The longest of the durations counts, not their sum, since the components run side by side.
    EXPECT_FLOAT_EQ(anim.TimeDuration(), 0.4f);

    std::vector<double> ends;
    const double start = run.GetClock().RealTime();
    anim.Show([&] { ends.push_back(run.GetClock().RealTime() - start); }, false);
    // The flag turns with the call to Show, long before the animations end.
    EXPECT_TRUE(anim.HasShown());
    run.Advance(1.0);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_NEAR(ends[0], 0.2, 0.04);
    EXPECT_NEAR(ends[1], 0.4, 0.04);
    anim.Hide({}, true);
    EXPECT_FALSE(anim.HasShown());

    engine::LogCapture log;
    auto& empty = Make("Empty").AddComponent<SimpleAnimObject>();
    int calls = 0;
    empty.Show([&] { ++calls; }, false);
    empty.Hide([&] { ++calls; }, false);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(log.Contains("Empty Show failed, there is no Simple Anim component", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("Empty Hide failed, there is no Simple Anim component", engine::LogLevel::Error));
    EXPECT_EQ(empty.GetAnimBase(), nullptr);
    EXPECT_TRUE(
        log.Contains("This SimpleAnimObject does not have any SimpleAnimBase component", engine::LogLevel::Error));
}

// A sequence starts each target in turn, waiting where it says, and calls back after its last step.
TEST_F(SimpleAnimation, ASequenceStartsItsTargetsInTurn) {
    auto target = [&](const char* name) -> SimpleAnimObject& {
        engine::Object& object = Make(name);
        object.AddComponent<SimpleAnimFade>().timeDuration = 0.1f;
        return object.AddComponent<SimpleAnimObject>();
    };
    SimpleAnimObject& first = target("First");
    SimpleAnimObject& second = target("Second");
    auto& runner = Make("Runner").AddComponent<SimpleAnimSequenceRunner>();
    using Type = SimpleAnimSequence::SequenceType;
    // The second target is due 0.5 s after the first. The checks at 0.3 s and 0.6 s fall on either
    // side of that wait.
    runner.showSequences = {{Type::Show, &first, 0.0f}, {Type::Wait, {}, 0.5f}, {Type::Show, &second, 0.0f}};
    // The middle step has no target on purpose: it must be skipped with a warning, and the step
    // after it must still hide the first object.
    runner.hideSequences = {{Type::Hide, &second, 0.0f}, {Type::Hide, {}, 0.0f}, {Type::Hide, &first, 0.0f}};

    bool done = false;
    runner.Show([&] { done = true; }, false);
    EXPECT_TRUE(first.HasShown());
    EXPECT_FALSE(second.HasShown());
    run.Advance(0.3);
    EXPECT_FALSE(second.HasShown());
    EXPECT_FALSE(done);
    run.Advance(0.3);
    EXPECT_TRUE(second.HasShown());
    EXPECT_TRUE(done);

    engine::LogCapture log;
    done = false;
    // With the immediate flag the whole sequence runs inside this call, so the checks follow
    // without a frame.
    runner.Hide([&] { done = true; }, true);
    EXPECT_TRUE(done);
    EXPECT_FALSE(first.HasShown());
    EXPECT_FALSE(second.HasShown());
    EXPECT_TRUE(log.Contains("a step has no target object", engine::LogLevel::Warning));
}

// A timeline drives an animation component through its clips: a Show clip starts the show, a Default clip scrubs
// it with the play head. The timeline kind calls back when its own timeline has played to the end.
TEST_F(SimpleAnimation, ATimelineDrivesTheComponentAndTheTimelineKindWaitsForItsEnd) {
    engine::Object& panel = Make("Panel");
    auto& fade = panel.AddComponent<SimpleAnimFade>();
    fade.showEase = engine::Ease::Linear;
    // Brings the alpha to 0, so that what is measured later comes from the timeline alone.
    fade.Hide({}, true);
    auto asset = std::make_shared<engine::TimelineAsset>();
    // The clip names no component itself; it works on whatever is bound to its track, which the
    // Bind call below finds by the track's name.
    const SimpleAnimPlayableAsset scrub{{}, SimpleAnimPlayableAsset::AnimType::Default};
    asset->tracks.push_back(SimpleAnimTrack::Make("Panel", {scrub.MakeClip(0.0f, 1.0f)}));
    auto& director = panel.AddComponent<engine::Timeline>(asset);
    ASSERT_TRUE(director.Bind("Panel", engine::Handle<engine::Component>(&fade)));

    auto& kind = panel.AddComponent<SimpleAnimTimeline>();
    kind._showPlayableDirector = &director;
    bool shown = false;
    kind.Show([&] { shown = true; }, false);
    run.Advance(0.5);
    // Halfway through the clip of one second, a linear fade from 0 to 1 stands at 0.5. The next
    // advance brings the total to 1.1 s, past the end of the timeline.
    EXPECT_NEAR(fade.canvasGroup->Alpha(), 0.5f, 0.05f) << "the play head scrubs the fade";
    EXPECT_FALSE(shown);
    run.Advance(0.6);
    EXPECT_TRUE(shown);
    EXPECT_FLOAT_EQ(fade.canvasGroup->Alpha(), 1.0f);

    engine::LogCapture log;
    bool hidden = false;
    kind.Hide([&] { hidden = true; }, false);
    EXPECT_TRUE(hidden) << "no hide timeline: at once";
    EXPECT_TRUE(log.Contains("Panel SimpleAnimTimeline has no hide timeline", engine::LogLevel::Error));

    // Hidden again, because the first timeline left the alpha at 1 and the next checks need to see
    // it rise from 0.
    fade.Hide({}, true);
    // This clip carries its own target, so its track needs no binding.
    const SimpleAnimPlayableAsset starter{&fade, SimpleAnimPlayableAsset::AnimType::Show};
    auto kick = std::make_shared<engine::TimelineAsset>();
    kick->tracks.push_back(SimpleAnimTrack::Make("Kick", {starter.MakeClip(0.2f, 0.1f)}));
    auto& kicker = world.CreateObject("Kicker").AddComponent<engine::Timeline>(kick);
    fade.timeDuration = 0.2f;
    kicker.Play();
    // Short of the clip's start at 0.2 s, so the fade must still be untouched. The next advance
    // reaches 0.25 s, inside the clip and about 0.05 s into the show.
    run.Advance(0.15);
    EXPECT_FLOAT_EQ(fade.canvasGroup->Alpha(), 0.0f);
    run.Advance(0.1);
    EXPECT_TRUE(fade.IsAnimating()) << "the clip started the show";
    // By 0.55 s the clip, which ends at 0.3 s, is long over. The show takes 0.2 s from its start
    // and so outlasts the clip: a Show clip only starts the animation, which then finishes by
    // itself.
    run.Advance(0.3);
    EXPECT_FLOAT_EQ(fade.canvasGroup->Alpha(), 1.0f);
}

}  // namespace
