#include "engine/light/light.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/gfx/gfx_fixture.h"
#include "engine/gfx/tile_map.h"
#include "engine/light/lighting.h"
#include "engine/physics/collider.h"
#include "engine/registry/registry.h"
#include "support/has_value.h"

namespace {

using engine::Color;
using gfxtest::NearColor;
using gfxtest::Rgb;

/// A 128 x 128 screen seeing 8 x 8 units (16 pixels a unit) cleared to white, so the light map shows through as is.
struct Lit : gfxtest::Drawing {
    Lit() {
        renderer.SetScreenSize({128, 128});
        camera->SetOrthographicSize(4.0f);
        camera->SetClearColor(Color::White());
        global = &run.GetWorld().CreateObject("global light").AddComponent<engine::GlobalLight>();
        global->SetIntensity(0.0f);
    }

    engine::Light& AddLight(glm::vec2 at, float radius, engine::LightShape shape = engine::LightShape::Point) {
        engine::Object& object = run.GetWorld().CreateObject("light");
        object.SetLocalPosition({at, 0});
        auto& light = object.AddComponent<engine::Light>();
        light.SetShape(shape);
        light.SetRadii(0.5f, radius);
        return light;
    }

    // A wall one cell wide from x = 0 to 0.5, from y = 2 down to y = -2.
    engine::TileMap& AddWall() {
        engine::Object& object = run.GetWorld().CreateObject("walls");
        object.SetLocalPosition({0, 2, 0});
        auto& map = object.AddComponent<engine::TileMap>();
        map.SetCellSize(0.5f);
        map.SetRows({"#", "#", "#", "#", "#", "#", "#", "#"});
        object.AddComponent<engine::ShadowCaster>();
        return map;
    }

    int Brightness(glm::vec2 world) {
        if (!image) image = Capture();
        return image ? ProbeWorld(*image, world).r : -1;
    }
    void Redraw() { image = Capture(); }

    engine::GlobalLight* global = nullptr;
    std::shared_ptr<engine::Texture> image;
};

TEST_F(Lit, AmbientLevelRunsFromTheFloorToFullyLit) {
    global->SetFloor({0.2f, 0.2f, 0.4f, 1});
    const struct {
        float level;
        glm::ivec4 seen;
    } levels[] = {{0.0f, Rgb(51, 51, 102)}, {0.5f, Rgb(128, 128, 128)}, {1.0f, Rgb(255, 255, 255)}};
    for (const auto& l : levels) {
        global->SetIntensity(l.level);
        Redraw();
        EXPECT_THAT(ProbeWorld(*image, {1, 1}), NearColor(l.seen)) << l.level;
    }
    global->SetColor({1.0f, 0.5f, 0.0f, 1});  // the ambient colour tints, over the floor
    Redraw();
    EXPECT_THAT(ProbeWorld(*image, {1, 1}), NearColor(Rgb(255, 128, 102)));
    // With no global light the scene is drawn as it is, whatever the lights.
    AddLight({0, 0}, 1.0f);
    global->SetIntensity(0.0f);
    global->GetObject().SetActive(false);
    Redraw();
    EXPECT_THAT(ProbeWorld(*image, {3, 3}), NearColor(Rgb(255, 255, 255)));
}

TEST_F(Lit, APointLightBrightensWhatIsNearAndNotWhatIsFar) {
    auto& light = AddLight({-1, 0}, 2.5f);
    light.SetColor({1.0f, 0.8f, 0.5f, 1});
    Redraw();
    EXPECT_THAT(ProbeWorld(*image, {-1.2f, 0.1f}), NearColor(Rgb(255, 204, 128)));  // inside the inner radius
    const int halfway = Brightness({0.5f, 0});
    EXPECT_GT(halfway, 20);
    EXPECT_LT(halfway, 200);
    EXPECT_EQ(Brightness({2, 0}), 0);
    EXPECT_EQ(Brightness({-1, 3}), 0);
    light.SetIntensity(0.0f);
    Redraw();
    EXPECT_EQ(Brightness({-1.2f, 0.1f}), 0);
}

TEST_F(Lit, TheColoursAlphaFadesALightLikeItsIntensity) {
    auto& light = AddLight({-1, 0}, 2.5f);
    light.SetColor({1.0f, 1.0f, 1.0f, 0.5f});
    EXPECT_NEAR(Brightness({-1.2f, 0.1f}), 128, 3);
    light.SetColor(Color::White().WithAlpha(0.0f));
    Redraw();
    EXPECT_EQ(Brightness({-1.2f, 0.1f}), 0);
}

TEST_F(Lit, AConeLightsInsideItsAngleAndNotBehind) {
    auto& cone = AddLight({0, 0}, 3.5f, engine::LightShape::Cone);
    cone.SetAngles(40, 60);
    Redraw();
    EXPECT_GT(Brightness({0, 1.5f}), 100);       // along the object's up
    EXPECT_GT(Brightness({0.5f, 1.8f}), 100);    // 15 degrees off the axis: inside the inner angle
    EXPECT_EQ(Brightness({0, -1.5f}), 0);        // behind
    EXPECT_EQ(Brightness({1.5f, 0.5f}), 0);      // beside, outside the outer angle
    cone.GetObject().SetLocalEuler({0, 0, 90});  // turned a quarter to the left: it points along -x
    Redraw();
    EXPECT_GT(Brightness({-1.5f, 0}), 100);
    EXPECT_EQ(Brightness({0, 1.5f}), 0);
}

TEST_F(Lit, AWallShadowsWhatIsBehindItUnlessTheLightCastsNone) {
    auto& light = AddLight({-1.5f, 0}, 4.0f);
    light.SetRadii(4.5f, 5.0f);  // nearly flat, so the probes compare shadow and not distance
    Redraw();
    const int open = Brightness({1.5f, 0});
    EXPECT_GT(open, 200);

    AddWall();
    Redraw();
    EXPECT_EQ(Brightness({1.5f, 0}), 0) << "behind the wall";
    EXPECT_EQ(Brightness({1.5f, 1.5f}), 0);
    EXPECT_GT(Brightness({-0.5f, 0}), 200) << "in front of the wall";
    EXPECT_GT(Brightness({0.25f, 0.5f}), 200) << "the wall's top, lit from the side the light is on";
    EXPECT_GT(Brightness({0.5f, 3.5f}), 200) << "past the wall's end";

    light.SetCastsShadows(false);
    Redraw();
    EXPECT_EQ(Brightness({1.5f, 0}), open);
}

TEST_F(Lit, ABoxCasterShadowsLikeAWallAndTurnsWithItsObject) {
    AddLight({-2, 0}, 6.0f).SetRadii(5.5f, 6.0f);
    engine::Object& crate = run.GetWorld().CreateObject("crate");
    auto& caster = crate.AddComponent<engine::ShadowCaster>();
    caster.SetShape(engine::ShadowShape::Box);
    caster.SetSize({0.4f, 3.0f});  // a thin upright bar at the origin
    Redraw();
    EXPECT_EQ(Brightness({0.5f, 1.5f}), 0);
    EXPECT_GT(Brightness({1.5f, 3.5f}), 200);  // the ray passes over the bar's top
    crate.SetLocalEuler({0, 0, 90});           // now lying along x: the light passes beside it
    Redraw();
    EXPECT_GT(Brightness({0.5f, 1.5f}), 200);
    EXPECT_EQ(Brightness({2.5f, 0.1f}), 0);  // just behind the bar's far end, on the light's axis
}

TEST_F(Lit, ABoxColliderMarkedAsACasterShadowsByItsOwnShape) {
    AddLight({-2, 0}, 6.0f).SetRadii(5.5f, 6.0f);
    engine::Object& crate = run.GetWorld().CreateObject("crate");
    auto& collider = crate.AddComponent<engine::BoxCollider>(glm::vec2(0.4f, 3.0f));
    crate.AddComponent<engine::ShadowCaster>().SetShape(engine::ShadowShape::Collider);
    EXPECT_EQ(Brightness({0.5f, 1.5f}), 0);
    collider.SetSize({0.4f, 1.0f});  // shorter: the ray now passes over it
    Redraw();
    EXPECT_GT(Brightness({0.5f, 1.5f}), 200);
}

TEST_F(Lit, ALampStandingInsideABoxCasterLightsRoundIt) {
    AddLight({0, 0}, 3.0f).SetRadii(2.5f, 3.0f);
    engine::Object& table = run.GetWorld().CreateObject("table");
    table.SetLocalPosition({0.2f, 0, 0});
    auto& caster = table.AddComponent<engine::ShadowCaster>();
    caster.SetShape(engine::ShadowShape::Box);
    caster.SetSize({1.0f, 1.0f});
    EXPECT_GT(Brightness({1.5f, 0}), 200);
    table.SetLocalPosition({1.0f, 0, 0});  // beside the lamp now: it shadows again
    Redraw();
    EXPECT_EQ(Brightness({2.0f, 0}), 0);
}

TEST_F(Lit, UnlitRenderersAndLayersAboveTheLitOneKeepTheirColourInTheDark) {
    renderer.SetSortingLayers({"Default", "Interface"});
    global->SetLitLayers("Default");
    camera->SetClearColor(Color::Black());
    Square({1, 0, 0, 1}, {-2, 0});  // lit: black in the dark
    Square({1, 0, 0, 1}, {0, 0}).GetObject().AddComponent<engine::Unlit>();
    Square({0, 1, 0, 1}, {2, 0}).SetSortingLayer("Interface");  // above the lit layer
    Redraw();
    EXPECT_THAT(ProbeWorld(*image, {-2, 0}), NearColor(Rgb(0, 0, 0)));
    EXPECT_THAT(ProbeWorld(*image, {0, 0}), NearColor(Rgb(255, 0, 0)));
    EXPECT_THAT(ProbeWorld(*image, {2, 0}), NearColor(Rgb(0, 255, 0)));
    EXPECT_THAT(ProbeWorld(*image, {0, 1}), NearColor(Rgb(0, 0, 0)));  // beside the unlit square: dark
}

TEST(WallOutline, MergesRunsAndFacesOutOfTheWalls) {
    const std::vector<std::string> rows = {"#####", "#...#", "#.#.#", "#...##", "######"};
    const float cell = 0.5f;
    const glm::vec2 topLeft(-1, 3);
    const auto segments = engine::WallOutline(rows, "#", topLeft, cell);
    // The outer outline has 6 straight runs (a step at the lower right), the room inside 4, the pillar 4.
    EXPECT_EQ(segments.size(), 14u);
    auto wallAt = [&](glm::vec2 p) {
        const int column = static_cast<int>(std::floor((p.x - topLeft.x) / cell));
        const int row = static_cast<int>(std::floor((topLeft.y - p.y) / cell));
        if (row < 0 || row >= static_cast<int>(rows.size()) || column < 0) return false;
        return column < static_cast<int>(rows[static_cast<size_t>(row)].size()) &&
               rows[static_cast<size_t>(row)][static_cast<size_t>(column)] == '#';
    };
    for (const auto& s : segments) {
        const glm::vec2 d = s.b - s.a;
        const glm::vec2 normal = glm::normalize(glm::vec2(d.y, -d.x));
        const glm::vec2 middle = (s.a + s.b) * 0.5f;
        EXPECT_TRUE(wallAt(middle - normal * 0.1f)) << middle.x << "," << middle.y;
        EXPECT_FALSE(wallAt(middle + normal * 0.1f)) << middle.x << "," << middle.y;
    }
}

TEST_F(Lit, LightComponentsAreDescribedForScenes) {
    const engine::ClassInfo* type = run.GetRegistry().FindClass("engine::Light");
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->IsComponent());
    auto& light = AddLight({0, 0}, 1.0f);
    auto field = type->FindField("_outerRadius", &light);
    ASSERT_HAS_VALUE(field);
    *static_cast<float*>(field->address) = 6.5f;
    EXPECT_EQ(light.OuterRadius(), 6.5f);
    for (const char* name : {"engine::GlobalLight", "engine::ShadowCaster", "engine::Unlit"})
        EXPECT_NE(run.GetRegistry().FindClass(name), nullptr) << name;
}

}  // namespace
