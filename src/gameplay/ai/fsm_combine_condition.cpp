/*
 * Presents a list of conditions as a single guard. Enter starts all members or just the first,
 * depending on the mode; in Sequence the later ones are started from CheckCondition, so the chain
 * advances only while it is polled.
 */
#include "gameplay/ai/fsm_combine_condition.h"

namespace game {

void FSM_Combine_Condition::Describe(engine::Class<FSM_Combine_Condition>& type) {
    type.Field("_combineType", &FSM_Combine_Condition::_combineType)
        .Field("_conditions", &FSM_Combine_Condition::_conditions);
}

void FSM_Combine_Condition::Enter() {
    _initalize = true;
    switch (_combineType) {
        case E_CombineType::Sequence:
            if (!_conditions.empty())
                if (FSM_Condition* first = _conditions.front().Get()) first->Enter();
            break;
        case E_CombineType::Parallel:
            for (const auto& member : _conditions)
                if (FSM_Condition* condition = member.Get()) condition->Enter();
            break;
    }
}

bool FSM_Combine_Condition::CheckCondition() {
    switch (_combineType) {
        case E_CombineType::Parallel:
            // Stops at the first failure, leaving later members unpolled in this call.
            for (const auto& member : _conditions) {
                FSM_Condition* condition = member.Get();
                if (!condition || !condition->CheckCondition()) return false;  // a destroyed member fails
            }
            return true;
        case E_CombineType::Sequence:
            for (size_t i = 0; i < _conditions.size(); ++i) {
                FSM_Condition* condition = _conditions[i].Get();
                // Entered only when not yet running, so that polling does not restart a timer.
                // With members A, B, C where A passes and B fails, B is entered here, C is exited
                // below and the result is false. Once B passes, C is entered and tested within the
                // same call.
                if (condition && !condition->Initalize()) condition->Enter();
                if (condition && condition->CheckCondition()) continue;
                for (size_t j = i + 1; j < _conditions.size(); ++j)
                    if (FSM_Condition* later = _conditions[j].Get()) later->Exit();
                return false;
            }
            return true;
    }
    return false;
}

}  // namespace game
