#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/sprite_renderer.h"

// A program of its own: whether a graphics context exists is a property of the process, and the other drawing tests
// make one.
TEST(Headless, ARunMakesNoGraphicsContextUntilACapture) {
    engine::Run run;
    engine::Renderer& renderer = engine::Renderer::Current();
    renderer.SetScreenSize({64, 64});
    run.GetWorld().CreateObject("camera").AddComponent<engine::Camera>();
    run.GetWorld().CreateObject("square").AddComponent<engine::SpriteRenderer>().SetSprite(engine::Sprite::White());
    run.Advance(0.1);
    EXPECT_FALSE(engine::Renderer::HasGraphics());
    ASSERT_TRUE(renderer.Capture());
    EXPECT_TRUE(engine::Renderer::HasGraphics());
}
