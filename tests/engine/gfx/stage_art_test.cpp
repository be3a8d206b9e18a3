// The stage art: every prop template builds with its picture, blocks and casts as its kind of furniture should,
// every floor plan draws its tiles without the missing-picture stand-in, and every picture of the stage and item
// folders rasterises to something visible.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/content/scene_builder.h"
#include "engine/core/log.h"
#include "engine/gfx/tile_map.h"
#include "engine/light/shadow_caster.h"
#include "engine/physics/collider.h"
#include "gfx_fixture.h"

namespace {

namespace fs = std::filesystem;
using gfxtest::Drawing;

const char* const kSettings[] = {"house", "school", "clinic", "cellar"};

// Whether each piece stands in the way, and whether it is tall enough to cut the torch's light.
struct PropCase {
    const char* setting;
    const char* name;
    bool blocks;
    bool casts;
};

const PropCase kProps[] = {
    {"house", "bed", true, false},           {"house", "bookshelf", true, true}, {"house", "table", true, false},
    {"house", "armchair", true, false},      {"house", "rug", false, false},     {"house", "wardrobe", true, true},
    {"house", "nightstand", true, false},    {"house", "clock", true, true},     {"school", "desk", true, false},
    {"school", "teacher_desk", true, false}, {"school", "lockers", true, true},  {"school", "blackboard", false, false},
    {"school", "plant", true, true},         {"clinic", "bed", true, false},     {"clinic", "cabinet", true, true},
    {"clinic", "curtain", true, true},       {"clinic", "trolley", true, false}, {"clinic", "drip_stand", true, false},
    {"clinic", "wheelchair", true, false},   {"cellar", "crate", true, true},    {"cellar", "barrel", true, true},
    {"cellar", "stove", true, true},         {"cellar", "shelf", true, true},    {"cellar", "sacks", true, false},
    {"cellar", "cobweb", false, false},
};

fs::path AssetDir() {
    return engine::Run::Current().Options().assetDir;
}

std::vector<std::string> FilesIn(const std::string& folder, const std::string& extension) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(AssetDir() / folder))
        if (entry.path().extension() == extension) names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(Drawing, EveryPropTemplateBuildsWithItsPictureFootprintAndShadow) {
    std::set<std::string> covered;
    for (const PropCase& prop : kProps) {
        const std::string name = std::string(prop.setting) + "/" + prop.name;
        SCOPED_TRACE(name);
        covered.insert(name);
        engine::LogCapture log;
        engine::Object* object = engine::Instantiate("templates/stage/" + name);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

        auto* renderer = object->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(renderer, nullptr);
        ASSERT_TRUE(renderer->GetSprite());
        EXPECT_FALSE(renderer->GetSprite()->Missing());
        glm::vec3 corners[4];
        renderer->WorldCorners(corners);
        const glm::vec2 drawn = glm::vec2(corners[2] - corners[0]);
        EXPECT_GT(drawn.x, 0.1f);
        EXPECT_GT(drawn.y, 0.1f);
        EXPECT_GT(renderer->SortingOrder(), 0) << "furniture lies over the floor plan";

        // The footprint lies inside the picture: a body never bumps into empty floor beside it.
        auto* box = object->GetComponent<engine::BoxCollider>();
        EXPECT_EQ(box != nullptr, prop.blocks);
        if (box) {
            EXPECT_FALSE(box->IsTrigger());
            EXPECT_LE(box->Size().x + 2 * std::abs(box->Offset().x), drawn.x + 1e-4f);
            EXPECT_LE(box->Size().y + 2 * std::abs(box->Offset().y), drawn.y + 1e-4f);
        }
        auto* caster = object->GetComponent<engine::ShadowCaster>();
        EXPECT_EQ(caster != nullptr, prop.casts);
        if (caster) {
            EXPECT_EQ(caster->Shape(), engine::ShadowShape::Box);
            EXPECT_LE(caster->Size().x, drawn.x + 1e-4f);
            EXPECT_LE(caster->Size().y, drawn.y + 1e-4f);
        }
    }
    // A template added to a setting's folder joins the table above.
    for (const char* setting : kSettings)
        for (const std::string& file : FilesIn(std::string("templates/stage/") + setting, ".json"))
            if (file != "floor_plan")
                EXPECT_TRUE(covered.count(std::string(setting) + "/" + file)) << setting << "/" << file << " untested";
}

// A floor plan holding every symbol of its palette draws each cell from its own picture: none is the magenta
// stand-in of a missing picture, and the walls cast shadows.
TEST_F(Drawing, EveryFloorPlanDrawsItsTilesFromTheirPictures) {
    for (const char* setting : kSettings) {
        SCOPED_TRACE(setting);
        engine::LogCapture log;
        engine::Object* plan = engine::Instantiate(std::string("templates/stage/") + setting + "/floor_plan");
        ASSERT_NE(plan, nullptr);
        auto* map = plan->GetComponent<engine::TileMap>();
        ASSERT_NE(map, nullptr);
        map->SetCellSize(1.0f);
        plan->SetLocalPosition({-2.0f, 1.0f, 0.0f});
        map->SetRows({".,#F", "-|  "});
        run.Frame(1.0 / 60);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
        auto image = Capture();
        ASSERT_TRUE(image);
        for (int column = 0; column < 4; ++column) {
            for (int row = 0; row < 2; ++row) {
                if (map->At(column, row) == ' ') continue;
                const glm::ivec4 c = ProbeWorld(*image, map->CellCenter(column, row) + glm::vec2(0.2f, 0.2f));
                EXPECT_FALSE(c.r > 240 && c.g < 20 && c.b > 240) << "cell '" << map->At(column, row) << "'";
                EXPECT_NE(c, glm::ivec4(0, 0, 0, 255)) << "cell '" << map->At(column, row) << "' drew nothing";
            }
        }
        auto* caster = plan->GetComponent<engine::ShadowCaster>();
        ASSERT_NE(caster, nullptr);
        EXPECT_EQ(caster->Shape(), engine::ShadowShape::TileWalls);
        std::vector<engine::ShadowSegment> walls;
        caster->AppendSegments(walls);
        EXPECT_FALSE(walls.empty());
        run.GetWorld().DestroyNow(*plan);
    }
}

// Every picture rasterises to an image with solid pixels: a drawing the rasteriser cannot read (an unsupported
// element, a broken path) comes out blank rather than failing.
TEST_F(Drawing, EveryStageAndItemPictureRasterisesVisibly) {
    std::vector<std::string> pictures;
    for (const char* setting : kSettings)
        for (const std::string& file : FilesIn(std::string("art/stages/") + setting, ".svg"))
            pictures.push_back(std::string("art/stages/") + setting + "/" + file + ".svg");
    for (const std::string& file : FilesIn("art/items", ".svg"))
        pictures.push_back("art/items/" + file + ".svg");
    EXPECT_GE(pictures.size(), 70u);
    for (const std::string& picture : pictures) {
        SCOPED_TRACE(picture);
        auto sprite = engine::Sprite::Load(picture);
        ASSERT_TRUE(sprite);
        ASSERT_FALSE(sprite->Missing());
        engine::Rect uv;
        const engine::Texture& texture = sprite->TextureFor(128.0f, uv);
        int solid = 0;
        for (int y = 0; y < texture.Height(); y += 2)
            for (int x = 0; x < texture.Width(); x += 2)
                solid += texture.GetPixel(x, y).a > 0.5f ? 1 : 0;
        EXPECT_GT(solid, 0);
    }
}

}  // namespace
