#include "stage/tutorial/in_phase_tut.h"

#include "engine/registry/registry.h"
#include "engine/tween/tween.h"
#include "engine/ui/layout/rect_transform.h"
#include "foundation/bus/services_dispatch.h"
#include "gameplay/level/gameplay_service.h"

namespace game {

void InPhaseTut::Describe(engine::Class<InPhaseTut>& type) {
    type.Field("_text", &InPhaseTut::_text);
}

void InPhaseTut::Play() {
    if (HasSeenTut() || _following) return;
    _following = true;
    _messages =
        ServicesDispatch::Add<GameplayService>([this](GameplayService& message) { OnMessage(message); }).Scoped();
}

void InPhaseTut::OnMessage(GameplayService& message) {
    if (message.name == GameplayService::ChangePhase) {
        if (message.phase == E_Phase::Angry) {
            Shake(message.geneFloat);
        } else if (message.phase == E_Phase::Hide) {
            if (message.intParam > 1) KillShake();
            if (engine::Object* text = _text.Get()) text->SetActive(true);
        }
    } else if (message.name == GameplayService::Result) {
        if (engine::Object* text = _text.Get()) text->SetActive(false);
    }
}

void InPhaseTut::Shake(float seconds) {
    engine::Object* text = _text.Get();
    if (!text) return;
    const glm::vec3 strength(10.0f);
    engine::Tween shake;
    // An interface text sits where its rectangle puts it, so that is what shakes; a world text shakes its object.
    if (engine::RectTransform* rect = text->GetComponent<engine::RectTransform>()) {
        engine::Handle<engine::RectTransform> target(rect);
        shake =
            engine::TweenShake([target] { return target ? glm::vec3(target->AnchoredPosition(), 0) : glm::vec3(0); },
                               [target](glm::vec3 v) {
                                   if (target) target->SetAnchoredPosition(glm::vec2(v));
                               },
                               seconds, strength, 10, 90.0f, true);
    } else {
        shake = engine::TweenShakePosition(*text, seconds, strength, 10, 90.0f, true);
    }
    shake.SetTarget(Self());  // the step's own tweens: killed together, and with it
}

void InPhaseTut::KillShake() {
    // Completed as it dies, so the text is back where it belongs rather than left off to one side.
    engine::KillTweens(Self(), true);
}

void InPhaseTut::OnDestroy() {
    if (_following) {
        _messages = {};
        engine::KillTweens(Self(), false);
        Save();
    }
    TutorialStep::OnDestroy();
}

}  // namespace game
