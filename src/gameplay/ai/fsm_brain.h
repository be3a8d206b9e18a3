#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/registry/registry.h"
#include "foundation/bus/base_service.h"
#include "gameplay/ai/fsm_state.h"

namespace game {

/// A small data-driven state machine: an ordered list of states, the first of which is the entry state. Its owner
/// (the hunter, a crowd member) activates it when the Prepare phase begins, calls FSM_Update once a frame and
/// deactivates it at the level's end. At most one transition is taken per tick, and a state entered in a tick is
/// first updated in the next one.
class FSM_Brain : public engine::Component {
public:
    static void Describe(engine::Class<FSM_Brain>& type);

    /// The authored name, or the object's name when that is empty.
    std::string BrainName() const;
    const std::vector<engine::Handle<FSM_State>>& States() const { return _states; }
    /// The state being run; null until the first tick after activation (activation enters the first state but
    /// does not make it current).
    FSM_State* Current() const { return _current.Get(); }
    /// Whether ticks run; owners write it to pause and resume.
    bool Active() const { return _active; }
    void SetActive(bool active) { _active = active; }

    /// Gives every state this brain, enters the first and turns ticks on. An empty brain logs
    /// "Brain <name> don't have state" and stays inactive.
    void ActiveBrain();
    /// Exits every state in list order, entered or not, and turns ticks off; the current state stays current.
    void DeActiveBrain();
    /// One tick: update the current state, then take its first passing transition.
    void FSM_Update();
    /// Appends the states in order (duplicates too) and gives each of them this brain, so jumps reach them before
    /// any activation.
    void AddState(const std::vector<FSM_State*>& states);
    bool HasState(const std::string& name) const;
    bool TryFindState(const std::string& name, FSM_State*& state) const;
    FSM_State* FindState(const std::string& name) const;
    /// Exits the current state (if any), makes `next` current and enters it, active or not. Null changes nothing.
    void JumpToState(FSM_State* next);
    void JumpToState(const std::string& name);

protected:
    void OnCreate() override { _active = false; }

private:
    std::string _brainName;
    std::vector<engine::Handle<FSM_State>> _states;
    engine::Handle<FSM_State> _current;
    bool _active = false;
};

/// "Teleport": a brain's teleport state was entered. Sent on the bus's shared instance.
class FSMService : public BaseService<FSMService> {
public:
    static void Describe(engine::Class<FSMService>& type) {}

    static constexpr const char* TeleportEvent = "Teleport";

    /// Fills the shared instance with "Teleport" and `brain`, and sends it.
    static void Teleport(FSM_Brain& brain);

    engine::Handle<FSM_Brain> brain;
};

}  // namespace game
