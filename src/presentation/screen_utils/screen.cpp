/*
 * Maps the pixel screen to the game's logical units and asks Android to draw into the display
 * cut-out. The layout functions compare width ÷ height with one standard ratio: at or above it the
 * logical height is fixed, below it the width is. SetFullScreen leaves the window change to a task
 * run on the activity's interface thread.
 */
#include "presentation/screen_utils/screen.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/gfx/renderer.h"
#include "sdk/java_bridge.h"

namespace game::Vx::Utils {
namespace {

namespace java = sdk::java;

constexpr float kLogicWidth = 640.0f;    // design units across a tall screen
constexpr float kLogicHeight = 1136.0f;  // design units down a wide screen
constexpr int kCutoutApiLevel = 28;
constexpr std::int32_t kCutoutShortEdges = 1;  // draw into the cut-out on the short edges

float Ratio(glm::ivec2 pixels) {
    // Both sides are converted first; integer division would turn any portrait ratio into 0.
    return static_cast<float>(pixels.x) / static_cast<float>(pixels.y);
}

/// The task posted to the activity's interface thread. It runs there, on Java's thread.
class CutoutTask final : public java::JavaProxy {
public:
    // The task keeps its own activity object because it may run after SetFullScreen has returned.
    explicit CutoutTask(java::JavaObject activity) : JavaProxy("java.lang.Runnable"), _activity(std::move(activity)) {}

    java::Value Invoke(std::string_view method, const java::Args&) override {
        if (method != "run") throw java::JavaError("NoSuchMethodError: java.lang.Runnable." + std::string(method));
        const java::JavaObject window(_activity.Call<java::ObjectRef>("getWindow"));
        const java::JavaObject attributes(window.Call<java::ObjectRef>("getAttributes"));
        engine::Log::Info("layoutInDisplayCutoutMode: {}", attributes.Get<std::int32_t>("layoutInDisplayCutoutMode"));
        attributes.Set("layoutInDisplayCutoutMode", kCutoutShortEdges);
        // The changed attributes take effect when they are handed back to the window.
        window.Call("setAttributes", {attributes.Ref()});
        return {};
    }

private:
    java::JavaObject _activity;
};

}  // namespace

float Screen::LogicScreenHeight(glm::ivec2 pixels) {
    const float ratio = Ratio(pixels);
    // On a tall screen the width stays 640 and the height grows: at a ratio of 0.5, if that is
    // below the standard, it is 640 / 0.5 = 1280.
    return ratio >= STANDARD_SCREEN_RATIO ? kLogicHeight : kLogicWidth / ratio;
}

float Screen::CanvasScalerMatch(glm::ivec2 pixels) {
    // Must use the same test as LogicScreenHeight: 1 goes with the fixed height, 0 with the fixed
    // width.
    return Ratio(pixels) >= STANDARD_SCREEN_RATIO ? 1.0f : 0.0f;
}

float Screen::GetLogicScreenHeight() {
    return LogicScreenHeight(engine::Renderer::Current().ScreenSize());
}

float Screen::GetCanvasScalerMatch() {
    return CanvasScalerMatch(engine::Renderer::Current().ScreenSize());
}

int Screen::GetSdkInt() {
    return java::JavaClass("android.os.Build$VERSION").GetStatic<std::int32_t>("SDK_INT");
}

void Screen::SetFullScreen() {
    // The cut-out attribute exists from API level 28, so on older systems the task would fail on a
    // missing field.
    if (GetSdkInt() < kCutoutApiLevel) return;
    java::JavaObject activity = java::CurrentActivity();
    auto task = std::make_shared<CutoutTask>(activity);
    activity.Call("runOnUiThread", {java::ProxyRef(task)});
}

}  // namespace game::Vx::Utils
