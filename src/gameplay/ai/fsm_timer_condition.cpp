/*
 * Counts frame time while Playing and passes once the count exceeds a duration settled at entry.
 * Enter arms the timer and picks the duration, OnLateUpdate adds to Moment, and CheckCondition
 * only compares, so asking it repeatedly changes nothing. The entry flag has to be cleared, by
 * Exit or by the reset in OnStart, before Enter can restart the count.
 */
#include "gameplay/ai/fsm_timer_condition.h"

#include "engine/core/random.h"
#include "engine/time/clock.h"
#include "gameplay/ai/enemy_config.h"

namespace game {

void FSM_Timer_Condition::Describe(engine::Class<FSM_Timer_Condition>& type) {
    type.Field("_offsetDuration", &FSM_Timer_Condition::_offsetDuration)
        .Field("_durationKey", &FSM_Timer_Condition::_durationKey)
        .Field("_duration", &FSM_Timer_Condition::_duration)
        .Field("_setDurationThroughScript", &FSM_Timer_Condition::_setDurationThroughScript);
}

void FSM_Timer_Condition::OnStart() {
    _state = E_State::Notset;
    _initalize = false;
}

void FSM_Timer_Condition::OnLateUpdate() {
    if (_state == E_State::Playing) Moment += engine::Time::DeltaTime();
}

void FSM_Timer_Condition::Enter() {
    if (_initalize) return;
    _initalize = true;
    _state = E_State::Playing;
    Moment = 0.0f;
    if (_setDurationThroughScript) return;
    if (_durationKey.empty()) {
        // Equal bounds give a fixed duration without spending a random draw: (2, 2) gives 2, while
        // (1, 3) draws between them.
        _duration = _offsetDuration.x == _offsetDuration.y
                        ? _offsetDuration.x
                        : engine::Random::Range(_offsetDuration.x, _offsetDuration.y);
    } else {
        _duration = EnemyConfigManager::Instance().GetAttribute(_durationKey);
    }
}

bool FSM_Timer_Condition::CheckCondition() {
    // The comparison is strict, so even a duration of 0 does not pass at entry, where Moment is 0.
    return _state == E_State::Playing && Moment > _duration;
}

void FSM_Timer_Condition::Exit() {
    _initalize = false;
    _state = E_State::Notset;
}

void FSM_Timer_Condition::SetDuration(float duration) {
    _setDurationThroughScript = true;
    _duration = duration;
}

}  // namespace game
