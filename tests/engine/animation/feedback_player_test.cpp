#include "engine/animation/feedback_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/haptics/haptics.h"

namespace {

using engine::FeedbackKind;
using engine::FeedbackStep;
using engine::HapticPreset;

TEST(Haptics, PresetsAreTracedAndLogged) {
    engine::Run run;
    engine::LogCapture log;
    std::vector<std::string> traced;
    auto listening =
        engine::Haptics::Listen([&](HapticPreset preset) { traced.emplace_back(engine::Haptics::Name(preset)); });
    engine::Haptics::Play(HapticPreset::Success);
    engine::Haptics::Play(HapticPreset::HeavyImpact);
    engine::Haptics::SetEnabled(false);
    engine::Haptics::Play(HapticPreset::Failure);
    EXPECT_EQ(traced, (std::vector<std::string>{"success", "heavy_impact"}));
    EXPECT_TRUE(log.Contains("haptic heavy_impact"));
    EXPECT_FALSE(log.Contains("failure"));
    EXPECT_EQ(engine::Haptics::Find("light_impact"), HapticPreset::LightImpact);
    EXPECT_EQ(engine::Haptics::Find("rumble"), std::nullopt);
}

struct Feedback : ::testing::Test {
    engine::Run run;
    engine::Object& object = run.GetWorld().CreateObject("crate");
    std::vector<std::string> order;
    engine::Subscription listening =
        engine::Haptics::Listen([this](HapticPreset preset) { order.emplace_back(engine::Haptics::Name(preset)); });
};

TEST_F(Feedback, PlaysItsStepsInTimeOrderAndPutsThingsBack) {
    std::vector<FeedbackStep> steps(3);
    steps[0] = {.kind = FeedbackKind::Haptic, .delay = 0.5f, .haptic = HapticPreset::Success};
    steps[1] = {.kind = FeedbackKind::ScalePunch, .delay = 0.25f, .duration = 0.5f, .amount = {0.4f, 0.4f, 0.0f}};
    steps[2] = {.kind = FeedbackKind::Haptic, .delay = 0.0f, .haptic = HapticPreset::LightImpact};
    auto& player = object.AddComponent<engine::FeedbackPlayer>("hit", steps);
    int finished = 0;
    auto done = player.Finished().Subscribe([&] { ++finished; });
    EXPECT_FLOAT_EQ(player.Duration(), 0.75f);

    player.Play();
    EXPECT_EQ(order, (std::vector<std::string>{"light_impact"}));  // no delay: at once
    run.Frame(0.125);
    EXPECT_FLOAT_EQ(object.LocalScale().x, 1.0f);  // the punch waits for its delay
    run.Frame(0.25);                               // 0.375 s: a quarter into the punch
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
    EXPECT_EQ(object.LocalPosition(), glm::vec3(5.0f, 0.0f, 0.0f));
}

TEST_F(Feedback, StopEndsTheSequenceAtOnce) {
    std::vector<FeedbackStep> steps(2);
    steps[0] = {.kind = FeedbackKind::PositionShake, .duration = 1.0f, .amount = {0.5f, 0.5f, 0.0f}, .vibrato = 3};
    steps[1] = {.kind = FeedbackKind::Haptic, .delay = 0.5f, .haptic = HapticPreset::Warning};
    object.SetLocalPosition({1.0f, 2.0f, 0.0f});
    auto& player = object.AddComponent<engine::FeedbackPlayer>("shake", steps);
    player.Play();
    run.Frame(0.25);
    EXPECT_NE(object.LocalPosition(), glm::vec3(1.0f, 2.0f, 0.0f));
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(object.LocalPosition(), glm::vec3(1.0f, 2.0f, 0.0f));
    run.Frame(0.25);
    run.Frame(0.25);
    EXPECT_TRUE(order.empty());  // the later haptic never comes
}

}  // namespace
