/*
 * Checks a Timeline built in code: how overlapping clips are weighted over the base pose, what
 * muting stops, how each wrap mode ends, and what a custom clip's behaviour receives. Each test
 * fills a TimelineAsset with tracks, adds a Timeline component that plays it, binds tracks by name
 * to objects or components, and calls Play. Frames then steps the clock by quarter seconds, which
 * binary floating point holds exactly, so times can be compared without drift.
 */
#include "engine/animation/timeline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/curve_shapes.h"
#include "engine/core/object.h"
#include "engine/core/run.h"

namespace {

using engine::AnimClip;
using engine::Curve;
using engine::TimelineAsset;
using engine::TimelineClip;
using engine::TimelineTrack;
using engine::TrackKind;

// The curve is flat, so the position a test sees depends on the clip's weight alone and not on its
// local time.
std::shared_ptr<const AnimClip> HoldX(float x) {
    return std::make_shared<AnimClip>(
        "hold", std::vector<engine::ClipCurve>{{"", "position.x", engine::LineCurve(0.0f, x, 1.0f, x)}});
}

// Records what a custom track's clip is given, as a cut-scene track's behaviour would use it.
struct Probe : engine::TimelineBehaviour {
    // Both pointers are borrowed from the test and must be set before the first callback;
    // makeBehaviour does so.
    std::vector<std::pair<double, float>>* frames;
    int* entered;
    void ProcessFrame(const engine::TimelineFrame& frame) override {
        frames->push_back({frame.localTime, frame.weight});
        // Writing the local time to y lets the test see which object the track was bound to.
        if (frame.bound) frame.bound->SetLocalPosition({0.0f, static_cast<float>(frame.localTime), 0.0f});
    }
    void OnClipEnter() override { ++*entered; }
};

struct Timelines : ::testing::Test {
    engine::Run run;
    engine::Object& actor = run.GetWorld().CreateObject("actor");
    engine::Object& prop = run.GetWorld().CreateObject("prop");
    engine::Object& owner = run.GetWorld().CreateObject("director");

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            run.Frame(0.25);
    }
};

TEST_F(Timelines, ClipWeightsBlendOverTheBasePose) {
    auto asset = std::make_shared<TimelineAsset>();
    TimelineTrack slide{.name = "slide", .group = "motion", .kind = TrackKind::Animation};
    slide.clips.push_back(
        {.name = "a", .start = 1.0f, .duration = 4.0f, .easeIn = 1.0f, .easeOut = 2.0f, .animation = HoldX(10.0f)});
    // a runs from 1 to 5 s and fades from 3 s; b runs from 4 to 7 s. At 4.5 s a weighs (5 - 4.5) /
    // 2 = 0.25 and b 0.5, so x = 10 * 0.25 + 20 * 0.5 = 12.5, with the remaining quarter going to
    // the base at 0.
    slide.clips.push_back({.name = "b", .start = 4.0f, .duration = 3.0f, .easeIn = 1.0f, .animation = HoldX(20.0f)});
    asset->tracks.push_back(slide);
    // Longer than the last clip, which ends at 7 s, so that the row at 7.5 s falls in a stretch no
    // clip covers.
    asset->duration = 8.0f;
    auto& timeline = owner.AddComponent<engine::Timeline>(asset);
    ASSERT_TRUE(timeline.Bind("slide", actor.Self()));
    // Binding a track name the asset lacks is reported by the return value.
    EXPECT_FALSE(timeline.Bind("missing", actor.Self()));
    timeline.Play();

    const struct {
        int frames;  // of 0.25 s since the previous row
        float x;
    } rows[] = {
        {2, 0.0f},   // 0.5 s: no clip yet
        {4, 5.0f},   // 1.5 s: a eases in, half weight over the base 0
        {6, 10.0f},  // 3.0 s: a alone
        {6, 12.5f},  // 4.5 s: a easing out (0.25) and b easing in (0.5) over the base
        {4, 20.0f},  // 5.5 s: b alone
        {8, 0.0f},   // 7.5 s: nothing covers it; back to the base
    };
    for (const auto& row : rows) {
        Frames(row.frames);
        EXPECT_NEAR(actor.LocalPosition().x, row.x, 1e-4f) << "at " << timeline.Time() << " s";
    }
    // WeightAt takes timeline time, not clip time: at 4 s, half of the 2 s ease-out is left.
    EXPECT_FLOAT_EQ(asset->tracks[0].clips[0].WeightAt(4.0), 0.5f);
}

TEST_F(Timelines, MutedTracksAndGroupsWriteNothing) {
    auto asset = std::make_shared<TimelineAsset>();
    asset->tracks.push_back({.name = "walk",
                             .group = "people",
                             .kind = TrackKind::Animation,
                             .clips = {{.start = 0.0f, .duration = 4.0f, .animation = HoldX(3.0f)}}});
    asset->tracks.push_back(
        {.name = "show", .kind = TrackKind::Activation, .muted = true, .clips = {{.start = 1.0f, .duration = 1.0f}}});
    auto& timeline = owner.AddComponent<engine::Timeline>(asset);
    timeline.Bind("walk", actor.Self());
    timeline.Bind("show", prop.Self());
    timeline.SetGroupMuted("people", true);
    timeline.Play();
    Frames(6);
    EXPECT_FLOAT_EQ(actor.LocalPosition().x, 0.0f);
    EXPECT_TRUE(prop.ActiveSelf());  // the muted activation track leaves it alone
    // The track counts as muted through its group, although its own flag was never set.
    EXPECT_TRUE(timeline.TrackMuted("walk"));

    // Unmuting takes effect during playback, without another Play or Bind.
    timeline.SetGroupMuted("people", false);
    timeline.SetTrackMuted("show", false);
    Frames(1);  // 1.75 s
    EXPECT_FLOAT_EQ(actor.LocalPosition().x, 3.0f);
    EXPECT_TRUE(prop.ActiveSelf());
    Frames(2);  // 2.25 s: past the activation clip
    // The activation clip covers 1 to 2 s, so the unmuted track now switches its object off.
    EXPECT_FALSE(prop.ActiveSelf());
}

TEST_F(Timelines, WrapModesAndMarkers) {
    // None and Hold run 3 s over a 2 s timeline: None stops and goes back to 0, while Hold stays
    // at 2 and still counts as playing. Loop runs 5 s, which leaves it at 5 - 2 * 2 = 1 s.
    const struct {
        engine::TimelineWrap wrap;
        int frames;
        int fired;
        bool playing;
        double time;
    } cases[] = {
        {engine::TimelineWrap::None, 12, 2, false, 0.0},
        {engine::TimelineWrap::Hold, 12, 2, true, 2.0},
        {engine::TimelineWrap::Loop, 20, 5, true, 1.0},  // 5 s over a 2 s timeline: 0, 1.5, 2, 3.5, 4
    };
    for (const auto& c : cases) {
        auto asset = std::make_shared<TimelineAsset>();
        asset->tracks.push_back({.name = "cues", .kind = TrackKind::Signal, .markers = {{0.0f, "go"}, {1.5f, "go"}}});
        asset->duration = 2.0f;
        engine::Object& director = run.GetWorld().CreateObject("director");
        auto& timeline = director.AddComponent<engine::Timeline>(asset, c.wrap);
        int fired = 0, stopped = 0;
        // Subscribed before Play so that the marker at 0 s is counted too.
        auto go = timeline.OnSignal("go", [&] { ++fired; });
        auto end = timeline.Stopped().Subscribe([&] { ++stopped; });
        timeline.Play();
        Frames(c.frames);
        EXPECT_EQ(fired, c.fired) << "wrap " << static_cast<int>(c.wrap);
        EXPECT_EQ(timeline.IsPlaying(), c.playing);
        EXPECT_DOUBLE_EQ(timeline.Time(), c.time);
        // Only None raises Stopped; holding at the end or looping does not.
        EXPECT_EQ(stopped, c.wrap == engine::TimelineWrap::None ? 1 : 0);
        // Removes this director so that its timeline does not run on during the next case.
        run.GetWorld().DestroyNow(director);
    }
}

TEST_F(Timelines, CustomClipsGetLocalTimeWeightAndTheBoundObject) {
    std::vector<std::pair<double, float>> frames;
    int entered = 0;
    auto asset = std::make_shared<TimelineAsset>();
    // Local time is clipIn plus the time since the start: at 2.25 s it is 0.5 + 1.25 = 1.75.
    TimelineClip clip{.start = 1.0f, .duration = 2.0f, .clipIn = 0.5f, .easeOut = 1.0f};
    clip.makeBehaviour = [&] {
        auto probe = std::make_unique<Probe>();
        probe->frames = &frames;
        probe->entered = &entered;
        return probe;
    };
    asset->tracks.push_back({.name = "move", .kind = TrackKind::Custom, .clips = {clip}});
    auto& timeline = owner.AddComponent<engine::Timeline>(asset);
    // The track is bound to a component, here a second Timeline without an asset that serves only
    // as a handle; the behaviour is still given the object that owns it.
    timeline.Bind("move", engine::Handle<engine::Component>(&owner.AddComponent<engine::Timeline>()));
    timeline.Play();
    Frames(4);  // 1.0 s: the clip starts
    Frames(1);  // 1.25
    timeline.Pause();
    Frames(4);  // paused: nothing moves
    timeline.Play();
    Frames(4);  // 2.25
    // One call at 1.0 s, one at 1.25 s and four after resuming; the frames before the clip and
    // those during the pause add none.
    ASSERT_EQ(frames.size(), 6u);
    EXPECT_DOUBLE_EQ(frames[0].first, 0.5);
    EXPECT_DOUBLE_EQ(frames[1].first, 0.75);
    EXPECT_DOUBLE_EQ(frames[5].first, 1.75);
    EXPECT_FLOAT_EQ(frames[5].second, 0.75f);  // 0.75 s before the end of a 1 s ease-out
    EXPECT_FLOAT_EQ(owner.LocalPosition().y, 1.75f);
    // Pausing and resuming inside the clip does not enter it a second time.
    EXPECT_EQ(entered, 1);
}

}  // namespace
