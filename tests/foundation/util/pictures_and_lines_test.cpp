/*
 * Checks debug lines, camera captures, sprites, combined meshes and matrices against geometry
 * worked out by hand. Lines are read from the pending list first and, for the bounds, also as
 * pixels after a frame. The fixture supplies a camera with a known scale, which lets a world
 * position be turned into the pixel to inspect. The last two tests need no screen and use a bare
 * run or plain matrices.
 */
#include <gtest/gtest.h>

#include "engine/animation/clip_animation.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/sprite_renderer.h"
#include "foundation/debug/screen_run.h"
#include "foundation/util/debug_lines.h"
#include "foundation/util/draw_arrow.h"
#include "foundation/util/ostra_utilities.h"

namespace game {
namespace {

using foundation_test::ScreenRun;

// Compares each component on its own, so a failure names the axis that is off.
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

/// A camera at the origin seeing five units up and down: 96 pixels a unit on the 540 x 960 screen, so world
/// (0, 0) is pixel (270, 480).
struct World : ScreenRun {
    World() {
        camera = &run.GetWorld().CreateObject("camera").AddComponent<engine::Camera>();
        // A known clear colour lets a test tell that nothing was drawn at a pixel.
        camera->SetClearColor(engine::Color::Black());
    }
    // The square stays at the origin, which is the centre pixel (270, 480). Its sprite is white,
    // so the tint is the exact colour read back.
    engine::Object& Square(engine::Color color, int layer = 0) {
        engine::Object& object = run.GetWorld().CreateObject("square");
        object.SetLayer(layer);
        auto& sprite = object.AddComponent<engine::SpriteRenderer>();
        sprite.SetSprite(engine::Sprite::White());
        sprite.SetColor(color);
        return object;
    }
    engine::Camera* camera = nullptr;
};

TEST_F(World, AnArrowIsARayAndTwoHeadRaysForOneFrame) {
    Lumatra::Utils::DrawArrow::ForDebug({1, 1, 0}, {2, 0, 0}, engine::Color(1, 0, 0, 1), 0.5f, 30.0f);
    const auto lines = DebugLines::Pending();
    ASSERT_EQ(lines.size(), 3u);
    ExpectNear(lines[0].from, {1, 1, 0});
    // The direction carries the length: (1, 1, 0) + (2, 0, 0) puts the tip at (3, 1, 0), where
    // both head rays start.
    ExpectNear(lines[0].to, {3, 1, 0});
    // Look along +x, then 180 +- 30 degrees about up: back along -x, spread either way in z.
    ExpectNear(lines[1].from, {3, 1, 0});
    // With cos 30 = 0.866 and sin 30 = 0.5, a head of length 0.5 ends 0.433 behind the tip and
    // 0.25 to one side.
    ExpectNear(lines[1].to, glm::vec3(3, 1, 0) + 0.5f * glm::vec3(-0.8660254f, 0, 0.5f));
    ExpectNear(lines[2].to, glm::vec3(3, 1, 0) + 0.5f * glm::vec3(-0.8660254f, 0, -0.5f));
    EXPECT_EQ(lines[1].color, engine::Color(1, 0, 0, 1));
    Frame();
    EXPECT_TRUE(DebugLines::Pending().empty());

    glm::vec3 right, left;  // straight up has no up of its own: still two finite head rays
    Lumatra::Utils::DrawArrow::HeadDirections({0, 1, 0}, 20.0f, right, left);
    EXPECT_NEAR(glm::length(right), 1.0f, 1e-4f);
    // The head still points back down the shaft, at 20 degrees from it.
    EXPECT_NEAR(right.y, -std::cos(glm::radians(20.0f)), 1e-4f);
    EXPECT_NEAR(glm::length(left), 1.0f, 1e-4f);
}

TEST_F(World, BoundsAreTwelveEdgesDrawnForTheirDuration) {
    const engine::Color red(1, 0, 0, 1);
    // The second vector is the half size, so the box runs from -1 to 1 and its edges are two units
    // long.
    OstraUtilities::DebugDrawBounds({{0, 0, 0}, {1, 1, 1}}, red, 1.0f);
    const auto lines = DebugLines::Pending();
    ASSERT_EQ(lines.size(), 12u);
    for (const auto& line : lines) {
        const glm::vec3 d = glm::abs(line.to - line.from);
        EXPECT_FLOAT_EQ(d.x + d.y + d.z, 2.0f);  // one edge: two units along one axis
        EXPECT_EQ((d.x > 0) + (d.y > 0) + (d.z > 0), 1);
    }
    Frame();
    // World y = 1 is 480 - 96 = pixel row 384, within rows 380 to 388.
    EXPECT_GT(CountNear({260, 380}, {20, 8}, red), 0);    // the top edge, at world y = 1
    // Rows 420 to 540 lie between the edges at 384 and 576, so a filled box would show up here.
    EXPECT_EQ(CountNear({250, 420}, {40, 120}, red), 0);  // nothing inside
    run.Advance(0.5);
    EXPECT_EQ(DebugLines::Pending().size(), 12u);
    // The total is now just over 1.1 s, past the 1 s the lines were given.
    run.Advance(0.6);
    EXPECT_TRUE(DebugLines::Pending().empty());

    // The gizmo form takes no duration and lasts one frame.
    OstraUtilities::GizmosDrawBounds({{0, 0, 0}, {1, 1, 1}}, red);
    EXPECT_EQ(DebugLines::Pending().size(), 12u);
    Frame();
    EXPECT_TRUE(DebugLines::Pending().empty());
}

TEST_F(World, CamerasAreCapturedByLayerAndTargetsBecomeSprites) {
    const engine::Color green(0, 1, 0, 1);
    Square(green, 3);
    auto picture = OstraUtilities::CaptureCamera(*camera);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 540);
    EXPECT_EQ(picture->GetPixel(270, 480), green);
    // The camera must be handed back without a target, or its later frames would miss the screen.
    EXPECT_EQ(camera->Target(), nullptr);

    // With a mask the call gives a render target, not a readable picture, so GetTexture2D has to
    // copy it before a pixel can be checked. The narrowed mask is a temporary state: the camera's
    // own must be back afterwards.
    auto target = OstraUtilities::CaptureCamera(*camera, ~(1u << 3));  // every layer but the square's
    EXPECT_EQ(camera->CullingMask(), ~0u);
    EXPECT_EQ(camera->Target(), nullptr);
    auto without = OstraUtilities::GetTexture2D(*target);
    ASSERT_NE(without, nullptr);
    // The one square is masked out, which leaves the clear colour.
    EXPECT_EQ(without->GetPixel(270, 480), engine::Color::Black());

    auto sprite = OstraUtilities::CreateSpriteFromRenderTexture(*target);
    ASSERT_NE(sprite, nullptr);
    // Sprites made here have 100 pixels to a unit: 540 pixels are 5.4 units and 64 are 0.64.
    EXPECT_FLOAT_EQ(sprite->Size().x, 5.4f);
    OstraUtilities::ReleaseTexture(target);
    // The release also clears the caller's pointer, so it can't be used again by mistake.
    EXPECT_EQ(target, nullptr);

    auto blank = OstraUtilities::CreateSprite(64, 32);
    EXPECT_FLOAT_EQ(blank->Size().x, 0.64f);
    EXPECT_FLOAT_EQ(blank->Size().y, 0.32f);
    EXPECT_EQ(blank->Pivot(), glm::vec2(0.5f, 0.5f));
}

TEST(OstraUtilities, ClipsByIndexAndMeshesCombinedAboutTheirMeanPosition) {
    engine::Run run;
    auto& animation = run.GetWorld().CreateObject("animated").AddComponent<engine::ClipAnimation>();
    animation.AddClip(std::make_shared<engine::AnimClip>("walk", std::vector<engine::ClipCurve>{}));
    animation.AddClip(std::make_shared<engine::AnimClip>("run", std::vector<engine::ClipCurve>{}));
    ASSERT_NE(OstraUtilities::GetClipByIndex(animation, 1), nullptr);
    EXPECT_EQ(OstraUtilities::GetClipByIndex(animation, 0)->Name(), "walk");
    EXPECT_EQ(OstraUtilities::GetClipByIndex(animation, 1)->Name(), "run");
    // An index past the last clip gives null and doesn't throw. Clips are numbered in the order
    // they were added.
    EXPECT_EQ(OstraUtilities::GetClipByIndex(animation, 2), nullptr);

    auto triangle = std::make_shared<engine::Mesh>();
    triangle->vertices = {{{0, 0, 0}}, {{1, 0, 0}}, {{0, 1, 0}}};
    triangle->indices = {0, 1, 2};
    std::vector<engine::MeshRenderer*> filters;
    for (const float x : {0.0f, 4.0f}) {
        engine::Object& object = run.GetWorld().CreateObject("part");
        object.SetLocalPosition({x, 2, 0});
        filters.push_back(&object.AddComponent<engine::MeshRenderer>());
        // Both parts share one mesh, so combining has to copy its vertices and leave the source as
        // it is.
        filters.back()->SetMesh(triangle);
    }
    // Scale and rotation on the second part alone show that each part's own transform is applied
    // to its vertices.
    filters[1]->GetObject().SetLocalScale({2, 2, 1});
    filters[1]->GetObject().SetLocalEuler({0, 0, 90});
    glm::vec3 pivot;
    auto combined = OstraUtilities::CombineMesh(filters, pivot);
    // The mean of (0, 2, 0) and (4, 2, 0). The combined vertices are relative to this point, so
    // the new mesh must be placed there to cover the old parts.
    ExpectNear(pivot, {2, 2, 0});
    ASSERT_EQ(combined->vertices.size(), 6u);
    // The second part's indices are raised by 3, the number of vertices before it; otherwise they
    // would draw the first triangle twice.
    EXPECT_EQ(combined->indices, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
    ExpectNear(combined->vertices[1].position, {-1, 0, 0});  // (1, 0) moved by (0 - 2, 0)
    ExpectNear(combined->vertices[4].position, {2, 2, 0});   // (1, 0) doubled, turned a quarter, moved by (2, 0)
}

TEST(OstraUtilities, RotationTurnsAboutXThenYThenZ) {
    // Rx * Ry * Rz applied to +x: z first (to +y), then y (stays), then x by 90 (to +z).
    const glm::vec4 p = OstraUtilities::GetRotationMatrix({90, 45, 90}) * glm::vec4(1, 0, 0, 0);
    EXPECT_NEAR(p.x, 0, 1e-5f);
    EXPECT_NEAR(p.y, 0, 1e-5f);
    EXPECT_NEAR(p.z, 1, 1e-5f);
    const glm::mat4 t = OstraUtilities::GetTranslationMatrix({1, 2, 3}) * OstraUtilities::GetScaleMatrix({2, 3, 4});
    // The point is scaled to (2, 3, 4) and then moved by (1, 2, 3). Its w of 1 is what lets the
    // translation act.
    const glm::vec4 q = t * glm::vec4(1, 1, 1, 1);
    EXPECT_EQ(glm::vec3(q), glm::vec3(3, 5, 7));
}

}  // namespace
}  // namespace game
