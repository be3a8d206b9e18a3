/*
 * Drives a hunter through a level's life by broadcasting service messages and advancing simulated
 * time, then reads its state, brain, agent, collider, animation and sound. The messages act while
 * they are being sent, so many checks follow a send with no frame between. The tests share the
 * enemy configuration manager, reached through its singleton, and write the hunter type into it
 * before building the hunter. They run one short frame before sending the first message, since
 * that frame lets the hunter find the player. The last tests repeat this with real navigation and
 * with the authored templates.
 */
#include <gtest/gtest.h>

#include "engine/content/scene_builder.h"
#include "engine/core/log.h"
#include "gameplay/ai/enemy_config.h"
#include "gameplay/ai/states/fsm_teleport_states.h"
#include "gameplay/enemy/actor_builder.h"
#include "presentation/audio/audio_control.h"

namespace game {
namespace {

using test::ActorRoom;
using test::Hunter;

// GoogleTest builds a new fixture for each test, so the room and whatever was built in it are not
// carried from one test to the next.
struct HunterTest : ::testing::Test {
    // Stage 1's record of the shipped configuration, made the test's own.
    void Configure(const std::string& type, float angry) {
        // Must be a reference: a copy would be edited and dropped, and the manager's record would
        // stay as it was.
        EnemyConfig& record = EnemyConfigManager::Instance()._enemyConfigs[1];
        record._enemyType = type;
        record._attributes.Set("Angry_SpeedMul", angry);
    }
    /// Setup, Prepare and Hide of a Hide level.
    void StartHide() {
        // No time passes between the three messages, so a countdown started in Prepare has not run
        // out when Hide begins. A test that needs it finished sends the phases itself and advances
        // between them.
        room.Send(GameplayService::Setup);
        room.Send(GameplayService::ChangePhase, E_Mode::Hide, E_Phase::Prepare);
        room.Send(GameplayService::ChangePhase, E_Mode::Hide, E_Phase::Hide);
    }
    ActorRoom room;
};

// Between the two reference distances the volume falls in a straight line, and outside them it is
// clamped. With 2 and 10, distance 6 gives (10 - 6) / (10 - 2) = 0.5, while 0 stays at 1 and 14
// stays at 0.
TEST_F(HunterTest, FootstepVolumeFallsFromFullToSilenceOverTheReferenceDistances) {
    auto& player = room.Player({2.0f, 2.0f});
    Hunter hunter(room, {2.0f, 2.0f});
    hunter.enemy->_footstepRefPlayerVolumn = {2.0f, 10.0f};
    room.run.Advance(0.05);  // first frame finds the player
    struct Case {
        float distance, volume;
    } cases[] = {{0.0f, 1.0f}, {2.0f, 1.0f}, {6.0f, 0.5f}, {10.0f, 0.0f}, {14.0f, 0.0f}};
    for (const Case& c : cases) {
        // The hunter stands at the same point the offset is measured from, so the x offset is the
        // whole distance. No frame runs before the volume is read, so neither actor can move in
        // between.
        player.GetObject().SetWorldPosition({2.0f + c.distance, 2.0f, 0.0f});
        EXPECT_FLOAT_EQ(hunter.enemy->GetFootstepVolumn(), c.volume) << c.distance;
    }
}

// The footstep loop starts at a quarter of the distance volume when the Hide phase begins; the hunter's own
// updates, each 0.2 s, then set the plain distance volume.
TEST_F(HunterTest, FootstepsStartAtAQuarterOfTheDistanceVolume) {
    Configure("default", 1.3f);
    // Both stand at y 3, so the distance is 8 - 2 = 6, the middle of the reference range.
    room.Player({8.0f, 3.0f});
    Hunter hunter(room, {2.0f, 3.0f});
    hunter.enemy->_footstepRefPlayerVolumn = {2.0f, 10.0f};
    room.run.Advance(0.05);
    StartHide();
    auto* steps =
        AudioControl::Instance()->FindEntry(AudioControl::EntryName("Enemy footstep", AudioControl::Category::Sfx));
    // Stops the test here if the sound was never started, because the lines below dereference the
    // entry.
    ASSERT_NE(steps, nullptr);
    EXPECT_FLOAT_EQ(steps->volume, 0.125f);  // distance 6: 0.5, a quarter of it
    EXPECT_TRUE(steps->loop);
    EXPECT_EQ(steps->group, "EnemyGroup");
    // Just longer than one 0.2 s update, so the hunter has set the volume itself at least once.
    room.run.Advance(0.25);
    // 0.35 is the volume at distance 7.2, which leaves room for the hunter's pacing and is still
    // far above the quartered 0.125.
    EXPECT_GT(steps->volume, 0.35f);  // about 0.5 as it paces: no longer quartered
}

TEST_F(HunterTest, WithoutAPlayerTheVolumeIsSilence) {
    Hunter hunter(room, {2.0f, 2.0f});
    room.run.Advance(0.05);
    EXPECT_EQ(hunter.enemy->GetFootstepVolumn(), 0.0f);
}

// One hunter goes through a whole Hide round, and each step relies on the state left by the one
// before. Moving a message changes what the later checks see.
TEST_F(HunterTest, SetupKeepsTheConfiguredBehaviourAndThePhasesDriveBrainAgentColliderAndSpeed) {
    Configure("default", 1.5f);
    room.Player({9.0f, 9.0f});
    Hunter hunter(room, {3.0f, 3.0f}, /*withHide1=*/true);
    room.run.Advance(0.05);
    EXPECT_EQ(hunter.enemy->EnemyType(), "default");
    EXPECT_FLOAT_EQ(hunter.enemy->AngrySpeedMul(), 1.5f);

    room.Send(GameplayService::Setup);
    room.run.Advance(0.05);
    EXPECT_EQ(hunter.enemy->GetObject().FindChild("hide_1"), nullptr);  // the other behaviour is gone
    ASSERT_EQ(hunter.brain->States().size(), 5u);
    // The place in the list matters as well as the name: the revive check further down picks its
    // state by index.
    EXPECT_EQ(hunter.brain->States()[0]->Name, "LockedUp");
    EXPECT_FLOAT_EQ(hunter.brain->States()[0]->FindCondition<FSM_Timer_Condition>()->Duration(), 1.0f);

    room.Send(GameplayService::ChangePhase, E_Mode::Hide, E_Phase::Prepare);
    EXPECT_EQ(hunter.enemy->State(), Enemy::E_State::Playing);
    // Playing does not yet mean dangerous: through Prepare the hunter can neither navigate nor be
    // touched, and the Hide phase switches both on.
    EXPECT_FALSE(hunter.agent->Enabled());
    EXPECT_FALSE(hunter.collider->Enabled());
    // The first state's timer lasts 1 s, as checked above, so 1.2 s is past its end with some
    // frames to spare.
    room.run.Advance(1.2);  // the Prepare countdown ends the pacing
    EXPECT_EQ(hunter.CurrentName(), "Chase");
    EXPECT_EQ(hunter.skeleton->CurrentAnimation(), "hunt_run");

    room.Send(GameplayService::ChangePhase, E_Mode::Hide, E_Phase::Hide);
    EXPECT_TRUE(hunter.agent->Enabled());
    EXPECT_TRUE(hunter.collider->Enabled());
    room.Send(GameplayService::ChangePhase, E_Mode::Hide, E_Phase::Angry);
    EXPECT_FLOAT_EQ(hunter.agent->Speed(), 6.0f);  // 4 x 1.5 at once in the current chase
    EXPECT_EQ(hunter.skeleton->CurrentAnimation(), "hunt_attack");

    room.Send(GameplayService::Time3sRemain);
    EXPECT_EQ(hunter.CurrentName(), "Berserk");

    // An order that differs from the expected 45, so the check below passes only if the revive
    // writes it.
    hunter.skeleton->SetSortingOrder(3);
    room.Send(GameplayService::Revive);
    EXPECT_EQ(hunter.Current(), hunter.brain->States()[1].Get());
    EXPECT_EQ(hunter.skeleton->SortingOrder(), 45);

    room.Send(GameplayService::Result);
    EXPECT_EQ(hunter.enemy->State(), Enemy::E_State::Lock);
    EXPECT_FALSE(hunter.brain->Active());
}

// Hide and Collect leave the hunter active after Setup but Hunter mode switches it off, and of the
// three only Hide takes it to Playing in Prepare.
TEST_F(HunterTest, ModesDecideWhatSetupAndThePhasesDo) {
    struct Case {
        E_Mode mode;
        bool activeAfterSetup;
        Enemy::E_State afterPrepare;
    } cases[] = {{E_Mode::Hide, true, Enemy::E_State::Playing},
                 {E_Mode::Collect, true, Enemy::E_State::NotSet},
                 {E_Mode::Hunter, false, Enemy::E_State::NotSet}};
    for (const Case& c : cases) {
        // A new room for each case, so the state left by one mode cannot reach the next.
        ActorRoom local;
        Hunter hunter(local, {3.0f, 3.0f});
        local.run.Advance(0.05);
        local.Send(GameplayService::Setup, c.mode);
        EXPECT_EQ(hunter.enemy->GetObject().ActiveSelf(), c.activeAfterSetup) << static_cast<int>(c.mode);
        local.Send(GameplayService::ChangePhase, c.mode, E_Phase::Prepare);
        EXPECT_EQ(hunter.enemy->State(), c.afterPrepare) << static_cast<int>(c.mode);
        local.Send(GameplayService::Time3sRemain, c.mode);
        // Compares two truth values, so it also fails if the hunter goes berserk in Collect or
        // Hunter mode.
        EXPECT_EQ(hunter.CurrentName() == "Berserk", c.mode == E_Mode::Hide);  // the last-seconds rage is Hide's
    }
}

TEST_F(HunterTest, AWormHoleRestartsOnlyTheFirstTeleportTimerAndATeleportRestartsAll) {
    Configure("hide_1", 1.4f);
    Hunter hunter(room, {3.0f, 3.0f});
    test::Graph g(hunter.enemy->GetObject());
    auto& first = g.Timer("first", 5.0f);
    auto& second = g.Timer("second", 5.0f);
    // Replaces the whole list, so these two are the only timers the messages below can reach, and
    // their order decides which one counts as first.
    hunter.enemy->_teleTimerCondition = {&first, &second};
    room.run.Advance(0.05);
    first.Enter();
    second.Enter();
    // Brings both timers to about 1 s, so a Moment of 0 afterwards proves a restart and one above
    // 0.9 proves the timer was left alone.
    room.run.Advance(1.0);

    InteractObjService wormHole;
    wormHole.name = InteractObjService::Perform;
    wormHole.type = "WormHole";
    ServicesDispatch::Execute(wormHole);
    EXPECT_EQ(first.Moment, 0.0f);
    EXPECT_FLOAT_EQ(first.Duration(), 2.0f);  // hide1 "DelayTeleAfterPlayerTele_Time"
    EXPECT_GT(second.Moment, 0.9f);
    EXPECT_FLOAT_EQ(second.Duration(), 5.0f);

    // Moves the first timer off 0 again, otherwise its restart by the teleport could not be seen.
    room.run.Advance(0.5);
    FSMService::Teleport(*hunter.brain);
    for (FSM_Timer_Condition* timer : {&first, &second}) {
        EXPECT_EQ(timer->Moment, 0.0f);
        EXPECT_FLOAT_EQ(timer->Duration(), 9.0f);  // hide1 "TeleCooldown_Time"
        EXPECT_TRUE(timer->Initalize());
    }
}

TEST_F(HunterTest, TeleportTimersOfABehaviourDestroyedAtSetupAreSkipped) {
    Configure("default", 1.3f);
    Hunter hunter(room, {3.0f, 3.0f}, /*withHide1=*/true);
    test::Graph g(hunter.enemy->GetObject());
    auto& kept = g.Timer("kept", 5.0f);
    hunter.enemy->_teleTimerCondition.push_back(&kept);  // after the hide_1 one, which dies at Setup
    room.run.Advance(0.05);
    room.Send(GameplayService::Setup);
    room.run.Advance(0.05);
    // The list is not compacted when a behaviour is destroyed: the entry stays and its handle
    // reads null. Code that walks the list has to step over such entries.
    ASSERT_EQ(hunter.enemy->_teleTimerCondition.front().Get(), nullptr);
    FSMService::Teleport(*hunter.brain);
    EXPECT_TRUE(kept.Initalize());
    InteractObjService wormHole;
    wormHole.name = InteractObjService::Perform;
    wormHole.type = "WormHole";
    // Any value other than 0 would do: it makes the restart visible.
    kept.Moment = 3.0f;
    ServicesDispatch::Execute(wormHole);  // the first present entry is the kept one
    EXPECT_EQ(kept.Moment, 0.0f);
}

// Goes through invisible, visible and invisible again, because becoming visible changes how the
// wander state ends, and that change must not outlast the next invisibility.
TEST_F(HunterTest, ASecondInvisibilityWandersAgainInsteadOfChasing) {
    Configure("default", 1.3f);
    room.Player({9.0f, 9.0f});
    Hunter hunter(room, {3.0f, 3.0f});
    room.run.Advance(0.05);
    StartHide();

    hunter.enemy->OnPlayerMessage("InVisible");
    room.run.Advance(0.1);
    EXPECT_EQ(hunter.CurrentName(), "MoveRandom");
    hunter.enemy->OnPlayerMessage("Visible");
    room.run.Advance(0.1);
    EXPECT_EQ(hunter.CurrentName(), "Chase");

    hunter.enemy->OnPlayerMessage("InVisible");
    // Ten times the earlier wait, so a wander that still had the way back to the chase would have
    // taken it by now.
    room.run.Advance(1.0);
    EXPECT_EQ(hunter.CurrentName(), "MoveRandom");  // the wander's own exit is back, so it keeps wandering
}

TEST_F(HunterTest, VisibleLeavesOtherHunterTypesAlone) {
    Configure("hide_1", 1.3f);
    Hunter hunter(room, {3.0f, 3.0f});
    room.run.Advance(0.05);
    hunter.enemy->OnPlayerMessage("Visible");
    // An empty Condition shows that the message put no exit in place for a hunter of this type.
    EXPECT_FALSE(static_cast<bool>(hunter.visible->Condition));
}

TEST_F(HunterTest, TheInvisibilityWaitEndsWithTheHunter) {
    Hunter hunter(room, {3.0f, 3.0f});
    room.run.Advance(0.05);
    hunter.enemy->OnPlayerMessage("InVisible");  // the agent is off: the wait runs on
    engine::Object& object = hunter.enemy->GetObject();
    room.run.GetWorld().Destroy(object);
    // Capturing starts after the destruction, so the check covers what is logged in the frames
    // that follow it.
    engine::LogCapture log;
    room.run.Advance(0.2);  // nothing of the hunter is touched again (the sanitizer would say)
    EXPECT_FALSE(log.Contains("Handle", engine::LogLevel::Error));
}

// A forced teleport goes to the point in the message, and the state's own Target must still be set
// afterwards.
TEST_F(HunterTest, ForceTeleLandsWhereAskedAndKeepsTheSampler) {
    Configure("hide_1", 1.3f);
    room.Player({9.0f, 9.0f});
    Hunter hunter(room, {3.0f, 3.0f});
    test::Graph g(hunter.enemy->GetObject());
    auto& teleport = g.State<FSM_Teleport_State>("Teleport");
    // The state is built in code, so its agent is wired by hand instead of by a scene file.
    teleport._agent = hunter.agent;
    room.run.Advance(0.05);
    room.Send(GameplayService::Setup);
    hunter.brain->AddState({&teleport});
    room.Send(GameplayService::ChangePhase, E_Mode::Hide, E_Phase::Prepare);
    room.Send(GameplayService::ChangePhase, E_Mode::Hide, E_Phase::Hide);
    auto before = teleport.Target;
    EnemyService force;
    force.name = EnemyService::ForceTele;
    force.vec3Param = {7.5f, 4.5f, 0.0f};
    ServicesDispatch::Execute(force);
    // Checked with no frame in between: the message itself enters the state and moves the agent.
    EXPECT_EQ(hunter.CurrentName(), "Teleport");
    EXPECT_NEAR(hunter.agent->Position().x, 7.5f, 0.01f);
    EXPECT_NEAR(hunter.agent->Position().y, 4.5f, 0.01f);
    ASSERT_TRUE(static_cast<bool>(teleport.Target));
}

// In a small maze with the real physics and navigation, the hunter walks round the wall and touches the player.
TEST(HunterInAMaze, FindsAndTouchesAStandingPlayer) {
    // Twelve by twelve cells with a closed border. The inner wall fills columns 1 to 8 of row 6,
    // so columns 9 and 10 are the only way from the hunter at y 9.5 to the player at y 2.5.
    std::vector<std::string> rows(12, std::string(12, '.'));
    for (int i = 0; i < 12; ++i)
        rows[0][i] = rows[11][i] = rows[i][0] = rows[i][11] = '#';
    for (int c = 1; c <= 8; ++c)
        rows[6][c] = '#';  // a wall across, open at the right
    ActorRoom room(rows);
    EnemyConfigManager::Instance()._enemyConfigs[1]._enemyType = "default";
    auto& player = room.Player({2.5f, 2.5f});
    Hunter hunter(room, {2.5f, 9.5f});
    room.run.Advance(0.05);
    room.Send(GameplayService::Setup);
    room.Send(GameplayService::ChangePhase, E_Mode::Hide, E_Phase::Prepare);
    room.run.Advance(1.2);
    room.Send(GameplayService::ChangePhase, E_Mode::Hide, E_Phase::Hide);
    // Gives the hunter at most 400 x 0.05 = 20 simulated seconds and stops at the first touch.
    for (int i = 0; i < 400 && player.touchedBy.empty(); ++i)
        room.run.Advance(0.05);
    // Must be an assertion that ends the test, since front() on an empty list is undefined.
    ASSERT_FALSE(player.touchedBy.empty());
    EXPECT_EQ(player.touchedBy.front(), "Enemy");
    EXPECT_LT(glm::distance(glm::vec2(hunter.enemy->GetObject().WorldPosition()), glm::vec2(2.5f, 2.5f)), 1.0f);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The authored actors: each hunter type keeps its own behaviour; the crowd member gets its three states in Hunter
// levels and two elsewhere.
TEST(ActorTemplates, EachHunterTypeKeepsItsBehaviourAndTheCrowdMemberItsStates) {
    struct Case {
        const char* type;
        std::vector<std::string> states;
    } cases[] = {
        {"default", {"LockedUp", "Chase", "Catch", "Berserk", "MoveRandom"}},
        {"hide_1", {"LockedUp", "Chase", "Catch", "Berserk", "Teleport", "CheckTeleport", "MoveRandom"}},
        {"hide_2", {"LockedUp", "Chase", "Catch", "Berserk", "Light", "Swap", "MoveRandom"}},
    };
    for (const Case& c : cases) {
        test::ActorRoom room;
        // Written before the template is instantiated, so the hunter finds its type from the
        // start.
        EnemyConfigManager::Instance()._enemyConfigs[1]._enemyType = c.type;
        engine::Object* object = engine::Instantiate("templates/actors/hunter");
        ASSERT_NE(object, nullptr);
        auto* enemy = object->GetComponent<Enemy>();
        room.KeepPlace(*enemy);
        room.run.Advance(0.05);
        EXPECT_EQ(enemy->EnemyType(), c.type);
        room.Send(GameplayService::Setup);
        room.run.Advance(0.05);
        std::vector<std::string> names;
        for (const auto& state : enemy->Brain()->States())
            names.push_back(state->Name);
        // Compares names and order together, so a state that is moved within a template fails here
        // too.
        EXPECT_EQ(names, c.states) << c.type;
        EXPECT_EQ(object->ChildCount(), 2u) << c.type;  // the figure and the kept behaviour
        EXPECT_NE(object->FindChild(c.type), nullptr) << c.type;
        // The first teleport timer belongs to the hide_1 behaviour, so its handle is null once
        // Setup has kept another one.
        EXPECT_EQ(enemy->_teleTimerCondition.front().Get() != nullptr, std::string(c.type) == "hide_1");
    }
    for (E_Mode mode : {E_Mode::Hide, E_Mode::Hunter}) {
        test::ActorRoom room;
        room.Player({2.0f, 2.0f});
        engine::Object* object = engine::Instantiate("templates/actors/crowd_member");
        ASSERT_NE(object, nullptr);
        auto* member = object->GetComponent<CrowdMember>();
        object->SetWorldPosition({8.0f, 8.0f, 0.0f});
        room.KeepPlace(*member);
        room.run.Advance(0.05);
        room.Send(GameplayService::Setup, mode);
        // Counted straight after Setup, before a frame or a phase message could change the list.
        EXPECT_EQ(member->Brain()->States().size(), mode == E_Mode::Hunter ? 3u : 2u);
        room.Send(GameplayService::ChangePhase, mode, E_Phase::Prepare);
        room.run.Advance(0.1);
        EXPECT_EQ(member->Skeleton()->CurrentAnimation(), "idle");
    }
}

}  // namespace
}  // namespace game
