/*
 * Assembles enemy state machines and a complete hunter from code, without loading a template.
 * Graph puts each state and condition on its own child of a root object and links them with
 * transitions. Hunter lets a Graph fill its "default" behaviour child, then adds the Enemy
 * component and hands it the parts built before. Graph creates objects in the current run's world
 * while Hunter uses the room's, so the room's run has to be the current one.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/skeleton/skeleton_renderer.h"
#include "gameplay/ai/fsm_combine_condition.h"
#include "gameplay/ai/fsm_range_conditon.h"
#include "gameplay/ai/fsm_timer_condition.h"
#include "gameplay/ai/states/fsm_movement_states.h"
#include "gameplay/enemy/actor_room.h"
#include "gameplay/enemy/crowd_member.h"
#include "gameplay/enemy/enemy.h"

namespace test {

/// Builds state machines in code: a state or condition per child object, as the templates lay them out.
struct Graph {
    explicit Graph(engine::Object& root) : root(root) {}

    // The name serves as object name, state name and map key. A second state with the same name
    // takes over the map entry, while the first object stays in the world.
    template <class S>
    S& State(const std::string& name) {
        engine::Object& object = engine::Run::Current().GetWorld().CreateObject(name);
        object.SetParent(&root, false);
        auto& state = object.AddComponent<S>();
        state.Name = name;
        states[name] = &state;
        return state;
    }
    // Conditions are not recorded in a map; the returned reference is the way to reach one later,
    // so keep it if a test must drive it.
    template <class C>
    C& Condition(const std::string& name) {
        engine::Object& object = engine::Run::Current().GetWorld().CreateObject(name);
        object.SetParent(&root, false);
        return object.AddComponent<C>();
    }
    // Appends to the source state, so its transitions stand in the order of the Edge calls. Source
    // and target may be the same state.
    static void Edge(game::FSM_State& from, game::FSM_Condition& condition, game::FSM_State& to) {
        game::FSM_Transition transition;
        transition._condition = &condition;
        transition._nextState = &to;
        from.FSM_Transitions().push_back(transition);
    }
    game::FSM_Range_Conditon& Range(const std::string& name, float range, const char* operation) {
        auto& condition = Condition<game::FSM_Range_Conditon>(name);
        condition._range = range;
        condition._operation = operation;
        return condition;
    }
    game::FSM_Timer_Condition& Timer(const std::string& name, float seconds) {
        auto& timer = Condition<game::FSM_Timer_Condition>(name);
        // The same number goes in twice, which leaves no spread between the two values:
        // Timer("Tele cooldown", 5.0f) passes {5, 5}.
        timer.SetOffsetDuration({seconds, seconds});
        return timer;
    }

    // Held by reference, so a Graph must not be used after its root object is gone.
    engine::Object& root;
    std::map<std::string, game::FSM_State*> states;
};

/// The hunter as the templates make it, with a "default" behaviour (and, when asked, a "hide_1" one).
struct Hunter {
    // Components come first, then the behaviour children, then Enemy, because each step takes
    // pointers to what the earlier ones made.
    Hunter(ActorRoom& room, glm::vec2 at, bool withHide1 = false) {
        engine::World& world = room.run.GetWorld();
        engine::Object& object = world.CreateObject("Enemy");
        object.SetLayer(game::GameLayers::Enemy);
        object.SetWorldPosition(glm::vec3(at, 0.0f));
        agent = &object.AddComponent<engine::NavAgent>();
        // Agent and collider both start disabled, so a freshly built hunter neither navigates nor
        // collides until something enables them.
        agent->SetEnabled(false);
        object.AddComponent<engine::Body>(engine::Body::Type::Dynamic);
        collider = &object.AddComponent<engine::CircleCollider>();
        collider->SetRadius(0.3f);
        collider->SetEnabled(false);
        skeleton = &object.AddComponent<engine::SkeletonAnimation>();
        skeleton->SetDataPath("characters/hunter/hunter_beast.json");
        brain = &object.AddComponent<game::FSM_Brain>();

        engine::Object& behaviour = world.CreateObject("default");
        behaviour.SetParent(&object, false);
        Graph g(behaviour);
        auto& lockedUp = g.State<game::FSM_LockedUp_State>("LockedUp");
        auto& chase = g.State<game::FSM_Chase_State>("Chase");
        auto& catchState = g.State<game::FSM_Chase_State>("Catch");
        auto& berserk = g.State<game::FSM_Chase_State>("Berserk");
        auto& wander = g.State<game::FSM_MoveRandom_State>("MoveRandom");
        // One agent serves all four moving states; LockedUp gets none.
        chase._agent = catchState._agent = berserk._agent = wander._agent = agent;
        chase._speed = 4.0f;
        catchState._speed = 4.5f;
        catchState._updateAgent = 0.2f;
        berserk._speed = 6.5f;
        berserk._updateAgent = 0.2f;
        wander._speed = 3.0f;
        // At 99 seconds this timer keeps a short test in LockedUp unless the test moves the brain
        // on itself.
        Graph::Edge(lockedUp, g.Timer("Prepare timer", 99.0f), chase);
        // The two ranges leave a gap that stops flicker between the states: at distance 3, Chase
        // stays Chase because 3 is not below 2.5, and Catch stays Catch because 3 is not above 4.
        Graph::Edge(chase, g.Range("Near", 2.5f, "<"), catchState);
        Graph::Edge(catchState, g.Range("Far", 4.0f, ">"), chase);
        arrival = &g.Condition<game::FSM_Manual_Condition>("Arrived");
        visible = &g.Condition<game::FSM_Manual_Condition>("Seen again");
        // Arriving leads back into the same state. No edge made here enters or leaves Berserk, so
        // a test has to jump there.
        Graph::Edge(wander, *arrival, wander);
        Graph::Edge(wander, *visible, chase);
        // Copied because the Graph ends with the constructor. Only the states of "default" are in
        // it.
        states = g.states;

        enemy = &object.AddComponent<game::Enemy>();
        enemy->_brain = brain;
        enemy->_agent = agent;
        enemy->_collider = collider;
        enemy->_skeleton = skeleton;
        enemy->_enemyBehavior.Set("default", behaviour.Self());
        if (withHide1) {
            engine::Object& other = world.CreateObject("hide_1");
            other.SetParent(&object, false);
            // This second graph holds a timer and no states; the timer is also listed on the
            // enemy, next to the behaviour it belongs to.
            Graph h(other);
            hide1Timer = &h.Timer("Tele cooldown", 5.0f);
            enemy->_enemyBehavior.Set("hide_1", other.Self());
            enemy->_teleTimerCondition.push_back(hide1Timer);
        }
        room.KeepPlace(*enemy);
    }

    game::FSM_State* Current() const { return brain->Current(); }
    // An empty string means the brain has no current state.
    std::string CurrentName() const { return brain->Current() ? brain->Current()->Name : ""; }

    // These pointers own nothing: the objects belong to the room's world, so they must not be used
    // once the room or the hunter is destroyed.
    game::Enemy* enemy = nullptr;
    game::FSM_Brain* brain = nullptr;
    engine::NavAgent* agent = nullptr;
    engine::CircleCollider* collider = nullptr;
    engine::SkeletonAnimation* skeleton = nullptr;
    game::FSM_Manual_Condition* arrival = nullptr;
    game::FSM_Manual_Condition* visible = nullptr;
    // Stays null unless the hunter was built with withHide1.
    game::FSM_Timer_Condition* hide1Timer = nullptr;
    std::map<std::string, game::FSM_State*> states;
};

}  // namespace test
