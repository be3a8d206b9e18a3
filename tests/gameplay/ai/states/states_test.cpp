/*
 * Drives the enemy AI states by hand, mostly through a brain on one shared owner object, and
 * checks what they leave behind: positions, agent speed and path, light level, messages sent. A
 * state is made on the graph, given its fields, handed to the brain, then entered by JumpToState
 * or a direct Enter. Game time moves only when the room is advanced, so an order such as update,
 * advance, update is part of what is tested. Failed mesh searches are forced by swapping in a
 * sampler that finds nothing.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/light/light.h"
#include "gameplay/ai/states/fake_nav_agent.h"
#include "gameplay/ai/states/fsm_tele_trigger_area.h"
#include "gameplay/ai/states/fsm_teleport_states.h"
#include "gameplay/enemy/actor_builder.h"

namespace game {
namespace {

using test::ActorRoom;

// Members are built in the order they are declared, before the constructor body runs: the room
// supplies the world for the owner, and the owner must exist before the brain and graph that use
// it. The agent comes last, added in the body once the owner stands at its place. Moving a member
// up past one it reads would use an object not yet built.
struct States : ::testing::Test {
    States() {
        brainObject.SetWorldPosition({5.5f, 5.5f, 0.0f});
        agent = &brainObject.AddComponent<engine::NavAgent>();
    }
    ActorRoom room;
    engine::Object& brainObject = room.run.GetWorld().CreateObject("Owner");
    engine::NavAgent* agent = nullptr;
    FSM_Brain& brain = brainObject.AddComponent<FSM_Brain>();
    test::Graph g{brainObject};
};

// The search asks twenty times with a reach that grows by 0.5: 5.0 at first, 5.5 next, 14.5 at the
// last. With no answer at all the target falls back to the world position of the state's own
// object, not the player's or the zero point.
TEST_F(States, EverySampleFailingTeleportSearchesWiderAndLandsOnItsOwnPosition) {
    room.Player({5.5f, 5.5f});
    std::vector<float> asked;
    ai::SetMeshSample([&](glm::vec2, float maxDistance) -> std::optional<glm::vec2> {
        asked.push_back(maxDistance);
        return std::nullopt;
    });
    auto& teleport = g.State<FSM_Teleport_State>("Teleport");
    // Moves the state's object off its default place, so that a fallback to an untouched position
    // could not pass for the right one.
    teleport.GetObject().SetLocalPosition({1.0f, -2.0f, 0.0f});
    teleport._teleportDestRange = {2.0f, 3.0f};  // every candidate lies inside the room
    room.run.Advance(0.05);
    room.Send(GameplayService::Setup);
    brain.AddState({&teleport});
    // Zero here selects the call without a fallout argument and 90 the call with one, so both
    // forms must search and fall back alike.
    for (float fallout : {0.0f, 90.0f}) {
        // Emptied for every pass; otherwise the second would count 40 requests instead of 20.
        asked.clear();
        const glm::vec3 landed = fallout == 0.0f ? teleport.GetTeleTarget(StageObject::FindByName("Player"))
                                                 : teleport.GetTeleTarget(StageObject::FindByName("Player"), fallout);
        ASSERT_EQ(asked.size(), 20u) << fallout;
        for (size_t i = 0; i < asked.size(); ++i)
            EXPECT_FLOAT_EQ(asked[i], 5.0f + 0.5f * static_cast<float>(i));
        EXPECT_EQ(landed, teleport.GetObject().WorldPosition());
    }
}

// Wander gives up sooner than teleport, after ten requests from 5.0 to 9.5, and its fallback is
// the zero vector rather than a position of its own.
TEST_F(States, EverySampleFailingWanderSearchesTenTimesAndWalksToTheOrigin) {
    std::vector<float> asked;
    ai::SetMeshSample([&](glm::vec2, float maxDistance) -> std::optional<glm::vec2> {
        asked.push_back(maxDistance);
        return std::nullopt;
    });
    auto& wander = g.State<FSM_MoveRandom_State>("MoveRandom");
    wander._agent = agent;
    brain.AddState({&wander});
    // Entered directly and once, so the ten requests belong to a single entry.
    wander.Enter();
    ASSERT_EQ(asked.size(), 10u);
    EXPECT_FLOAT_EQ(asked.front(), 5.0f);
    EXPECT_FLOAT_EQ(asked.back(), 9.5f);
    EXPECT_EQ(wander.Dest(), glm::vec3(0.0f));
}

TEST_F(States, TeleportSamplesLandOnTheMeshInsideTheBound) {
    room.Player({5.5f, 5.5f});
    auto& teleport = g.State<FSM_Teleport_State>("Teleport");
    teleport._agent = agent;
    teleport._teleportDestRange = {2.0f, 4.0f};
    room.run.Advance(0.05);
    room.Send(GameplayService::Setup);
    brain.AddState({&teleport});
    std::vector<std::string> brains;
    // The subscription lives to the end of the test and hears one message a jump, including the
    // jumps to the state that is already current.
    auto heard =
        ServicesDispatch::Add<FSMService>([&](FSMService& m) { brains.push_back(m.brain->BrainName()); }).Scoped();
    for (int i = 0; i < 10; ++i) {
        brain.JumpToState(&teleport);
        // Read straight after the jump with no frame in between: the agent must have been moved
        // during entry.
        const glm::vec2 at = agent->Position();
        EXPECT_TRUE(engine::Rect(1, 1, 10, 10).Contains(at)) << at.x << "," << at.y;  // inside the walls
    }
    EXPECT_EQ(brains.size(), 10u);
}

// Entry sets the agent to 2.0 x 1.5 = 3.0, the state's speed times the multiplier stored earlier.
// The path is renewed only after a full interval: at 0.9 s the destination still stands, at 1.1 s
// it becomes the player's position.
TEST_F(States, ChaseRepathsOnceAnIntervalAndTakesTheSpeedMultiplierAtEntry) {
    auto& player = room.Player({9.5f, 9.5f});
    auto& chase = g.State<FSM_Chase_State>("Chase");
    auto& idle = g.State<FSM_Idle_State>("Idle");
    chase._agent = idle._agent = agent;
    chase._speed = 2.0f;
    brain.AddState({&idle, &chase});
    room.run.Advance(0.05);
    chase.ChangeSpeed(1.5f);  // not current: nothing yet
    // 3.5 is the speed the agent had before any state touched it; neither _speed nor the
    // multiplier reaches it until entry.
    EXPECT_FLOAT_EQ(agent->Speed(), 3.5f);
    brain.JumpToState(&chase);
    EXPECT_FLOAT_EQ(agent->Speed(), 3.0f);
    // Taken after the jump, so it holds whatever destination the entry itself left.
    const glm::vec2 before = agent->Destination();
    chase.FSM_Update();
    room.run.Advance(0.9);
    chase.FSM_Update();
    EXPECT_EQ(agent->Destination(), before);  // not in the first second
    room.run.Advance(0.2);
    chase.FSM_Update();
    EXPECT_EQ(agent->Destination(), glm::vec2(player.GetObject().WorldPosition()));
    // Idle must halt the agent, or it would go on walking the path chase gave it.
    brain.JumpToState(&idle);
    EXPECT_TRUE(agent->IsStopped());
}

TEST_F(States, LockedUpPacesLeftRightAndBack) {
    auto& locked = g.State<FSM_LockedUp_State>("LockedUp");
    locked._moveRange = 1.0f;
    locked._durPerLoop = 3.0f;
    brain.AddState({&locked});
    // With the agent off, any movement seen below comes from the state alone.
    agent->SetEnabled(false);
    locked.Enter();
    // From where it stands: left end, right end, back to the state object (here the owner's own position); a
    // quarter, three quarters and the whole of the 4-unit walk.
    const float expected[] = {4.5f, 6.5f, 5.5f};
    // Waits between checks, not moments on the clock: the sums are 0.75, 2.25 and 3.0 s of the 3 s
    // loop, or 1, 3 and 4 units walked.
    const double at[] = {0.75, 1.5, 0.75};
    for (int i = 0; i < 3; ++i) {
        room.run.Advance(at[i]);
        EXPECT_NEAR(brainObject.WorldPosition().x, expected[i], 0.1f) << i;
    }
    room.run.Advance(0.75);  // the loop restarts from the start of the path
    EXPECT_NEAR(brainObject.WorldPosition().x, 4.5f, 0.1f);
    locked.Exit();
    // Taken in the middle of a loop, where a walk that outlived the exit would show within the
    // next half second.
    const glm::vec3 stopped = brainObject.WorldPosition();
    room.run.Advance(0.5);
    EXPECT_EQ(brainObject.WorldPosition(), stopped);
}

TEST_F(States, TheLightGoesBackOnlyAfterAVisit) {
    engine::Object& level = room.run.GetWorld().CreateObject("Light");
    auto& global = level.AddComponent<engine::GlobalLight>();
    auto& cycle = level.AddComponent<LightCycle>();
    cycle.SetCycleTime(0.7f);
    auto& light = g.State<FSM_ToggleLight_State>("Light");
    auto& timer = g.Timer("light timer", 2.0f);
    light._lightCycle = &cycle;
    light._timerCondition = &timer;
    // The keys rise only to 0.2, well under the 0.7 set above, so a light driven by the curve
    // cannot be mistaken for one put back.
    light._lightCurve = engine::Curve({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 0.2f, 0.0f, 0.0f}});
    auto& idle = g.State<FSM_Idle_State>("Idle");
    brain.AddState({&idle, &light});
    brain.ActiveBrain();
    // Also gives the timer its first frame; an entry made before that would be undone and the
    // timer would not run.
    room.run.Advance(0.05);

    brain.DeActiveBrain();  // the level's end exits every state; the light state never ran
    EXPECT_FLOAT_EQ(cycle.CycleTime(), 0.7f);
    EXPECT_FLOAT_EQ(global.Intensity(), 0.7f);

    brain.ActiveBrain();
    brain.JumpToState(&light);
    // The timer is tied to the state by a field and no edge is made for it, so the test starts it
    // itself.
    timer.Enter();
    // Half a second of a two-second timer: the exit below comes while the light is still being
    // changed.
    for (int i = 0; i < 30; ++i) {
        light.FSM_Update();
        room.run.Advance(1.0 / 60.0);
    }
    EXPECT_LT(cycle.CycleTime(), 0.7f);
    brain.DeActiveBrain();
    EXPECT_FLOAT_EQ(cycle.CycleTime(), 0.7f);
    brain.DeActiveBrain();  // a second exit leaves it too
    EXPECT_FLOAT_EQ(cycle.CycleTime(), 0.7f);
}

// Arrival is reported through the condition on the edge to idle. The second visit matters most: it
// would show an arrival left over from the first, or a second handler added on top of the old one.
TEST_F(States, FakeAgentFollowStartsEachVisitUnarrivedWithOneListener) {
    engine::Object& mover = room.run.GetWorld().CreateObject("Mover");
    mover.SetWorldPosition({5.5f, 5.5f, 0.0f});
    auto& fake = mover.AddComponent<FakeNavAgent>();
    fake._followSpeed = 6.0f;
    fake._own = mover.Self();
    auto& follow = g.State<FSM_FakeAgentFollow_State>("Follow");
    follow._navAgent = &fake;
    follow._radiusCheck = 2.0f;
    auto& idle = g.State<FSM_Idle_State>("Idle");
    auto& arrived = g.Condition<FSM_Manual_Condition>("arrived");
    test::Graph::Edge(follow, arrived, idle);
    brain.AddState({&follow, &idle});

    for (int visit = 0; visit < 2; ++visit) {
        brain.JumpToState(&follow);
        EXPECT_FALSE(arrived.CheckCondition()) << visit;  // a fresh visit has not arrived
        // At most 120 frames, two seconds, so a mover that does not arrive fails the check below
        // instead of looping for ever.
        for (int i = 0; i < 120 && fake.IsPlaying(); ++i)
            room.run.Advance(1.0 / 60.0);
        EXPECT_TRUE(arrived.CheckCondition()) << visit;
    }
    // Two entries leave one handler; if they piled up, a single arrival would be reported twice.
    EXPECT_EQ(fake.onReachTarget.HandlerCount(), 1u);
}

// The 2 x 2 sprite at (5, 5) spans 4 to 6 on both axes. Moving within it to (5.5, 5.2) adds
// nothing; only leaving to (8, 8) and returning to (4.6, 4.6) brings the second message.
TEST_F(States, TeleTriggerAreaTellsTheHunterOncePerEntering) {
    auto& player = room.Player({1.5f, 1.5f});
    engine::Object& areaObject = room.run.GetWorld().CreateObject("Area 1");
    areaObject.SetWorldPosition({5.0f, 5.0f, 0.0f});
    auto& sprite = areaObject.AddComponent<engine::SpriteRenderer>();
    sprite.SetSize({2.0f, 2.0f});
    auto& area = areaObject.AddComponent<FSM_TeleTriggerArea>();
    area._area = &sprite;
    int heard = 0;
    auto listen = ServicesDispatch::Add<EnemyService>([&](EnemyService& m) {
                      if (m.name == EnemyService::TriggerArea) ++heard;
                  }).Scoped();
    // The expected number is the running total, not the messages of that step.
    struct Step {
        glm::vec2 at;
        int heard;
    } steps[] = {{{1.5f, 1.5f}, 0}, {{5.0f, 5.0f}, 1}, {{5.5f, 5.2f}, 1}, {{8.0f, 8.0f}, 1}, {{4.6f, 4.6f}, 2}};
    for (const Step& step : steps) {
        player.GetObject().SetWorldPosition(glm::vec3(step.at, 0.0f));
        // One frame a step, because the area looks at the player as the frame runs and not when
        // the player is moved.
        room.run.Advance(1.0 / 60.0);
        EXPECT_EQ(heard, step.heard) << step.at.x;
    }
    EXPECT_EQ(FSM_TeleTriggerArea::Find("Area 1"), &area);
}

}  // namespace
}  // namespace game
