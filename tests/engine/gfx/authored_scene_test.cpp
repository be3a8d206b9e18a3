#include <gtest/gtest.h>

#include "engine/content/scene_builder.h"
#include "engine/gfx/tile_map.h"
#include "gfx_fixture.h"

namespace {

using gfxtest::Drawing;

// A camera, a tile map and sprites written in a scene file draw as authored: the tile map's walls, the sorting
// order between two sprites, and their tints.
TEST_F(Drawing, ASceneFileAuthorsCamerasSpritesAndTileMaps) {
    camera->GetObject().SetActive(false);  // the file brings its own camera
    const auto built = engine::BuildFromText(run.GetWorld(), R"({"objects": [
        {"name": "Camera", "components": [{"class": "engine::Camera",
            "fields": {"_size": 2, "_clearColor": "#000000FF"}}]},
        {"name": "Walls", "position": [-2, 2, 0], "components": [{"class": "engine::TileMap",
            "fields": {"_rows": ["#..#", "....", "....", "#..#"], "_palette": {"#": "missing/wall.svg"},
                       "_cellSize": 1, "_sortingOrder": -5}}]},
        {"name": "Back", "components": [{"class": "engine::SpriteRenderer",
            "fields": {"_color": "#FF0000FF", "_sortingOrder": 1, "_size": [1, 1]}}]},
        {"name": "Front", "position": [0.5, 0, 0], "components": [{"class": "engine::SpriteRenderer",
            "fields": {"_color": "#00FF00FF", "_sortingOrder": 2, "_size": [1, 1]}}]}
    ]})",
                                             "authored.json");
    ASSERT_TRUE(built.Ok()) << built.error;
    for (engine::Object* root : built.roots)
        run.GetWorld().AddToScene(*root, run.GetWorld().ActiveScene());
    auto* walls = built.roots[1]->GetComponent<engine::TileMap>();
    ASSERT_NE(walls, nullptr);
    EXPECT_EQ(walls->Columns(), 4);
    EXPECT_EQ(walls->At(0, 0), '#');
    EXPECT_EQ(built.roots[2]->GetComponent<engine::SpriteRenderer>()->SortingOrder(), 1);

    // The plain white sprite stands in for a picture named in code; the file named none for these two.
    built.roots[2]->GetComponent<engine::SpriteRenderer>()->SetSprite(engine::Sprite::White());
    built.roots[3]->GetComponent<engine::SpriteRenderer>()->SetSprite(engine::Sprite::White());
    run.Frame(1.0 / 60);
    auto image = Capture();
    ASSERT_TRUE(image);
    EXPECT_EQ(ProbeWorld(*image, {-0.25f, 0.0f}), glm::ivec4(255, 0, 0, 255)) << "only the back sprite";
    EXPECT_EQ(ProbeWorld(*image, {0.25f, 0.0f}), glm::ivec4(0, 255, 0, 255)) << "the higher order on top";
    // A missing picture is drawn as a visible stand-in, not as nothing.
    EXPECT_NE(ProbeWorld(*image, {-1.5f, 1.5f}), glm::ivec4(0, 0, 0, 255));
}

}  // namespace
