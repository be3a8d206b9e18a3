/*
 * Checks that a FeedbackPlayer runs its timed steps in order of delay and puts back what it
 * changed, both when the sequence ends and when it is stopped. The haptics are the trace: a
 * listener pushes the name of each played preset into a vector, which the tests compare as plain
 * strings. Time moves by the amounts the tests pass to run.Frame or run.Advance, so every
 * expectation can be checked by adding those up. The last test builds the same kind of component
 * from JSON text and adds a particle burst.
 */
#include "engine/animation/feedback_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/scene_builder.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/gfx/particle_emitter.h"
#include "engine/haptics/haptics.h"

namespace {

using engine::FeedbackKind;
using engine::FeedbackStep;
using engine::HapticPreset;

TEST(Haptics, PresetsAreTracedAndLogged) {
    engine::Run run;
    engine::LogCapture log;
    std::vector<std::string> traced;
    // The listener writes to traced by reference, so traced is declared first and outlives the
    // subscription.
    auto listening =
        engine::Haptics::Listen([&](HapticPreset preset) { traced.emplace_back(engine::Haptics::Name(preset)); });
    engine::Haptics::Play(HapticPreset::Success);
    engine::Haptics::Play(HapticPreset::HeavyImpact);
    // With haptics disabled, Failure must reach neither the listener nor the log; both are checked
    // below.
    engine::Haptics::SetEnabled(false);
    engine::Haptics::Play(HapticPreset::Failure);
    EXPECT_EQ(traced, (std::vector<std::string>{"success", "heavy_impact"}));
    EXPECT_TRUE(log.Contains("haptic heavy_impact"));
    EXPECT_FALSE(log.Contains("failure"));
    EXPECT_EQ(engine::Haptics::Find("light_impact"), HapticPreset::LightImpact);
    // An unknown name gives an empty optional, not some default preset.
    EXPECT_EQ(engine::Haptics::Find("rumble"), std::nullopt);
}

// Member order matters: the world must exist before the object made in it, and order before the
// listener that appends to it.
struct Feedback : ::testing::Test {
    engine::Run run;
    engine::Object& object = run.GetWorld().CreateObject("crate");
    std::vector<std::string> order;
    engine::Subscription listening =
        engine::Haptics::Listen([this](HapticPreset preset) { order.emplace_back(engine::Haptics::Name(preset)); });
};

TEST_F(Feedback, PlaysItsStepsInTimeOrderAndPutsThingsBack) {
    // The steps are listed out of time order (0.5, 0.25, 0 s), so playing them by index would fail
    // the order checks.
    std::vector<FeedbackStep> steps(3);
    steps[0] = {.kind = FeedbackKind::Haptic, .delay = 0.5f, .haptic = HapticPreset::Success};
    steps[1] = {.kind = FeedbackKind::ScalePunch, .delay = 0.25f, .duration = 0.5f, .amount = {0.4f, 0.4f, 0.0f}};
    steps[2] = {.kind = FeedbackKind::Haptic, .delay = 0.0f, .haptic = HapticPreset::LightImpact};
    auto& player = object.AddComponent<engine::FeedbackPlayer>("hit", steps);
    int finished = 0;
    auto done = player.Finished().Subscribe([&] { ++finished; });
    // The punch ends last, at 0.25 + 0.5 = 0.75 s, later than the haptic at 0.5 s.
    EXPECT_FLOAT_EQ(player.Duration(), 0.75f);

    player.Play();
    EXPECT_EQ(order, (std::vector<std::string>{"light_impact"}));  // no delay: at once
    run.Frame(0.125);
    EXPECT_FLOAT_EQ(object.LocalScale().x, 1.0f);  // the punch waits for its delay
    run.Frame(0.25);                               // 0.375 s: a quarter into the punch
    // A lower bound leaves the shape of the punch curve open; z has an amount of 0 and so must
    // stay at exactly 1.
    EXPECT_GT(object.LocalScale().x, 1.1f);
    EXPECT_FLOAT_EQ(object.LocalScale().z, 1.0f);
    object.SetLocalPosition({5.0f, 0.0f, 0.0f});  // moved by someone else meanwhile
    run.Frame(0.25);                              // 0.625 s
    EXPECT_EQ(order, (std::vector<std::string>{"light_impact", "success"}));
    EXPECT_TRUE(player.IsPlaying());
    run.Frame(0.25);  // 0.875 s
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(object.LocalScale(), glm::vec3(1.0f));
    // The position written during the punch survives: the player puts back the scale it animated,
    // not the whole transform.
    EXPECT_EQ(object.LocalPosition(), glm::vec3(5.0f, 0.0f, 0.0f));
}

TEST_F(Feedback, StopEndsTheSequenceAtOnce) {
    std::vector<FeedbackStep> steps(2);
    steps[0] = {.kind = FeedbackKind::PositionShake, .duration = 1.0f, .amount = {0.5f, 0.5f, 0.0f}, .vibrato = 3};
    steps[1] = {.kind = FeedbackKind::Haptic, .delay = 0.5f, .haptic = HapticPreset::Warning};
    // A start away from the origin tells a true restore from a reset to zero.
    object.SetLocalPosition({1.0f, 2.0f, 0.0f});
    auto& player = object.AddComponent<engine::FeedbackPlayer>("shake", steps);
    player.Play();
    run.Frame(0.25);
    EXPECT_NE(object.LocalPosition(), glm::vec3(1.0f, 2.0f, 0.0f));
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    // Stop itself restores the position; no frame runs between it and this check.
    EXPECT_EQ(object.LocalPosition(), glm::vec3(1.0f, 2.0f, 0.0f));
    // These frames bring the clock to 0.75 s, past the 0.5 s delay of the stopped haptic.
    run.Frame(0.25);
    run.Frame(0.25);
    EXPECT_TRUE(order.empty());  // the later haptic never comes
}

}  // namespace

namespace {

// A scene file authors both the feedback (kinds and presets by name, a target by path) and a one-shot burst.
TEST(AuthoredEffects, AFeedbackAndABurstComeFromASceneFile) {
    engine::Run run;
    std::vector<std::string> felt;
    auto listening =
        engine::Haptics::Listen([&](HapticPreset preset) { felt.emplace_back(engine::Haptics::Name(preset)); });
    const auto built = engine::BuildFromText(run.GetWorld(), R"({"objects": [
        {"name": "Kill", "components": [{"class": "engine::FeedbackPlayer", "fields": {"_name": "Kill", "_steps": [
            {"kind": "Haptic", "haptic": "Soft"},
            {"kind": "PositionShake", "duration": 0.3, "amount": [0.2, 0.2, 0], "vibrato": 20, "target": "Kill/Crate"}]}}],
         "children": [{"name": "Crate"}]},
        {"name": "Blood", "components": [{"class": "engine::ParticleEmitter", "fields": {
            "_settings": {"rate": 0, "loop": false, "duration": 0.5, "bursts": [{"time": 0, "count": 12}],
                          "startColor": [0.8, 0.1, 0.1, 1]}}}]}]})",
                                             "effects.json");
    ASSERT_TRUE(built.Ok()) << built.error;
    for (engine::Object* root : built.roots)
        run.GetWorld().AddToScene(*root, run.GetWorld().ActiveScene());
    auto* feedback = built.roots[0]->GetComponent<engine::FeedbackPlayer>();
    ASSERT_NE(feedback, nullptr);
    EXPECT_EQ(feedback->Name(), "Kill");
    ASSERT_EQ(feedback->Steps().size(), 2u);
    // The path "Kill/Crate" starts at the root's own name and resolves to the child built from the
    // same text.
    EXPECT_EQ(feedback->Steps()[1].target.Get(), built.roots[0]->FindChild("Crate"));
    feedback->Play();
    EXPECT_EQ(felt, std::vector<std::string>{"soft"});
    run.Advance(0.1);
    EXPECT_NE(built.roots[0]->FindChild("Crate")->LocalPosition(), glm::vec3(0.0f));  // shaking

    auto* blood = built.roots[1]->GetComponent<engine::ParticleEmitter>();
    ASSERT_NE(blood, nullptr);
    EXPECT_EQ(blood->Settings().startColor, engine::Color(0.8f, 0.1f, 0.1f, 1.0f));
    run.Advance(0.05);
    // Nothing here starts the emitter by hand: once its root is in the scene, the burst at time 0
    // has fired by 0.15 s.
    EXPECT_EQ(blood->LiveCount(), 12);  // the burst, and no steady rate
}

}  // namespace
