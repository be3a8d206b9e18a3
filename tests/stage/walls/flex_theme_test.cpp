/*
 * Checks how a stage's walls take their colours from the current theme. `Stage` builds a scene
 * with a `FlexTheme`, its settings and four walls; a test then sets a theme and reads the colours
 * off the tile maps and the sprite. A wall is looked up by its object's name, first in the theme's
 * own table and then in the default one, and keeps its colour when neither has it. The last tests
 * cover the opposite direction, recording the walls' colours into a table, and the shared
 * template.
 */
#include "stage/walls/flex_theme.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/content/scene_builder.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/gfx/tile_map.h"
#include "presentation/theme/theme_engine.h"
#include "stage/stage_content_run.h"

namespace {

using engine::Color;
using game::FlexTheme;

// White is the colour of a wall no theme has touched, so the tests read it as "unchanged".
constexpr Color kWhite = Color::White();
// These match the hex colours in the scene only nearly: #ccE6ffff has a green of 230 / 255 =
// 0.902, not 0.9. Hence `Near` for colours that come from a table.
constexpr Color kSnow{0.8f, 0.9f, 1.0f, 1.0f};
constexpr Color kEmber{1.0f, 0.6f, 0.3f, 1.0f};
constexpr Color kStone{0.5f, 0.5f, 0.55f, 1.0f};

/// Two wall tile maps named "Walls" and one "Fence", a wall sprite "Fence", and settings for "default" (which
/// knows "Walls" and "Fence") and "xmas" (which knows only "Walls"), each with a decor group.
struct Walls : ::testing::Test {
    // Call it once in a test: it appends to `maps`, so a second call would leave the first scene's
    // walls in front. Without the default setting, both its object and the reference to it in
    // `_settings` are left out, so no reference dangles.
    FlexTheme& Stage(bool withDefault = true) {
        const std::string defaultSetting =
            withDefault ? R"({"name": "Default", "components": [{"class": "game::FlexThemeSetting",
            "fields": {"_theme": "Themes/default", "_decorGroup": "#plainDecor",
                       "_themeColors": {"Walls": "#80808cff", "Fence": "#ff994dff"}}}]},)"
                        : "";
        test::BuildScene(
            content.run,
            R"({"objects": [
            {"name": "Walls", "id": "walls1", "components": [{"class": "engine::TileMap", "fields": {"_rows": ["#"]}}]},
            {"name": "Walls", "id": "walls2", "components": [{"class": "engine::TileMap", "fields": {"_rows": ["#"]}}]},
            {"name": "Fence", "id": "fenceMap", "components": [{"class": "engine::TileMap", "fields": {"_rows": ["#"]}}]},
            {"name": "Fence", "id": "fence", "components": [{"class": "engine::SpriteRenderer"}]},
            {"name": "Look", "components": [{"class": "game::FlexTheme", "fields": {
                "_debugTheme": "Themes/xmas",
                "_wallTile": [{"object": "#walls1", "class": "engine::TileMap"}, {"object": "#walls2", "class": "engine::TileMap"},
                              {"object": "#fenceMap", "class": "engine::TileMap"}],
                "_sprWall": [{"object": "#fence", "class": "engine::SpriteRenderer"}],
                "_settings": [)" +
                std::string(withDefault ? R"({"object": "Look/Default", "class": "game::FlexThemeSetting"}, )" : "") +
                R"({"object": "Look/Xmas", "class": "game::FlexThemeSetting"}]}}],
             "children": [)" +
                defaultSetting + R"(
                {"name": "Xmas", "components": [{"class": "game::FlexThemeSetting",
                    "fields": {"_theme": "Themes/xmas", "_decorGroup": "#xmasDecor", "_themeColors": {"Walls": "#ccE6ffff"}}}]},
                {"name": "PlainDecor", "id": "plainDecor"},
                {"name": "XmasDecor", "id": "xmasDecor"}]}]})");
        engine::Scene& scene = content.run.GetWorld().ActiveScene();
        // Roots are visited in the order the scene lists them, which gives `maps` its fixed order.
        // Roots without either component, such as "Look" or the app's theme object, are passed
        // over.
        for (size_t i = 0; i < scene.RootCount(); ++i) {
            engine::Object& root = scene.Root(i);
            if (auto* map = root.GetComponent<engine::TileMap>()) maps.push_back(map);
            if (auto* sprite = root.GetComponent<engine::SpriteRenderer>()) fenceSprite = sprite;
        }
        look = scene.FindRoot("Look");
        return *look->GetComponent<FlexTheme>();
    }
    // Finds the group among the direct children of "Look"; the name must exist there, as a null
    // result is not checked.
    bool Shown(const char* group) const { return look->FindChild(group)->ActiveSelf(); }

    // Declared first, so it is destroyed last: the pointers below refer to objects its world owns.
    test::StageContentRun content;
    std::vector<engine::TileMap*> maps;  // Walls, Walls, Fence
    engine::SpriteRenderer* fenceSprite = nullptr;
    engine::Object* look = nullptr;
};

// Allows 0.01 a channel, more than the 1 / 255 step of a hex colour. Alpha is not compared.
bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f;
}

TEST_F(Walls, ATablesColoursFallBackToTheDefaultTableByWallName) {
    FlexTheme& theme = Stage();
    theme.SetTheme("xmas");
    EXPECT_TRUE(Near(maps[0]->GetColor(), kSnow));
    EXPECT_TRUE(Near(maps[1]->GetColor(), kSnow));   // the same name, the same colour
    EXPECT_TRUE(Near(maps[2]->GetColor(), kEmber));  // only the default table knows "Fence"
    EXPECT_TRUE(Near(fenceSprite->GetColor(), kEmber));
    EXPECT_TRUE(Shown("XmasDecor"));
    EXPECT_FALSE(Shown("PlainDecor"));
    // Going back must also undo the xmas look: the walls are painted again and the decor groups
    // swap.
    theme.SetTheme("default");
    EXPECT_TRUE(Near(maps[0]->GetColor(), kStone));
    EXPECT_FALSE(Shown("XmasDecor"));
    EXPECT_TRUE(Shown("PlainDecor"));
}

TEST_F(Walls, AThemeWithoutASettingChangesNothing) {
    FlexTheme& theme = Stage();
    // Both groups start active, so one is hidden by hand. Had the unknown theme touched the decor,
    // at least one of the two checks below could tell.
    look->FindChild("XmasDecor")->SetActive(false);
    theme.SetTheme("halloween");
    for (engine::TileMap* map : maps)
        EXPECT_EQ(map->GetColor(), kWhite);
    EXPECT_EQ(fenceSprite->GetColor(), kWhite);
    EXPECT_TRUE(Shown("PlainDecor"));
    EXPECT_FALSE(Shown("XmasDecor"));
}

TEST_F(Walls, ASettingWithoutItsThemeServesNoTheme) {
    // A scene of its own, with one setting that names no theme. Its table would paint "Wall" red,
    // so a wall still white shows that the setting was not used.
    test::BuildScene(content.run, R"({"objects": [
        {"name": "Wall", "id": "wall", "components": [{"class": "engine::SpriteRenderer"}]},
        {"name": "Look", "components": [{"class": "game::FlexTheme", "fields": {
            "_sprWall": [{"object": "#wall", "class": "engine::SpriteRenderer"}],
            "_settings": [{"object": "Look/Unthemed", "class": "game::FlexThemeSetting"}]}}],
         "children": [{"name": "Unthemed", "components": [{"class": "game::FlexThemeSetting",
             "fields": {"_themeColors": {"Wall": "#ff0000ff"}}}]}]}]})");
    auto* theme = content.run.GetWorld().ActiveScene().FindRoot("Look")->GetComponent<FlexTheme>();
    EXPECT_EQ(theme->FindSetting(""), nullptr);
    theme->SetTheme("");  // what a theme engine with no variant reports
    EXPECT_EQ(content.run.GetWorld().ActiveScene().FindRoot("Wall")->GetComponent<engine::SpriteRenderer>()->GetColor(),
              kWhite);
}

TEST_F(Walls, WithoutADefaultSettingOnlyTheThemesOwnTableApplies) {
    FlexTheme& theme = Stage(false);
    theme.SetTheme("xmas");
    EXPECT_TRUE(Near(maps[0]->GetColor(), kSnow));
    // "Fence" is missing from the xmas table and there is no default to fall back on, so both the
    // map and the sprite stay as they were.
    EXPECT_EQ(maps[2]->GetColor(), kWhite);
    EXPECT_EQ(fenceSprite->GetColor(), kWhite);
}

TEST_F(Walls, TheStageTakesTheAppsThemeAtItsFirstFrame) {
    // The app's theme is created before the stage, so it is there to be read when the stage runs
    // its first frame. This test does not call `SetTheme`.
    engine::Object& app = content.run.GetWorld().CreateObject("Themes");
    app.AddComponent<game::Ostrany::OstraFlexTheme::ThemeEngine>(
        game::Ostrany::OstraFlexTheme::LoadThemeVariant("xmas"));
    Stage();
    content.run.Frame(1.0 / 60.0);
    EXPECT_TRUE(Near(maps[0]->GetColor(), kSnow));
}

TEST_F(Walls, RecordingTakesEachWallsColourUnderItsNameTheFirstWallWinning) {
    FlexTheme& theme = Stage();
    // Each wall gets a colour that tells which one was recorded: "Walls" must come out ember, not
    // stone, and "Fence" stone, not snow.
    maps[0]->SetColor(kEmber);
    maps[1]->SetColor(kStone);  // a second "Walls": not recorded over the first
    fenceSprite->SetColor(kSnow);
    maps[2]->SetColor(kStone);  // the tile map "Fence" comes before the sprite "Fence"
    theme.CacheTheme();         // into the debug theme's (xmas) table, cleared first
    game::FlexThemeSetting* xmas = theme.FindSetting("xmas");
    ASSERT_NE(xmas, nullptr);
    // Four walls share two names, hence two entries. The table held only "Walls" before, so
    // "Fence" was added by the recording.
    ASSERT_EQ(xmas->ThemeColors().Size(), 2u);
    // Compared exactly: the colour is copied from the wall and has not been through a hex string.
    EXPECT_EQ(*xmas->ThemeColors().Find("Walls"), kEmber);
    EXPECT_EQ(*xmas->ThemeColors().Find("Fence"), kStone);

    // The scene already lists the three maps, so a count of three afterwards shows that collecting
    // them does not add them twice.
    theme.GetTileMap();
    EXPECT_EQ(theme.WallTiles().size(), 3u);
}

TEST_F(Walls, TheSharedLooksTemplateKnowsEveryTheme) {
    engine::Object* looks = engine::Instantiate("templates/stage/decor/flex_theme");
    ASSERT_NE(looks, nullptr);
    auto* theme = looks->GetComponent<FlexTheme>();
    ASSERT_NE(theme, nullptr);
    // Each theme must have a setting of its own that knows "FloorPlan", so that wall name does not
    // depend on the fallback to the default table.
    for (const char* id : {"default", "xmas", "halloween"}) {
        game::FlexThemeSetting* setting = theme->FindSetting(id);
        ASSERT_NE(setting, nullptr) << id;
        EXPECT_TRUE(setting->ThemeColors().Contains("FloorPlan")) << id;
    }
    // The decor switches within the call; no frame is run before the checks.
    theme->SetTheme("halloween");
    EXPECT_TRUE(looks->FindDescendant("HalloweenDecor")->ActiveSelf());
    EXPECT_FALSE(looks->FindDescendant("XmasDecor")->ActiveSelf());
}

}  // namespace
