/*
 * Checks the timing, sounds, outfit and clean-up of an intro panel built from a small scene,
 * without the authored templates. The fixture creates the audio control, builds the panel and
 * notes each sound with the time since `start`. PlayThrough sets `start`, runs Show to its end and
 * watches the footsteps on the way; tests that need to look in midway set `start` and step the
 * frames themselves. The same scene serves two intros that differ only in the panel's name.
 */
#include "stage/intro/mode_shower.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/gfx/material.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/time/clock.h"
#include "engine/ui/layout/rect_transform.h"
#include "presentation/audio/audio_control.h"
#include "stage/stage_content_run.h"

namespace game {
namespace {

// One intro panel as a scene holds it: a shield, a character and its shadow, and a short panel clip.
std::string Panel(const std::string& name) {
    // The title starts with an x scale of 0 and only the Enter clip widens it, so a scale above 0
    // shows that the clip is running. The figure and its shadow use the same skeleton data.
    return R"({"objects": [
  {"name": ")" +
           name + R"(", "components": [
     {"class": "engine::RectTransform"},
     {"class": "game::ModeShower", "fields": {"_skeleton": "#figure", "_shadow": "#shadow", "_anim": "#root",
       "_shield": "#shield", "_runAnim": "run", "_fx": "Hider laugh", "_outfits": {"Skeleton_Cyan": "hood"}}},
     {"class": "engine::ClipAnimation", "fields": {"_clips": [{"name": "Enter", "curves": [
       {"path": "Title", "property": "rectScale.x", "curve": [[0, 0], [0.3, 1]]}]}]}}],
   "id": "root",
   "children": [
     {"name": "Shield", "id": "shield", "active": false, "components": [{"class": "engine::RectTransform"}]},
     {"name": "Title", "components": [{"class": "engine::RectTransform", "fields": {"_scale": [0, 1]}}]},
     {"name": "Shadow", "id": "shadow", "components": [{"class": "engine::RectTransform"},
       {"class": "engine::SkeletonGraphic", "fields": {"_data": "characters/wick/wick.json", "_animation": "idle",
         "_drawnByCanvas": true}}]},
     {"name": "Figure", "id": "figure", "components": [{"class": "engine::RectTransform"},
       {"class": "engine::SkeletonGraphic", "fields": {"_data": "characters/wick/wick.json", "_animation": "idle",
         "_drawnByCanvas": true}}]}]}
]})";
}

struct Heard {
    std::string sound;
    float at;
};

/// An intro panel played in frames of a fiftieth of a second, with every sound that starts and when.
struct Intro : ::testing::Test {
    // The panel's name is the only thing that changes in the scene, so the differences between
    // Hide and Hard below follow from the name alone.
    explicit Intro(const std::string& name = "Hide") {
        audio = &t.run.GetWorld().CreateObject("Audio").AddComponent<AudioControl>();
        roots = test::BuildScene(t.run, Panel(name));
        panel = ModeShower::Find(name);
        played = AudioControl::Played().Subscribe([this](const std::string& sound) {
            // Stored relative to `start`, so `start` must be set before Show for the times to mean
            // anything.
            heard.push_back({sound, static_cast<float>(engine::Time::Now() - start)});
        });
    }
    /// Plays the intro to its end (or `limit` seconds) and says when it ended.
    float PlayThrough(float limit = 6.0f) {
        // Taken before Show, because the first sound starts right at the beginning.
        start = engine::Time::Now();
        engine::Task<> show = panel->Show();
        while (!show.IsDone() && engine::Time::Now() - start < limit) {
            t.run.Frame(0.02);
            // Looked up again in every frame, since the entry may not exist yet. The last frame
            // that finds it playing leaves its time in `footstepsUntil`.
            const auto* footsteps = audio->FindEntry(AudioControl::EntryName("Footsteps", AudioControl::Category::Sfx));
            if (footsteps && footsteps->state == AudioControl::State::Playing) {
                footstepVolume = footsteps->volume;
                footstepsUntil = engine::Time::Now() - start;
            }
        }
        return engine::Time::Now() - start;
    }
    std::vector<float> Times(const std::string& sound) const {
        std::vector<float> times;
        for (const Heard& h : heard)
            if (h.sound == sound) times.push_back(h.at);
        return times;
    }
    engine::Object& Child(const char* name) const { return *roots[0]->FindChild(name); }
    // The fade value of the panel's material: below -1.5 the character is nearly hidden, at 0 it
    // is whole, and at 2 it has faded out.
    float Blend() const { return panel->Material()->GetFloat(ModeShower::BlendProperty); }

    test::StageContentRun t;
    AudioControl* audio = nullptr;
    std::vector<engine::Object*> roots;
    ModeShower* panel = nullptr;
    std::vector<Heard> heard;
    // Declared after `heard`, so it is destroyed first and no sound can be written to a list that
    // is gone.
    engine::Subscription played;
    float start = 0.0f;
    float footstepVolume = 0.0f;
    float footstepsUntil = 0.0f;
};

struct HardIntro : Intro {
    HardIntro() : Intro("Hard") {}
};

// Slightly longer than the 0.02 s step, to leave room for rounding. Checks that come after several
// waits allow two or three of these, since each wait can end a frame late.
constexpr float kFrame = 0.021f;  // a wait ends in the frame after its time

TEST_F(Intro, RegistersByNameAndHidesUntilShown) {
    ASSERT_TRUE(panel);
    EXPECT_FALSE(roots[0]->ActiveSelf());
    EXPECT_EQ(panel->Material()->GetShader()->Name(), "intro_blend");
    t.run.Frame(0.02);
    EXPECT_TRUE(heard.empty());
}

// The expected course is a trap sound at 0 s, the laugh at 0.6 s, footsteps from 2.1 s until the
// second trap sound at 2.6 s, and the end at 3.3 s.
TEST_F(Intro, PlaysItsStepsOnTimeAndEndsFadedOutAfterThreeAndAThirdSeconds) {
    const float ended = PlayThrough();
    EXPECT_NEAR(ended, 3.3f, 3 * kFrame);
    EXPECT_FLOAT_EQ(Blend(), 2.0f);

    const auto trap = Times("Trap_Fall");
    ASSERT_EQ(trap.size(), 2u);
    EXPECT_NEAR(trap[0], 0.0f, kFrame);
    EXPECT_NEAR(trap[1], 2.6f, 2 * kFrame);
    const auto fx = Times("Hider laugh");
    ASSERT_EQ(fx.size(), 1u);
    EXPECT_NEAR(fx[0], 0.6f, 2 * kFrame);
    const auto footsteps = Times("Footsteps");
    ASSERT_EQ(footsteps.size(), 1u);
    EXPECT_NEAR(footsteps[0], 2.1f, 2 * kFrame);
    EXPECT_NEAR(footstepsUntil, 2.6f, 2 * kFrame);
    EXPECT_FLOAT_EQ(footstepVolume, 0.6f);

    EXPECT_FALSE(Child("Shield").ActiveSelf());
    EXPECT_TRUE(roots[0]->ActiveSelf());  // its caller hides it
    EXPECT_EQ(roots[0]->FindChild("Figure")->GetComponent<engine::SkeletonGraphic>()->CurrentAnimation(), "run");
}

TEST_F(Intro, ShowsTheShieldAndFadesTheCharacterInFirst) {
    start = engine::Time::Now();
    engine::Task<> show = panel->Show();
    EXPECT_TRUE(roots[0]->ActiveSelf());
    EXPECT_TRUE(Child("Shield").ActiveSelf());
    t.run.Frame(0.02);
    EXPECT_LT(Blend(), -1.5f);  // nearly hidden
    // With the frame before it this makes 0.52 s, past the end of the fade at 0.4 s and far from
    // the end of the intro.
    for (int i = 0; i < 25; ++i)
        t.run.Frame(0.02);
    EXPECT_FLOAT_EQ(Blend(), 0.0f);                                                    // whole by 0.4 s
    EXPECT_GT(Child("Title").GetComponent<engine::RectTransform>()->Scale().x, 0.0f);  // the panel's clip runs
    EXPECT_FALSE(show.IsDone());
}

// The outfit table of the scene has one entry, from Skeleton_Cyan to hood, and both the figure and
// its shadow must wear it.
TEST_F(Intro, WearsTheEquippedSkinsOutfit) {
    (void)panel->Show();
    t.run.Frame(0.02);
    t.run.Frame(0.02);
    for (const char* name : {"Figure", "Shadow"}) {
        auto* figure = Child(name).GetComponent<engine::SkeletonGraphic>();
        ASSERT_TRUE(figure->GetSkeleton());
        EXPECT_EQ(figure->GetSkeleton()->Skins(), std::vector<std::string>{"hood"}) << name;
    }
}

// Unlike Hide, this intro leaves the blend at 0, so the character is still whole at the end.
TEST_F(HardIntro, KeepsTheCharacterAndLastsFourPointOneSeconds) {
    const float ended = PlayThrough();
    EXPECT_NEAR(ended, 4.1f, 3 * kFrame);
    EXPECT_FLOAT_EQ(Blend(), 0.0f);
    EXPECT_EQ(Times("Trap_Fall").size(), 2u);
    EXPECT_FALSE(Child("Shield").ActiveSelf());
}

TEST_F(Intro, EndsAtItsNextWaitWhenThePanelGoes) {
    start = engine::Time::Now();
    engine::Task<> show = panel->Show();
    for (int i = 0; i < 50; ++i)
        t.run.Frame(0.02);  // 1 s: waiting out the sound
    t.run.GetWorld().Destroy(*roots[0]);
    // Another 3 s bring the time to 4 s, past the footsteps due at 2.1 s and the second trap sound
    // at 2.6 s. Their absence shows that the steps stopped with the panel.
    for (int i = 0; i < 150; ++i)
        t.run.Frame(0.02);
    EXPECT_TRUE(show.IsDone());
    EXPECT_TRUE(Times("Footsteps").empty());
    EXPECT_EQ(Times("Trap_Fall").size(), 1u);
}

}  // namespace
}  // namespace game
