#pragma once

#include <cstdint>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/gfx/camera.h"
#include "engine/task/routine.h"
#include "engine/task/task.h"
#include "engine/ui/widgets/image.h"
#include "presentation/scenes_manager/scene_transition_shield.h"

namespace engine {
template <class T>
class Class;
}

namespace game::Lumatra::ScenesManager {

/// The second framework's persistent object (from the resource "ScenesManager/ManagerObject"): the interface
/// camera, a background camera, an input shield that is up while a popup opens or closes or the main screen
/// changes, and the transition shield that covers a main-screen change. It reads the back key for the top screen.
class ManagerObject : public engine::Component {
public:
    enum class State : int32_t { SHIELD_OFF, SHIELD_ON, SHIELD_FADE_IN, SHIELD_FADE_OUT, SCENE_LOADING };
    static constexpr int32_t kSortOrderStep = 10;  // sorting order added for each popup level

    bool ShieldActive() const { return _shieldActive; }
    /// Also shows or hides the shield image's object.
    void SetShieldActive(bool active);
    State GetState() const { return _state; }
    void SetState(State state) { _state = state; }

    /// Covers the old main screen, then lets the change go on (at once with a fade duration of 0).
    void FadeOutScene();
    /// Uncovers the new main screen, then tells it it has shown.
    void FadeInScene();
    void OnFadedOut();
    void OnFadedIn();
    /// Switches the background camera's object on or off.
    void ToggleBackgroundCamera(bool active);
    /// Warns once when another camera draws a layer the background camera draws too. Checks at most
    /// `_cameraCheckCount` times, `_cameraCheckInterval` seconds apart; the checks restart with each main-screen
    /// change.
    void CheckDuplicateCamera();

    engine::Object* BgCamera() const { return _bgCamera.Get(); }
    engine::Camera* UICamera() const { return _uiCamera.Get(); }
    engine::Image* Shield() const { return _shield.Get(); }
    SceneTransitionShield* TransitionShield() const { return _sceneTransitionShield.Get(); }
    int32_t LayerSortOrderAddedEachCanvas() const { return _layerSortOrderAddedEachCanvas; }
    int32_t CameraChecksLeft() const { return _cameraCheckLeft; }

    static void Describe(engine::Class<ManagerObject>& type);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    engine::Task<> Co_AfterFade(float seconds, bool fadingOut);
    void StartFade(bool fadingOut);
    void RestartCameraChecks();

    bool _shieldActive = false;
    State _state = State::SHIELD_OFF;
    engine::Handle<engine::Image> _shield;
    engine::Handle<SceneTransitionShield> _sceneTransitionShield;
    engine::Color _shieldColor{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Handle<engine::Object> _bgCamera;
    engine::Handle<engine::Camera> _uiCamera;
    int32_t _layerSortOrderAddedEachCanvas = kSortOrderStep;
    bool _createPersistentEventSystem = true;
    bool _checkCameraRenderSameLayer = true;
    float _cameraCheckInterval = 1.0f;  // seconds of real time
    float _nextCameraCheckTime = 0.0f;
    int32_t _cameraCheckCount = 2;
    int32_t _cameraCheckLeft = 0;
    engine::RoutineHandle _fade;
};

}  // namespace game::Lumatra::ScenesManager
