#pragma once

#include <cstdint>

#include "engine/core/color.h"
#include "engine/core/handle.h"
#include "engine/gfx/camera.h"
#include "engine/task/task.h"
#include "engine/ui/layout/canvas.h"
#include "engine/ui/widgets/image.h"
#include "presentation/screens/tweener.h"

namespace game::Vx::View {

/// The screen framework's persistent object (made from the resource "ManagerObject"): the interface camera that
/// draws every screen canvas, a background camera, and a full-screen shield that blocks input while a screen opens
/// or closes and covers a main-screen change with a fade. It also reads the back key for the top screen.
///
/// Fade names follow the screens: FadeOutScene fades the old screen out (the shield's alpha rises), FadeInScene
/// fades the new one in (the alpha falls).
class ManagerObject : public Tweener {
public:
    enum class State : int32_t { SHIELD_OFF, SHIELD_ON, SHIELD_FADE_IN, SHIELD_FADE_OUT, SCENE_LOADING };

    /// A clear shield that only blocks input (in SHIELD_OFF only).
    void ShieldOn();
    /// The shield in its colour (in SHIELD_OFF only).
    void ShieldOnColor();
    void ShieldOff();
    /// The shield rises over the old screen, then the change goes on (at once with a fade of 0).
    void FadeOutScene();
    /// The shield falls away from the new screen.
    void FadeInScene();
    void OnFadedOut();
    void OnFadedIn();
    State GetState() const { return _state; }
    void ActivateBackgroundCamera(bool active);

    engine::Camera* UICamera() const { return _uiCamera.Get(); }
    engine::Camera* BackgroundCamera() const { return _bgCamera.Get(); }
    engine::Image* Shield() const { return _shield.Get(); }
    bool Active() const { return _active; }
    void SetActive(bool active);

    void ApplyProgress(float progress) override;
    void OnEndAnimation() override;

    static void Describe(engine::Class<ManagerObject>& type);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    engine::Task<> Co_FirstFrames();
    void StartFade(float from, float to, State state);

    engine::Handle<engine::Canvas> _canvas;
    engine::Handle<engine::Camera> _bgCamera;
    engine::Handle<engine::Camera> _uiCamera;
    engine::Handle<engine::Image> _shield;
    EaseType _fadeInEaseType = EaseType::easeInOutExpo;
    EaseType _fadeOutEaseType = EaseType::easeInOutExpo;
    engine::Color _shieldColor = engine::Color::Black();
    bool _active = false;
    State _state = State::SHIELD_OFF;
    EasingFunction _fadeInEase;
    EasingFunction _fadeOutEase;
    float _startAlpha = 0.0f;
    float _endAlpha = 0.0f;
};

}  // namespace game::Vx::View
