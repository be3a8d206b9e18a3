// bench light [--shot FILE.png]: a walled room of tiles with furniture, lit by a torch cone, two lamps and a
// glowing key under a low ambient level, drawn in a 540 x 960 window without vsync. Prints the time of a frame with
// the lighting on and with it off; with --shot it also saves the lit frame as a picture. Run it from the project's
// folder (or with NL_ASSETS naming the asset folder), under a display big enough for the whole window.
#include "bench_light.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/gfx/texture.h"
#include "engine/gfx/tile_map.h"
#include "engine/light/light.h"
#include "engine/light/lighting.h"
#include "engine/light/shadow_caster.h"
#include "engine/window/window.h"

namespace {

using engine::Color;

constexpr float kCell = 0.45f;                        // world units; the camera shows 5.4 x 9.6 units
constexpr glm::vec2 kTopLeft{-2.7f, 21 * kCell / 2};  // the map's top-left corner, centred on the screen

const std::vector<std::string> kRooms = {
    "############", "#....#.....#", "#....#.....#", "#....#.....#", "#..........#", "#....#.....#", "###.####.###",
    "#..........#", "#..........#", "#...##.....#", "#...##.....#", "#..........#", "#..........#", "#####..#####",
    "#..........#", "#..........#", "#..........#", "#.....#....#", "#.....#....#", "#.....#....#", "############",
};

double Seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

glm::vec2 Cell(float column, float row) {
    return {kTopLeft.x + (column + 0.5f) * kCell, kTopLeft.y - (row + 0.5f) * kCell};
}

// A small painter: a texture filled pixel by pixel from a function of the point (0..1 across, y up).
std::shared_ptr<engine::Texture> Paint(int width, int height, const std::function<Color(glm::vec2)>& at) {
    auto texture = std::make_shared<engine::Texture>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            texture->SetPixel(x, y,
                              at({(static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                                  (static_cast<float>(y) + 0.5f) / static_cast<float>(height)}));
    texture->Apply();
    return texture;
}

float Hash(glm::vec2 p) {
    return glm::fract(std::sin(glm::dot(p, glm::vec2(12.9898f, 78.233f))) * 43758.5453f);
}

// Signed distance to a rounded box centred at 0.5, 0.5 with half size `half` and corner radius `r`.
float RoundBox(glm::vec2 p, glm::vec2 half, float r) {
    const glm::vec2 q = glm::abs(p - 0.5f) - half + r;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

Color Over(Color under, Color over, float coverage) {
    return Lerp(under, over.WithAlpha(1.0f), std::clamp(coverage, 0.0f, 1.0f) * over.a)
        .WithAlpha(std::max(under.a, std::clamp(coverage, 0.0f, 1.0f) * over.a));
}

// A filled shape with a bold dark outline, anti-aliased over `px` (the pixel size in the same units).
Color Shape(Color under, float distance, Color fill, Color outline, float width, float px) {
    Color c = Over(under, outline, 0.5f - distance / px);
    return Over(c, fill, 0.5f - (distance + width) / px);
}

const Color kOutline = Color::FromHex(0x1b1430ff);

std::shared_ptr<engine::Sprite> Sprite(const std::shared_ptr<engine::Texture>& texture) {
    return engine::Sprite::FromTexture(texture);
}

struct Scene {
    engine::Object* player = nullptr;
    engine::GlobalLight* global = nullptr;
};

engine::SpriteRenderer& Prop(engine::World& world, const std::shared_ptr<engine::Sprite>& sprite, glm::vec2 at,
                             glm::vec2 size, int order, bool casts) {
    engine::Object& object = world.CreateObject("prop");
    object.SetLocalPosition({at, 0});
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(sprite);
    renderer.SetSize(size);
    renderer.SetSortingOrder(order);
    if (casts) {
        auto& caster = object.AddComponent<engine::ShadowCaster>();
        caster.SetShape(engine::ShadowShape::Box);
        caster.SetSize(size * 0.9f);
    }
    return renderer;
}

Scene Build(engine::Run& run) {
    engine::World& world = run.GetWorld();
    auto& camera = world.CreateObject("camera").AddComponent<engine::Camera>();
    camera.SetOrthographicSize(4.8f);
    camera.SetClearColor(Color::FromHex(0x0b0918ff));

    // Walls get a face on the side that looks down the screen: a wall cell with floor below it is 'F'.
    std::vector<std::string> rows = kRooms;
    for (size_t r = 0; r + 1 < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            if (kRooms[r][c] == '#' && kRooms[r + 1][c] != '#') rows[r][c] = 'F';

    const int cellPx = 64;
    const float px = 1.0f / cellPx;
    auto floor = Paint(cellPx, cellPx, [&](glm::vec2 p) {
        // Boards four to a cell, staggered, with dark seams and a little grain.
        const float board = std::floor(p.y * 4.0f);
        const float along = p.x + (static_cast<int>(board) % 2 ? 0.5f : 0.0f);
        const float seamY = std::abs(glm::fract(p.y * 4.0f) - 0.5f) * 2.0f;
        const float seamX = std::abs(glm::fract(along) - 0.5f) * 2.0f;
        const float tone = 0.9f + 0.1f * Hash({board, std::floor(along)}) + 0.04f * std::sin(p.x * 40.0f + board);
        Color c = Color::FromHex(0xb9a78eff) * Color(tone, tone, tone, 1);
        if (seamY > 0.86f || seamX > 0.97f) c = Color::FromHex(0x6e5c52ff);
        return c;
    });
    auto top = Paint(cellPx, cellPx, [&](glm::vec2 p) {
        const float n = 0.94f + 0.06f * Hash(glm::floor(p * 8.0f));
        Color c = Color::FromHex(0x6d5f96ff) * Color(n, n, n, 1);
        const float edge = std::min(std::min(p.x, 1 - p.x), std::min(p.y, 1 - p.y));
        if (edge < 3 * px) c = Color::FromHex(0x8577b0ff);
        return c;
    });
    auto faced = Paint(cellPx, cellPx, [&](glm::vec2 p) {
        if (p.y > 0.45f) {
            const float n = 0.94f + 0.06f * Hash(glm::floor(p * 8.0f));
            Color c = Color::FromHex(0x6d5f96ff) * Color(n, n, n, 1);
            if (p.y > 1 - 3 * px || p.x < 3 * px || p.x > 1 - 3 * px) c = Color::FromHex(0x8577b0ff);
            if (p.y < 0.45f + 4 * px) c = kOutline;
            return c;
        }
        // The face: two courses of bricks, darker towards the floor.
        const float course = std::floor(p.y / 0.225f);
        const float brickX = glm::fract(p.x * 2.0f + (static_cast<int>(course) % 2 ? 0.5f : 0.0f));
        const float mortarY = glm::fract(p.y / 0.225f);
        Color c = Lerp(Color::FromHex(0x2c2545ff), Color::FromHex(0x463a66ff), p.y / 0.45f);
        if (mortarY < 0.12f || brickX < 0.05f) c = Color::FromHex(0x1f1a33ff);
        return c;
    });

    engine::Object& mapObject = world.CreateObject("rooms");
    mapObject.SetLocalPosition({kTopLeft, 0});
    auto& map = mapObject.AddComponent<engine::TileMap>();
    map.SetCellSize(kCell);
    map.SetRows(rows);
    map.SetPalette('.', Sprite(floor));
    map.SetPalette('#', Sprite(top));
    map.SetPalette('F', Sprite(faced));
    mapObject.AddComponent<engine::ShadowCaster>().SetWallSymbols("#F");

    // Furniture: rugs lie flat; the rest casts shadows.
    const float tp = 1.0f / 128;
    auto rug = Paint(128, 96, [&](glm::vec2 p) {
        const float d = RoundBox(p, {0.48f, 0.46f}, 0.08f);
        Color c = Shape(Color::Clear(), d, Color::FromHex(0x2f6f78ff), kOutline, 0.02f, tp);
        const float inner = RoundBox(p, {0.36f, 0.32f}, 0.05f);
        if (std::abs(inner) < 0.012f) c = Over(c, Color::FromHex(0xe0c27aff), 1.0f);
        return c;
    });
    auto table = Paint(128, 96, [&](glm::vec2 p) {
        const float d = RoundBox(p, {0.46f, 0.44f}, 0.12f);
        Color c = Shape(Color::Clear(), d, Color::FromHex(0x9a6036ff), kOutline, 0.05f, tp);
        if (d < -0.08f && std::abs(glm::fract(p.y * 5.0f) - 0.5f) < 0.04f) c = Color::FromHex(0x7c4a2aff);
        const float candle = glm::length(p - glm::vec2(0.62f, 0.55f)) - 0.08f;
        return Shape(c, candle, Color::FromHex(0xf2e6c8ff), kOutline, 0.025f, tp);
    });
    auto bed = Paint(96, 128, [&](glm::vec2 p) {
        const float d = RoundBox(p, {0.45f, 0.47f}, 0.1f);
        Color c = Shape(Color::Clear(), d, Color::FromHex(0x5a4a9cff), kOutline, 0.04f, tp);
        const float pillow = RoundBox(p - glm::vec2(0, 0.32f), {0.3f, 0.09f}, 0.06f);
        c = Shape(c, pillow, Color::FromHex(0xe9e3f2ff), kOutline, 0.025f, tp);
        if (p.y < 0.62f && d < -0.05f && std::abs(glm::fract(p.x * 6.0f) - 0.5f) < 0.05f)
            c = Color::FromHex(0x4a3d85ff);
        return c;
    });
    auto crate = Paint(64, 64, [&](glm::vec2 p) {
        const float d = RoundBox(p, {0.46f, 0.46f}, 0.1f);
        Color c = Shape(Color::Clear(), d, Color::FromHex(0xb07a45ff), kOutline, 0.07f, 1.0f / 64);
        if (d < -0.12f && (std::abs(p.x - p.y) < 0.06f)) c = Color::FromHex(0x845529ff);
        return c;
    });
    auto shelf = Paint(128, 48, [&](glm::vec2 p) {
        const float d = RoundBox(p, {0.48f, 0.42f}, 0.08f);
        Color c = Shape(Color::Clear(), d, Color::FromHex(0x6b4630ff), kOutline, 0.08f, tp);
        if (d < -0.1f) {
            const float book = std::floor(p.x * 14.0f);
            const float h = Hash({book, 3});
            c = h < 0.33f   ? Color::FromHex(0x3f7a6cff)
                : h < 0.66f ? Color::FromHex(0xc09a4aff)
                            : Color::FromHex(0x5d5aa8ff);
            if (glm::fract(p.x * 14.0f) < 0.12f) c = kOutline;
        }
        return c;
    });
    Prop(world, Sprite(rug), Cell(2.0f, 2.5f), {1.6f, 1.2f}, 1, false);
    Prop(world, Sprite(table), Cell(2.0f, 2.4f), {0.9f, 0.65f}, 2, true);
    Prop(world, Sprite(bed), Cell(9.3f, 2.0f), {0.75f, 1.1f}, 2, true);
    Prop(world, Sprite(shelf), Cell(7.0f, 1.2f), {0.9f, 0.34f}, 2, true);
    Prop(world, Sprite(crate), Cell(9.0f, 8.0f), {0.42f, 0.42f}, 2, true);
    Prop(world, Sprite(crate), Cell(9.6f, 8.8f), {0.38f, 0.38f}, 2, true);
    Prop(world, Sprite(rug), Cell(3.0f, 16.5f), {1.7f, 1.1f}, 1, false);
    Prop(world, Sprite(table), Cell(8.5f, 15.3f), {0.8f, 0.55f}, 2, true);

    // The player: a round figure with a hood, holding the torch.
    auto figure = Paint(96, 96, [&](glm::vec2 p) {
        Color c =
            Shape(Color::Clear(), glm::length(p - 0.5f) - 0.4f, Color::FromHex(0x3fa9a0ff), kOutline, 0.06f, 1.0f / 96);
        c = Shape(c, glm::length(p - glm::vec2(0.5f, 0.55f)) - 0.22f, Color::FromHex(0xf1c9a0ff), kOutline, 0.04f,
                  1.0f / 96);
        const float eye = std::min(glm::length(p - glm::vec2(0.42f, 0.62f)), glm::length(p - glm::vec2(0.58f, 0.62f)));
        return Over(c, kOutline, (0.045f - eye) * 96.0f);
    });
    auto torch = Paint(32, 64, [&](glm::vec2 p) {
        Color c = Shape(Color::Clear(), RoundBox(p, {0.3f, 0.45f}, 0.15f), Color::FromHex(0x50466eff), kOutline, 0.12f,
                        1.0f / 32);
        return Shape(c, RoundBox(p - glm::vec2(0, 0.35f), {0.28f, 0.1f}, 0.08f), Color::FromHex(0xfff1b8ff), kOutline,
                     0.0f, 1.0f / 32);
    });
    engine::Object& player = world.CreateObject("player");
    player.SetLocalPosition({Cell(7.0f, 11.6f), 0});
    player.SetLocalEuler({0, 0, 28});  // facing up and to the left, at the pillar
    auto& body = player.AddComponent<engine::SpriteRenderer>();
    body.SetSprite(Sprite(figure));
    body.SetSize({0.5f, 0.5f});
    body.SetSortingOrder(5);
    engine::Object& held = world.CreateObject("torch");
    held.SetParent(&player, false);
    held.SetLocalPosition({0.2f, 0.2f, 0});
    auto& torchBody = held.AddComponent<engine::SpriteRenderer>();
    torchBody.SetSprite(Sprite(torch));
    torchBody.SetSize({0.12f, 0.24f});
    torchBody.SetSortingOrder(6);
    held.AddComponent<engine::Unlit>();
    auto& beam = held.AddComponent<engine::Light>();
    beam.SetShape(engine::LightShape::Cone);
    beam.SetColor({1.0f, 0.7f, 0.4f, 1});
    beam.SetIntensity(1.25f);
    beam.SetRadii(0.4f, 5.0f);
    beam.SetAngles(26, 58);
    beam.SetFalloff(1.1f);
    auto& glow = player.AddComponent<engine::Light>();  // the spill round the player's feet
    glow.SetColor({1.0f, 0.75f, 0.5f, 1});
    glow.SetIntensity(0.45f);
    glow.SetRadii(0.0f, 1.0f);
    glow.SetFalloff(1.6f);

    // Lamps: one in the bedroom, one low over the lower room's table.
    auto lamp = [&](glm::vec2 at, Color color, float intensity, float radius) {
        engine::Object& object = world.CreateObject("lamp");
        object.SetLocalPosition({at, 0});
        auto& light = object.AddComponent<engine::Light>();
        light.SetColor(color);
        light.SetIntensity(intensity);
        light.SetRadii(0.2f, radius);
        light.SetFalloff(1.4f);
    };
    lamp(Cell(7.6f, 3.2f), {1.0f, 0.62f, 0.34f, 1}, 1.1f, 2.4f);
    lamp(Cell(8.5f, 15.3f), {0.95f, 0.6f, 0.36f, 1}, 0.8f, 1.6f);

    // The key keeps its colour in the dark, with a small glow of its own.
    auto key = Paint(96, 48, [&](glm::vec2 p) {
        // In the key's own proportions (twice as wide as high): a ring bow, a shaft and two teeth.
        const glm::vec2 u(p.x * 2.0f, p.y);
        auto box = [&](glm::vec2 centre, glm::vec2 half) {
            const glm::vec2 q = glm::abs(u - centre) - half;
            return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f);
        };
        const float ring = std::abs(glm::length(u - glm::vec2(0.42f, 0.5f)) - 0.24f) - 0.1f;
        const float shaft = box({1.22f, 0.5f}, {0.6f, 0.09f});
        const float tooth = std::min(box({1.6f, 0.34f}, {0.07f, 0.14f}), box({1.36f, 0.36f}, {0.06f, 0.1f}));
        const float d = std::min(ring, std::min(shaft, tooth));
        return Shape(Color::Clear(), d, Color::FromHex(0xffd24aff), kOutline, 0.07f, 1.0f / 48);
    });
    auto& keyRenderer = Prop(world, Sprite(key), Cell(2.2f, 17.8f), {0.64f, 0.32f}, 3, false);
    keyRenderer.GetObject().AddComponent<engine::Unlit>();
    auto& keyGlow = keyRenderer.GetObject().AddComponent<engine::Light>();
    keyGlow.SetColor({1.0f, 0.85f, 0.35f, 1});
    keyGlow.SetIntensity(0.6f);
    keyGlow.SetRadii(0.0f, 0.7f);
    keyGlow.SetFalloff(2.0f);

    // Low ambient: the lights have failed; the floor keeps the plan readable in the level's blue.
    auto& global = world.CreateObject("global light").AddComponent<engine::GlobalLight>();
    global.SetColor({0.42f, 0.38f, 0.85f, 1});
    global.SetIntensity(0.2f);
    global.SetFloor({0.1f, 0.085f, 0.2f, 1});
    return {&player, &global};
}

double Frames(engine::Run& run, Scene& scene, int first, int frames) {
    const double start = Seconds();
    for (int frame = first; frame < first + frames; ++frame) {
        // The torch sweeps a little, so the shadows are rebuilt each frame as in play.
        scene.player->SetLocalEuler({0, 0, 28.0f + 10.0f * std::sin(static_cast<float>(frame) * 0.05f)});
        run.Frame(1.0 / 60.0);
        glFinish();
    }
    return (Seconds() - start) * 1000.0 / frames;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int BenchLight(int argc, char** argv) {
    std::string shot;
    for (int i = 0; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--shot" && i + 1 < argc) {
            shot = argv[++i];
        } else {
            std::fprintf(stderr, "usage: bench light [--shot FILE.png]\n");
            return 2;
        }
    }
    engine::RunOptions runOptions;
    if (const char* assets = std::getenv("NL_ASSETS")) runOptions.assetDir = assets;
    engine::Run run(runOptions);
    std::string error;
    engine::WindowOptions options;
    options.title = "bench light";
    options.vsync = false;
    options.resizable = false;
    auto window = engine::Window::Open(options, error);
    if (!window) {
        std::fprintf(stderr, "bench_light: %s\n", error.c_str());
        return 1;
    }
    Scene scene = Build(run);
    if (!shot.empty()) {
        run.Frame(1.0 / 60.0);
        if (!engine::Renderer::Current().Screenshot(shot, error)) {
            std::fprintf(stderr, "bench_light: %s\n", error.c_str());
            return 1;
        }
    }
    // Alternate short rounds with the lighting on and off, so a busy machine weighs on both alike.
    constexpr int kWarmup = 20, kRounds = 9, kFramesPerRound = 20;
    Frames(run, scene, 0, kWarmup);
    std::vector<double> lit, plain;
    for (int round = 0; round < kRounds; ++round) {
        const int first = kWarmup + round * kFramesPerRound;
        scene.global->GetObject().SetActive(true);
        lit.push_back(Frames(run, scene, first, kFramesPerRound));
        scene.global->GetObject().SetActive(false);
        plain.push_back(Frames(run, scene, first, kFramesPerRound));
    }
    scene.global->GetObject().SetActive(true);
    Frames(run, scene, 0, 1);
    const auto& stats = engine::Lighting::Current().LastFrame();
    const glm::ivec2 size = window->PixelSize();
    std::printf("light %dx%d lights=%d shadow segments=%d  lit %.2f ms/frame  unlit %.2f ms/frame\n", size.x, size.y,
                stats.lights, stats.shadowSegments, Median(lit), Median(plain));
    return 0;
}
