#pragma once

#include "engine/core/component.h"
#include "engine/registry/registry.h"

namespace game {

/// Base of the guards of state-machine transitions (timer, ranges, combination, manual). One condition component
/// may guard several transitions, and code outside the state machine (player, phase clock, stage objects) drives
/// condition components of its own. `Initalize()` is true between Enter and Exit.
class FSM_Condition : public engine::Component {
public:
    static void Describe(engine::Class<FSM_Condition>& type) {}

    bool Initalize() const { return _initalize; }
    void SetInitalize(bool entered) { _initalize = entered; }

    virtual void Enter() { _initalize = true; }
    virtual bool CheckCondition() = 0;
    virtual void Exit() { _initalize = false; }

protected:
    bool _initalize = false;
};

}  // namespace game
