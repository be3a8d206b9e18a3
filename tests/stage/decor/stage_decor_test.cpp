/*
 * Builds the default scenes of stages 1 to 7 as they are stored and follows the links between
 * their parts: the wall names that key the theme tints, the parents above animated decor, and the
 * handle from a flare to its trigger area. Built loads a scene into a run of its own, and All
 * collects the components of one type under its roots. The last test needs no scene; it flies the
 * bat template by counting frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/timeline.h"
#include "engine/content/scene_builder.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/gfx/tile_map.h"
#include "engine/ui/layout/rect_transform.h"
#include "gameplay/ai/states/fsm_tele_trigger_area.h"
#include "stage/decor/decor_anim_object.h"
#include "stage/environment/environment_object_controller.h"
#include "stage/environment/light_pingpong.h"
#include "stage/stage_content_run.h"
#include "stage/walls/flex_theme.h"
#include "support/has_value.h"

// The decor the stage scenes carry: what a typo in a stage file would silently break.
namespace {

// Owns the run that the gathered pointers refer into, so they are good only while this object
// lives.
struct Built {
    test::StageContentRun content;
    std::vector<engine::Object*> roots;

    explicit Built(const std::string& scene) {
        engine::BuiltRoots built = engine::BuildFromFile(content.run.GetWorld(), scene);
        // A constructor cannot use gtest's ASSERT macros, which return from the function, so a
        // failed build is recorded and the code goes on with whatever roots came back.
        EXPECT_TRUE(built.Ok()) << built.error;
        for (engine::Object* root : built.roots)
            content.run.GetWorld().AddToScene(*root, content.run.GetWorld().ActiveScene());
        roots = built.roots;
    }
    template <class T>
    std::vector<T*> All() const {
        std::vector<T*> found;
        for (engine::Object* root : roots)
            for (T* each : root->GetComponentsInChildren<T>(true))
                found.push_back(each);
        return found;
    }
};

bool Untransformed(const engine::Object& object) {
    return object.LocalPosition() == glm::vec3(0.0f) && object.LocalEuler() == glm::vec3(0.0f) &&
           object.LocalScale() == glm::vec3(1.0f);
}

TEST(StageDecor, EveryStageTintsItsOwnWallsByThemeAndShowsOnlyThatThemesDecor) {
    engine::Log::SetEcho(false);
    for (int stage = 1; stage <= 7; ++stage) {
        const std::string name = "Stage_" + std::to_string(stage);
        const Built built("scenes/default/" + name);
        const auto looks = built.All<game::FlexTheme>();
        ASSERT_EQ(looks.size(), 1u) << name;
        game::FlexTheme& theme = *looks.front();
        // For stage 3 this is Walls_Stage3, and the one string serves twice: as the name of the
        // wall object and as the key into the tint table.
        const std::string wallName = "Walls_Stage" + std::to_string(stage);
        ASSERT_EQ(theme.WallTiles().size(), 1u) << name;
        engine::TileMap* walls = theme.WallTiles().front().Get();
        ASSERT_NE(walls, nullptr) << name;
        EXPECT_EQ(walls->GetObject().Name(), wallName);

        engine::Color tints[3];
        // The default theme has to stay last, since the checks after the loop compare the seasons
        // with tints[2].
        const char* themes[] = {"xmas", "halloween", "default"};
        for (int t = 0; t < 3; ++t) {
            game::FlexThemeSetting* setting = theme.FindSetting(themes[t]);
            ASSERT_NE(setting, nullptr) << name << " " << themes[t];
            const engine::Color* tint = setting->ThemeColors().Find(wallName);
            ASSERT_NE(tint, nullptr) << name << " " << themes[t];  // a table keyed by another name tints nothing
            theme.SetTheme(themes[t]);
            tints[t] = walls->GetColor();
            EXPECT_EQ(tints[t], *tint) << name << " " << themes[t];
            // Both names come from the `themes` array, so comparing the pointers tells whether
            // they are the same entry. A theme without a decor group is passed over here, but the
            // two seasons must have one, as checked after the loop.
            for (const char* other : themes)
                if (game::FlexThemeSetting* each = theme.FindSetting(other); each && each->DecorGroup())
                    EXPECT_EQ(each->DecorGroup()->ActiveSelf(), other == themes[t]) << name << " " << other;
        }
        EXPECT_NE(tints[0], tints[2]) << name;  // the seasons show on the walls
        EXPECT_NE(tints[1], tints[2]) << name;
        EXPECT_NE(theme.FindSetting("xmas")->DecorGroup(), nullptr) << name;
        EXPECT_NE(theme.FindSetting("halloween")->DecorGroup(), nullptr) << name;
    }
    engine::Log::SetEcho(true);
}

TEST(StageDecor, PresetsSitOnlyUnderUntransformedParentsAndEveryFlareHasItsArea) {
    engine::Log::SetEcho(false);
    for (int stage = 1; stage <= 7; ++stage) {
        const std::string name = "Stage_" + std::to_string(stage);
        Built built("scenes/default/" + name);
        const auto decor = built.All<game::DecorAnimObject>();
        // Without this the loop below would pass on a stage that has no decor.
        EXPECT_FALSE(decor.empty()) << name;
        // The climb starts at the parent, so the decor's own placement is free. Under such parents
        // local and world coordinates are equal, and an offset means the same in both.
        for (const game::DecorAnimObject* each : decor)
            for (const engine::Object* up = each->GetObject().Parent(); up; up = up->Parent())
                EXPECT_TRUE(Untransformed(*up)) << name << ": " << each->GetObject().Name() << " under " << up->Name();
        EXPECT_FALSE(built.All<game::EnvironmentObjectController>().empty()) << name;
        const auto flares = built.All<game::LightPingpong>();
        EXPECT_FALSE(flares.empty()) << name;
        for (game::LightPingpong* flare : flares) {
            // Its own area, as authored: a reference left pointing elsewhere would never flare.
            auto* type = built.content.run.GetRegistry().ClassOf(*flare);
            const auto field = type->FindField("_triggerArea", flare);
            ASSERT_HAS_VALUE(field) << name;
            const auto& area = *static_cast<engine::Handle<game::TriggerArea>*>(field->address);
            ASSERT_NE(area.Get(), nullptr) << name << ": " << flare->GetObject().Name();
            EXPECT_EQ(area->GetObject().Parent(), &flare->GetObject()) << name;
        }
    }
    engine::Log::SetEcho(true);
}

TEST(StageDecor, TheBatGlidesInThroughItsDipAndLeavesPastTheScreensEdge) {
    test::StageContentRun content;
    engine::Object* flight = engine::Instantiate("templates/stage/decor/bat_flight");
    ASSERT_NE(flight, nullptr);
    auto at = [&](const char* child) {
        return flight->FindDescendant(child)->GetComponent<engine::RectTransform>()->AnchoredPosition();
    };
    const glm::vec2 start = at("Bat");
    // 414 frames are 6.9 s, and the bat must not have moved yet. Another 66 make 8 s, when it must
    // be at the dip, and 90 more make 9.5 s, when it must have reached Away.
    for (int frame = 0; frame < 60 * 7 - 6; ++frame)
        content.run.Frame(1.0 / 60.0);
    EXPECT_EQ(at("Bat"), start);  // it waits for the lights to go down
    for (int frame = 0; frame < 66; ++frame)
        content.run.Frame(1.0 / 60.0);
    EXPECT_NEAR(at("Bat").x, at("Dip").x, 1e-3f);
    EXPECT_NEAR(at("Bat").y, at("Dip").y, 1e-3f);
    for (int frame = 0; frame < 90; ++frame)
        content.run.Frame(1.0 / 60.0);
    EXPECT_NEAR(at("Bat").x, at("Away").x, 1e-3f);
    EXPECT_NEAR(at("Bat").y, at("Away").y, 1e-3f);
}

}  // namespace
