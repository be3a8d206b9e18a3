#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/registry/asset_ref.h"
#include "engine/task/cancellation.h"
#include "engine/task/task.h"
#include "gameplay/ai/fsm_condition.h"
#include "stage/decor/decor_anim_base.h"
#include "stage/decor/decor_anim_so.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

/// Plays decor presets on an object (a lamp that swings, a branch that shivers): once, in sequence or at random,
/// with a random pause between presets. A condition (a range to the player) can start the run; with
/// InsideCollider, no longer holding it stops the run after the current preset and its pause.
class DecorAnimObject : public engine::Component {
public:
    enum class PlayType : int32_t { Once = 0, LoopSequence = 1, LoopRandom = 2 };
    enum class ConditionType : int32_t { Notset = 0, Always = 1, EnterCollider = 2, InsideCollider = 3 };
    enum class EState : int32_t { Idle = 0, Ready = 1, Playing = 2, End = 3 };

    static void Describe(engine::Class<DecorAnimObject>& type);

    /// Starts a run when Ready.
    void PlayAnim();
    /// Stops a playing run (it notices at its next preset) and goes back to Ready.
    void StopAnim();

    EState State() const { return _state; }
    /// What this object holds for a step of one of its presets; null outside them.
    const DecorStepState* StepState(size_t preset, size_t step) const;

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    engine::Task<> Co_Run();
    void Excute(DecorAnimBase<>& step, DecorStepState& state);
    void CancelRun();

    engine::Handle<engine::Object> _target;
    glm::vec2 _interval{1.5f, 2.5f};  // seconds between presets, drawn in [x, y]
    PlayType _playType = PlayType::Once;
    ConditionType _conditionType = ConditionType::Notset;
    bool _autoPlayIfCan = true;
    engine::Handle<FSM_Condition> _condition;
    std::vector<engine::AssetRef<DecorAnim_SO>> _animPreset;

    EState _state = EState::Idle;
    std::optional<engine::CancellationSource> _tokenSource;
    // A run checks the token the object holds when a preset starts, not the one it began with: a run that a quick
    // stop and restart left going plays on beside the new one.
    engine::CancellationToken _cancellationToken;
    std::vector<std::vector<DecorStepState>> _steps;  // per preset, per step
};

}  // namespace game
