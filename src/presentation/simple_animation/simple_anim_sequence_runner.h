#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/task/routine.h"
#include "engine/task/task.h"
#include "presentation/simple_animation/simple_anim_base.h"
#include "presentation/simple_animation/simple_anim_object.h"

namespace game::Lumatra::SimpleAnimation {

/// One step of a sequence: wait, or start another object's show or hide.
struct SimpleAnimSequence {
    enum class SequenceType : int32_t { Wait = 0, Show = 1, Hide = 2 };

    SequenceType sequenceType = SequenceType::Wait;
    engine::Handle<SimpleAnimObject> targetObject;
    float waitDuration = 0.0f;  // seconds, for Wait

    static void Describe(engine::Class<SimpleAnimSequence>& type);
};

/// Shows or hides other objects in order: each Show or Hide step starts its target and goes straight on, each
/// Wait step waits. Its own callback runs after the last step. Immediately runs every step at once, without
/// waits. A step without a target is logged and skipped.
class SimpleAnimSequenceRunner : public SimpleAnimBase {
public:
    void Show(Callback onEndShow, bool immediately) override;
    void Hide(Callback onEndHide, bool immediately) override;
    /// The waits of the show sequence.
    float TotalDuration() const override;

    std::vector<SimpleAnimSequence> showSequences;
    std::vector<SimpleAnimSequence> hideSequences;

    static void Describe(engine::Class<SimpleAnimSequenceRunner>& type);

private:
    void Start(bool show, Callback callback, bool immediately);
    engine::Task<> Co_Run(std::vector<SimpleAnimSequence> steps, Callback callback, bool immediately);

    engine::RoutineHandle _running;
};

}  // namespace game::Lumatra::SimpleAnimation
