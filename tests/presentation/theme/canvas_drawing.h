#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/object.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/texture.h"
#include "engine/ui/layout/canvas.h"
#include "engine/ui/layout/canvas_scaler.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/widgets/image.h"
#include "presentation/presentation_fixture.h"

namespace presentation_test {

/// A headless 200 x 200 screen with an overlay canvas (one canvas unit a pixel) over black, for probing what the
/// interface draws.
struct CanvasDrawing : PresentationTest {
    CanvasDrawing() {
        renderer.SetScreenSize({200, 200});
        engine::Object& object = world.CreateObject("Canvas");
        object.AddComponent<engine::CanvasScaler>().SetMode(engine::ScaleMode::ConstantPixelSize);
        object.AddComponent<engine::RectTransform>();
        canvas = &object.AddComponent<engine::Canvas>();
    }

    /// A child object holding a 100 x 100 rectangle whose top-left corner is `topLeft` pixels from the screen's.
    engine::Object& Box(glm::vec2 topLeft, const char* name = "Box") {
        engine::Object& object = world.CreateObject(name);
        object.SetParent(&canvas->GetObject(), false);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetAnchors({0, 1}, {0, 1});
        rect.SetPivot({0, 1});
        rect.SetSizeDelta({100, 100});
        rect.SetAnchoredPosition({topLeft.x, -topLeft.y});
        return object;
    }

    /// 0..255 channels of a screen pixel (origin top-left) of a fresh frame.
    glm::ivec4 Probe(glm::vec2 at) {
        const auto image = renderer.Capture();
        if (!image) {
            ADD_FAILURE() << "no capture";
            return glm::ivec4(-1);
        }
        const engine::Color c = image->GetPixel(static_cast<int>(at.x), image->Height() - 1 - static_cast<int>(at.y));
        return glm::ivec4(glm::round(glm::vec4(c.r, c.g, c.b, c.a) * 255.0f));
    }

    engine::Renderer& renderer = engine::Renderer::Current();
    engine::Canvas* canvas = nullptr;
};

// Channels within a few steps of each other (software GL rounds blends differently).
MATCHER_P(NearColor, expected, "") {
    const glm::ivec4 d = glm::abs(arg - expected);
    return d.x <= 4 && d.y <= 4 && d.z <= 4;
}

inline glm::ivec4 Rgb(int r, int g, int b) {
    return {r, g, b, 255};
}

}  // namespace presentation_test

namespace glm {
inline void PrintTo(const ivec4& v, std::ostream* out) {
    *out << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
}  // namespace glm
