/*
 * Tests clip animation by stepping a run in quarter-second frames and reading back what the curves
 * wrote. Curve shapes are first checked alone, by value at chosen times. The playback tests share
 * a fixture whose run owns a parent object and a child; a clip is added to a component, played by
 * name, then advanced by frames. Clips last one second, so expected values follow from the frame
 * count.
 */
#include "engine/animation/clip_animation.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/animation/animated_property.h"
#include "engine/animation/curve_shapes.h"
#include "engine/core/object.h"
#include "engine/core/run.h"

namespace {

using engine::AnimClip;
using engine::ClipAnimation;
using engine::ClipWrap;
using engine::Curve;

// A stand-in drawing component, so colour curves have something to tint.
class Swatch : public engine::Component, public engine::Tintable {
public:
    engine::Color Tint() const override { return _colour; }
    void SetTint(const engine::Color& colour) override { _colour = colour; }

private:
    engine::Color _colour = engine::Color::White();
};

TEST(CurveShapes, LinesAndSmoothCurvesPassThroughTheirPoints) {
    const Curve line = engine::LineCurve(1.0f, 2.0f, 3.0f, 6.0f);
    const Curve smooth = engine::SmoothCurve({{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 0.0f}});
    const Curve rising = engine::SmoothCurve({{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 4.0f}});
    // Times outside the keys hold the nearest end value: the line runs from (1, 2) to (3, 6), so 0
    // gives 2 and 9 gives 6. The smooth 0.25 case is 3 * 0.0625 - 2 * 0.015625 = 0.15625, which
    // needs a flat slope at both neighbouring keys.
    const struct {
        const Curve* curve;
        float time, value;
    } cases[] = {
        {&line, 0.0f, 2.0f},   {&line, 2.0f, 4.0f},   {&line, 2.5f, 5.0f},   {&line, 9.0f, 6.0f},
        {&smooth, 1.0f, 1.0f}, {&smooth, 0.5f, 0.5f}, {&smooth, 1.5f, 0.5f}, {&smooth, 0.25f, 0.15625f},
        {&rising, 1.0f, 1.0f}, {&rising, 3.0f, 4.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.curve->Evaluate(c.time), c.value, 1e-5f) << "at " << c.time;
}

struct Clips : ::testing::Test {
    // Must stay the first member: the references below are initialised from its world.
    engine::Run run;
    engine::Object& object = run.GetWorld().CreateObject("mover");
    engine::Object& child = run.GetWorld().CreateObject("lamp");
    Clips() { child.SetParent(&object, false); }
};

TEST_F(Clips, CurvesMoveNamedPropertiesAtKnownTimes) {
    object.AddComponent<Swatch>();
    int glow = 0;
    engine::AnimatedProperties::Register("glow", {[&](const engine::Object&) { return static_cast<float>(glow); },
                                                  [&](engine::Object&, float v) { glow = static_cast<int>(v); }});
    // An empty path means the animated object itself, "lamp" its child. The last curve names an
    // unknown property; the checks below require the other curves to play regardless.
    auto clip = std::make_shared<AnimClip>(
        "walk", std::vector<engine::ClipCurve>{
                    {"", "position.x", engine::LineCurve(0.0f, 0.0f, 1.0f, 2.0f)},
                    {"", "scale.y", engine::LineCurve(0.0f, 1.0f, 1.0f, 3.0f)},
                    {"", "rotation.z", engine::LineCurve(0.0f, 0.0f, 1.0f, 90.0f)},
                    {"", "alpha", engine::LineCurve(0.0f, 1.0f, 1.0f, 0.0f)},
                    {"", "glow", engine::LineCurve(0.0f, 0.0f, 1.0f, 8.0f)},
                    {"lamp", "active", engine::SmoothCurve({{0.0f, 1.0f}, {0.45f, 1.0f}, {0.5f, 0.0f}})},
                    {"", "no.such.property", engine::LineCurve(0.0f, 0.0f, 1.0f, 1.0f)}});
    auto& animation = object.AddComponent<ClipAnimation>();
    animation.AddClip(clip);
    ASSERT_TRUE(animation.Play("walk"));
    // A failed Play must leave "walk" running, since the frames below still expect it to move.
    EXPECT_FALSE(animation.Play("run"));

    run.Frame(0.25);
    EXPECT_FLOAT_EQ(object.LocalPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(object.LocalScale().y, 1.5f);
    EXPECT_FLOAT_EQ(object.LocalEuler().z, 22.5f);
    EXPECT_FLOAT_EQ(object.GetComponent<Swatch>()->Tint().a, 0.75f);
    EXPECT_EQ(glow, 2);
    EXPECT_TRUE(child.ActiveSelf());
    // At 0.5 s the lamp's curve reaches 0, which switches the child off.
    run.Frame(0.25);
    EXPECT_FALSE(child.ActiveSelf());

    // The head stands at 0.5 s, so one frame at double speed adds 0.5 s and lands exactly on the
    // clip's end.
    animation.State("walk")->speed = 2.0f;
    run.Frame(0.25);
    EXPECT_FLOAT_EQ(object.LocalPosition().x, 2.0f);  // the end pose stays
    EXPECT_FALSE(animation.IsPlaying());

    // Normalised time is the play head over the length; Sample writes it at once.
    animation.Play("walk");
    animation.State("walk")->SetNormalizedTime(0.25f);
    animation.Sample();
    EXPECT_FLOAT_EQ(object.LocalPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(animation.State("walk")->NormalizedTime(), 0.25f);
}

TEST_F(Clips, EventsFireOncePerPass) {
    // Loop runs 2.5 s: "start" falls at 0, 1 and 2, "half" at 0.5, 1.5 and 2.5, "end" at 1 and 2.
    // Once and Clamp both run past the end without repeating an event, but only Clamp still counts
    // as playing.
    const struct {
        ClipWrap wrap;
        int frames;
        std::map<std::string, int> fired;
        bool playing;
    } cases[] = {
        {ClipWrap::Once, 8, {{"start", 1}, {"half", 1}, {"end", 1}}, false},
        {ClipWrap::Loop, 10, {{"start", 3}, {"half", 3}, {"end", 2}}, true},  // 2.5 s: three passes begun
        {ClipWrap::Clamp, 12, {{"start", 1}, {"half", 1}, {"end", 1}}, true},
    };
    for (const auto& c : cases) {
        // The events are listed out of time order on purpose of coverage: each must still fire at
        // its own time.
        auto clip = std::make_shared<AnimClip>(
            "beat", std::vector<engine::ClipCurve>{{"", "position.y", engine::LineCurve(0.0f, 0.0f, 1.0f, 1.0f)}},
            std::vector<engine::ClipEvent>{{0.5f, "half"}, {0.0f, "start"}, {1.0f, "end"}}, c.wrap);
        engine::Object& owner = run.GetWorld().CreateObject("owner");
        auto& animation = owner.AddComponent<ClipAnimation>();
        animation.AddClip(clip);
        std::map<std::string, int> fired;
        std::vector<engine::Subscription> subscriptions;
        // Handlers are attached before Play because "start" sits at time 0.
        for (const char* name : {"start", "half", "end"})
            subscriptions.push_back(
                animation.OnEvent(name, [&fired, name](const engine::ClipEvent&) { ++fired[name]; }));
        animation.Play("beat");
        for (int i = 0; i < c.frames; ++i)
            run.Frame(0.25);
        // An event that never fired has no key in the map, so a missing one fails the comparison
        // too.
        EXPECT_EQ(fired, c.fired) << "wrap " << static_cast<int>(c.wrap);
        EXPECT_EQ(animation.IsPlaying(), c.playing) << "wrap " << static_cast<int>(c.wrap);
        // The run is shared by the cases, so a clip still playing would go on advancing during the
        // next one.
        run.GetWorld().DestroyNow(owner);
    }
}

}  // namespace
