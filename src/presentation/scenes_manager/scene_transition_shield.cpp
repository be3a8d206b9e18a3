/*
 * Fades the covering image with one tween that Show and Hide share through FadeTo. Show switches
 * the object on before fading, and Hide switches it off only once its fade has completed.
 */
#include "presentation/scenes_manager/scene_transition_shield.h"

#include "engine/core/object.h"
#include "engine/registry/registry.h"
#include "presentation/scenes_manager/manager.h"

namespace game::Lumatra::ScenesManager {

engine::Image* SceneTransitionShield::Image() {
    if (!_initialized) {
        _initialized = true;
        // The search runs once, on first use, and only if no image was assigned; a failed search
        // is not repeated.
        if (!_image) _image = GetObject().GetComponent<engine::Image>();
    }
    return _image.Get();
}

void SceneTransitionShield::Show() {
    GetObject().SetActive(true);
    FadeTo(_startColor, _endColor, false);
}

void SceneTransitionShield::Hide() {
    FadeTo(_endColor, _startColor, true);
}

void SceneTransitionShield::FadeTo(engine::Color from, engine::Color to, bool thenHide) {
    // Killing the running tween stops two fades from writing the colour at once, and keeps a
    // replaced Hide from switching the object off under a new Show.
    _fade.Kill();
    engine::Image* image = Image();
    // Each fade starts from its fixed end, so a Hide that interrupts a half-done Show jumps to the
    // full end colour first.
    if (image) image->SetColor(from);
    // The tween's functions hold a handle and test it on every use, because the image may be gone
    // before the fade ends.
    const engine::Handle<engine::Image> target(image);
    _fade = engine::TweenTo(std::function<glm::vec4()>([target] {
                                const engine::Color c = target ? target->GetColor() : engine::Color();
                                return glm::vec4(c.r, c.g, c.b, c.a);
                            }),
                            std::function<void(glm::vec4)>([target](glm::vec4 c) {
                                if (target) target->SetColor({c.r, c.g, c.b, c.a});
                            }),
                            glm::vec4(to.r, to.g, to.b, to.a), Manager::SceneFadeDuration());
    _fade.SetUnscaled(true).SetTarget(engine::Handle<engine::Component>(this));
    if (thenHide) {
        const engine::Handle<SceneTransitionShield> self(this);
        _fade.OnComplete([self] {
            if (self) self->GetObject().SetActive(false);
        });
    }
}

void SceneTransitionShield::Describe(engine::Class<SceneTransitionShield>& type) {
    type.Field("m_Image", &SceneTransitionShield::_image)
        .Field("startColor", &SceneTransitionShield::_startColor)
        .Field("endColor", &SceneTransitionShield::_endColor);
}

}  // namespace game::Lumatra::ScenesManager
