/*
 * Checks the order in which a state machine enters, updates, leaves and switches its states.
 * Recording states and conditions write each call to one log, and the tests compare that log with
 * the exact sequence expected. The fixture builds states and edges as scene objects, and a test
 * then adds the states to the brain, activates it and ticks it by hand. Jumps, name lookups and
 * the teleport message are tested without activating the brain.
 */
#include "gameplay/ai/fsm_brain.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "foundation/bus/services_dispatch.h"
#include "gameplay/gameplay_run.h"

namespace game {
namespace {

using test::GameplayRun;

// States and conditions are created by the world and don't know the fixture, so they reach its log
// through this pointer. Null means nothing is recorded.
std::vector<std::string>* g_log = nullptr;
void Note(const std::string& entry) {
    if (g_log) g_log->push_back(entry);
}

/// A state that records its calls.
class RecordingState : public FSM_State {
public:
    void Enter() override {
        FSM_State::Enter();
        Note(Name + ".Enter");
    }
    // The base method isn't called, yet conditions are still asked after it, so an override
    // doesn't have to check the transitions itself.
    void FSM_Update() override { Note(Name + ".Update"); }
    void Exit() override {
        FSM_State::Exit();
        Note(Name + ".Exit");
    }
};

/// A condition with a fixed answer that records being asked.
class AskedCondition : public FSM_Condition {
public:
    bool CheckCondition() override {
        Note(label + "?");
        return answer;
    }
    std::string label;
    bool answer = true;
};

/// A small scene: one object per state, each transition's condition on an object of its own.
struct Machine : ::testing::Test {
    Machine() { g_log = &log; }
    // Runs before the members are destroyed. The log goes before the world that holds the states,
    // so a late Exit must find null here and not a dead vector.
    ~Machine() override { g_log = nullptr; }

    RecordingState& State(const std::string& name) {
        auto& state = t.run.GetWorld().CreateObject(name).AddComponent<RecordingState>();
        state.Name = name;
        return state;
    }
    // Appends the edge, so edges are tried in the order of these calls. The condition is returned
    // for tests that compare its address.
    AskedCondition& Edge(FSM_State& from, FSM_State& to, bool answer) {
        auto& condition = t.run.GetWorld().CreateObject(from.Name + "->" + to.Name).AddComponent<AskedCondition>();
        condition.label = to.Name;
        condition.answer = answer;
        FSM_Transition transition;
        transition._condition = &condition;
        transition._nextState = &to;
        from.FSM_Transitions().push_back(transition);
        return condition;
    }

    GameplayRun t;
    std::vector<std::string> log;
    FSM_Brain& brain = t.run.GetWorld().CreateObject("Hunter").AddComponent<FSM_Brain>();
};

TEST_F(Machine, TheFirstPassingEdgeToAKnownStateIsTakenAndOthersAreNeverAsked) {
    auto& a = State("A");
    auto& b = State("B");
    auto& c = State("C");
    auto& x = State("X");  // not in the brain
    // This edge would pass, but its target is unknown to the brain. It is skipped before its
    // condition is asked, which is why the log has no "X?".
    Edge(a, x, true);
    Edge(a, b, true);
    Edge(a, c, true);
    brain.AddState({&a, &b, &c});

    EXPECT_FALSE(brain.Active());
    brain.ActiveBrain();
    EXPECT_EQ(brain.Current(), nullptr);  // activation enters the first state without making it current
    brain.FSM_Update();
    // One tick updates A, takes the first good edge and enters B. C isn't asked once B has passed,
    // and B gets its first update on the next tick.
    EXPECT_EQ(log, (std::vector<std::string>{"A.Enter", "A.Update", "B?", "A.Exit", "B.Enter"}));
    EXPECT_EQ(brain.Current(), &b);

    log.clear();
    brain.FSM_Update();  // B has no edges: it stays
    EXPECT_EQ(log, (std::vector<std::string>{"B.Update"}));
}

TEST_F(Machine, EdgesWithoutConditionOrTargetOrWithAFailingTestAreNotTaken) {
    auto& a = State("A");
    auto& b = State("B");
    a.FSM_Transitions().push_back({});  // nothing wired
    FSM_Transition noTarget;
    noTarget._condition = &Edge(a, b, false);
    // Put in front, so the tick meets an edge without a target, then the blank one, then the edge
    // to B whose condition fails.
    a.FSM_Transitions().insert(a.FSM_Transitions().begin(), noTarget);
    brain.AddState({&a, &b});
    brain.ActiveBrain();
    brain.FSM_Update();
    // The first tick makes the entered state current even when no edge is taken.
    EXPECT_EQ(brain.Current(), &a);
    EXPECT_EQ(a.Next(), nullptr);
}

TEST_F(Machine, JumpsWorkOnInactiveBrainsAndDeactivationExitsEveryState) {
    auto& a = State("A");
    auto& b = State("B");
    auto& berserk = State("Berserk");
    brain.AddState({&a, &b});
    brain.AddState({&berserk});
    EXPECT_EQ(berserk.Brain(), &brain);  // added states reach their brain before any activation

    brain.JumpToState("Berserk");
    EXPECT_EQ(brain.Current(), &berserk);
    // An unknown name or a null state leaves the current one in place, with no Exit and no Enter.
    brain.JumpToState("Nobody");
    brain.JumpToState(static_cast<FSM_State*>(nullptr));
    EXPECT_EQ(brain.Current(), &berserk);
    brain.JumpToState(&a);
    EXPECT_EQ(log, (std::vector<std::string>{"Berserk.Enter", "Berserk.Exit", "A.Enter"}));

    log.clear();
    brain.FSM_Update();  // inactive: no tick
    EXPECT_TRUE(log.empty());
    brain.DeActiveBrain();
    // Exit reaches each added state in the order of adding, even B, which was never entered. An
    // Exit must therefore cope without a matching Enter. Current is kept.
    EXPECT_EQ(log, (std::vector<std::string>{"A.Exit", "B.Exit", "Berserk.Exit"}));
    EXPECT_EQ(brain.Current(), &a);
}

TEST_F(Machine, LookupsAreByExactName) {
    auto& chase = State("Chase");
    brain.AddState({&chase});
    FSM_State* found = nullptr;
    EXPECT_TRUE(brain.TryFindState("Chase", found));
    EXPECT_EQ(found, &chase);
    EXPECT_FALSE(brain.TryFindState("chase", found));
    // A failed search also clears the output, so an earlier result can't be mistaken for a match.
    EXPECT_EQ(found, nullptr);
    EXPECT_FALSE(brain.HasState("Chase "));
    EXPECT_EQ(brain.BrainName(), "Hunter");

    auto& other = State("Catch");
    auto& near = Edge(chase, other, false);
    EXPECT_EQ(chase.FindCondition<AskedCondition>(), &near);
    // Catch was not added to the brain: the search goes through the state's own edges and compares
    // the target's name.
    EXPECT_EQ(chase.FindConditionForState<AskedCondition>("Catch"), &near);
    EXPECT_EQ(chase.FindConditionForState<AskedCondition>("Berserk"), nullptr);
}

TEST_F(Machine, AnEmptyBrainSaysSoAndStaysInactive) {
    engine::LogCapture capture;
    brain.ActiveBrain();
    EXPECT_TRUE(capture.Contains("Brain Hunter don't have state", engine::LogLevel::Error));
    EXPECT_FALSE(brain.Active());
    // A tick on a brain without states must do nothing, as there is no first state to fall back
    // on.
    brain.FSM_Update();
}

TEST_F(Machine, TeleportTellsWhichBrainTeleported) {
    // Declared before the subscription, which is destroyed first, because the handler writes
    // through a reference to it.
    FSM_Brain* heard = nullptr;
    auto listen = ServicesDispatch::Add<FSMService>([&](FSMService& message) {
                      if (message.name == FSMService::TeleportEvent) heard = message.brain.Get();
                  }).Scoped();
    FSMService::Teleport(brain);
    EXPECT_EQ(heard, &brain);
}

}  // namespace
}  // namespace game
