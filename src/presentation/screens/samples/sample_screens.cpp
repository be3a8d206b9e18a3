/*
 * Walks the screen stack through a round trip: a delayed start loads the main screen, its buttons
 * stack two popups or add a selection screen, the selection loads the game screen, and the game
 * screen returns to the main one. The screens hold no pointers to each other; they give Manager a
 * scene name, and control comes back through callbacks that log the call. The tap handlers are
 * registered by name in the Describe functions.
 */
#include "presentation/screens/samples/sample_screens.h"

#include "engine/core/log.h"
#include "engine/registry/registry.h"
#include "engine/task/routine.h"
#include "engine/task/waits.h"
#include "engine/ui/layout/rect_transform.h"
#include "presentation/screens/manager.h"

namespace game {

using Vx::View::Manager;

void DMain::OnStart() {
    engine::StartRoutine(*this, &DMain::Co_Start);
}

engine::Task<> DMain::Co_Start() {
    co_await engine::Delay(1.0);
    // The loading scene is named before the first Load, so in this tour the name is already set
    // when DGame turns the loading animation on.
    Manager::SetLoadingSceneName(DLoadingController::SCENE_NAME);
    Manager::Load(DTopController::SCENE_NAME);
}

void DTopController::OnActive(const std::any&) {
    engine::Log::Info("{} OnActive", SceneName());
}
void DTopController::OnShown() {
    engine::Log::Info("{} OnShown", SceneName());
}
void DTopController::OnHidden() {
    engine::Log::Info("{} OnHidden", SceneName());
}
void DTopController::OnReFocus() {
    engine::Log::Info("{} OnReFocus", SceneName());
}

void DTopController::OnButtonTap() {
    // Both requests wait in the queue; the first popup scene to arrive gets "Popup1".
    Manager::Add(DPopupController::SCENE_NAME, std::string("Popup1"));
    Manager::Add(DPopupController::SCENE_NAME, std::string("Popup2"));
}

void DTopController::OnSelectTap() {
    Manager::Add(DSelectController::DSELECT_SCENE_NAME);
}

void DTopController::Describe(engine::Class<DTopController>& type) {
    type.Operation("OnButtonTap", &DTopController::OnButtonTap).Operation("OnSelectTap", &DTopController::OnSelectTap);
}

void DSelectController::OnActive(const std::any&) {
    engine::Log::Info("{} OnActive", SceneName());
}
void DSelectController::OnShown() {
    engine::Log::Info("{} OnShown", SceneName());
}
void DSelectController::OnHidden() {
    engine::Log::Info("{} OnHidden", SceneName());
}

void DSelectController::OnGameButtonTap() {
    // Load and not Add, so DTop and this selection both go, instead of DGame being stacked over
    // them.
    Manager::Load(DGameController::SCENE_NAME);
}

void DSelectController::Describe(engine::Class<DSelectController>& type) {
    type.Operation("OnGameButtonTap", &DSelectController::OnGameButtonTap);
}

void DGameController::OnActive(const std::any&) {
    engine::Log::Info("{} OnActive", SceneName());
}
void DGameController::OnShown() {
    engine::Log::Info("{} OnShown", SceneName());
}
void DGameController::OnHidden() {
    engine::Log::Info("{} OnHidden", SceneName());
}

void DGameController::OnButtonTap() {
    engine::StartRoutine(*this, &DGameController::Co_LoadingThenTop);
}

engine::Task<> DGameController::Co_LoadingThenTop() {
    Manager::LoadingAnimation(true);
    co_await engine::Delay(1.0);
    Manager::LoadingAnimation(false);
    Manager::Load(DTopController::SCENE_NAME);
}

void DGameController::Describe(engine::Class<DGameController>& type) {
    type.Operation("OnButtonTap", &DGameController::OnButtonTap);
}

void DPopupController::OnActive(const std::any& data) {
    // Without an argument _data keeps what it had, such as a value filled in through the m_Data
    // field, and the text is left alone. With one, _data is set even when no text is linked, so
    // the log lines and ShownData still give it.
    if (data.has_value()) {
        _data = Vx::View::DataText(data);
        if (_text) _text->SetText(_data);
    }
    engine::Log::Info("{} OnActive", _data);
    // Stacked popups sit up and down in turn, so that the one below still shows.
    if (auto* animation = Animation())
        if (auto* panel = animation->GetObject().GetComponent<engine::RectTransform>()) {
            // The flag is true for an even count: a count of 2 puts the panel at y = 150, a count
            // of 3 at y = -150. A horizontal slide keeps this y, because SceneDefaultAnimation
            // reads it from the panel when it works out its range.
            const bool odd = Vx::View::Manager::stackCount() % 2 == 0;
            panel->SetAnchoredPosition({panel->AnchoredPosition().x, odd ? 150.0f : -150.0f});
        }
}
void DPopupController::OnShown() {
    engine::Log::Info("{} OnShown", _data);
}
void DPopupController::OnHidden() {
    engine::Log::Info("{} OnHidden", _data);
}
void DPopupController::OnReFocus() {
    engine::Log::Info("{} OnReFocus", _data);
}

void DPopupController::Describe(engine::Class<DPopupController>& type) {
    type.Field("m_Text", &DPopupController::_text).Field("m_Data", &DPopupController::_data);
}

}  // namespace game
