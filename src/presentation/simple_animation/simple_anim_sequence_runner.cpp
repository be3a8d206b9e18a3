/*
 * Runs a list of steps as a routine instead of tweening a progress. Show and Hide pick their list
 * and go through Start, which replaces the running routine with a new Co_Run. Because both
 * override the base versions, the base's automatic triggers start a sequence too.
 */
#include "presentation/simple_animation/simple_anim_sequence_runner.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/registry/registry.h"
#include "engine/task/waits.h"
#include "presentation/simple_animation/simple_anim_object.h"

namespace game::Lumatra::SimpleAnimation {

void SimpleAnimSequence::Describe(engine::Class<SimpleAnimSequence>& type) {
    type.Field("sequenceType", &SimpleAnimSequence::sequenceType)
        .Field("targetObject", &SimpleAnimSequence::targetObject)
        .Field("waitDuration", &SimpleAnimSequence::waitDuration);
}

void SimpleAnimSequenceRunner::Show(Callback onEndShow, bool immediately) {
    Start(true, std::move(onEndShow), immediately);
}

void SimpleAnimSequenceRunner::Hide(Callback onEndHide, bool immediately) {
    Start(false, std::move(onEndHide), immediately);
}

float SimpleAnimSequenceRunner::TotalDuration() const {
    float seconds = 0.0f;
    // Only waits count, not the length of the animations the steps start: waits of 0.2 and 0.3
    // give 0.5.
    for (const SimpleAnimSequence& step : showSequences)
        if (step.sequenceType == SimpleAnimSequence::SequenceType::Wait) seconds += step.waitDuration;
    return seconds;
}

void SimpleAnimSequenceRunner::Start(bool show, Callback callback, bool immediately) {
    // Stopping the old routine first keeps two sequences from driving the same targets, and the
    // old one's callback from running.
    engine::StopRoutine(_running);
    _running = engine::StartRoutine(*this, &SimpleAnimSequenceRunner::Co_Run, show ? showSequences : hideSequences,
                                    std::move(callback), immediately);
}

// The steps are taken by value, so the routine owns its copy across waits and later edits to the
// lists do not reach it.
engine::Task<> SimpleAnimSequenceRunner::Co_Run(std::vector<SimpleAnimSequence> steps, Callback callback,
                                                bool immediately) {
    using Type = SimpleAnimSequence::SequenceType;
    for (const SimpleAnimSequence& step : steps) {
        if (step.sequenceType == Type::Wait) {
            if (immediately || step.waitDuration <= 0.0f) continue;
            if (ignoreTimeScale) {
                co_await engine::DelayUnscaled(step.waitDuration);
            } else {
                co_await engine::Delay(step.waitDuration);
            }
            continue;
        }
        // Looked up when the step is reached, so a target that went away during an earlier wait is
        // reported and passed over.
        SimpleAnimObject* target = step.targetObject.Get();
        if (!target) {
            engine::Log::Warning("{} SimpleAnimSequenceRunner: a step has no target object", GetObject().Name());
            continue;
        }
        if (step.sequenceType == Type::Show) {
            // No callback is passed, so the sequence does not wait for the target. With Show A,
            // Wait 0.2, Show B, the final callback comes at about 0.2 seconds, just as B starts; a
            // last Wait step leaves it time to finish.
            target->Show({}, immediately);
        } else {
            target->Hide({}, immediately);
        }
    }
    if (callback) callback();
}

void SimpleAnimSequenceRunner::Describe(engine::Class<SimpleAnimSequenceRunner>& type) {
    type.Field("showSequences", &SimpleAnimSequenceRunner::showSequences)
        .Field("hideSequences", &SimpleAnimSequenceRunner::hideSequences);
}

}  // namespace game::Lumatra::SimpleAnimation
