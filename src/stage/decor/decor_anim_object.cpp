/*
 * Runs an object's decor presets as a coroutine, steered by a small state machine. OnStart
 * prepares the per-step state, OnUpdate lets the condition start or cancel a run, and Co_Run plays
 * the steps one after another. `_state` decides which calls take effect: PlayAnim needs Ready and
 * StopAnim needs Playing. Cancelling goes through a token that the coroutine reads between
 * presets.
 */
#include "stage/decor/decor_anim_object.h"

#include <exception>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/registry/registry.h"
#include "engine/task/waits.h"
#include "gameplay/ai/fsm_condition.h"

namespace game {

void DecorAnimObject::Describe(engine::Class<DecorAnimObject>& type) {
    type.Field("_target", &DecorAnimObject::_target)
        .Field("_interval", &DecorAnimObject::_interval)
        .Field("_playType", &DecorAnimObject::_playType)
        .Field("_conditionType", &DecorAnimObject::_conditionType)
        .Field("_autoPlayIfCan", &DecorAnimObject::_autoPlayIfCan)
        .Field("_condition", &DecorAnimObject::_condition)
        .Field("_animPreset", &DecorAnimObject::_animPreset)
        .Operation("PlayAnim", &DecorAnimObject::PlayAnim)
        .Operation("StopAnim", &DecorAnimObject::StopAnim);
}

// A preset that did not load has an empty row, so any step of it gives null too.
const DecorStepState* DecorAnimObject::StepState(size_t preset, size_t step) const {
    if (preset >= _steps.size() || step >= _steps[preset].size()) return nullptr;
    return &_steps[preset][step];
}

// Origins are recorded before PlayAnim can run, so they hold the rest pose and not one a tween has
// already changed.
void DecorAnimObject::OnStart() {
    if (!_target) _target = GetObject().Self();
    // One row per preset, missing ones included, keeps the indexes of `_steps` and `_animPreset`
    // aligned.
    _steps.assign(_animPreset.size(), {});
    for (size_t p = 0; p < _animPreset.size(); ++p) {
        DecorAnim_SO* preset = _animPreset[p].Peek();
        if (!preset) continue;  // the load logged it; the run skips it
        _steps[p].resize(preset->Steps().size());
        engine::Object* target = _target.Get();
        for (size_t s = 0; s < preset->Steps().size(); ++s) {
            // Sprite fades and waits fail this cast and need no preparation.
            auto* step = dynamic_cast<DecorAnimBase<engine::Object>*>(preset->Steps()[s].get());
            if (!step || !target) continue;
            // Caught per step, so one badly authored step does not keep the others from being
            // prepared.
            try {
                step->Init(*target, _steps[p][s]);
            } catch (const std::exception& error) {
                engine::Log::Error("Decor {}: preset {} step {}: {}", GetObject().Name(), preset->Name(), s,
                                   error.what());
            }
        }
    }
    if (_animPreset.empty()) engine::Log::Warning("Decor {} has no presets: it stays still", GetObject().Name());

    _state = EState::Idle;
    if (_conditionType == ConditionType::Always) {
        _state = EState::Ready;
        PlayAnim();
    } else if (_autoPlayIfCan) {
        _state = EState::Ready;
    }
    if (FSM_Condition* condition = _condition.Get()) condition->Enter();
}

void DecorAnimObject::OnUpdate() {
    if (_state == EState::Idle || _state == EState::End) return;
    FSM_Condition* condition = _condition.Get();
    // Without a condition nothing starts from here: an Always object was started in OnStart,
    // others wait for a PlayAnim call.
    if (!condition) return;
    if (condition->CheckCondition()) {
        // Does nothing while a run is already playing, so a condition that holds for many frames
        // starts one run.
        PlayAnim();
    } else if (_conditionType == ConditionType::InsideCollider && _state == EState::Playing) {
        CancelRun();
        _state = EState::Ready;
    }
}

void DecorAnimObject::OnDestroy() {
    if (_tokenSource) _tokenSource->Cancel();
}

void DecorAnimObject::PlayAnim() {
    // The empty check also protects Co_Run, which indexes the presets and takes a remainder by
    // their count.
    if (_state != EState::Ready || _animPreset.empty()) return;
    _state = EState::Playing;
    // The token must be renewed before Co_Run is called, as the run reads the member and would
    // otherwise see the old, cancelled one.
    _tokenSource.emplace();
    _cancellationToken = _tokenSource->Token();
    // The run ends at its next wait once this component is gone, so a level that unloads mid-swing leaves no run.
    Co_Run().OwnedBy(Self()).Forget();
}

void DecorAnimObject::StopAnim() {
    if (_state != EState::Playing) return;
    CancelRun();
    _state = EState::Ready;
}

// Only raises the flag; the running coroutine is not interrupted. Cancelled during the first of
// three steps, it still plays the other two, ends each, and sits out the pause before it looks at
// the token.
void DecorAnimObject::CancelRun() {
    if (!_tokenSource) return;
    _tokenSource->Cancel();
    _tokenSource.reset();  // released; `_cancellationToken` still reads cancelled
}

engine::Task<> DecorAnimObject::Co_Run() {
    size_t index = 0;
    const size_t count = _animPreset.size();
    while (!_cancellationToken.IsCancellationRequested()) {
        const size_t pick = _playType == PlayType::LoopRandom
                                ? static_cast<size_t>(engine::Random::Range(0, static_cast<int>(count)))
                                : index;
        if (DecorAnim_SO* preset = _animPreset[pick].Peek()) {
            const auto& steps = preset->Steps();
            // The second bound matters when a step is added to the shared preset after OnStart: it
            // has no state here and is passed over.
            for (size_t s = 0; s < steps.size() && s < _steps[pick].size(); ++s) {
                DecorAnimBase<>& step = *steps[s];
                Excute(step, _steps[pick][s]);
                co_await engine::Delay(step.duration);
                step.End(_steps[pick][s]);
            }
        }
        // Once plays the first preset alone. End is not Ready, so PlayAnim then refuses to start
        // again.
        if (_playType == PlayType::Once) {
            _state = EState::End;
            co_return;
        }
        // With three presets the index runs 0, 1, 2, 0; LoopRandom advances it too but does not
        // use it.
        index = (index + 1) % count;
        co_await engine::Delay(engine::Random::Range(_interval.x, _interval.y));
    }
}

// A wait step matches neither cast and does nothing here; the delay in Co_Run is its whole effect.
// The target is looked up for each step, as it may disappear during a run.
void DecorAnimObject::Excute(DecorAnimBase<>& step, DecorStepState& state) {
    engine::Object* target = _target.Get();
    auto missing = [&](const char* what) {
        // exchange returns the old flag, so the first miss logs and later loops stay silent.
        if (!std::exchange(state.reported, true))
            engine::Log::Warning("Decor {}: a step finds no {} to animate; it is skipped", GetObject().Name(), what);
    };
    try {
        if (auto* transform = dynamic_cast<DecorAnimBase<engine::Object>*>(&step)) {
            if (!target) return missing("target");
            transform->Excute(*target, state);
        } else if (auto* fade = dynamic_cast<DecorAnimBase<engine::SpriteRenderer>*>(&step)) {
            engine::SpriteRenderer* sprite = target ? target->GetComponent<engine::SpriteRenderer>() : nullptr;
            if (!sprite) return missing("sprite renderer");
            fade->Excute(*sprite, state);
        }
    } catch (const std::exception& error) {
        engine::Log::Error("Decor {}: {}", GetObject().Name(), error.what());
    }
}

}  // namespace game
