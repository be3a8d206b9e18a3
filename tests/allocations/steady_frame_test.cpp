#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/gfx/particle_emitter.h"
#include "engine/prefs/preferences.h"
#include "engine/prefs/temp_folder.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/task/waits.h"
#include "engine/tween/tween.h"
#include "tools/bench/allocation_counter.h"

namespace {

engine::Task<> Co_Idle(float* ticks) {
    for (;;) {
        co_await engine::Delay(0.05);
        co_await engine::WaitUntil([ticks] { return *ticks >= 0.0f; });
        co_await engine::NextFrame();
        *ticks += 1.0f;
    }
}

TEST(SteadyFrame, WaitingTasksAndRunningTweensAllocateNothing) {
    engine::Log::SetEcho(false);
    engine::Run run;
    float ticks = 0.0f;
    for (int i = 0; i < 20; ++i) {
        engine::Object& box = run.GetWorld().CreateObject("box");
        engine::TweenMove(box, {5, 0, 0}, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
        engine::TweenShakeRotation(box, 2.0f, {0, 0, 10}).SetLoops(-1);
        Co_Idle(&ticks).OwnedBy(box.Self()).Forget();
    }
    engine::Sequence sequence = engine::NewSequence();
    float value = 0.0f;
    sequence.Append(engine::TweenTo([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.3f))
        .AppendInterval(0.2f)
        .SetLoops(-1, engine::LoopType::Yoyo);
    run.Advance(0.5);  // warm up: first captures and list capacities
    const auto before = bench::AllocationCount();
    ASSERT_GT(before, 0);  // the counter is live
    run.Advance(2.0);
    EXPECT_EQ(bench::AllocationCount() - before, 0u);
    EXPECT_GT(ticks, 20.0f);
    EXPECT_EQ(run.Tweens().PlayingCount(), 41u);
}

// An effect's storage is made with it, at the caller's request, rather than in the frames that then play it.
TEST(SteadyFrame, AnEffectAllocatesWhenItIsMadeAndNothingWhileItPlays) {
    engine::Log::SetEcho(false);
    engine::Run run;
    const auto makeEffect = [&](float shakeSeconds) {
        engine::Object& spot = run.GetWorld().CreateObject("spot");
        auto& emitter = spot.AddComponent<engine::ParticleEmitter>();
        engine::ParticleSettings& settings = emitter.Settings();
        settings.rate = 0;
        settings.bursts = {{0.0f, 30}};
        settings.maxParticles = 40;
        settings.lifetime = {0.5f, 0.5f};
        settings.loop = false;
        emitter.Play();
        engine::TweenShakePosition(spot, shakeSeconds, {1, 1, 0}, 30);
        return &emitter;
    };
    makeEffect(0.5f);
    run.Advance(1.0);                                     // the first of its kind: the frame loop's lists take it in
    engine::ParticleEmitter* emitter = makeEffect(1.0f);  // a longer shake than the tween storage left behind
    const auto before = bench::AllocationCount();
    run.Advance(0.3);
    EXPECT_EQ(bench::AllocationCount() - before, 0u);
    EXPECT_EQ(emitter->LiveCount(), 30);
    EXPECT_EQ(run.Tweens().PlayingCount(), 1u);
}

TEST(SteadyFrame, AFigureTurningToAndFroWhileItAnimatesAllocatesNothing) {
    engine::Log::SetEcho(false);
    // Names longer than a string keeps inside itself, so that any copy of a slot's state would allocate.
    std::string error;
    const auto data = engine::SkeletonData::Parse(R"({
      "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 2}],
      "slots": [{"name": "body", "bone": "root", "attachment": "a body of some length"},
                {"name": "hand", "bone": "arm", "attachment": "a hand of some length"}],
      "skins": {"default": {"body": {"a body of some length": {"width": 1, "height": 2}},
                            "hand": {"a hand of some length": {"width": 1, "height": 1}}}},
      "animations": {"wave": {"duration": 1, "bones": {"arm": {"rotate": [{"time": 0, "angle": 0},
                                                                          {"time": 1, "angle": 90}]}}}}
    })",
                                                  "", error);
    ASSERT_TRUE(data) << error;
    engine::Skeleton skeleton(data);
    engine::AnimationState state(data);
    ASSERT_TRUE(state.SetAnimation(0, "wave", true));
    // A visit that needs more than a pointer or two, as a drawer's does.
    glm::vec2 lo(1e30f), hi(-1e30f), sum(0.0f);
    float scale = 2.0f;
    int parts = 0;
    const auto frame = [&](int i) {
        skeleton.SetFlipX(i % 7 < 3);
        state.Update(1.0f / 60.0f);
        state.Apply(skeleton);
        const engine::Rect fit = skeleton.SetupBounds();
        skeleton.ForEachPart([&](const engine::Skeleton::Part& part) {
            for (const glm::vec2& corner : part.corners) {
                lo = glm::min(lo, corner * scale);
                hi = glm::max(hi, corner * scale);
                sum += corner / fit.width;
            }
            ++parts;
        });
    };
    frame(0);  // warm up
    const auto before = bench::AllocationCount();
    for (int i = 1; i <= 120; ++i)
        frame(i);
    EXPECT_EQ(bench::AllocationCount() - before, 0u);
    EXPECT_EQ(parts, 2 * 121);
    EXPECT_LT(lo.x, -2.0f);  // flipped frames reach left of the root
    EXPECT_GT(hi.x, 2.0f);
}

TEST(SteadyFrame, SavingChangedPreferencesAllocatesNothingOnTheFrameThread) {
    engine::Log::SetEcho(false);
    const test::TempFolder folder;
    std::string error;
    auto prefs = engine::Preferences::Open(folder.Path(), &error);
    ASSERT_TRUE(prefs) << error;
    std::string profile(4000, 'a');
    const auto save = [&](int i) {
        profile[static_cast<size_t>(i)] = 'b';
        prefs->SetString("USER_DATA", profile);
        prefs->SetInt("OPEN_COUNT", i);
        prefs->SetFloat("VOLUME", 0.25f * static_cast<float>(i));
        prefs->Save();
    };
    // Two saves written in turn leave both of the writer's snapshots holding every key.
    prefs->SetSaveWaits(true);
    save(0);
    save(1);
    prefs->SetSaveWaits(false);
    const auto before = bench::ThreadAllocationCount();
    for (int i = 2; i < 100; ++i)
        save(i);
    EXPECT_EQ(bench::ThreadAllocationCount() - before, 0u);
    prefs.reset();  // writes what is still waiting
    prefs = engine::Preferences::Open(folder.Path(), &error);
    ASSERT_TRUE(prefs) << error;
    EXPECT_EQ(prefs->GetString("USER_DATA"), profile);
    EXPECT_EQ(prefs->GetInt("OPEN_COUNT"), 99);
}

}  // namespace
