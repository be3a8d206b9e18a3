#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/registry/registry.h"
#include "foundation/util/enum_table.h"
#include "gameplay/ai/fsm_condition.h"

namespace game {

/// Combines other condition components. Parallel: all members are entered with it and must all pass (an empty list
/// passes). Sequence: a member is entered only once every member before it passes, and exited again as soon as
/// one before it fails. Exit leaves the members running, so member timers count on across the owner state's exits
/// (cooldowns rely on this).
class FSM_Combine_Condition : public FSM_Condition {
public:
    enum class E_CombineType : int32_t { Parallel = 0, Sequence = 1 };

    static void Describe(engine::Class<FSM_Combine_Condition>& type);

    void Enter() override;
    bool CheckCondition() override;

    E_CombineType _combineType = E_CombineType::Parallel;
    std::vector<engine::Handle<FSM_Condition>> _conditions;  // not owned: members are ordinary components
};

/// A condition whose test code supplies; without one it never passes. Exit keeps the predicate.
class FSM_Manual_Condition : public FSM_Condition {
public:
    static void Describe(engine::Class<FSM_Manual_Condition>& type) {}

    void Enter() override { _initalize = true; }
    bool CheckCondition() override { return Condition ? Condition() : false; }

    std::function<bool()> Condition;
};

template <>
struct EnumTable<FSM_Combine_Condition::E_CombineType> {
    static constexpr EnumEntry<FSM_Combine_Condition::E_CombineType> kEntries[] = {
        {"Parallel", FSM_Combine_Condition::E_CombineType::Parallel},
        {"Sequence", FSM_Combine_Condition::E_CombineType::Sequence},
    };
};

}  // namespace game
