/*
 * Holds the safe area and pixel density in one record per run, with a counter that both setters
 * raise so readers can notice changes by comparing numbers.
 */
#include "engine/ui/layout/screen_info.h"

#include "engine/core/per_run.h"
#include "engine/core/run.h"
#include "engine/gfx/renderer.h"

namespace engine {
namespace {

struct ScreenState {
    // Empty means none was set; SafeArea then follows the current screen size.
    std::optional<Rect> safeArea;
    float dpi = 96.0f;
    int version = 0;
};

}  // namespace

Rect ScreenInfo::SafeArea() {
    const ScreenState& state = PerRun<ScreenState>();
    if (state.safeArea) return *state.safeArea;
    const glm::ivec2 size = Renderer::Current().ScreenSize();
    return {0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y)};
}

void ScreenInfo::SetSafeArea(std::optional<Rect> pixels) {
    ScreenState& state = PerRun<ScreenState>();
    state.safeArea = pixels;
    // Raised even when the new value equals the old one.
    ++state.version;
}

float ScreenInfo::Dpi() {
    return PerRun<ScreenState>().dpi;
}

void ScreenInfo::SetDpi(float dpi) {
    ScreenState& state = PerRun<ScreenState>();
    // Zero, negative and NaN densities all fail the comparison and become 96.
    state.dpi = dpi > 0.0f ? dpi : 96.0f;
    ++state.version;
}

int ScreenInfo::Version() {
    return PerRun<ScreenState>().version;
}

}  // namespace engine
