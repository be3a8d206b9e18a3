/*
 * Gives a page what it needs to fade and clip, and drives its alpha. OnCreate adds a canvas group,
 * graphic and mask where they are missing; afterwards ApplyProgress turns animation progress into
 * alpha and OnEndAnimation calls OnShown. A page without a TabController on its root object
 * reaches OnShown through a timed routine instead.
 */
#include "presentation/tabs/tab_sub_controller.h"

#include "engine/core/color.h"
#include "engine/core/object.h"
#include "engine/registry/registry.h"
#include "engine/task/routine.h"
#include "engine/task/waits.h"
#include "engine/ui/widgets/image.h"
#include "presentation/screens/manager.h"
#include "presentation/tabs/tab_controller.h"

namespace game::Vx::View {

void TabSubController::OnCreate() {
    _animationDuration = Manager::SceneAnimationDuration();
    _showEase = GetEasingFunction(EaseType::easeInQuad);
    engine::Object& object = GetObject();
    _canvasGroup = object.GetComponent<engine::CanvasGroup>();
    if (!_canvasGroup) _canvasGroup = &object.AddComponent<engine::CanvasGroup>();
    // The mask needs an area; a clear image gives it one without drawing anything.
    if (!object.GetComponent<engine::Graphic>()) object.AddComponent<engine::Image>().SetColor(engine::Color::Clear());
    if (!object.GetComponent<engine::RectMask>()) object.AddComponent<engine::RectMask>().SetShowGraphic(false);
    // Just the root object is checked, so the controller has to sit there for its pages not to
    // activate themselves.
    if (!object.Root().GetComponent<TabController>()) {
        OnActive({});
        engine::StartRoutine(*this, &TabSubController::Co_ShowAlone, Manager::SceneAnimationDuration());
    }
}

engine::Task<> TabSubController::Co_ShowAlone(float seconds) {
    co_await engine::Delay(seconds);
    OnShown();
}

TabController* TabSubController::tab() const {
    // Null when no owner was set or the owner is gone.
    return dynamic_cast<TabController*>(_tab.Get());
}

void TabSubController::tab(TabController* owner) {
    _tab = engine::Handle<engine::Component>(owner);
}

void TabSubController::Hide() {
    if (_canvasGroup) _canvasGroup->SetAlpha(0.0f);
}

void TabSubController::ApplyProgress(float progress) {
    // The quadratic ease-in starts slowly: progress 0.5 gives alpha 0.25.
    if (_canvasGroup) _canvasGroup->SetAlpha(_showEase(0.0f, 1.0f, progress));
}

void TabSubController::OnEndAnimation() {
    OnShown();
}

void TabSubController::Describe(engine::Class<TabSubController>& type) {
    type.Operation("Hide", &TabSubController::Hide);
}

}  // namespace game::Vx::View
