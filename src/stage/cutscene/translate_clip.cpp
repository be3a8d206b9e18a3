/*
 * Registers the translate clip's authored fields and turns them into the behaviour that does the
 * moving.
 */
#include "stage/cutscene/translate_clip.h"

#include "engine/registry/registry.h"
#include "stage/cutscene/translate_behaviour.h"

namespace game::TrevikGames::Cutscene {

void TranslateClip::Describe(engine::Class<TranslateClip>& type) {
    type.Field("_target", &TranslateClip::_target)
        .Field("_useSmoothing", &TranslateClip::_useSmoothing)
        .Field("_snapOnStart", &TranslateClip::_snapOnStart)
        .Field("_duration", &TranslateClip::_duration);
}

// Builds a new behaviour per call because a behaviour clears its own snap flag and records a start
// position; the clip stays unchanged and can be played again.
std::unique_ptr<engine::TimelineBehaviour> TranslateClip::CreateBehaviour() const {
    auto behaviour = std::make_unique<TranslateBehaviour>();
    behaviour->TargetTf = _target;
    behaviour->SnapOnStart = _snapOnStart;
    behaviour->Duration = _duration;
    return behaviour;
}

}  // namespace game::TrevikGames::Cutscene
