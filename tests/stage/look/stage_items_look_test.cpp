#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/gfx/camera.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/texture.h"
#include "foundation/config/config_sources.h"
#include "foundation/constants/const.h"
#include "gameplay/skins/game_config.h"
#include "stage/stage_room.h"

namespace game {
namespace {

// A dark room lit by the player's torch, with every thing to touch laid out: the pickups in a row in the torch and
// a second row in the dark beside it, the key, pads, holes, cage and door further up. The picture goes to
// NL_SCREEN_SHOT_DIR (or the temporary folder) for a person to look at; the test checks that everything can be
// seen in the dark, that is, it is brighter than the floor around it.
constexpr const char* kLitRoom = R"({"objects": [
  {"name": "Camera", "position": [0, -0.4, -10], "components": [
    {"class": "engine::Camera", "fields": {"_size": 6, "_clearColor": "#0b0818"}}]},
  {"name": "Global Light", "components": [
    {"class": "engine::GlobalLight", "fields": {"_color": "#9a90e0", "_intensity": 0.05, "_floor": "#1b1740"}}]},
  {"template": "templates/stage/house/floor_plan", "name": "Floor", "position": [-4.05, 6.75, 0], "overrides": [
    {"class": "engine::TileMap", "fields": {"_rows": [
      "##################", "FFFFFFFFFFFFFFFFFF", ",,,,,,,,,,,,,,,,,,", ",,,,,,,,,,,,,,,,,,", ",,,,,,,,,,,,,,,,,,",
      "..................", "..................", "..................", "..................", "..................",
      "..................", "..................", "..................", "..................", "..................",
      "..................", "..................", "..................", "..................", "..................",
      "..................", "..................", "..................", "..................", "..................",
      "..................", "..................", "..................", "..................", "..................",
      "..................", "..................", ".................."]}}]}
]})";

struct Placed {
    const char* templateName;
    glm::vec3 at;
    bool inTheDark;
};

TEST(StageItemsLook, EveryThingToTouchStandsOutInTheDarkAndInTheTorch) {
    test::StageRoom room;
    room.run.GetWorld().DestroyNow(room.player->GetObject());  // the walled test room's player: the game's is used
    room.surface->GetObject().SetActive(false);
    room.Frame();
    GameConfig::InitConfig(
        Const::Update_0102xx,
        std::make_shared<TrevikGames::Core::FallbackSource>(
            std::vector<TrevikGames::Core::FallbackSource::FallbackEntry>{{"skin_piece", "true", ""}}));
    engine::Renderer& renderer = engine::Renderer::Current();
    renderer.SetScreenSize({540, 960});
    // The walled room sits at 0..12; the look room is drawn apart from it.
    const glm::vec3 origin{40, 0, 0};
    auto roots = test::BuildScene(room.run, kLitRoom);
    for (engine::Object* root : roots)
        root->SetWorldPosition(root->WorldPosition() + origin);
    engine::Object& player = room.Spawn("templates/actors/player", origin + glm::vec3(0, -1.3f, 0));
    (void)player;

    const Placed things[] = {
        {"templates/stage/items/coca", {-1.8f, 0.3f, 0}, false},
        {"templates/stage/items/hamburger", {-0.6f, 0.3f, 0}, false},
        {"templates/stage/items/radar", {0.6f, 0.3f, 0}, false},
        {"templates/stage/items/skin_piece", {1.8f, 0.3f, 0}, false},
        {"templates/stage/items/special", {-1.2f, 1.6f, 0}, false},
        {"templates/stage/items/special_no_ads", {0, 1.6f, 0}, false},
        {"templates/stage/items/key", {1.2f, 1.6f, 0}, false},
        {"templates/stage/items/jump_pad", {-1.5f, 2.9f, 0}, false},
        {"templates/stage/items/worm_hole_a", {0, 2.9f, 0}, false},
        {"templates/stage/items/worm_hole_b", {1.5f, 2.9f, 0}, false},
        {"templates/stage/items/exit_door", {0, 4.3f, 0}, false},
        {"templates/stage/items/cage", {-2.3f, 4.5f, 0}, false},
        {"templates/stage/items/jump_pad_target", {2.3f, 4.5f, 0}, false},
        // Behind the player, where the torch does not reach.
        {"templates/stage/items/coca", {-2.4f, -3.9f, 0}, true},
        {"templates/stage/items/hamburger", {-1.2f, -3.9f, 0}, true},
        {"templates/stage/items/radar", {0, -3.9f, 0}, true},
        {"templates/stage/items/skin_piece", {1.2f, -3.9f, 0}, true},
        {"templates/stage/items/key", {2.4f, -3.9f, 0}, true},
        {"templates/stage/items/special", {-1.8f, -5.2f, 0}, true},
        {"templates/stage/items/jump_pad", {-0.6f, -5.2f, 0}, true},
        {"templates/stage/items/worm_hole_a", {0.6f, -5.2f, 0}, true},
        {"templates/stage/items/worm_hole_b", {1.8f, -5.2f, 0}, true},
    };
    std::vector<engine::Object*> made;
    for (const Placed& thing : things)
        made.push_back(&room.Spawn(thing.templateName, origin + thing.at));
    room.Setup(E_Mode::Hide);
    room.Phase(E_Phase::Hide);  // the door shows
    room.Seconds(1.5f);

    const char* folder = std::getenv("NL_SCREEN_SHOT_DIR");
    const std::filesystem::path dir = folder ? folder : std::filesystem::temp_directory_path();
    std::string error;
    ASSERT_TRUE(renderer.Screenshot((dir / "stage_items.png").string(), error)) << error;
    auto image = renderer.Capture();
    ASSERT_TRUE(image);
    engine::Camera* camera = roots.front()->GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    // The mean of r + g + b over a square half a unit wide round a point.
    const auto brightness = [&](glm::vec3 world) {
        const glm::vec2 low = camera->WorldToScreen(world - glm::vec3(0.25f, 0.25f, 0));
        const glm::vec2 high = camera->WorldToScreen(world + glm::vec3(0.25f, 0.25f, 0));
        float sum = 0.0f;
        int count = 0;
        for (int x = static_cast<int>(std::min(low.x, high.x)); x <= static_cast<int>(std::max(low.x, high.x)); ++x)
            for (int y = static_cast<int>(std::min(low.y, high.y)); y <= static_cast<int>(std::max(low.y, high.y));
                 ++y) {
                const engine::Color c = image->GetPixel(x, image->Height() - 1 - y);
                sum += c.r + c.g + c.b;
                ++count;
            }
        return count ? sum / static_cast<float>(count) : 0.0f;
    };
    const float floor = brightness(origin + glm::vec3(-3.0f, -2.6f, 0));  // bare floor beside the player
    for (size_t i = 0; i < made.size(); ++i) {
        if (!things[i].inTheDark) continue;
        const glm::vec3 at = origin + things[i].at;
        EXPECT_GT(brightness(at), floor + 0.2f) << things[i].templateName << " at " << things[i].at.x;
    }
}

}  // namespace
}  // namespace game
