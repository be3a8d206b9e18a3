/*
 * Checks skeletons and their animation state by numbers, without drawing anything. Most tests
 * parse a small rig from JSON text, build a skeleton on it and, where time matters, an animation
 * state that is advanced with Update and then written into the skeleton's poses with Apply.
 * Expected values are small enough to work out by hand from the set-up pose plus the keys. The
 * test of swapped data goes through the component and a run instead, and the last one feeds the
 * parser broken text.
 */
#include "engine/skeleton/skeleton.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_renderer.h"

namespace {

using engine::AnimationState;
using engine::Color;
using engine::Skeleton;
using engine::SkeletonData;
using engine::TrackEntry;

// A failed parse is recorded but does not stop the test, and null comes back, so callers assert
// the pointer before using it.
std::shared_ptr<SkeletonData> Parse(const std::string& text) {
    std::string error;
    auto data = SkeletonData::Parse(text, "", error);
    EXPECT_TRUE(data) << error;
    return data;
}

// A chain root -> a -> b -> c, each one unit along its parent's x axis; a and b turn a quarter, b doubles.
const char* kChain = R"({
  "bones": [
    {"name": "root"},
    {"name": "a", "parent": "root", "x": 1, "rotation": 90},
    {"name": "b", "parent": "a", "x": 1, "rotation": 90, "scaleX": 2, "scaleY": 2},
    {"name": "c", "parent": "b", "x": 1}
  ],
  "slots": [{"name": "box", "bone": "c", "attachment": "box", "color": "#ff80ffff"}],
  "skins": {"default": {"box": {"box": {"width": 1, "height": 1}}}},
  "defaultMix": 0.4,
  "mixes": [{"from": "up", "to": "swing", "duration": 0}],
  "animations": {
    "up":   {"bones": {"a": {"rotate": [{"time": 0, "angle": 90}]}}},
    "down": {"bones": {"a": {"rotate": [{"time": 0, "angle": -90}]}}},
    "swing": {"bones": {"a": {
        "rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90, "curve": "stepped"},
                   {"time": 2, "angle": 0, "curve": [0.5, 0, 0.5, 1]}, {"time": 3, "angle": 90}],
        "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 2, "x": 2, "y": -4}],
        "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 2, "x": 3, "y": 1}]}}},
    "walk": {"duration": 1, "events": [{"time": 0, "name": "start"}, {"time": 0.5, "name": "step", "int": 7}]}
  }
})";

// Walks the chain by hand: a sits at (1, 0) turned 90, so b is one unit up at (1, 1) turned 180.
// With b's scale of 2, c lands at (1 - 2, 1) = (-1, 1).
TEST(Skeleton, BoneWorldTransformsFollowTheChain) {
    auto data = Parse(kChain);
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    const struct {
        bool flip;
        int bone;
        glm::vec2 position;
        float rotation;
    } cases[] = {
        {false, 0, {0, 0}, 0},    {false, 1, {1, 0}, 90}, {false, 2, {1, 1}, 180},
        {false, 3, {-1, 1}, 180},  // one unit of b's space is two: c sits two units along b's turned axis
        {true, 1, {-1, 0}, 90},   {true, 3, {1, 1}, 0},  // mirrored about the root's vertical axis
    };
    for (const auto& c : cases) {
        skeleton.SetFlipX(c.flip);
        // World transforms are worked out from the flip and the local poses, so they must be
        // updated after each flip before positions are read.
        skeleton.UpdateWorldTransforms();
        const glm::vec2 at = skeleton.BoneWorldPosition(c.bone);
        EXPECT_NEAR(at.x, c.position.x, 1e-5f) << "bone " << c.bone << " flip " << c.flip;
        EXPECT_NEAR(at.y, c.position.y, 1e-5f) << "bone " << c.bone << " flip " << c.flip;
        // Rotation is compared only when unflipped; the rotation given in a flipped row is not
        // used.
        if (c.flip) continue;
        // Wraps the difference into -180 up to 180, so that equal directions compare equal. A
        // result of -180 against an expected 180 gives -360 + 540 = 180, and taking off 180 leaves
        // 0.
        const float turn = std::fmod(skeleton.BoneWorldRotation(c.bone) - c.rotation + 540.0f, 360.0f) - 180.0f;
        EXPECT_NEAR(turn, 0.0f, 1e-3f) << "bone " << c.bone;
    }
    // The part on c is a unit box at scale 2: its corners span two units round c.
    skeleton.SetFlipX(false);
    // The last case left the skeleton flipped, so the transforms are brought back before the
    // bounds are read.
    skeleton.UpdateWorldTransforms();
    const engine::Rect bounds = skeleton.Bounds();
    EXPECT_NEAR(bounds.width, 2.0f, 1e-5f);
    EXPECT_NEAR(bounds.Center().x, -1.0f, 1e-5f);
    EXPECT_NEAR(bounds.Center().y, 1.0f, 1e-5f);
}

TEST(Skeleton, CurvesShapeTheValuesBetweenKeys) {
    // Bezier controls on the diagonal are a straight line; an ease-in-out is slow at the ends and exact midway.
    engine::KeyCurve diagonal{engine::KeyCurve::Kind::Bezier, {0.3f, 0.3f, 0.7f, 0.7f}};
    // The controls are symmetrical about the middle, hence exactly half at 0.5, behind the
    // straight line before it and ahead after it.
    engine::KeyCurve ease{engine::KeyCurve::Kind::Bezier, {0.5f, 0.0f, 0.5f, 1.0f}};
    engine::KeyCurve stepped{engine::KeyCurve::Kind::Stepped, {}};
    for (float f : {0.1f, 0.25f, 0.6f, 0.9f})
        EXPECT_NEAR(diagonal.Apply(f), f, 1e-3f) << f;
    EXPECT_NEAR(ease.Apply(0.5f), 0.5f, 1e-3f);
    EXPECT_LT(ease.Apply(0.2f), 0.1f);
    EXPECT_GT(ease.Apply(0.8f), 0.9f);
    // A stepped curve stays at the earlier key right up to the next one.
    EXPECT_EQ(stepped.Apply(0.99f), 0.0f);

    auto data = Parse(kChain);
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    AnimationState state(data);
    ASSERT_TRUE(state.SetAnimation(0, "swing", false));
    // Translation adds to the set-up position (1, 0). At 0.5 s a quarter of the way to (2, -4) is
    // (0.5, -1), giving (1.5, -1), and the scale is a quarter of the way from 1 to 3. A key's
    // curve shapes the stretch that starts at that key.
    const struct {
        float time;
        float rotation;  // a's set-up 90 plus the key value
        glm::vec2 position;
        float scaleX;
    } cases[] = {
        {0.0f, 90, {1, 0}, 1},         {0.5f, 135, {1.5f, -1}, 1.5f},  // linear from 0 to 90
        {1.5f, 180, {2.5f, -3}, 2.5f},                                 // stepped: holds 90 until the next key
        {2.0f, 90, {3, -4}, 3},        {2.5f, 135, {3, -4}, 3},        // bezier ease: exact midway
        {3.5f, 180, {3, -4}, 3},                                       // past the end: the last key
    };
    float now = 0.0f;
    for (const auto& c : cases) {
        // Update takes elapsed time, not a position, so the cases must be in rising order and each
        // one steps by the difference: from 0.5 to 1.5 advances by 1.
        state.Update(c.time - now);
        now = c.time;
        state.Apply(skeleton);
        const engine::BonePose& a = skeleton.Poses()[1];
        EXPECT_NEAR(a.rotation, c.rotation, 1e-3f) << "at " << c.time;
        EXPECT_NEAR(a.position.x, c.position.x, 1e-4f) << "at " << c.time;
        EXPECT_NEAR(a.position.y, c.position.y, 1e-4f) << "at " << c.time;
        EXPECT_NEAR(a.scale.x, c.scaleX, 1e-4f) << "at " << c.time;
    }
    // Between 2 and 3 the ease starts slow: a quarter of the way in it has turned less than a quarter.
    state.ClearTrack(0);
    state.SetAnimation(0, "swing", false);
    state.Update(2.25f);
    state.Apply(skeleton);
    // A straight line would have turned a quarter of 90, which is 22.5, by now; the ease must stay
    // below 70% of that.
    EXPECT_LT(skeleton.Poses()[1].rotation, 90.0f + 22.5f * 0.7f);
}

TEST(Skeleton, ChangingAnimationCrossfadesByTheMixWeight) {
    auto data = Parse(kChain);
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    AnimationState state(data);
    int upEnded = 0;
    TrackEntry* up = state.SetAnimation(0, "up", true);
    // Counts the end of the outgoing entry, which must be reported once over the whole crossfade.
    up->onEnd = [&](TrackEntry&) { ++upEnded; };
    state.Update(0.1f);
    TrackEntry* down = state.SetAnimation(0, "down", true);
    ASSERT_NEAR(down->MixDuration(), 0.4f, 1e-6f);  // the data's default mix
    // The steps add up to 0, 0.1, 0.3 and 0.5 s over a mix of 0.4 s, so the weights are 0, 0.25,
    // 0.75 and 1, the last one capped. The rotation is 180 * (1 - alpha), since "up" holds 180 and
    // "down" holds 0.
    const struct {
        float step;
        float alpha;
        float rotation;  // from 90 + 90 toward 90 - 90
    } cases[] = {{0.0f, 0.0f, 180}, {0.1f, 0.25f, 135}, {0.2f, 0.75f, 45}, {0.2f, 1.0f, 0}};
    for (const auto& c : cases) {
        state.Update(c.step);
        state.Apply(skeleton);
        EXPECT_NEAR(down->MixAlpha(), c.alpha, 1e-5f);
        EXPECT_NEAR(skeleton.Poses()[1].rotation, c.rotation, 1e-3f) << "alpha " << c.alpha;
    }
    EXPECT_EQ(upEnded, 1);
    EXPECT_EQ(state.CurrentName(), "down");
    // A pair authored with no mix cuts at once.
    state.SetAnimation(0, "up", true);
    // Lets the mix into "up" finish, so that only the change to "swing" can affect the pose below.
    state.Update(0.4f);
    state.SetAnimation(0, "swing", false);
    state.Update(0.0f);
    state.Apply(skeleton);
    // At time 0 "swing" adds nothing to the set-up 90. Any blending left over from "up" would pull
    // the result toward 180.
    EXPECT_NEAR(skeleton.Poses()[1].rotation, 90.0f, 1e-3f);
}

TEST(Skeleton, LoopsReportEachPassAndEachEventOnce) {
    auto data = Parse(kChain);
    ASSERT_TRUE(data);
    // Over 3.125 s "start" fires at 0, 1, 2 and 3 and "step" at 0.5, 1.5 and 2.5. Landing exactly
    // on 1 s already begins the next pass, hence two starts there. The looping cases use steps
    // that binary floats hold exactly, so no rounding moves a pass end.
    const struct {
        bool loop;
        std::vector<float> steps;
        int completes, starts, steps_;
    } cases[] = {
        {true, std::vector<float>(25, 0.125f), 3, 4, 3},  // to 25 eighths of a second: passes end at 1, 2, 3
        {true, {2.5f, 0.625f}, 3, 4, 3},                  // long steps report every pass they cross
        {true, {0.5f, 0.5f}, 1, 2, 1},                    // landing exactly on a pass end
        {false, {0.4f, 0.4f, 0.4f, 5.0f}, 1, 1, 1},       // a single play completes once and holds
    };
    for (const auto& c : cases) {
        // A fresh state for each case, so that no track time or count carries over.
        AnimationState state(data);
        int completes = 0, starts = 0, steps = 0, stepValue = 0;
        // The subscriptions are kept in locals so that they last through the updates below.
        auto completeSub = state.OnComplete.Subscribe([&](TrackEntry&) { ++completes; });
        auto eventSub = state.OnEvent.Subscribe([&](TrackEntry&, const engine::SkeletonEvent& e) {
            if (e.Name() == "start") ++starts;
            if (e.Name() == "step") {
                ++steps;
                // The event gives access to its key, which carries the authored integer 7.
                stepValue = e.key->intValue;
            }
        });
        state.SetAnimation(0, "walk", c.loop);
        for (float step : c.steps)
            state.Update(step);
        EXPECT_EQ(completes, c.completes) << "loop " << c.loop << " steps " << c.steps.size();
        EXPECT_EQ(starts, c.starts) << "loop " << c.loop << " steps " << c.steps.size();
        EXPECT_EQ(steps, c.steps_) << "loop " << c.loop << " steps " << c.steps.size();
        EXPECT_EQ(stepValue, 7);
    }
}

TEST(Skeleton, CallbacksMayChangeTheStateAndQueuedEntriesFollow) {
    auto data = Parse(kChain);
    ASSERT_TRUE(data);
    AnimationState state(data);
    std::vector<std::string> started;
    auto startSub = state.OnStart.Subscribe([&](TrackEntry& e) { started.push_back(e.Name()); });
    // Played once, because the queued entry takes over when this pass ends; the 0.9 s step below
    // stops just short of that.
    TrackEntry* walk = state.SetAnimation(0, "walk", false);
    state.AddAnimation(0, "up", true);
    state.Update(0.9f);
    EXPECT_EQ(state.CurrentName(), "walk");
    state.Update(0.2f);  // walk's single pass ends at 1 s: the queued entry takes over with the 0.1 s left over
    EXPECT_EQ(state.CurrentName(), "up");
    EXPECT_NEAR(state.Current()->TrackTime(), 0.1f, 1e-5f);
    // A complete callback that replaces the animation takes effect at once, without re-entering the update.
    walk = state.SetAnimation(0, "walk", true);
    // The callback replaces the very entry that is reporting its completion, so the state must
    // cope with its track changing in the middle of an update.
    walk->onComplete = [&](TrackEntry&) { state.SetAnimation(0, "down", true); };
    state.Update(1.5f);
    EXPECT_EQ(state.CurrentName(), "down");
    // Four starts in this order show that the queued entry was announced too, and that the
    // replaced "walk" did not start again.
    EXPECT_EQ(started, (std::vector<std::string>{"walk", "up", "walk", "down"}));
}

// One skeleton serves all cases, so they also show that SetSkins replaces the earlier choice:
// after "tall", choosing only "hatted" brings back the default 1 x 1 head.
TEST(Skeleton, SkinsOverrideTheDefaultLastFirst) {
    auto data = Parse(R"({
      "bones": [{"name": "root"}],
      "slots": [{"name": "head", "bone": "root", "attachment": "head"},
                {"name": "hat", "bone": "root", "attachment": "hat"}],
      "skins": {
        "default": {"head": {"head": {"width": 1, "height": 1}}},
        "tall":    {"head": {"head": {"width": 1, "height": 2}}},
        "wide":    {"head": {"head": {"width": 3, "height": 1}}},
        "hatted":  {"hat":  {"hat":  {"width": 1, "height": 0.5}}}
      }
    })");
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    const struct {
        std::vector<std::string> skins;
        glm::vec2 head;
        bool hat;
        bool allKnown;
    } cases[] = {
        {{}, {1, 1}, false, true},
        {{"tall"}, {1, 2}, false, true},
        {{"hatted"}, {1, 1}, true, true},
        {{"tall", "hatted"}, {1, 2}, true, true},
        {{"tall", "wide"}, {3, 1}, false, true},  // the later skin wins
        {{"wide", "tall"}, {1, 2}, false, true},
        {{"cape", "tall"}, {1, 2}, false, false},  // an unknown skin is left out and reported
    };
    for (const auto& c : cases) {
        // Captured anew for each case, so that the warning about one skin list cannot satisfy the
        // check of another.
        engine::LogCapture quiet;
        EXPECT_EQ(skeleton.SetSkins(c.skins), c.allKnown);
        const engine::AttachmentData* head = skeleton.Attachment(0);
        ASSERT_TRUE(head);
        EXPECT_EQ(head->size, c.head) << c.skins.size();
        // The default skin has no hat, so the slot stays empty unless "hatted" is among the skins.
        EXPECT_EQ(skeleton.Attachment(1) != nullptr, c.hat) << c.skins.size();
        EXPECT_EQ(quiet.Contains("no skin 'cape'"), !c.allKnown);
    }
}

// The animation lifts the hand 3 units, to y 2.5 up to 3.5, while the set-up bounds must go on
// describing the resting pose.
TEST(Skeleton, SetupBoundsStayWhileAnimatingMirrorWhenFlippedAndFollowTheSkins) {
    auto data = Parse(R"({
      "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 2}],
      "slots": [{"name": "body", "bone": "root", "attachment": "body"},
                {"name": "hand", "bone": "arm", "attachment": "hand"}],
      "skins": {
        "default": {"body": {"body": {"width": 1, "height": 2}}, "hand": {"hand": {"width": 1, "height": 1}}},
        "tall":    {"body": {"body": {"width": 1, "height": 4}}}
      },
      "animations": {"wave": {"bones": {"arm": {"translate": [{"time": 0, "x": 0, "y": 3}]}}}}
    })");
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    AnimationState state(data);
    ASSERT_TRUE(state.SetAnimation(0, "wave", true));
    state.Update(0.1f);
    state.Apply(skeleton);
    const auto expectRect = [](engine::Rect got, engine::Rect want, const char* what) {
        EXPECT_NEAR(got.x, want.x, 1e-5f) << what;
        EXPECT_NEAR(got.y, want.y, 1e-5f) << what;
        EXPECT_NEAR(got.width, want.width, 1e-5f) << what;
        EXPECT_NEAR(got.height, want.height, 1e-5f) << what;
    };
    // Boxes are centred on their bones: the body spans -0.5..0.5 across, the hand at x 2 reaches 2.5.
    EXPECT_GT(skeleton.Bounds().height, 2.0f);  // the raised hand sticks out of the posed figure
    // The union of the body, x -0.5 to 0.5 and y -1 to 1, with the hand, x 1.5 to 2.5 and y -0.5
    // to 0.5: 3 wide and 2 high.
    expectRect(skeleton.SetupBounds(), {-0.5f, -1.0f, 3.0f, 2.0f}, "set-up pose, not the animated one");
    // Flipping there, back and there again shows that mirroring does not pile up. The loop ends
    // flipped, which the next check relies on. Mirrored, -0.5 to 2.5 becomes -2.5 to 0.5, so x
    // starts at -2.5.
    for (bool flip : {true, false, true}) {
        skeleton.SetFlipX(flip);
        skeleton.UpdateWorldTransforms();
        expectRect(skeleton.SetupBounds(),
                   flip ? engine::Rect{-2.5f, -1.0f, 3.0f, 2.0f} : engine::Rect{-0.5f, -1.0f, 3.0f, 2.0f},
                   flip ? "flipped" : "unflipped");
    }
    ASSERT_TRUE(skeleton.SetSkins({"tall"}));
    expectRect(skeleton.SetupBounds(), {-2.5f, -2.0f, 3.0f, 4.0f}, "a taller skin, flipped");
    skeleton.SetFlipX(false);
    // No transforms are updated between the flip and this call, so the set-up bounds must follow
    // the flip on their own.
    expectRect(skeleton.SetupBounds(), {-0.5f, -2.0f, 3.0f, 4.0f}, "a taller skin");
}

TEST(Skeleton, TintMultipliesEveryPartsColour) {
    auto data = Parse(kChain);
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    // The slot's own colour is #ff80ffff, so red becomes 1 * 0.5, green keeps its 128 / 255 and
    // alpha becomes 0.5.
    skeleton.SetTint({0.5f, 1.0f, 1.0f, 0.5f});
    std::vector<Color> seen;
    skeleton.ForEachPart([&](const Skeleton::Part& part) { seen.push_back(part.color); });
    ASSERT_EQ(seen.size(), 1u);
    const Color slot = Color::FromHex(0xff80ffff);
    EXPECT_NEAR(seen[0].r, 0.5f, 1e-5f);
    EXPECT_NEAR(seen[0].g, slot.g, 1e-5f);
    EXPECT_NEAR(seen[0].a, 0.5f, 1e-5f);
    skeleton.SetTint(Color::Clear());
    seen.clear();
    skeleton.ForEachPart([&](const Skeleton::Part& part) { seen.push_back(part.color); });
    EXPECT_TRUE(seen.empty());  // fully clear parts are not submitted at all
}

TEST(Skeleton, SwappingDataKeepsTheAnimationPlaying) {
    // The component is advanced by the run's frames, so this test needs a run where the others
    // step a state directly.
    engine::Run run;
    auto first = Parse(kChain);
    // The same rig with longer bones, another box and a walk of its own; no "down".
    auto second = Parse(R"({
      "bones": [{"name": "root"}, {"name": "a", "parent": "root", "x": 3}],
      "slots": [{"name": "box", "bone": "a", "attachment": "box"}],
      "skins": {"default": {"box": {"box": {"width": 2, "height": 2}}}, "hatted": {}},
      "animations": {"walk": {"duration": 2, "bones": {"a": {"rotate": [{"time": 0, "angle": 0},
                                                                       {"time": 2, "angle": 100}]}}}}
    })");
    ASSERT_TRUE(first && second);
    auto& figure = run.GetWorld().CreateObject("kid").AddComponent<engine::SkeletonAnimation>();
    figure.Play("walk", true);  // remembered until there is data to play it on
    figure.SetData(first);
    ASSERT_EQ(figure.CurrentAnimation(), "walk");
    run.Advance(0.5);
    // Kept to compare across the swap, which must carry the track time over instead of restarting
    // the walk.
    const float played = figure.GetState()->Current()->TrackTime();
    EXPECT_GT(played, 0.4f);

    figure.SetData(second);
    EXPECT_EQ(figure.CurrentAnimation(), "walk");
    EXPECT_NEAR(figure.GetState()->Current()->TrackTime(), played, 1e-6f);
    EXPECT_EQ(figure.GetSkeleton()->Data(), second);
    // The pose is the new data's walk at the kept time.
    EXPECT_NEAR(figure.GetSkeleton()->Poses()[1].rotation, 50.0f * played, 1e-3f);
    run.Advance(0.5);
    EXPECT_NEAR(figure.GetSkeleton()->Poses()[1].rotation, 50.0f * figure.GetState()->Current()->TrackTime(), 1e-3f);

    // An animation the new data lacks ends its track.
    figure.SetData(first);
    figure.Play("down", true);
    int ended = 0;
    // Set on the entry now playing, so the count tells whether SetData reported the end of that
    // entry, and did so just once.
    figure.GetState()->Current()->onEnd = [&](TrackEntry&) { ++ended; };
    figure.SetData(second);
    EXPECT_EQ(figure.CurrentAnimation(), "");
    EXPECT_EQ(ended, 1);
}

// Each text breaks one rule, and the parser must both return null and explain why. Only a fragment
// of the message is compared, so the wording around it may change.
TEST(Skeleton, BadFilesSayWhatIsWrong) {
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {R"({"bones": []})", "at least one bone"},
        {R"({"bones": [{"name": "a", "parent": "b"}]})", "no bone named 'b'"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "animations": {"x": {"slots": {"t": {}}}}})",
         "no slot named 't'"},
        {R"({"bones": [{"name": "a", "rotation": "left"}]})", "'rotation' must be a number"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [{"curve": "wobbly"}]}}}}})",
         "a curve is"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(SkeletonData::Parse(c.text, "", error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

}  // namespace
