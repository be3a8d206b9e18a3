#pragma once

// Pictures of the screens at the shapes a phone can have: 9:16 (as designed), 3:4 and 9:21 with a notch and a
// home bar. They go to NL_SHOTS when it is set, else to the test's temporary folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/rect.h"
#include "engine/gfx/renderer.h"
#include "engine/ui/layout/screen_info.h"
#include "meta_run.h"

namespace meta_test {

/// A run that knows the asset catalogue, as the game does once start-up has read it: skins wear their own figures.
struct LookRun : MetaRun {
    LookRun() { (void)run.Catalogue().Initialize((AssetDir() / "catalogue.json").string()); }
};

struct Shape {
    const char* name;
    glm::ivec2 pixels;
    float notch;    // pixels kept clear at the top
    float homeBar;  // pixels kept clear at the bottom
};

inline constexpr Shape kShapes[] = {
    {"9x16", {540, 960}, 0.0f, 0.0f},
    {"3x4", {720, 960}, 0.0f, 0.0f},
    {"9x21", {540, 1260}, 48.0f, 30.0f},
};

/// Puts the run on a screen of that shape, lets the layout settle, and saves "<stem>_<shape>.png".
inline void Shoot(MetaRun& run, const std::string& stem, const Shape& shape) {
    engine::Renderer::Current().SetScreenSize(shape.pixels);
    const auto h = static_cast<float>(shape.pixels.y);
    engine::ScreenInfo::SetSafeArea(
        engine::Rect{0.0f, shape.homeBar, static_cast<float>(shape.pixels.x), h - shape.notch - shape.homeBar});
    run.Frames(3);
    std::string error;
    EXPECT_TRUE(
        engine::Renderer::Current().Screenshot((ShotDir("meta") / (stem + "_" + shape.name + ".png")).string(), error))
        << error;
}

/// Every shape, then back to the designed one.
inline void ShootAll(MetaRun& run, const std::string& stem) {
    for (const Shape& shape : kShapes)
        Shoot(run, stem, shape);
    engine::Renderer::Current().SetScreenSize({540, 960});
    engine::ScreenInfo::SetSafeArea(std::nullopt);
    run.Frames(2);
}

}  // namespace meta_test
