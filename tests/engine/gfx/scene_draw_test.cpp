/*
 * Builds small scenes of tile maps, cameras, lines, meshes and particles in the fixture's world,
 * then checks pixels of the drawn frame or the values the components report. The fixture supplies
 * the shared run, camera and renderer. Capture draws the scene as it stands and ProbeWorld reads
 * the pixel under a world point, so a test that changes a component must capture again before
 * probing. Unless a test changes it, the view is a square from -2 to 2 on both axes over black.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/gfx/mesh_renderer.h"
#include "engine/gfx/particle_emitter.h"
#include "engine/gfx/tile_map.h"
#include "engine/gfx/virtual_camera.h"
#include "gfx_fixture.h"

namespace {

using engine::Color;
using gfxtest::NearColor;
using gfxtest::Rgb;

struct SceneDrawing : gfxtest::Drawing {};

// Three sources of colour meet here: the sprite of the palette, the colour of a symbol and the
// colour of a single cell. Rows run downwards from the object's position, and cells are named
// column first.
TEST_F(SceneDrawing, TileMapCellsTakeTheirPaletteAndTheirOwnColour) {
    engine::Object& object = run.GetWorld().CreateObject("map");
    object.SetLocalPosition({-2, 2, 0});  // cell (0, 0) at the top-left of the screen
    auto& map = object.AddComponent<engine::TileMap>();
    map.SetRows({"#.##", "#..#", "#  #", "####"});
    map.SetPalette('#', engine::Sprite::White());
    auto floor = std::make_shared<engine::Texture>(2, 2, Color(0, 1, 0, 1));
    // '.' gets no colour of its own, so the green must come from the texture itself.
    map.SetPalette('.', engine::Sprite::FromTexture(floor));
    map.SetColorOf('#', {1, 0, 0, 1});
    // The cell's colour replaces the one set for '#'. Were the two multiplied, red times blue
    // would leave the cell black rather than blue.
    map.SetTileColor(3, 3, {0, 0, 1, 1});
    EXPECT_EQ(map.At(1, 0), '.');
    // Column 9 lies outside the four-column rows and reads as an empty cell, so callers may ask
    // beyond the edge.
    EXPECT_EQ(map.At(9, 0), ' ');
    EXPECT_EQ(map.CellAt(map.CellCenter(2, 1)), glm::ivec2(2, 1));

    auto image = Capture();
    const struct {
        int column, row;
        glm::ivec4 seen;
    } cells[] = {
        {0, 0, Rgb(255, 0, 0)}, {1, 0, Rgb(0, 255, 0)},
        {1, 1, Rgb(0, 255, 0)}, {1, 2, Rgb(0, 0, 0)},  // a space is empty
        {3, 3, Rgb(0, 0, 255)}, {2, 3, Rgb(255, 0, 0)},
    };
    for (const auto& c : cells)
        EXPECT_THAT(ProbeWorld(*image, map.CellCenter(c.column, c.row)), NearColor(c.seen)) << c.column << "," << c.row;
    // Two different sprites still make one batch because the map draws its palette from an atlas
    // of its own.
    EXPECT_EQ(renderer.LastFrame().drawCalls, 1);  // the whole map in one batch
}

TEST_F(SceneDrawing, TheMapsColourTintsEveryCellOverItsOwnColour) {
    engine::Object& object = run.GetWorld().CreateObject("map");
    object.SetLocalPosition({-2, 2, 0});
    auto& map = object.AddComponent<engine::TileMap>();
    map.SetRows({"####", "####", "####", "####"});
    map.SetPalette('#', engine::Sprite::White());
    map.SetTileColor(3, 3, {0, 0, 1, 1});
    EXPECT_EQ(map.GetColor(), Color::White());
    // The map's tint multiplies what a cell already shows: white becomes (0.5, 1, 0.5), or 128,
    // 255, 128, and the blue cell keeps only its blue, halved to 128.
    map.SetColor({0.5f, 1, 0.5f, 1});
    auto image = Capture();
    ASSERT_TRUE(image);
    EXPECT_THAT(ProbeWorld(*image, map.CellCenter(0, 0)), NearColor(Rgb(128, 255, 128)));
    EXPECT_THAT(ProbeWorld(*image, map.CellCenter(2, 1)), NearColor(Rgb(128, 255, 128)));
    EXPECT_THAT(ProbeWorld(*image, map.CellCenter(3, 3)), NearColor(Rgb(0, 0, 128))) << "the cell keeps its own tint";
    // The tint is applied in drawing and never written into the cells, so the stored colour reads
    // back unchanged.
    EXPECT_EQ(map.TileColor(3, 3), Color(0, 0, 1, 1));
    // The tint's alpha counts too: at zero the map vanishes and the black clear colour shows.
    map.SetColor({1, 1, 1, 0});
    image = Capture();
    EXPECT_THAT(ProbeWorld(*image, map.CellCenter(0, 0)), NearColor(Rgb(0, 0, 0)));
}

TEST_F(SceneDrawing, OverlayCamerasDrawOverTheirBaseWithoutClearing) {
    auto& left = Square({1, 0, 0, 1}, {-1, 0});
    auto& right = Square({0, 1, 0, 1}, {1, 0});
    right.GetObject().SetLayer(5);
    // Bit 5 is taken out of the base camera's mask, so the green square can reach the screen only
    // through the overlay.
    camera->SetCullingMask(~(1u << 5));
    auto& overlay = run.GetWorld().CreateObject("ui camera").AddComponent<engine::Camera>();
    overlay.SetKind(engine::CameraKind::Overlay);
    // The same size as the base camera, so a world point falls on the same pixel in both views.
    overlay.SetOrthographicSize(2.0f);
    overlay.SetCullingMask(1u << 5);
    overlay.SetClearColor({0, 0, 1, 1});  // an overlay never clears, whatever its colour

    auto image = Capture();  // not yet stacked: an overlay alone draws nothing
    EXPECT_THAT(ProbeWorld(*image, left.GetObject().WorldPosition()), NearColor(Rgb(255, 0, 0)));
    EXPECT_THAT(ProbeWorld(*image, right.GetObject().WorldPosition()), NearColor(Rgb(0, 0, 0)));

    camera->AddOverlay(overlay);
    image = Capture();
    EXPECT_THAT(ProbeWorld(*image, left.GetObject().WorldPosition()), NearColor(Rgb(255, 0, 0)));
    EXPECT_THAT(ProbeWorld(*image, right.GetObject().WorldPosition()), NearColor(Rgb(0, 255, 0)));
    // Neither square covers this point. Blue here would mean that the overlay had cleared the
    // screen.
    EXPECT_THAT(ProbeWorld(*image, {0, 1.5f}), NearColor(Rgb(0, 0, 0)));
}

TEST_F(SceneDrawing, BaseCamerasDrawInOrderOfDepth) {
    // A second base camera, deeper, that clears to blue: it covers what the first drew.
    Square({1, 0, 0, 1});
    auto& later = run.GetWorld().CreateObject("later").AddComponent<engine::Camera>();
    later.SetDepth(1);
    later.SetClearColor({0, 0, 1, 1});
    // An empty mask leaves this camera no objects to draw, so its clear colour is its whole
    // contribution and shows when it ran.
    later.SetCullingMask(0);
    auto image = Capture();
    EXPECT_THAT(ProbeWorld(*image, {0, 0}), NearColor(Rgb(0, 0, 255)));
    // Now it draws first, and the fixture's camera clears over the blue before drawing the red
    // square.
    later.SetDepth(-1);
    image = Capture();
    EXPECT_THAT(ProbeWorld(*image, {0, 0}), NearColor(Rgb(255, 0, 0)));
}

// Screen points count pixels from the top-left with y down, while world y goes up. The
// orthographic size is half the view's height, so 5 gives 10 units over 960 pixels: 96 pixels a
// unit.
TEST_F(SceneDrawing, ScreenAndWorldConvertBothWays) {
    renderer.SetScreenSize({540, 960});
    camera->GetObject().SetLocalPosition({3, -2, 0});
    camera->SetOrthographicSize(5);
    // The width follows from the aspect ratio: 5 * 540 / 960 = 2.8125, so the left edge lies at
    // world x 3 - 2.8125 = 0.1875.
    const float halfWidth = 5.0f * 540.0f / 960.0f;
    const struct {
        glm::vec2 screen, world;
    } cases[] = {
        {{270, 480}, {3, -2}},
        {{0, 0}, {3 - halfWidth, 3}},
        {{540, 960}, {3 + halfWidth, -7}},
        {{270, 960}, {3, -7}},
    };
    for (const auto& c : cases) {
        const glm::vec2 world = camera->ScreenToWorld(c.screen);
        EXPECT_NEAR(world.x, c.world.x, 1e-4f);
        EXPECT_NEAR(world.y, c.world.y, 1e-4f);
        const glm::vec2 back = camera->WorldToScreen({c.world, 0});
        // The looser tolerance is in pixels: at 96 pixels a unit, a world error of 1e-4 is already
        // about 0.01 pixel.
        EXPECT_NEAR(back.x, c.screen.x, 1e-2f);
        EXPECT_NEAR(back.y, c.screen.y, 1e-2f);
    }
    EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), 96.0f);
}

TEST_F(SceneDrawing, LinesHaveAThicknessInWorldUnits) {
    auto& line = run.GetWorld().CreateObject("line").AddComponent<engine::LineRenderer>();
    line.SetPoints({{-1.5f, 0, 0}, {1.5f, 0, 0}, {1.5f, 1.5f, 0}});
    // The width is spread evenly about the line, 0.25 to either side: a probe 0.2 from the centre
    // hits it and one 0.4 away misses.
    line.SetWidth(0.5f);
    line.SetColor({1, 1, 0, 1});
    auto image = Capture();
    EXPECT_THAT(ProbeWorld(*image, {0, 0.2f}), NearColor(Rgb(255, 255, 0)));
    EXPECT_THAT(ProbeWorld(*image, {0, 0.4f}), NearColor(Rgb(0, 0, 0)));
    EXPECT_THAT(ProbeWorld(*image, {1.5f, 0.8f}), NearColor(Rgb(255, 255, 0)));  // the second segment
    EXPECT_THAT(ProbeWorld(*image, {1.7f, 0.0f}), NearColor(Rgb(255, 255, 0)));  // the joint is filled
}

TEST_F(SceneDrawing, MeshesUseVertexColours) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->vertices = {{{-2, -2, 0}, {0, 0}, {1, 0, 0, 1}},
                      {{2, -2, 0}, {1, 0}, {1, 0, 0, 1}},
                      {{2, 2, 0}, {1, 1}, {0, 0, 1, 1}},
                      {{-2, 2, 0}, {0, 1}, {0, 0, 1, 1}}};
    // Two triangles share the diagonal from vertex 0 to vertex 2 and fill the screen, red along
    // the bottom and blue along the top.
    mesh->indices = {0, 1, 2, 0, 2, 3};
    run.GetWorld().CreateObject("mesh").AddComponent<engine::MeshRenderer>().SetMesh(mesh);
    auto image = Capture();
    // Colours blend between the vertices. At 0.1 from the bottom of a 4-unit height the mix is 2.5
    // percent blue: about 249 red and 6 blue, well within the limits below.
    const glm::ivec4 bottom = ProbeWorld(*image, {0, -1.9f});
    const glm::ivec4 top = ProbeWorld(*image, {0, 1.9f});
    EXPECT_GT(bottom.r, 230);
    EXPECT_LT(bottom.b, 25);
    EXPECT_GT(top.b, 230);
    EXPECT_LT(top.r, 25);
}

TEST_F(SceneDrawing, ParticlesAreEmittedPooledAndDie) {
    auto& emitter = run.GetWorld().CreateObject("sparks").AddComponent<engine::ParticleEmitter>();
    engine::ParticleSettings& settings = emitter.Settings();
    // With no steady rate and no looping, the single burst is the only source of particles and the
    // counts below are exact.
    settings.rate = 0;
    settings.bursts = {{0.0f, 50}};
    settings.maxParticles = 20;
    // Equal ends of a range take the chance out of it: the particles all live for 0.5 and, having
    // no speed, stay at the origin where the probe looks.
    settings.lifetime = {0.5f, 0.5f};
    settings.speed = {0, 0};
    settings.startSize = {1, 1};
    settings.loop = false;
    emitter.Play();
    run.Frame(1.0 / 60);
    EXPECT_EQ(emitter.LiveCount(), 20);  // capped by the pool
    auto image = Capture();
    EXPECT_GT(ProbeWorld(*image, {0, 0}).r, 200);
    // Past the lifetime of 0.5, so the whole burst has expired.
    run.Advance(0.6);
    EXPECT_EQ(emitter.LiveCount(), 0);
}

TEST_F(SceneDrawing, AVirtualCameraLeadsTheCameraToItsTargetWithinBounds) {
    auto& brain = camera->GetObject().AddComponent<engine::CameraBrain>();
    engine::Object& player = run.GetWorld().CreateObject("player");
    auto& follow = run.GetWorld().CreateObject("follow").AddComponent<engine::VirtualCamera>();
    follow.Follow(player);
    follow.SetDamping(0.2f);
    follow.SetOrthographicSize(2.0f);
    follow.SetBounds(engine::Rect{-10, -10, 20, 20});
    // The brain finds the virtual camera by itself, before a frame has run: nothing here links the
    // two.
    EXPECT_EQ(brain.Live(), &follow);
    run.Frame(1.0 / 60);  // the first step jumps to the target (a level start)

    player.SetLocalPosition({4, 0, 0});
    // Half the damping time, long enough to have left the start and too short to have arrived.
    run.Advance(0.1);
    const float partway = camera->GetObject().WorldPosition().x;
    EXPECT_GT(partway, 0.5f);
    EXPECT_LT(partway, 3.5f);  // damped, not snapped
    run.Advance(3);
    EXPECT_NEAR(camera->GetObject().WorldPosition().x, 4.0f, 0.01f);

    player.SetLocalPosition({100, 0, 0});  // the view stops at the bounds' edge
    run.Advance(5);
    // The bounds run from -10 to -10 + 20 = 10 and hold the whole view, not just its centre, so
    // the camera stops half a view short of the edge, at 8.
    EXPECT_NEAR(camera->GetObject().WorldPosition().x, 10.0f - 2.0f, 0.01f);  // half width 2 on a square screen
}

}  // namespace
