/*
 * Holds a requested show or hide back for a few frame updates, then hands it to the virtual Show
 * or Hide. StartShow and StartHide only record the request, and OnUpdate counts and launches it.
 * When the motion ends, OnShown or OnHidden passes the linked controller to Manager.
 */
#include "presentation/screens/scene_animation.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/registry/registry.h"
#include "presentation/screens/controller.h"
#include "presentation/screens/manager.h"

namespace game::Vx::View {

// A request made while another is still waiting replaces it and starts the count again.
void SceneAnimation::StartShow() {
    _startState = StartState::SHOW;
    _frameCounter = 0;
}

void SceneAnimation::StartHide() {
    _startState = StartState::HIDE;
    _frameCounter = 0;
}

void SceneAnimation::OnShown() {
    if (Controller* controller = GetController()) {
        Manager::OnShown(*controller);
        return;
    }
    engine::Log::Warning("[VxMgr] The animation on '{}' has no controller to report its show to", GetObject().Name());
}

void SceneAnimation::OnHidden() {
    if (Controller* controller = GetController()) {
        Manager::OnHidden(*controller);
        return;
    }
    engine::Log::Warning("[VxMgr] The animation on '{}' has no controller to report its hide to", GetObject().Name());
}

Controller* SceneAnimation::GetController() const {
    return dynamic_cast<Controller*>(_controller.Get());
}

void SceneAnimation::SetController(Controller* controller) {
    _controller = controller ? engine::Handle<engine::Component>(static_cast<engine::Component*>(controller))
                             : engine::Handle<engine::Component>();
}

void SceneAnimation::OnStart() {
    // A main screen is drawn as it is; a popup starts from its hidden pose.
    if (GetController() != Manager::MainController()) HideBeforeShowing();
}

void SceneAnimation::OnUpdate() {
    Tweener::OnUpdate();
    if (_startState == StartState::IDLE) return;
    if (++_frameCounter < WAIT_ANIM_FRAME) return;
    const StartState start = _startState;
    // Cleared before the call, because the base Show and Hide report their end within it. A
    // StartShow or StartHide made in answer to that report would be wiped out if the reset came
    // afterwards.
    _startState = StartState::IDLE;
    if (start == StartState::SHOW) {
        Show();
    } else {
        Hide();
    }
}

void SceneAnimation::Describe(engine::Class<SceneAnimation>& type) {
    type.Base<Tweener>().Field("m_Controller", &SceneAnimation::_controller);
}

}  // namespace game::Vx::View
