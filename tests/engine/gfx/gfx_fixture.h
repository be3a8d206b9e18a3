#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/gfx/texture.h"

namespace gfxtest {

inline engine::RunOptions TestRunOptions() {
    engine::RunOptions options;
    if (const char* assets = std::getenv("NL_ASSETS")) options.assetDir = assets;
    return options;
}

/// A run drawing a 64 x 64 screen through one camera at the origin that sees two units up and down: 16 pixels a
/// unit, so the unit square at the origin covers pixels 16..48 both ways.
struct Drawing : ::testing::Test {
    Drawing() {
        renderer.SetScreenSize({64, 64});
        camera = &run.GetWorld().CreateObject("camera").AddComponent<engine::Camera>();
        camera->SetOrthographicSize(2.0f);
        camera->SetClearColor(engine::Color::Black());
    }

    engine::SpriteRenderer& Square(engine::Color color, glm::vec2 at = {0, 0}, int order = 0) {
        engine::Object& object = run.GetWorld().CreateObject("square");
        object.SetLocalPosition({at, 0});
        auto& sprite = object.AddComponent<engine::SpriteRenderer>();
        sprite.SetSprite(engine::Sprite::White());
        sprite.SetColor(color);
        sprite.SetSortingOrder(order);
        return sprite;
    }

    std::shared_ptr<engine::Texture> Capture() {
        auto image = renderer.Capture();
        if (!image) ADD_FAILURE() << "no capture";
        return image;
    }

    /// The pixel at screen coordinates (origin top-left), as 0..255 channels.
    static glm::ivec4 Probe(const engine::Texture& image, glm::vec2 screen) {
        const engine::Color c =
            image.GetPixel(static_cast<int>(screen.x), image.Height() - 1 - static_cast<int>(screen.y));
        return glm::ivec4(glm::round(glm::vec4(c.r, c.g, c.b, c.a) * 255.0f));
    }
    glm::ivec4 ProbeWorld(const engine::Texture& image, glm::vec2 world) const {
        return Probe(image, camera->WorldToScreen({world, 0}));
    }

    engine::Run run{TestRunOptions()};
    engine::Renderer& renderer = engine::Renderer::Current();
    engine::Camera* camera = nullptr;
};

// Channels within a few steps of each other (software GL rounds blends differently).
MATCHER_P(NearColor, expected, "") {
    const glm::ivec4 d = glm::abs(arg - expected);
    return d.x <= 3 && d.y <= 3 && d.z <= 3 && d.w <= 3;
}

inline glm::ivec4 Rgb(int r, int g, int b) {
    return {r, g, b, 255};
}

}  // namespace gfxtest

namespace glm {
inline void PrintTo(const ivec4& v, std::ostream* out) {
    *out << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
}  // namespace glm
