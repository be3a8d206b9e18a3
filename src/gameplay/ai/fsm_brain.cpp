/*
 * Runs the state machine by polling: each tick the brain updates its current state, asks it for a
 * passing transition, and performs the exit, switch and entry itself. Brain and states refer to
 * each other through handles that are resolved at each use and checked for null, so a destroyed
 * state is passed over. A state has to be given its brain by Setup before Next can choose
 * anything, which both ActiveBrain and AddState do.
 */
#include "gameplay/ai/fsm_brain.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "foundation/bus/services_dispatch.h"

namespace game {

void FSM_State::Describe(engine::Class<FSM_State>& type) {
    type.Field("Name", &FSM_State::Name).Field("_fSM_Transitions", &FSM_State::_fsmTransitions);
}

FSM_State::~FSM_State() = default;

// The handle is of the base component type, as the state header only forward-declares the brain;
// Brain() casts it back.
void FSM_State::Setup(FSM_Brain& brain) {
    _brain = engine::Handle<engine::Component>(&brain);
}

FSM_Brain* FSM_State::Brain() const {
    return dynamic_cast<FSM_Brain*>(_brain.Get());
}

// Conditions start before onEnter is raised, so listeners find them already running. A condition
// shared by two transitions is entered twice.
void FSM_State::Enter() {
    for (FSM_Transition& transition : _fsmTransitions)
        transition.Enter();
    onEnter.Raise();
}

void FSM_State::Exit() {
    for (FSM_Transition& transition : _fsmTransitions)
        if (FSM_Condition* condition = transition.Condition()) condition->Exit();
    onExit.Raise();
}

FSM_State* FSM_State::Next() {
    FSM_Brain* brain = Brain();
    if (!brain) return nullptr;
    for (FSM_Transition& transition : _fsmTransitions) {
        FSM_State* next = transition.NextState();
        FSM_Condition* condition = transition.Condition();
        if (!next || !condition) continue;
        // The name is tested first: a target the brain does not run is never asked about.
        if (!brain->HasState(next->Name)) continue;
        // Polling stops at the first pass, so later conditions are not tested in this tick. That
        // matters for conditions whose check changes them, such as a Sequence combination.
        if (condition->CheckCondition()) return next;
    }
    return nullptr;
}

void FSM_Transition::Describe(engine::Class<FSM_Transition>& type) {
    type.Field("_condition", &FSM_Transition::_condition).Field("_nextState", &FSM_Transition::_nextState);
}

void FSM_Brain::Describe(engine::Class<FSM_Brain>& type) {
    type.Field("_brainName", &FSM_Brain::_brainName)
        .Field("_states", &FSM_Brain::_states)
        .Operation("ActiveBrain", &FSM_Brain::ActiveBrain)
        .Operation("DeActiveBrain", &FSM_Brain::DeActiveBrain);
}

std::string FSM_Brain::BrainName() const {
    return _brainName.empty() ? GetObject().Name() : _brainName;
}

void FSM_Brain::ActiveBrain() {
    if (_states.empty()) {
        engine::Log::Error("Brain " + GetObject().Name() + " don't have state");
        return;
    }
    // All states get the brain before the first is entered, so entry code can already reach the
    // brain and jump to the others.
    for (const auto& state : _states)
        if (FSM_State* s = state.Get()) s->Setup(*this);
    if (FSM_State* first = _states.front().Get()) first->Enter();
    _active = true;
}

void FSM_Brain::DeActiveBrain() {
    for (const auto& state : _states)
        if (FSM_State* s = state.Get()) s->Exit();
    _active = false;
}

void FSM_Brain::FSM_Update() {
    if (!_active || _states.empty()) return;
    // Adopted without calling Enter, because ActiveBrain has already entered the first state.
    if (!_current) _current = _states.front();
    FSM_State* current = _current.Get();
    if (!current) return;  // the entry state is gone
    current->FSM_Update();
    // The update may have jumped or destroyed: the transition is chosen from the state current now.
    current = _current.Get();
    if (!current) return;
    if (FSM_State* next = current->Next()) {
        // Exit comes before Enter because both states may share a condition: the other way round,
        // the old state's exit would switch off what the new one just started. `_current` is set
        // before Enter so that a jump made inside Enter leaves the right state and its target
        // stays current.
        current->Exit();
        _current = next;
        next->Enter();
    }
}

void FSM_Brain::AddState(const std::vector<FSM_State*>& states) {
    for (FSM_State* state : states) {
        if (!state) continue;
        _states.emplace_back(state);
        state->Setup(*this);
    }
}

bool FSM_Brain::HasState(const std::string& name) const {
    return FindState(name) != nullptr;
}

bool FSM_Brain::TryFindState(const std::string& name, FSM_State*& state) const {
    state = FindState(name);
    return state != nullptr;
}

// With duplicate names the first live state in list order wins.
FSM_State* FSM_Brain::FindState(const std::string& name) const {
    for (const auto& handle : _states)
        if (FSM_State* state = handle.Get(); state && state->Name == name) return state;
    return nullptr;
}

// Jumping to the state already current exits and enters it again, which restarts its conditions.
// The list is not consulted, so `next` need not be in it.
void FSM_Brain::JumpToState(FSM_State* next) {
    if (!next) return;
    if (FSM_State* current = _current.Get()) current->Exit();
    _current = next;
    next->Enter();
}

// A name the brain does not know is ignored without a log.
void FSM_Brain::JumpToState(const std::string& name) {
    FSM_State* state = nullptr;
    if (TryFindState(name, state)) JumpToState(state);
}

void FSMService::Teleport(FSM_Brain& brain) {
    auto instance = ServicesDispatch::GetInstance<FSMService>();
    // The instance is shared between sends, so both fields are written each time before it goes
    // out.
    instance->name = TeleportEvent;
    instance->brain = engine::Handle<FSM_Brain>(&brain);
    ServicesDispatch::Execute(*instance);
}

}  // namespace game
