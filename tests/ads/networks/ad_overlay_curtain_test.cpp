/*
 * Checks the curtain that covers the screen: one at a time, opaque, kept across a scene load, and
 * gone after thirty seconds of real time. The first test follows a single curtain from Show to its
 * deadline, looking at the world's root objects and at captured pixels. The second shows that a
 * missing prefab leaves the game uncovered and logs a warning.
 */
#include "ads/networks/api/ad_overlay_curtain.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "ads/core/fake_adapter.h"
#include "ads/networks/ads_networks_classes.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/texture.h"
#include "engine/scene/scene_manager.h"
#include "plugin_run.h"

namespace {

using game::AdOverlayCurtain;

/// Curtains alive in any scene.
int Curtains(engine::World& world) {
    // All scenes are searched, since the curtain may live outside the active one. A root already
    // being destroyed is not counted, even if it is still listed.
    int count = 0;
    for (const auto& scene : world.Scenes())
        for (size_t i = 0; i < scene->RootCount(); ++i) {
            const engine::Object& root = scene->Root(i);
            count += root.Name() == "Overlay Canvas" && !root.IsDestroying();
        }
    return count;
}

TEST(AdOverlayCurtain, OneCurtainCoversTheScreenAcrossSceneLoadsUntilItsThirtySeconds) {
    networks_test::PluginRun run({.fetch = false});
    AdOverlayCurtain::Hide();  // nothing to hide: nothing happens
    AdOverlayCurtain::Show();
    AdOverlayCurtain::Show();
    engine::World& world = run.Run().GetWorld();
    EXPECT_EQ(Curtains(world), 1);
    run.Frames(2);

    // Opaque: the night sky and its lantern, whatever lies below.
    const auto shot = engine::Renderer::Current().Capture();
    ASSERT_TRUE(shot);
    const engine::Color corner = shot->GetPixel(10, 10);
    EXPECT_EQ(corner.a, 1.0f);
    // The three channels could add up to 3, so 1.2 means an average below 0.4.
    EXPECT_LT(corner.r + corner.g + corner.b, 1.2f) << "a dark night";
    std::string error;
    const auto shots = std::filesystem::path(testing::TempDir()) / "curtain.png";
    EXPECT_TRUE(engine::Renderer::Current().Screenshot(shots.string(), error)) << error;

    run.Run().Scenes().Load("Sandbox", engine::LoadMode::Single);
    run.Frames(3);
    EXPECT_TRUE(AdOverlayCurtain::IsShowing()) << "kept across the scene load";
    EXPECT_EQ(Curtains(world), 1);

    // The deadline counts real time: not a paused game, not the time scale.
    run.Run().GetClock().SetTimeScale(0.0f);
    // Advances to 29.9 s on the real clock, whatever the frames above used up; the further 0.2 s
    // crosses the 30 s mark.
    run.Run().Advance(29.9 - run.Run().GetClock().RealTime());
    EXPECT_TRUE(AdOverlayCurtain::IsShowing());
    run.Run().Advance(0.2);
    EXPECT_FALSE(AdOverlayCurtain::IsShowing());
    EXPECT_EQ(Curtains(world), 0);
}

TEST(AdOverlayCurtain, WithoutItsResourceTheGameStaysUncovered) {
    ads_test::ManagerRun run;  // an asset folder of its own, without the curtain
    game::RegisterAdsNetworksClasses(run.Run().GetRegistry());
    // Capturing starts before Show, so the warning falls within it.
    engine::LogCapture log;
    AdOverlayCurtain::Show();
    EXPECT_FALSE(AdOverlayCurtain::IsShowing());
    EXPECT_TRUE(
        log.Contains("[AdOverlayCurtain] Prefab 'Overlay Canvas' not found in Resources.", engine::LogLevel::Warning));
}

}  // namespace
