// The sprite batch's shortcuts (upright sprites, the quad index pattern, a sort kept from the frame before) must
// draw exactly what the general path would.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/gfx/mesh_renderer.h"
#include "gfx_fixture.h"

namespace {

using engine::Color;
using gfxtest::NearColor;
using gfxtest::Rgb;

struct BatchDrawing : gfxtest::Drawing {
    // A unit square pivoted at its lower-left corner, so mirroring moves it to the other side of its object.
    engine::SpriteRenderer& Corner(Color color, glm::vec3 at, glm::vec3 scale, glm::vec3 euler = {}) {
        auto& sprite = Square(color);
        auto texture = std::make_shared<engine::Texture>(4, 4, Color::White());
        sprite.SetSprite(engine::Sprite::FromTexture(texture, {}, {0.0f, 0.0f}, 4.0f));
        sprite.GetObject().SetLocalPosition(at);
        sprite.GetObject().SetLocalScale(scale);
        sprite.GetObject().SetLocalEuler(euler);
        return sprite;
    }
};

TEST_F(BatchDrawing, SpritesCoverTheirTransformedRectangleWhetherUprightMirroredOrTurned) {
    const glm::ivec4 red = Rgb(255, 0, 0), black = Rgb(0, 0, 0);
    const struct {
        const char* what;
        glm::vec3 at, scale, euler;
        glm::vec2 inside, outside;
    } cases[] = {
        {"upright, stretched", {-1, -0.5f, 0}, {2, 0.5f, 1}, {}, {0.8f, -0.3f}, {0, 0.3f}},
        {"mirrored across x", {0.5f, 0, 0}, {-1, 1, 1}, {}, {-0.3f, 0.5f}, {0.8f, 0.5f}},
        {"mirrored across y", {0, 0.5f, 0}, {1, -1, 1}, {}, {0.5f, -0.3f}, {0.5f, 0.8f}},
        // Only partly in view: its far corner is past the right edge, so it must not be culled by it.
        {"mirrored past the edge", {2.5f, 0, 0}, {-1, 1, 1}, {}, {1.8f, 0.5f}, {1.2f, 0.5f}},
        {"turned a quarter", {0, 0, 0}, {2, 0.5f, 1}, {0, 0, 90}, {-0.3f, 1.5f}, {1.0f, 0.3f}},
        {"turned an eighth", {0, 0, 0}, {1, 1, 1}, {0, 0, 45}, {0, 1.2f}, {0.6f, 0.2f}},
    };
    for (const auto& c : cases) {
        auto& sprite = Corner({1, 0, 0, 1}, c.at, c.scale, c.euler);
        auto image = Capture();
        ASSERT_TRUE(image);
        EXPECT_THAT(ProbeWorld(*image, c.inside), NearColor(red)) << c.what;
        EXPECT_THAT(ProbeWorld(*image, c.outside), NearColor(black)) << c.what;
        run.GetWorld().DestroyNow(sprite.GetObject());
    }

    // Under a parent its offset and scale carry down, and its turn turns the child.
    engine::Object& parent = run.GetWorld().CreateObject("parent");
    parent.SetLocalPosition({1, 1, 0});
    parent.SetLocalScale({0.5f, 0.5f, 1});
    Corner({1, 0, 0, 1}, {-2, -2, 0}, {2, 2, 1}).GetObject().SetParent(&parent, false);  // the world's 0..1 square
    auto image = Capture();
    ASSERT_TRUE(image);
    EXPECT_THAT(ProbeWorld(*image, {0.5f, 0.5f}), NearColor(red));
    EXPECT_THAT(ProbeWorld(*image, {-0.3f, 0.5f}), NearColor(black));
    EXPECT_THAT(ProbeWorld(*image, {1.5f, 0.5f}), NearColor(black));
    parent.SetLocalEuler({0, 0, 90});
    image = Capture();
    EXPECT_THAT(ProbeWorld(*image, {1.5f, 0.5f}), NearColor(red));
    EXPECT_THAT(ProbeWorld(*image, {0.5f, 0.5f}), NearColor(black));
}

TEST_F(BatchDrawing, OnlySpritesThatReachTheViewAreSubmitted) {
    Corner({1, 0, 0, 1}, {-0.5f, -0.5f, 0}, {1, 1, 1});
    Corner({1, 0, 0, 1}, {2.5f, 0, 0}, {1, 1, 1});               // wholly right of the view
    Corner({1, 0, 0, 1}, {-2.0f, 3.2f, 0}, {1, -1, 1});          // mirrored down to y 2.2..3.2, above it
    Corner({1, 0, 0, 1}, {-2.2f, 0, 0}, {0.5f, 1, 1});           // reaches x -1.7: in view
    Corner({1, 0, 0, 1}, {-3.5f, 0, 0}, {1, 1, 1}, {0, 0, 45});  // turned, still left of the view
    ASSERT_TRUE(Capture());
    EXPECT_EQ(renderer.LastFrame().quads, 2);
}

// A mesh's triangles before the quads take the first places in the index array; once the mesh is gone, a list of
// quads alone drawn out of submission order must not pick up the indices it left there.
TEST_F(BatchDrawing, QuadsDrawnOutOfOrderAfterAFrameWithTrianglesFirstStayWhole) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->vertices = {{{0, 0, 0}, {0, 0}, Color(0, 1, 0, 1)},
                      {{0.5f, 0, 0}, {1, 0}, Color(0, 1, 0, 1)},
                      {{0, 0.5f, 0}, {0, 1}, Color(0, 1, 0, 1)}};
    mesh->indices = {0, 1, 2};
    engine::Object& meshObject = run.GetWorld().CreateObject("mesh");
    meshObject.SetLocalPosition({-1.9f, 1.3f, 0});
    meshObject.AddComponent<engine::MeshRenderer>().SetMesh(mesh);
    meshObject.SetActive(false);
    // Submitted red first, but drawn blue first: blue's order is lower.
    auto& red = Square({1, 0, 0, 1}, {-1, 0}, 1);
    auto& blue = Square({0, 0, 1, 1}, {1, 0}, 0);
    auto expectSquares = [&](const char* when) {
        auto image = Capture();
        ASSERT_TRUE(image);
        for (const glm::vec2 at : {glm::vec2(-1.4f, -0.4f), glm::vec2(-0.6f, 0.4f), glm::vec2(-1, 0)})
            EXPECT_THAT(ProbeWorld(*image, at), NearColor(Rgb(255, 0, 0))) << when;
        for (const glm::vec2 at : {glm::vec2(0.6f, -0.4f), glm::vec2(1.4f, 0.4f), glm::vec2(1, 0)})
            EXPECT_THAT(ProbeWorld(*image, at), NearColor(Rgb(0, 0, 255))) << when;
    };
    expectSquares("quads alone");

    // The mesh first, then the squares again (re-enabling puts a drawer last).
    meshObject.SetActive(true);
    for (engine::SpriteRenderer* square : {&red, &blue}) {
        square->GetObject().SetActive(false);
        square->GetObject().SetActive(true);
    }
    expectSquares("after the mesh");
    EXPECT_THAT(ProbeWorld(*Capture(), {-1.8f, 1.4f}), NearColor(Rgb(0, 255, 0)));

    meshObject.SetActive(false);
    expectSquares("quads alone again");
}

TEST_F(BatchDrawing, LikeSpritesInARowStillEachTakeTheirOwnPlaceInTheOrder) {
    // Same picture and material, submitted one after another: red, blue, then green between them in the order.
    Square({1, 0, 0, 1}, {-0.5f, 0}, 2);
    Square({0, 0, 1, 1}, {0.5f, 0}, 0);
    Square({0, 1, 0, 1}, {0, 0}, 1);
    auto image = Capture();
    ASSERT_TRUE(image);
    EXPECT_THAT(ProbeWorld(*image, {-0.2f, 0}), NearColor(Rgb(255, 0, 0)));  // red over green
    EXPECT_THAT(ProbeWorld(*image, {0.2f, 0}), NearColor(Rgb(0, 255, 0)));   // green over blue
    EXPECT_THAT(ProbeWorld(*image, {0.8f, 0}), NearColor(Rgb(0, 0, 255)));
    EXPECT_EQ(renderer.LastFrame().drawCalls, 1) << "still one texture and material, drawn in one call";
}

TEST_F(BatchDrawing, ANewOrderOfTheSameDrawersIsDrawnAsSuch) {
    // Three overlapping squares, submitted a, b, c; every case is out of submission order and has as many items.
    auto& a = Square({1, 0, 0, 1});
    auto& b = Square({0, 1, 0, 1});
    auto& c = Square({0, 0, 1, 1});
    const struct {
        int a, b, c;
        glm::ivec4 seen;
    } cases[] = {
        {2, 1, 0, Rgb(255, 0, 0)}, {1, 2, 0, Rgb(0, 255, 0)}, {1, 2, 0, Rgb(0, 255, 0)},  // the same again
        {2, 0, 1, Rgb(255, 0, 0)}, {1, 0, 2, Rgb(0, 0, 255)}, {0, 2, 1, Rgb(0, 255, 0)},
    };
    for (const auto& o : cases) {
        a.SetSortingOrder(o.a);
        b.SetSortingOrder(o.b);
        c.SetSortingOrder(o.c);
        auto image = Capture();
        ASSERT_TRUE(image);
        EXPECT_THAT(ProbeWorld(*image, {0, 0}), NearColor(o.seen)) << o.a << " " << o.b << " " << o.c;
    }
}

}  // namespace
