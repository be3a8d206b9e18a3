#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/texture.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout/canvas.h"
#include "engine/ui/layout/canvas_scaler.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/widgets/image.h"

namespace uitest {

inline std::filesystem::path DataDir() {
    return std::filesystem::path(__FILE__).parent_path() / "data";
}

inline engine::RunOptions Options() {
    engine::RunOptions options;
    options.assetDir = DataDir();  // its fonts and shaders lead to the game's own
    return options;
}

/// A run with a 540 x 960 screen, an event system and helpers to build rectangles and press the pointer.
struct Ui : ::testing::Test {
    Ui() {
        renderer.SetScreenSize({540, 960});
        run.GetWorld().CreateObject("events").AddComponent<engine::EventSystem>();
    }

    /// An overlay canvas; with `reference` it scales with the screen from that design size, else one canvas unit
    /// is one pixel.
    engine::Canvas& MakeCanvas(int order = 0, glm::vec2 reference = glm::vec2(0.0f), float match = 0.0f) {
        engine::Object& object = run.GetWorld().CreateObject("canvas");
        auto& scaler = object.AddComponent<engine::CanvasScaler>();
        if (reference.x > 0.0f) {
            scaler.SetReferenceResolution(reference);
            scaler.SetMatch(match);
        } else {
            scaler.SetMode(engine::ScaleMode::ConstantPixelSize);
        }
        object.AddComponent<engine::RectTransform>();
        auto& canvas = object.AddComponent<engine::Canvas>();
        canvas.SetSortingOrder(order);
        return canvas;
    }

    /// A child rectangle with a fixed size whose top-left corner is at `topLeft` (canvas units from the parent's
    /// top-left corner, y down, as one reads a screen).
    engine::RectTransform& Box(engine::Object& parent, glm::vec2 topLeft, glm::vec2 size, const char* name = "box") {
        engine::Object& object = run.GetWorld().CreateObject(name);
        object.SetParent(&parent, false);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetAnchors({0, 1}, {0, 1});
        rect.SetPivot({0, 1});
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition({topLeft.x, -topLeft.y});
        return rect;
    }
    engine::Image& Block(engine::Object& parent, glm::vec2 topLeft, glm::vec2 size, engine::Color color) {
        auto& image = Box(parent, topLeft, size, "block").GetObject().AddComponent<engine::Image>();
        image.SetColor(color);
        return image;
    }

    void Frame() { run.Frame(1.0 / 60.0); }
    void Press(glm::vec2 at) {
        run.GetInput().PressPointer(at);
        Frame();
    }
    void Move(glm::vec2 at) {
        run.GetInput().MovePointer(at);
        Frame();
    }
    void Release(glm::vec2 at) {
        run.GetInput().ReleasePointer(at);
        Frame();
    }
    void Tap(glm::vec2 at) {
        Press(at);
        Release(at);
    }

    std::shared_ptr<engine::Texture> Capture() {
        auto image = renderer.Capture();
        if (!image) ADD_FAILURE() << "no capture";
        return image;
    }
    /// 0..255 channels of a screen pixel (origin top-left).
    static glm::ivec4 Probe(const engine::Texture& image, glm::vec2 at) {
        const engine::Color c = image.GetPixel(static_cast<int>(at.x), image.Height() - 1 - static_cast<int>(at.y));
        return glm::ivec4(glm::round(glm::vec4(c.r, c.g, c.b, c.a) * 255.0f));
    }

    engine::Run run{Options()};
    engine::Renderer& renderer = engine::Renderer::Current();
};

MATCHER_P(NearColor, expected, "") {
    const glm::ivec4 d = glm::abs(arg - expected);
    return d.x <= 4 && d.y <= 4 && d.z <= 4;
}

inline glm::ivec4 Rgb(int r, int g, int b) {
    return {r, g, b, 255};
}

}  // namespace uitest

namespace glm {
inline void PrintTo(const ivec4& v, std::ostream* out) {
    *out << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline void PrintTo(const vec2& v, std::ostream* out) {
    *out << "(" << v.x << ", " << v.y << ")";
}
}  // namespace glm

namespace engine {
inline void PrintTo(const Rect& r, std::ostream* out) {
    *out << "{" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << "}";
}
}  // namespace engine
