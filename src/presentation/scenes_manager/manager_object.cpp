/*
 * Drives the fades of a main-screen change and keeps the input shield and cameras that stay up
 * across it. FadeOutScene covers the old screen and ends in OnFadedOut, which hands control to
 * Manager; FadeInScene uncovers the new one and ends in OnFadedIn, which tells the main Controller
 * it has shown. With a positive fade duration both go through StartFade and a timed routine,
 * otherwise they go straight to the end step. The back key and the camera checks are handled apart
 * from this, though the input shield also blocks the back key.
 */
#include "presentation/scenes_manager/manager_object.h"

#include <string>
#include <vector>

#include "engine/content/scene_builder.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/core/scene.h"
#include "engine/registry/registry.h"
#include "engine/task/waits.h"
#include "presentation/scenes_manager/controller.h"
#include "presentation/scenes_manager/manager.h"

namespace game::Lumatra::ScenesManager {
namespace {

float RealNow() {
    return static_cast<float>(engine::Run::Current().GetClock().RealTime());
}

void CollectCameras(const engine::World& world, std::vector<engine::Camera*>& cameras) {
    for (const auto& scene : world.Scenes())
        for (size_t i = 0; i < scene->RootCount(); ++i)
            for (engine::Camera* camera : scene->Root(i).GetComponentsInChildren<engine::Camera>())
                cameras.push_back(camera);
}

}  // namespace

void ManagerObject::OnCreate() {
    engine::World& world = engine::Run::Current().GetWorld();
    // A main screen is loaded alone, so without this the shields and cameras would go away with
    // the old screen in the middle of a change.
    world.DontDestroyOnLoad(GetObject());
    if (_createPersistentEventSystem) {
        const std::string resource = std::string("resources/") + Manager::resourcePath + "/PersistentEventSystem";
        if (engine::Object* events = engine::Instantiate(resource)) world.DontDestroyOnLoad(*events);
    }
    if (_checkCameraRenderSameLayer) RestartCameraChecks();
    // An overlay camera draws only in a base camera's stack: the background camera carries the interface camera
    // until a screen brings its own.
    if (engine::Object* background = BgCamera(); background && _uiCamera)
        if (auto* camera = background->GetComponent<engine::Camera>()) camera->AddOverlay(*_uiCamera);
    // The starting value comes from a registered field, so the image's object is brought into line
    // with it here; later SetShieldActive keeps the two together.
    if (_shield) _shield->GetObject().SetActive(_shieldActive);
}

void ManagerObject::RestartCameraChecks() {
    // With the defaults of 2 checks and 1 second, a restart at real time 10 allows one check from
    // 11 on and a last one at least a second after that.
    _cameraCheckLeft = _cameraCheckCount;
    _nextCameraCheckTime = RealNow() + _cameraCheckInterval;
}

void ManagerObject::OnUpdate() {
    // Back is dropped while the input shield is up, so a key press cannot reach a screen in the
    // middle of a change.
    if (!engine::Run::Current().GetInput().BackPressed() || ShieldActive()) return;
    if (Controller* top = Manager::TopController()) top->OnKeyBack();
}

void ManagerObject::SetShieldActive(bool active) {
    _shieldActive = active;
    if (_shield) _shield->GetObject().SetActive(active);
}

void ManagerObject::StartFade(bool fadingOut) {
    SetShieldActive(true);
    // The direction names the old screen, not the shield: fading the screen out means showing the
    // shield, and fading in means hiding it.
    if (SceneTransitionShield* transition = TransitionShield()) fadingOut ? transition->Show() : transition->Hide();
    _state = fadingOut ? State::SHIELD_FADE_OUT : State::SHIELD_FADE_IN;
    // A wait left from an earlier fade would otherwise still run its end step during this one.
    engine::StopRoutine(_fade);
    // This wait, not the shield's tween, moves the change on, so the change also finishes when
    // there is no transition shield.
    _fade = engine::StartRoutine(*this, &ManagerObject::Co_AfterFade, Manager::SceneFadeDuration(), fadingOut);
}

engine::Task<> ManagerObject::Co_AfterFade(float seconds, bool fadingOut) {
    co_await engine::DelayRealtime(seconds);
    if (fadingOut) {
        OnFadedOut();
    } else {
        OnFadedIn();
    }
}

void ManagerObject::FadeOutScene() {
    if (Manager::SceneFadeDuration() > 0.0f) {
        StartFade(true);
        return;
    }
    OnFadedOut();
}

void ManagerObject::FadeInScene() {
    if (Manager::SceneFadeDuration() > 0.0f) {
        StartFade(false);
        return;
    }
    OnFadedIn();
}

void ManagerObject::OnFadedOut() {
    // Set before the call into Manager, so that a state set during that call is not overwritten
    // afterwards.
    _state = State::SCENE_LOADING;
    Manager::OnFadedOut();
    if (_checkCameraRenderSameLayer) RestartCameraChecks();
}

void ManagerObject::OnFadedIn() {
    _state = State::SHIELD_OFF;
    // Input is released before the screen hears it has shown, so a shield raised from its OnShown
    // stays up.
    SetShieldActive(false);
    if (Controller* main = Manager::MainController()) main->OnShown();
}

void ManagerObject::ToggleBackgroundCamera(bool active) {
    if (engine::Object* background = BgCamera()) background->SetActive(active);
}

void ManagerObject::CheckDuplicateCamera() {
    if (_cameraCheckLeft <= 0 || RealNow() < _nextCameraCheckTime) return;
    // A check is spent even if no usable background camera is found below.
    --_cameraCheckLeft;
    _nextCameraCheckTime = RealNow() + _cameraCheckInterval;
    engine::Object* backgroundObject = BgCamera();
    engine::Camera* background = backgroundObject ? backgroundObject->GetComponent<engine::Camera>() : nullptr;
    std::vector<engine::Camera*> cameras;
    CollectCameras(engine::Run::Current().GetWorld(), cameras);
    for (engine::Camera* camera : cameras) {
        if (!background || !background->IsActiveAndEnabled()) return;
        if (camera == background || !camera->IsActiveAndEnabled()) continue;
        // Culling masks hold one bit per layer: 0110 and 0100 share a bit and lead to the warning,
        // 0110 and 1001 do not.
        if ((camera->CullingMask() & background->CullingMask()) == 0) continue;
        engine::Log::Warning("ManagerObject's BG Camera and camera '" + camera->GetObject().Name() +
                             "' are both rendering the same layer. This could affect performance.");
        // Dropping the remaining checks keeps the warning to one until RestartCameraChecks fills
        // the count again.
        _cameraCheckLeft = 0;
        return;
    }
}

void ManagerObject::Describe(engine::Class<ManagerObject>& type) {
    type.Field("m_ShieldActive", &ManagerObject::_shieldActive)
        .Field("m_Shield", &ManagerObject::_shield)
        .Field("sceneTransitionShield", &ManagerObject::_sceneTransitionShield)
        .Field("m_ShieldColor", &ManagerObject::_shieldColor)
        .Field("m_BgCamera", &ManagerObject::_bgCamera)
        .Field("m_UiCamera", &ManagerObject::_uiCamera)
        .Field("_layerSortOrderAddedEachCanvas", &ManagerObject::_layerSortOrderAddedEachCanvas)
        .Field("createPersistentEventSystem", &ManagerObject::_createPersistentEventSystem)
        .Field("_checkCameraRenderSameLayer", &ManagerObject::_checkCameraRenderSameLayer)
        .Field("_cameraCheckInterval", &ManagerObject::_cameraCheckInterval)
        .Field("_cameraCheckCount", &ManagerObject::_cameraCheckCount);
}

}  // namespace game::Lumatra::ScenesManager
