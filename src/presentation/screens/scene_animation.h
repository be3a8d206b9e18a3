#pragma once

#include <cstdint>

#include "engine/core/handle.h"
#include "presentation/screens/tweener.h"

namespace game::Vx::View {

class Controller;

/// A screen's show and hide animation, linked both ways with the screen's controller. A show or hide asked for
/// starts on the fourth frame update after the request, so that a newly loaded scene has settled; its end is
/// reported to the manager. A popup takes its hidden pose at its first frame, before it is ever drawn.
class SceneAnimation : public Tweener {
public:
    static constexpr int32_t WAIT_ANIM_FRAME = 4;
    enum class StartState : int32_t { IDLE, SHOW, HIDE };

    /// Puts the screen in its pose before showing.
    virtual void HideBeforeShowing() {}
    /// Plays the show; the base reports it shown at once.
    virtual void Show() { OnShown(); }
    virtual void Hide() { OnHidden(); }

    void StartShow();
    void StartHide();
    /// Tell the manager the show or the hide has ended.
    void OnShown();
    void OnHidden();

    Controller* GetController() const;
    void SetController(Controller* controller);
    StartState PendingStart() const { return _startState; }
    /// Nothing is waiting to start or playing.
    bool Idle() const { return _startState == StartState::IDLE && !Animating(); }
    /// A show or hide is playing.
    virtual bool Animating() const { return IsPlaying(); }

    static void Describe(engine::Class<SceneAnimation>& type);

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    // Held as a component: the controller and its animation name each other, and the controller's class is
    // complete only after this one.
    engine::Handle<engine::Component> _controller;
    StartState _startState = StartState::IDLE;
    int32_t _frameCounter = 0;
};

}  // namespace game::Vx::View
