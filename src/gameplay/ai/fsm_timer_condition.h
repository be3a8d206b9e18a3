#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/registry/registry.h"
#include "foundation/util/enum_table.h"
#include "gameplay/ai/fsm_condition.h"

namespace game {

/// Passes once more than its duration has been counted since Enter. It counts scaled time after each frame
/// (late update) while Playing; owners pause it by writing Pause. A running timer ignores Enter, so one shared by
/// several states, or inside a combination, counts on across their exits and entries. The phase clock and the
/// player use timers of their own as clocks.
class FSM_Timer_Condition : public FSM_Condition {
public:
    enum class E_State : int32_t { Notset = 0, Pause = 1, Playing = 2 };

    static void Describe(engine::Class<FSM_Timer_Condition>& type);

    /// Starts counting from 0 unless already entered. The duration is drawn anew on each such entry (a key wins
    /// over the authored range), unless SetDuration fixed it.
    void Enter() override;
    /// Playing and Moment > Duration.
    bool CheckCondition() override;
    /// Stops and forgets the entry; Moment keeps its value.
    void Exit() override;
    /// Fixes the duration for this and every later entry; does not start the timer.
    void SetDuration(float duration);
    float TimeRemain() const { return _duration - Moment; }

    float Duration() const { return _duration; }
    E_State State() const { return _state; }
    void SetState(E_State state) { _state = state; }

    void SetOffsetDuration(glm::vec2 range) { _offsetDuration = range; }
    void SetDurationKey(std::string key) { _durationKey = std::move(key); }

    /// Seconds counted since the last Enter.
    float Moment = 0.0f;

    /// Timers take their first frame before the components that own them, so an owner that enters one in its own
    /// first frame is not undone by the timer's reset.
    int StartOrder() const override { return -100; }

protected:
    /// A timer entered before its first frame is reset here and counts only once entered again.
    void OnStart() override;
    void OnLateUpdate() override;

private:
    glm::vec2 _offsetDuration{0.0f};  // seconds: shortest, longest
    std::string _durationKey;         // enemy attribute of the duration; wins when set
    float _duration = 0.0f;
    bool _setDurationThroughScript = false;
    E_State _state = E_State::Notset;
};

template <>
struct EnumTable<FSM_Timer_Condition::E_State> {
    static constexpr EnumEntry<FSM_Timer_Condition::E_State> kEntries[] = {
        {"Notset", FSM_Timer_Condition::E_State::Notset},
        {"Pause", FSM_Timer_Condition::E_State::Pause},
        {"Playing", FSM_Timer_Condition::E_State::Playing},
    };
};

}  // namespace game
