/*
 * Keeps the shield, the shared cameras and the back key alive across scene changes. The shield is
 * a small state machine: a popup takes it from SHIELD_OFF to SHIELD_ON and back, while a main
 * screen change goes through SHIELD_FADE_OUT, SCENE_LOADING and SHIELD_FADE_IN. Fades run on the
 * Tweener base through ApplyProgress and OnEndAnimation, and their ends are passed to the Manager,
 * which loads the scene or notifies the main screen.
 */
#include "presentation/screens/manager_object.h"

#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/registry/registry.h"
#include "engine/task/routine.h"
#include "engine/task/waits.h"
#include "engine/ui/event_system.h"
#include "presentation/screens/controller.h"
#include "presentation/screens/manager.h"

namespace game::Vx::View {

void ManagerObject::OnCreate() {
    engine::World& world = engine::Run::Current().GetWorld();
    world.DontDestroyOnLoad(GetObject());
    engine::EventSystem* events = engine::EventSystem::Current();
    // An existing event system is reused. Either way it is kept across loads, since a Single load
    // would otherwise take it away with the old scene.
    if (!events) events = &world.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    world.DontDestroyOnLoad(events->GetObject());
    _fadeInEase = GetEasingFunction(_fadeInEaseType);
    _fadeOutEase = GetEasingFunction(_fadeOutEaseType);
    // Overlay cameras draw only in a base camera's stack: while no main screen brings its own camera, the
    // background camera carries the interface camera.
    if (_bgCamera && _uiCamera) _bgCamera->AddOverlay(*_uiCamera);
    if (_shield) _shield->GetObject().SetActive(_active);
}

void ManagerObject::OnStart() {
    engine::StartRoutine(*this, &ManagerObject::Co_FirstFrames);
}

engine::Task<> ManagerObject::Co_FirstFrames() {
    co_await engine::NextFrame();
    // The event system already scales its drag threshold by the screen's density when it measures a drag
    // (EventSystem::DragThresholdPixels); writing the scaled value back here would scale it twice.
    if (_canvas && !_canvas->AssignedCamera()) _canvas->SetCamera(_uiCamera.Get());
    co_await engine::NextFrame();
    // Tested after both waits, so a fade or main scene load that began meanwhile keeps its shield.
    if (_state == State::SHIELD_ON) {
        _state = State::SHIELD_OFF;
        SetActive(false);
    }
}

void ManagerObject::OnUpdate() {
    // This override replaces the base's update, so without the call the fades would stand still.
    Tweener::OnUpdate();
    if (!engine::Run::Current().GetInput().BackPressed() || Manager::IsActiveShield()) return;
    if (Controller* top = Manager::TopController()) top->OnKeyBack();
}

void ManagerObject::SetActive(bool active) {
    // Recorded even when there is no shield, because OnFadedOut decides by this flag.
    _active = active;
    if (_shield) _shield->GetObject().SetActive(active);
}

void ManagerObject::ShieldOn() {
    // Acting only from SHIELD_OFF keeps a popup request from turning an opaque cover clear in the
    // middle of a main screen change.
    if (_state != State::SHIELD_OFF) return;
    _state = State::SHIELD_ON;
    if (_shield) _shield->SetColor(engine::Color::Clear());
    SetActive(true);
}

void ManagerObject::ShieldOnColor() {
    if (_state != State::SHIELD_OFF) return;
    _state = State::SHIELD_ON;
    if (_shield) _shield->SetColor(_shieldColor);
    SetActive(true);
}

void ManagerObject::ShieldOff() {
    // For the same reason a popup's end cannot lower the cover of a fade or a scene load.
    if (_state != State::SHIELD_ON) return;
    _state = State::SHIELD_OFF;
    SetActive(false);
}

void ManagerObject::StartFade(float from, float to, State state) {
    SetActive(true);
    _startAlpha = from, _endAlpha = to;
    // Sets the starting alpha at once, so the shield does not appear with the colour left from its
    // last use.
    if (_shield) _shield->SetColor({_shieldColor.r, _shieldColor.g, _shieldColor.b, from});
    _animationDuration = Manager::SceneFadeDuration();
    Play();
    _state = state;
}

void ManagerObject::FadeOutScene() {
    if (Manager::SceneFadeDuration() > 0.0f) {
        StartFade(0.0f, 1.0f, State::SHIELD_FADE_OUT);
        return;
    }
    OnFadedOut();
}

void ManagerObject::FadeInScene() {
    // Only the fading branch ends in Manager::OnFadedIn, and so in the main screen's OnShown.
    if (Manager::SceneFadeDuration() > 0.0f) {
        StartFade(1.0f, 0.0f, State::SHIELD_FADE_IN);
        return;
    }
    // An immediate change ends with the shield down, so that later popups raise theirs again.
    _state = State::SHIELD_OFF;
    SetActive(false);
}

void ManagerObject::OnFadedOut() {
    _state = State::SCENE_LOADING;
    // An immediate change still blocks taps and the back key while the new scene loads.
    if (!_active) {
        if (_shield) _shield->SetColor(engine::Color::Clear());
        SetActive(true);
    }
    Manager::OnFadedOut();
}

void ManagerObject::OnFadedIn() {
    // The shield is down before the Manager is told, so a popup opened from the main screen's
    // OnShown can raise it again.
    _state = State::SHIELD_OFF;
    SetActive(false);
    Manager::OnFadedIn();
}

void ManagerObject::ActivateBackgroundCamera(bool active) {
    if (_bgCamera) _bgCamera->GetObject().SetActive(active);
}

void ManagerObject::ApplyProgress(float progress) {
    // With a linear ease, progress 0.25 gives alpha 0.25 on the way out (0 to 1) and 0.75 on the
    // way in (1 to 0).
    const EasingFunction& ease = _state == State::SHIELD_FADE_IN ? _fadeInEase : _fadeOutEase;
    if (_shield)
        _shield->SetColor({_shieldColor.r, _shieldColor.g, _shieldColor.b, ease(_startAlpha, _endAlpha, progress)});
}

void ManagerObject::OnEndAnimation() {
    // One branch per call: OnFadedOut changes _state, and a separate second test could mistake a
    // fade-in just begun for a finished one.
    if (_state == State::SHIELD_FADE_OUT) {
        OnFadedOut();
    } else if (_state == State::SHIELD_FADE_IN) {
        OnFadedIn();
    }
}

void ManagerObject::Describe(engine::Class<ManagerObject>& type) {
    type.Field("m_Canvas", &ManagerObject::_canvas)
        .Field("m_BgCamera", &ManagerObject::_bgCamera)
        .Field("m_UiCamera", &ManagerObject::_uiCamera)
        .Field("m_Shield", &ManagerObject::_shield)
        .Field("m_FadeInEaseType", &ManagerObject::_fadeInEaseType)
        .Field("m_FadeOutEaseType", &ManagerObject::_fadeOutEaseType)
        .Field("m_ShieldColor", &ManagerObject::_shieldColor);
}

}  // namespace game::Vx::View
