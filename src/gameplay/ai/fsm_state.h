#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/registry/registry.h"
#include "gameplay/ai/fsm_condition.h"

namespace game {

class FSM_Brain;
struct FSM_Transition;

/// Base of the states of the AI state machine. A state owns its outgoing transitions in priority order; entering
/// it enters the condition of every transition (so timers start), leaving it exits them. Concrete states override
/// FSM_Update and, when they override Enter or Exit, call the base first. Exit must tolerate a state that was never
/// entered: deactivating a brain exits all of its states.
class FSM_State : public engine::Component {
public:
    static void Describe(engine::Class<FSM_State>& type);
    ~FSM_State() override;

    /// The key by which brains, transitions and owners find the state (exact, case-sensitive).
    std::string Name;

    /// Owners' work after the state's own entry and exit (animations, sounds).
    engine::Event<> onEnter;
    engine::Event<> onExit;

    /// Stores the brain that runs this state.
    virtual void Setup(FSM_Brain& brain);
    virtual void Enter();
    virtual void FSM_Update() = 0;
    virtual void Exit();

    /// The first transition, in list order, whose target's name the brain knows and whose condition then passes:
    /// its wired target. A transition missing a condition or a target is never taken.
    FSM_State* Next();

    /// The condition of the first transition whose condition is a T.
    template <class T>
    T* FindCondition() const;
    /// The same among transitions whose target is named `state`.
    template <class T>
    T* FindConditionForState(const std::string& state) const;

    const std::vector<FSM_Transition>& FSM_Transitions() const { return _fsmTransitions; }
    std::vector<FSM_Transition>& FSM_Transitions() { return _fsmTransitions; }
    /// The brain given by Setup, or null.
    FSM_Brain* Brain() const;

protected:
    std::vector<FSM_Transition> _fsmTransitions;
    engine::Handle<engine::Component> _brain;  // an FSM_Brain
};

/// One outgoing edge: a condition component and the state it leads to.
struct FSM_Transition {
    static void Describe(engine::Class<FSM_Transition>& type);

    FSM_Condition* Condition() const { return _condition.Get(); }
    FSM_State* NextState() const { return _nextState.Get(); }
    void Enter() {
        if (FSM_Condition* condition = _condition.Get()) condition->Enter();
    }
    bool CheckCondition() {
        FSM_Condition* condition = _condition.Get();
        return condition && condition->CheckCondition();
    }

    engine::Handle<FSM_Condition> _condition;
    engine::Handle<FSM_State> _nextState;
};

template <class T>
T* FSM_State::FindCondition() const {
    for (const FSM_Transition& transition : _fsmTransitions)
        if (T* found = dynamic_cast<T*>(transition.Condition())) return found;
    return nullptr;
}

template <class T>
T* FSM_State::FindConditionForState(const std::string& state) const {
    for (const FSM_Transition& transition : _fsmTransitions) {
        T* found = dynamic_cast<T*>(transition.Condition());
        const FSM_State* next = transition.NextState();
        if (found && next && next->Name == state) return found;
    }
    return nullptr;
}

}  // namespace game
