/*
 * Fits a child rectangle of each canvas to the safe area by setting its anchors, and raises one
 * shared event when the resolution changes. The last seen screen values and the list of live
 * instances are held once per run; an instance adds itself in OnCreate and leaves in OnDestroy. In
 * OnUpdate only the front of the list compares the screen with those values, and it refits them
 * all.
 */
#include "presentation/loading/canvas_safe_area_resizer.h"

#include <algorithm>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/gfx/renderer.h"
#include "engine/registry/registry.h"
#include "engine/ui/layout/safe_area.h"
#include "engine/ui/layout/screen_info.h"

namespace game {
namespace {

struct ResizerStatics {
    std::vector<engine::Handle<CanvasSafeAreaResizer>> helpers;  // live instances, in creation order
    engine::Event<> changed;
    bool screenChangeVarsInitialized = false;
    // This platform reports no orientation: it stays as first recorded, and a turn shows as a resolution change.
    CanvasSafeAreaResizer::ScreenOrientation lastOrientation = CanvasSafeAreaResizer::ScreenOrientation::LandscapeLeft;
    glm::vec2 lastResolution{0.0f};
    engine::Rect lastSafeArea;
};

ResizerStatics& Statics() {
    return engine::PerRun<ResizerStatics>();
}

glm::vec2 Resolution() {
    return glm::vec2(engine::Renderer::Current().ScreenSize());
}

}  // namespace

engine::Event<>& CanvasSafeAreaResizer::OnResolutionOrOrientationChanged() {
    return Statics().changed;
}

void CanvasSafeAreaResizer::SafeAnchors(const engine::Rect& safe, glm::vec2 canvasPixels, glm::vec2& anchorMin,
                                        glm::vec2& anchorMax) {
    engine::SafeArea::AnchorsFor(safe, canvasPixels, anchorMin, anchorMax);
}

void CanvasSafeAreaResizer::OnCreate() {
    ResizerStatics& statics = Statics();
    // OnUpdate refits through this list, so a second entry would fit the same canvas twice.
    if (std::find(statics.helpers.begin(), statics.helpers.end(), this) == statics.helpers.end())
        statics.helpers.emplace_back(this);
    _canvas = GetObject().GetComponent<engine::Canvas>();
    _rectTransform = GetObject().GetComponent<engine::RectTransform>();
    // The first instance takes the baseline. Without it the first OnUpdate would compare the
    // screen with a zero resolution and raise the event though nothing had changed.
    if (!statics.screenChangeVarsInitialized) {
        statics.lastOrientation = ScreenOrientation::Portrait;
        statics.lastResolution = Resolution();
        statics.lastSafeArea = engine::ScreenInfo::SafeArea();
        statics.screenChangeVarsInitialized = true;
    }
    ApplySafeArea();
}

void CanvasSafeAreaResizer::ApplySafeArea() {
    engine::RectTransform* child = _safeAreaTransform.Get();
    if (!child) return;
    // Without a canvas on this object the screen size stands in for the canvas size.
    const glm::vec2 pixels = _canvas ? glm::vec2(_canvas->ScreenSize()) : Resolution();
    glm::vec2 min, max;
    SafeAnchors(engine::ScreenInfo::SafeArea(), pixels, min, max);
    child->SetAnchors(min, max);
}

void CanvasSafeAreaResizer::OnUpdate() {
    ResizerStatics& statics = Statics();
    // Dead handles go first: one left at the front would match no instance, and nobody would watch
    // the screen.
    std::erase_if(statics.helpers, [](const auto& helper) { return !helper; });
    if (statics.helpers.empty() || statics.helpers.front() != this) return;
    const engine::Rect safe = engine::ScreenInfo::SafeArea();
    if (safe != statics.lastSafeArea) {
        statics.lastSafeArea = safe;
        const auto helpers = statics.helpers;  // a fit may create or destroy resizers
        for (const auto& helper : helpers)
            if (helper) helper->ApplySafeArea();
    }
    // Comes after the refit, so when both change in one frame listeners find the children already
    // fitted. The new size is stored before the raise, so it is reported once.
    if (const glm::vec2 resolution = Resolution(); resolution != statics.lastResolution) {
        statics.lastResolution = resolution;
        statics.changed.Raise();
    }
}

void CanvasSafeAreaResizer::OnDestroy() {
    // Found, never made: the run may be on its way out.
    engine::Run* run = engine::Run::TryCurrent();
    // With this instance gone, the next in creation order becomes the front and takes over the
    // watch.
    if (ResizerStatics* statics = run ? run->Statics().Find<ResizerStatics>() : nullptr)
        std::erase_if(statics->helpers, [this](const auto& helper) { return !helper || helper == this; });
}

void CanvasSafeAreaResizer::Describe(engine::Class<CanvasSafeAreaResizer>& type) {
    type.Field("safeAreaTransform", &CanvasSafeAreaResizer::_safeAreaTransform);
}

}  // namespace game
