/*
 * Keeps the object's rectangle on the screen's safe area by turning pixel edges into anchor
 * fractions. Late updates compare the screen information version and screen size with those last
 * applied, and do the work again only on a difference.
 */
#include "engine/ui/layout/safe_area.h"

#include "engine/core/object.h"
#include "engine/gfx/renderer.h"
#include "engine/registry/registry.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/layout/screen_info.h"

namespace engine {

void SafeArea::AnchorsFor(const Rect& safe, glm::vec2 screen, glm::vec2& anchorMin, glm::vec2& anchorMax) {
    // Without a usable screen size, filling the parent avoids a division by zero.
    if (screen.x <= 0.0f || screen.y <= 0.0f) {
        anchorMin = glm::vec2(0.0f);
        anchorMax = glm::vec2(1.0f);
        return;
    }
    // On a 1000 x 2000 screen, a safe area from y 100 to 1900 gives vertical anchors 0.05 and
    // 0.95.
    anchorMin = glm::clamp(safe.Min() / screen, 0.0f, 1.0f);
    anchorMax = glm::clamp(safe.Max() / screen, 0.0f, 1.0f);
}

void SafeArea::Apply() {
    RectTransform* rect = GetObject().GetComponent<RectTransform>();
    if (!rect) return;
    // Noted only once a rectangle is found, so without one the next late update tries again.
    _seenVersion = ScreenInfo::Version();
    _seenScreen = Renderer::Current().ScreenSize();
    glm::vec2 min, max;
    AnchorsFor(ScreenInfo::SafeArea(), glm::vec2(_seenScreen), min, max);
    rect->SetAnchors(min, max);
    rect->SetSizeDelta(glm::vec2(0.0f));
    rect->SetAnchoredPosition(glm::vec2(0.0f));
}

void SafeArea::OnLateUpdate() {
    if (_seenVersion != ScreenInfo::Version() || _seenScreen != Renderer::Current().ScreenSize()) Apply();
}

void SafeArea::Describe(Class<SafeArea>&) {}

}  // namespace engine
