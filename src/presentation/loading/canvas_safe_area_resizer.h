#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/rect.h"
#include "engine/ui/layout/canvas.h"
#include "engine/ui/layout/rect_transform.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

/// On a canvas: fits one child rectangle to the device's safe area (with the interface toolkit's SafeArea maths)
/// and reports changes of resolution and orientation. The first live instance watches the screen for all of them.
class CanvasSafeAreaResizer : public engine::Component {
public:
    enum class ScreenOrientation : int32_t { Portrait = 1, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

    /// Raised when the resolution or the orientation changed.
    static engine::Event<>& OnResolutionOrOrientationChanged();
    /// The anchors that fit a safe area of `safe` pixels (y up) into a canvas of `canvasPixels`.
    static void SafeAnchors(const engine::Rect& safe, glm::vec2 canvasPixels, glm::vec2& anchorMin,
                            glm::vec2& anchorMax);

    /// Fits the child to the current safe area now.
    void ApplySafeArea();
    engine::RectTransform* SafeAreaTransform() const { return _safeAreaTransform.Get(); }
    void SetSafeAreaTransform(engine::RectTransform* rect) { _safeAreaTransform = rect; }

    static void Describe(engine::Class<CanvasSafeAreaResizer>& type);

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::Canvas> _canvas;
    engine::Handle<engine::RectTransform> _rectTransform;
    engine::Handle<engine::RectTransform> _safeAreaTransform;
};

}  // namespace game
