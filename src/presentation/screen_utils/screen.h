#pragma once

#include <glm/glm.hpp>

// Screen geometry for canvases laid out for a 640 x 1136 portrait design, and the Android calls around the
// display cut-out. The Android calls go through the Java bridge; its failures reach the caller.

namespace game::Vx::Utils {

class Screen {
public:
    /// Width ÷ height of a 9:16 portrait screen.
    static constexpr float STANDARD_SCREEN_RATIO = 0.5625f;

    /// The logical height: 1136 units on screens at least as wide as 9:16, else 640 units of width stretched to
    /// the screen's shape (640 ÷ ratio).
    static float GetLogicScreenHeight();
    /// 1 (match height) on screens at least as wide as 9:16, else 0 (match width).
    static float GetCanvasScalerMatch();
    /// The same for a screen of `pixels`.
    static float LogicScreenHeight(glm::ivec2 pixels);
    static float CanvasScalerMatch(glm::ivec2 pixels);

    /// The Android API level ("SDK_INT" of "android.os.Build$VERSION"). Throws sdk::java::JavaError.
    static int GetSdkInt();
    /// From API level 28: lets the app draw into the short edges' display cut-out. The change is posted to the
    /// activity's interface thread.
    static void SetFullScreen();
};

}  // namespace game::Vx::Utils
