#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/scene_builder.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/gfx/tile_map.h"
#include "engine/light/light.h"
#include "stage/decor/decor_anim_object.h"
#include "stage/environment/environment_object_controller.h"
#include "stage/stage_room.h"
#include "stage/walls/flex_theme.h"

namespace {

std::filesystem::path ShotDir() {
    const char* folder = std::getenv("NL_SCREEN_SHOT_DIR");
    return folder ? folder : std::filesystem::temp_directory_path();
}

/// The player's room floored as a house room, seen from above in the dark, with the placeable decor around the
/// player: a hanging lamp, a candle, a cobweb, a restless plant, a light that flares while the player stands under
/// it, and the stage's seasonal looks.
struct DecorRoom : ::testing::Test {
    DecorRoom() {
        engine::Object* floor = engine::Instantiate("templates/stage/house/floor_plan");
        // Half-unit cells over the 12 x 12 room: a wall top all round and its face under the top wall.
        std::vector<std::string> rows(24, std::string(24, '.'));
        for (int i = 0; i < 24; ++i)
            rows[0][i] = rows[23][i] = rows[i][0] = rows[i][23] = '#';
        for (int i = 1; i < 23; ++i)
            rows[1][i] = 'F';
        auto* map = floor->GetComponent<engine::TileMap>();
        map->SetCellSize(0.5f);
        map->SetRows(rows);
        floor->SetWorldPosition({0, 12, 0});
        engine::Object& eye = room.run.GetWorld().CreateObject("Camera");
        eye.SetWorldPosition({6, 6.5f, -10});
        camera = &eye.AddComponent<engine::Camera>();
        camera->SetOrthographicSize(5.5f);
        camera->SetClearColor(engine::Color::FromHex(0x0b0818ff));
        auto& dark = room.run.GetWorld().CreateObject("Night").AddComponent<engine::GlobalLight>();
        dark.SetIntensity(0.15f);
        dark.SetColor(engine::Color::FromHex(0x6b78c8ff));
        dark.SetFloor(engine::Color::FromHex(0x262a55ff));

        lamp = &room.Spawn("templates/stage/decor/hanging_lamp", {4.6f, 8.4f, 0});
        room.Spawn("templates/stage/decor/flickering_candle", {7.8f, 4.2f, 0});
        room.Spawn("templates/stage/decor/candle_flame", {7.8f, 4.2f, 0});
        room.Spawn("templates/stage/decor/swaying_cobweb", {3.5f, 11.1f, 0});
        room.Spawn("templates/stage/decor/restless_plant", {8.4f, 9.0f, 0});
        flare = &room.Spawn("templates/stage/decor/pingpong_light", {6.0f, 5.2f, 0});
        looks = &room.Spawn("templates/stage/decor/flex_theme", {6.0f, 6.0f, 0});
        looks->GetComponent<game::FlexTheme>()->GetTileMap();
        engine::Renderer::Current().SetScreenSize({540, 960});
    }
    void Shot(const std::string& name) {
        std::string error;
        EXPECT_TRUE(engine::Renderer::Current().Screenshot((ShotDir() / name).string(), error)) << error;
    }

    test::StageRoom room;
    engine::Camera* camera = nullptr;
    engine::Object* lamp = nullptr;
    engine::Object* flare = nullptr;
    engine::Object* looks = nullptr;
};

TEST_F(DecorRoom, PlacedDecorComesAliveAroundThePlayer) {
    engine::LogCapture log;
    room.Seconds(0.1f);
    auto* swing = lamp->GetComponent<game::DecorAnimObject>();
    ASSERT_NE(swing, nullptr);
    EXPECT_EQ(swing->State(), game::DecorAnimObject::EState::Playing);  // the player is within its range
    const glm::vec3 rest(4.6f, 8.4f, 0.0f);                             // where it was placed
    room.Seconds(0.5f);
    EXPECT_GT(glm::length(lamp->WorldPosition() - rest), 0.02f);
    // The player stands in the flaring light's area: it follows its curve up from its dim start.
    EXPECT_GT(flare->GetComponent<engine::Light>()->GetColor().a, 0.3f);
    Shot("decor_room_default.png");
    // Close up on the candle and the lamp: what a player sees at phone size.
    for (const auto& [name, at] : {std::pair{"candle", glm::vec2(7.8f, 4.2f)}, {"lamp", glm::vec2(4.6f, 8.4f)}}) {
        camera->GetObject().SetWorldPosition({at, -10});
        camera->SetOrthographicSize(1.2f);
        room.Seconds(0.05f);
        Shot(std::string("decor_room_close_") + name + ".png");
    }
    camera->GetObject().SetWorldPosition({6, 6.5f, -10});
    camera->SetOrthographicSize(5.5f);

    for (const char* theme : {"xmas", "halloween"}) {
        looks->GetComponent<game::FlexTheme>()->SetTheme(theme);
        room.Seconds(0.4f);
        Shot(std::string("decor_room_") + theme + ".png");
    }
    EXPECT_TRUE(looks->FindDescendant("HalloweenDecor")->ActiveSelf());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    // Walking away: the lamp's run stops after its swing, back at rest.
    room.player->GetObject().SetWorldPosition({9.5f, 2.5f, 0});
    room.Seconds(4.0f);
    EXPECT_EQ(swing->State(), game::DecorAnimObject::EState::Ready);
    EXPECT_NEAR(lamp->WorldPosition().x, rest.x, 1e-3f);
    EXPECT_NEAR(lamp->WorldPosition().y, rest.y, 1e-3f);
}

}  // namespace
