// Effects written in scene files: clips, feedback sequences, particles and figures' drawing order; and an overlay
// camera that culls the world while its own canvases still show.
#include <gtest/gtest.h>

#include "engine/animation/clip_animation.h"
#include "engine/animation/feedback_player.h"
#include "engine/content/scene_builder.h"
#include "engine/gfx/particle_emitter.h"
#include "engine/registry/registry.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/ui/layout/canvas.h"
#include "gfx_fixture.h"
#include "support/has_value.h"

namespace {

using gfxtest::Drawing;

TEST_F(Drawing, ASceneFileAuthorsClipsFeedbacksParticlesAndFigureOrder) {
    // The clip moves x from 0 at 0 s to 2 at 1 s, and with a rate of 0 the burst alone makes
    // particles. The numbers checked below follow from these fields.
    const auto built = engine::BuildFromText(run.GetWorld(), R"({"objects": [
        {"name": "Slider", "components": [{"class": "engine::ClipAnimation", "fields": {"_autoPlay": "slide",
            "_clips": [{"name": "slide", "wrap": "Once",
                        "curves": [{"path": "", "property": "position.x", "curve": [[0, 0], [1, 2]]}]}]}}]},
        {"name": "Punch", "components": [{"class": "engine::FeedbackPlayer", "fields": {"_name": "hit",
            "_steps": [{"kind": "ScalePunch", "delay": 0, "duration": 0.5, "amount": [0.5, 0.5, 0]}]}}]},
        {"name": "Sparks", "components": [{"class": "engine::ParticleEmitter", "fields": {"_sortingOrder": 3,
            "_settings": {"rate": 0, "bursts": [{"time": 0, "count": 5}], "loop": false, "lifetime": [2, 2]}}}]},
        {"name": "Figure", "components": [{"class": "engine::SkeletonAnimation", "fields": {"_sortingOrder": 7}}]}
    ]})",
                                             "effects.json");
    ASSERT_TRUE(built.Ok()) << built.error;
    for (engine::Object* root : built.roots)
        run.GetWorld().AddToScene(*root, run.GetWorld().ActiveScene());
    // Roots come back in the order the file lists them: Slider, Punch, Sparks, Figure.
    engine::Object& slider = *built.roots[0];
    engine::Object& punch = *built.roots[1];
    ASSERT_EQ(slider.GetComponent<engine::ClipAnimation>()->ClipCount(), 1u);

    // The feedback's operation is what a scene event calls.
    auto* feedback = punch.GetComponent<engine::FeedbackPlayer>();
    const auto* type = run.GetRegistry().ClassOf(*feedback);
    ASSERT_TRUE(type);
    // The lookup by name gives both the operation and the object to call it on. An empty result
    // has to stop the test before it is dereferenced.
    auto play = type->FindOperation("Play", feedback);
    ASSERT_HAS_VALUE(play);
    play->operation->call(play->self, {});
    EXPECT_TRUE(feedback->IsPlaying());

    // 12 frames of 1/60 s make 0.2 s, which is inside the 0.5 s punch, so the scale must still be
    // raised.
    for (int i = 0; i < 12; ++i)
        run.Frame(1.0 / 60);
    EXPECT_GT(punch.LocalScale().x, 1.0f);
    // 18 more make 0.5 s in all, half of the clip, so x is about 1. One frame moves x by about
    // 0.033, so the tolerance of 0.05 allows for being one frame off.
    for (int i = 0; i < 18; ++i)
        run.Frame(1.0 / 60);
    EXPECT_NEAR(slider.LocalPosition().x, 1.0f, 0.05f);
    // The five particles live 2 s and the emitter does not loop, so after 0.5 s none has died and
    // none was added.
    EXPECT_EQ(built.roots[2]->GetComponent<engine::ParticleEmitter>()->LiveCount(), 5);
    EXPECT_EQ(built.roots[3]->GetComponent<engine::SkeletonAnimation>()->SortingOrder(), 7);
}

TEST_F(Drawing, AnOverlayCameraThatCullsTheWorldStillShowsItsOwnCanvas) {
    Square(engine::Color(1, 0, 0, 1), {-1.0f, 0.0f});
    engine::Object& lens = run.GetWorld().CreateObject("interface camera");
    lens.SetLocalPosition({2.0f, 0.0f, 0.0f});  // were it to draw the world, the square would show a second time
    auto& overlay = lens.AddComponent<engine::Camera>();
    overlay.SetKind(engine::CameraKind::Overlay);
    overlay.SetOrthographicSize(2.0f);
    // An empty mask matches no layer, so whatever this camera shows must come from the canvas
    // bound to it.
    overlay.SetCullingMask(0);
    camera->AddOverlay(overlay);
    const auto built = engine::BuildFromText(run.GetWorld(), R"({"objects": [
        {"name": "Canvas", "components": [{"class": "engine::RectTransform"},
            {"class": "engine::Canvas", "fields": {"_mode": "ScreenCamera"}}],
         "children": [{"name": "Badge", "components": [
            {"class": "engine::RectTransform", "fields": {"_anchorMin": [1, 1], "_anchorMax": [1, 1],
                "_pivot": [1, 1], "_sizeDelta": [8, 8]}},
            {"class": "engine::Image", "fields": {"_color": "#00FF00FF"}}]}]}
    ]})",
                                             "overlay.json");
    ASSERT_TRUE(built.Ok()) << built.error;
    run.GetWorld().AddToScene(*built.roots[0], run.GetWorld().ActiveScene());
    // The overlay was made in code, not in the scene text, so the canvas is bound to it here,
    // before the frame and the capture.
    built.roots[0]->GetComponent<engine::Canvas>()->SetCamera(&overlay);
    run.Frame(1.0 / 60);
    auto image = Capture();
    ASSERT_TRUE(image);
    // At 16 pixels a unit, world x -1 and 1 are screen x 16 and 48, both at half the screen's
    // height.
    EXPECT_EQ(ProbeWorld(*image, {-1.0f, 0.0f}), glm::ivec4(255, 0, 0, 255)) << "the base camera's square";
    EXPECT_EQ(ProbeWorld(*image, {1.0f, 0.0f}), glm::ivec4(0, 0, 0, 255)) << "not drawn again by the overlay";
    // The badge is 8 by 8 and pinned by its top right corner to that of the canvas, so on the 64
    // pixel screen it covers x 56 to 64 and y 0 to 8.
    EXPECT_EQ(Probe(*image, {61, 2}), glm::ivec4(0, 255, 0, 255)) << "the overlay's canvas";
}

}  // namespace
