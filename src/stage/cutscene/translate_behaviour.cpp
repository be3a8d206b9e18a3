/*
 * Carries out a translate clip frame by frame: it resolves the bound object, remembers its
 * starting anchored position, then either snaps it or moves it toward the target. The start and
 * the pending snap live in the behaviour, so one instance serves one playing of the clip.
 */
#include "stage/cutscene/translate_behaviour.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/ui/layout/rect_transform.h"

namespace game::TrevikGames::Cutscene {

void TranslateBehaviour::ProcessFrame(const engine::TimelineFrame& frame) {
    if (!_selfTf && frame.bound) {
        _selfTf = frame.bound->Self();
        _selfRt = engine::Handle<engine::RectTransform>(frame.bound->GetComponent<engine::RectTransform>());
    }
    engine::Object* self = _selfTf.Get();
    engine::Object* target = TargetTf.Get();
    if (!self || !target) return;
    engine::RectTransform* selfRect = _selfRt.Get();
    // Taken before the check on `a`, so a frame at local time 0 already records the start, ahead
    // of any move made here.
    if (!_start2D && selfRect) _start2D = selfRect->AnchoredPosition();
    if (!_start2D) return;  // a plain transform binding never moves

    // A clip authored with no length has arrived as soon as it starts.
    float a = Duration > 0.0f ? static_cast<float>(frame.localTime) / Duration : (frame.localTime > 0.0 ? 1.0f : 0.0f);
    if (a <= 0.0f) return;
    engine::RectTransform* targetRect = target->GetComponent<engine::RectTransform>();
    if (SnapOnStart) {
        // Cleared on use, so later frames take the path branches below.
        SnapOnStart = false;
        if (targetRect && selfRect) {
            selfRect->SetAnchoredPosition(targetRect->AnchoredPosition());
        } else {
            self->SetWorldPosition(target->WorldPosition());
        }
        return;
    }
    a = std::clamp(a, 0.0f, 1.0f);
    if (targetRect && selfRect) {
        const glm::vec2 current = selfRect->AnchoredPosition();
        // With Duration 2 and local time 0.5, `a` is 0.25: a start of x 0 and a target of x 100
        // give 25. From a current x of 10, weight 0.5 then sets 17.5.
        const glm::vec2 onPath = *_start2D + a * (targetRect->AnchoredPosition() - *_start2D);
        selfRect->SetAnchoredPosition(current + frame.weight * (onPath - current));
    } else {
        // Here the share applies to the current position, not the start: from x 10 toward 110,
        // 0.25 gives 35, and 0.5 on the next frame gives 72.5.
        const glm::vec3 current = self->WorldPosition();
        const glm::vec3 goal = target->WorldPosition();
        self->SetWorldPosition({current.x + a * (goal.x - current.x), current.y + a * (goal.y - current.y), 0.0f});
    }
}

}  // namespace game::TrevikGames::Cutscene
