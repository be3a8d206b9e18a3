/*
 * Plays decor animation presets on objects in a test run and checks the resulting transforms,
 * sprite colour, tween nodes and count of live tasks. Preset and Move write the steps as JSON
 * text, Make builds an object and puts the presets into its list, and Frames or Seconds then moves
 * time on. Make runs no frame itself, so a test can still add a sprite renderer or a condition
 * before the object's first frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/task/task_scheduler.h"
#include "engine/time/clock.h"
#include "engine/tween/tween_runner.h"
#include "gameplay/ai/fsm_combine_condition.h"
#include "stage/decor/decor_anim_object.h"
#include "stage/decor/decor_anim_so.h"
#include "stage/decor/decor_anim_steps.h"
#include "stage/stage_content_run.h"
#include "support/has_value.h"

namespace {

using game::DecorAnim_SO;
using game::DecorAnimObject;
using State = DecorAnimObject::EState;

/// A preset read from the same JSON a data asset file holds.
std::shared_ptr<DecorAnim_SO> Preset(const std::string& steps) {
    return std::dynamic_pointer_cast<DecorAnim_SO>(
        engine::ReadDataAsset(R"({"$type": "game::DecorAnim_SO", "_group": "test", "_decorAnim": )" + steps + "}",
                              "preset.json", typeid(DecorAnim_SO)));
}

// Gives one step without array brackets, so callers can join several with commas. Doubled braces
// are how fmt writes a literal brace; the single ones take the arguments.
std::string Move(glm::vec3 change, float seconds, const char* loop = "Restart") {
    return fmt::format(R"({{"$type": "game::DecorAnimByTween", "property": "Position", "_changeAmount": [{}, {}, {}],
        "_ease": "Linear", "_loopType": "{}", "duration": {}}})",
                       change.x, change.y, change.z, loop, seconds);
}

struct Decor : ::testing::Test {
    Decor() { engine::Log::SetEcho(false); }
    ~Decor() override { engine::Log::SetEcho(true); }

    /// An object at `at` playing `presets`, its other fields as authored.
    DecorAnimObject& Make(const std::string& name, glm::vec3 at, std::vector<std::shared_ptr<DecorAnim_SO>> presets,
                          const std::string& fields = R"({"_conditionType": "Always"})") {
        test::BuildScene(content.run, fmt::format(R"({{"objects": [{{"name": "{}", "position": [{}, {}, {}],
            "components": [{{"class": "game::DecorAnimObject", "fields": {}}}]}}]}})",
                                                  name, at.x, at.y, at.z, fields));
        engine::Object* object = content.run.GetWorld().ActiveScene().FindRoot(name);
        auto& decor = *object->GetComponent<DecorAnimObject>();
        auto* registry = content.run.GetRegistry().ClassOf(decor);
        // The list is reached through the registry by its field name. The cast below is valid only
        // while the field's declared type is exactly this vector of AssetRef.
        const auto list = test::Required(registry->FindField("_animPreset", &decor), "_animPreset");
        auto& refs = *static_cast<std::vector<engine::AssetRef<DecorAnim_SO>>*>(list.address);
        for (auto& preset : presets)
            refs.emplace_back().Set(preset);
        return decor;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            content.run.Frame(1.0 / 60.0);
    }
    void Seconds(double seconds) { content.run.Advance(seconds); }

    test::StageContentRun content;
};

TEST_F(Decor, ShakesCountOneVibrationPerFiftiethOfASecondRoundedHalfToEven) {
    // The count is seconds times 50. 0.03 s gives 1.5, which goes up to 2; 0.05 s gives 2.5 and
    // 0.25 s gives 12.5, which go down to the even 2 and 12, where rounding half up would give 3
    // and 13.
    const struct {
        float seconds;
        int vibrato;
    } cases[] = {{0.5f, 25}, {0.03f, 2}, {0.05f, 2}, {0.25f, 12}};
    for (const auto& c : cases) {
        EXPECT_EQ(game::ShakeVibrato(c.seconds), c.vibrato) << c.seconds;
        auto preset = Preset(fmt::format(
            R"([{{"$type": "game::DecorAnimByPositionShake", "property": "Rotation", "_changeAmount": [0, 0, 10],
                "duration": {}}}])",
            c.seconds));
        DecorAnimObject& decor = Make("Shaker" + std::to_string(c.vibrato) + std::to_string(c.seconds), {}, {preset});
        // One frame starts the tween. The 0.03 s shake is shorter than two frames, so a longer
        // wait could find its node gone.
        Frames(1);
        const engine::detail::TweenNode* shake = content.run.Tweens().Find(decor.StepState(0, 0)->tween.Id());
        ASSERT_NE(shake, nullptr) << c.seconds;
        EXPECT_EQ(shake->vibrato, c.vibrato) << c.seconds;
        EXPECT_FLOAT_EQ(shake->randomness, 90.0f);
        EXPECT_FALSE(shake->fadeOut);
    }
}

TEST_F(Decor, ObjectsSharingAPresetEachSwingAboutTheirOwnOrigin) {
    // Out and back: both steps end relative to the origin each object recorded at its first frame.
    auto swing = Preset("[" + Move({0, 1, 0}, 0.5f) + ", " + Move({0, 0, 0}, 0.5f) + "]");
    DecorAnimObject& left = Make("Left", {-3, 0, 0}, {swing});
    DecorAnimObject& right = Make("Right", {4, 2, 0}, {swing});
    float leftPeak = -10.0f, rightPeak = -10.0f;
    // 45 frames are 0.75 s: the first half-second step is over, which fixes the peak, and the
    // second is midway, so StepState(0, 1), preset 0 and step 1, still has a playing tween.
    for (int frame = 0; frame < 45; ++frame) {
        Frames(1);
        leftPeak = std::max(leftPeak, left.GetObject().WorldPosition().y);
        rightPeak = std::max(rightPeak, right.GetObject().WorldPosition().y);
    }
    EXPECT_NEAR(leftPeak, 1.0f, 0.02f);  // each rose one unit above its own origin
    EXPECT_NEAR(rightPeak, 3.0f, 0.02f);
    EXPECT_FLOAT_EQ(left.GetObject().WorldPosition().x, -3.0f);
    // Both tweens run side by side: neither killed the other's
    EXPECT_TRUE(left.StepState(0, 1)->tween.IsPlaying());
    EXPECT_TRUE(right.StepState(0, 1)->tween.IsPlaying());
    Seconds(0.5);
    EXPECT_EQ(left.State(), State::End);
    EXPECT_NEAR(left.GetObject().WorldPosition().x, -3.0f, 1e-4f);
    EXPECT_NEAR(left.GetObject().WorldPosition().y, 0.0f, 1e-4f);
    EXPECT_NEAR(right.GetObject().WorldPosition().x, 4.0f, 1e-4f);
    EXPECT_NEAR(right.GetObject().WorldPosition().y, 2.0f, 1e-4f);
}

TEST_F(Decor, ASequencePlaysItsPresetsInTurnWithARandomPauseAndOncePlaysOnlyTheFirst) {
    std::vector<std::shared_ptr<DecorAnim_SO>> presets;
    // The presets move x by 1, 2 and 3, so the resting place tells which one played.
    for (int p = 0; p < 3; ++p)
        presets.push_back(Preset("[" + Move({static_cast<float>(p + 1), 0, 0}, 0.5f) + "]"));
    DecorAnimObject& sequence =
        Make("Sequence", {}, presets, R"({"_conditionType": "Always", "_playType": "LoopSequence"})");
    DecorAnimObject& once = Make("Once", {0, 5, 0}, presets, R"({"_conditionType": "Always", "_playType": "Once"})");
    std::vector<std::pair<float, size_t>> starts;
    engine::TweenId last[3];
    for (int frame = 0; frame < 60 * 10; ++frame) {
        Frames(1);
        for (size_t p = 0; p < 3; ++p) {
            // A new tween id marks a new start of that preset. A step that has not run yet reports
            // the id of a default TweenId; otherwise the first frame would record three starts at
            // once.
            const engine::TweenId id = sequence.StepState(p, 0)->tween.Id();
            if (id != last[p]) starts.emplace_back(engine::Time::Now(), p);
            last[p] = id;
        }
    }
    ASSERT_GE(starts.size(), 4u);
    for (size_t i = 0; i < starts.size(); ++i)
        EXPECT_EQ(starts[i].second, i % 3);
    for (size_t i = 1; i < starts.size(); ++i) {
        const float gap = starts[i].first - starts[i - 1].first;  // the preset's 0.5 s, then 1.5 to 2.5 s
        // Starts are seen at frame ends, so the margin of 0.04 s allows about two frames of error
        // around the shortest round, 0.5 + 1.5, and the longest, 0.5 + 2.5.
        EXPECT_GE(gap, 2.0f - 0.04f);
        EXPECT_LE(gap, 3.0f + 0.04f);
    }
    EXPECT_EQ(once.State(), State::End);
    EXPECT_NEAR(once.GetObject().WorldPosition().x, 1.0f, 1e-4f);  // the first preset alone
}

TEST_F(Decor, AYoyoScaleStepShrinksToNothing) {
    auto shrink = Preset(R"([{"$type": "game::DecorAnimByTween", "property": "Scale", "_changeAmount": [1, 1, 1],
        "_loopType": "Yoyo", "duration": 0.3}])");
    DecorAnimObject& decor = Make("Shrinker", {}, {shrink});
    Seconds(0.5);
    // The step's change of 1 ends at scale 0 here, not at 2 as adding it to a scale of 1 would.
    // The 0.5 s wait outlasts the 0.3 s step, so this is where it comes to rest.
    EXPECT_EQ(decor.GetObject().LocalScale(), glm::vec3(0.0f));
}

TEST_F(Decor, LeavingTheAreaLetsThePresetAndItsPauseFinishBeforeTheRunStops) {
    // With an Incremental step a second round would carry the lamp on past x = 1 and so be seen.
    // Equal interval bounds take the chance out of the pause.
    auto step = Preset("[" + Move({1, 0, 0}, 1.0f, "Incremental") + "]");
    DecorAnimObject& decor = Make("Lamp", {}, {step},
                                  R"({"_conditionType": "InsideCollider", "_playType": "LoopSequence",
                                      "_interval": [1, 1]})");
    bool inside = false;
    auto& condition = decor.GetObject().AddComponent<game::FSM_Manual_Condition>();
    condition.Condition = [&inside] { return inside; };
    auto* registry = content.run.GetRegistry().ClassOf(decor);
    const auto field = registry->FindField("_condition", &decor);
    ASSERT_HAS_VALUE(field);
    *static_cast<engine::Handle<game::FSM_Condition>*>(field->address) = engine::Handle<game::FSM_Condition>(condition);
    Frames(2);
    EXPECT_EQ(decor.State(), State::Ready);
    EXPECT_TRUE(condition.Initalize());  // entered at the first frame
    inside = true;
    Frames(1);
    EXPECT_EQ(decor.State(), State::Playing);
    Seconds(0.3);
    inside = false;
    Frames(1);
    EXPECT_EQ(decor.State(), State::Ready);
    // This ends about 1.8 s after the start: the move was over at 1 s and the pause lasts until 2
    // s. The state already reads Ready although the run is alive.
    Seconds(1.5);  // the preset (1 s) and its pause (1 s) are still under way
    EXPECT_NEAR(decor.GetObject().WorldPosition().x, 1.0f, 1e-4f);
    // Now about 3.8 s in, which would be time enough for a second move from 2 s to 3 s.
    Seconds(2.0);  // no second preset: the run noticed at its next cycle
    EXPECT_NEAR(decor.GetObject().WorldPosition().x, 1.0f, 1e-4f);
}

TEST_F(Decor, AQuickStopAndRestartLeavesTheOldRunPlayingBesideTheNew) {
    // A run reads the token the object holds when its next preset starts, so the restart's fresh token lets the
    // first run go on.
    auto step = Preset("[" + Move({1, 0, 0}, 0.5f, "Incremental") + "]");
    DecorAnimObject& decor = Make(
        "Twice", {}, {step}, R"({"_conditionType": "Always", "_playType": "LoopSequence", "_interval": [0.5, 0.5]})");
    Frames(2);
    const size_t one = content.run.Tasks().LiveTaskCount();
    // No frame passes between the two calls, so the first run does not get to see the stopped
    // token.
    decor.StopAnim();
    decor.PlayAnim();
    Frames(2);
    EXPECT_EQ(content.run.Tasks().LiveTaskCount(), one + 1);
    Seconds(3.0);
    // Three seconds are about three rounds of 0.5 s move and 0.5 s pause; the same count
    // afterwards means that neither run has dropped out.
    EXPECT_EQ(content.run.Tasks().LiveTaskCount(), one + 1);
}

TEST_F(Decor, ARunEndsWithItsObjectWhenTheLevelUnloads) {
    // The 5 s wait keeps the run inside its preset when the object is destroyed.
    auto slow = Preset("[" + Move({0, 1, 0}, 0.5f) + R"(, {"$type": "game::DecorAnimWait", "duration": 5}])");
    DecorAnimObject& decor = Make("Doomed", {}, {slow}, R"({"_conditionType": "Always", "_playType": "LoopSequence"})");
    Frames(2);
    const size_t running = content.run.Tasks().LiveTaskCount();
    EXPECT_GE(running, 1u);
    engine::LogCapture log;
    content.run.GetWorld().Destroy(decor.GetObject());
    // 8 s outlasts the 5.5 s preset, so a run that missed the loss of its object would have had to
    // go on past the wait.
    Seconds(8.0);
    EXPECT_EQ(content.run.Tasks().LiveTaskCount(), running - 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(Decor, MissingPresetsAndRenderersAreLoggedAndSkipped) {
    engine::LogCapture log;
    DecorAnimObject& still = Make("Still", {}, {});
    Frames(2);
    EXPECT_TRUE(log.Contains("Decor Still has no presets", engine::LogLevel::Warning));
    EXPECT_EQ(still.State(), State::Ready);  // nothing to play: it never starts

    // The fade comes first and finds nothing to work on, so the move after it shows that such a
    // step is passed over without ending the preset.
    auto fadeThenMove = Preset(R"([{"$type": "game::DecorAnimSpriteFade", "_changeAmount": -0.5, "duration": 0.2}, )" +
                               Move({2, 0, 0}, 0.2f) + "]");
    DecorAnimObject& bare = Make("Bare", {}, {fadeThenMove});
    Seconds(0.6);
    EXPECT_TRUE(log.Contains("finds no sprite renderer", engine::LogLevel::Warning));
    EXPECT_NEAR(bare.GetObject().WorldPosition().x, 2.0f, 1e-4f);  // the rest of the preset still played
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(Decor, AFadeWritesOnlyTheSpritesAlpha) {
    auto fade = Preset(R"([{"$type": "game::DecorAnimSpriteFade", "_changeAmount": -0.6, "duration": 0.4}])");
    DecorAnimObject& candle = Make("Candle", {}, {fade});
    auto& sprite = candle.GetObject().AddComponent<engine::SpriteRenderer>();
    // The change is added to the alpha the sprite has when the step starts, 0.9 - 0.6 = 0.3, so
    // the colour has to be set before the first frame.
    sprite.SetColor({1.0f, 0.5f, 0.25f, 0.9f});
    Seconds(0.6);
    EXPECT_EQ(sprite.GetColor().r, 1.0f);
    EXPECT_EQ(sprite.GetColor().g, 0.5f);
    EXPECT_NEAR(sprite.GetColor().a, 0.3f, 1e-5f);
}

}  // namespace
