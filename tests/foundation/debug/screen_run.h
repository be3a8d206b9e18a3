#pragma once

// A run that draws: the game's assets (fonts, shaders, resources), a 540 x 960 headless screen, an event system
// taking taps, the foundation classes registered, and helpers to make labels and read pixels back.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/texture.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout/canvas.h"
#include "engine/ui/layout/canvas_scaler.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/text/text.h"
#include "foundation/foundation_classes.h"

namespace foundation_test {

inline engine::RunOptions GameAssets() {
    engine::RunOptions options;
    if (const char* assets = std::getenv("NL_ASSETS")) options.assetDir = assets;
    return options;
}

struct ScreenRun : ::testing::Test {
    ScreenRun() {
        renderer.SetScreenSize({540, 960});
        game::RegisterFoundationClasses(run.GetRegistry());
        run.GetWorld().CreateObject("events").AddComponent<engine::EventSystem>();
    }

    /// A pixel-sized overlay canvas (one canvas unit a pixel).
    engine::Object& Canvas() {
        engine::Object& object = run.GetWorld().CreateObject("canvas");
        object.AddComponent<engine::CanvasScaler>().SetMode(engine::ScaleMode::ConstantPixelSize);
        object.AddComponent<engine::RectTransform>();
        object.AddComponent<engine::Canvas>();
        return object;
    }
    /// A white label of 32 pixels whose top-left corner is at `topLeft` pixels from the screen's top-left.
    engine::Text& Label(engine::Object& canvas, glm::vec2 topLeft, glm::vec2 size = {400, 200}) {
        engine::Object& object = run.GetWorld().CreateObject("label");
        object.SetParent(&canvas, false);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetAnchors({0, 1}, {0, 1});
        rect.SetPivot({0, 1});
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition({topLeft.x, -topLeft.y});
        auto& text = object.AddComponent<engine::Text>();
        text.SetFontSize(32);
        return text;
    }

    void Frame() { run.Frame(1.0 / 60.0); }
    void Tap(glm::vec2 at) {
        run.GetInput().PressPointer(at);
        Frame();
        run.GetInput().ReleasePointer(at);
        Frame();
    }

    /// How many pixels of the screen rectangle (origin top-left) are near `color` (each channel within 40 of 255).
    int CountNear(glm::ivec2 topLeft, glm::ivec2 size, engine::Color color) {
        auto image = renderer.Capture();
        if (!image) {
            ADD_FAILURE() << "no capture";
            return 0;
        }
        int count = 0;
        for (int y = topLeft.y; y < topLeft.y + size.y; ++y) {
            for (int x = topLeft.x; x < topLeft.x + size.x; ++x) {
                const engine::Color c = image->GetPixel(x, image->Height() - 1 - y);
                const float d = std::max({std::abs(c.r - color.r), std::abs(c.g - color.g), std::abs(c.b - color.b)});
                if (d * 255.0f <= 40.0f) ++count;
            }
        }
        return count;
    }

    engine::Run run{GameAssets()};
    engine::Renderer& renderer = engine::Renderer::Current();
};

}  // namespace foundation_test
