/*
 * Tests crowd members in a walled room: what a catch sets off, the counter, the arrows, setup of
 * the state list and the flight from the player. Member builds an actor with its brain and states,
 * and the tests drive it with level messages, direct calls to Perform and steps of the run. The
 * mode sent with Setup decides whether Perform catches, so tests of a catch send Setup in Hunter
 * mode first. Results are read from the dispatched messages, the world's objects and the brain.
 */
#include <gtest/gtest.h>

#include "engine/animation/feedback_player.h"
#include "engine/content/scene_builder.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/gfx/particle_emitter.h"
#include "engine/haptics/haptics.h"
#include "engine/ui/text/text.h"
#include "gameplay/camera/fx_factory.h"
#include "gameplay/enemy/actor_builder.h"
#include "gameplay/level/level_sound.h"

namespace game {
namespace {

using test::ActorRoom;

/// A crowd member as its template lays it out: rest, wander, run away.
struct Member {
    // The states hang directly under the member's object, with no behaviour child between. Without
    // withRunAway the list holds two states and rest has only its timer edge.
    Member(ActorRoom& room, glm::vec2 at, bool withRunAway = true) {
        engine::Object& object = room.run.GetWorld().CreateObject("Crowd");
        object.SetLayer(GameLayers::Enemy);
        object.SetWorldPosition(glm::vec3(at, 0.0f));
        agent = &object.AddComponent<engine::NavAgent>();
        agent->SetSpeed(3.0f);
        object.AddComponent<engine::Body>(engine::Body::Type::Dynamic);
        object.AddComponent<engine::CircleCollider>().SetRadius(0.3f);
        skeleton = &object.AddComponent<engine::SkeletonAnimation>();
        skeleton->SetDataPath("characters/runaway/runaway_sprout.json");
        brain = &object.AddComponent<FSM_Brain>();
        test::Graph g(object);
        auto& rest = g.State<FSM_Idle_State>("Rest quickly");
        auto& wander = g.State<FSM_MoveRandom_State>("MoveRandom");
        rest._agent = wander._agent = agent;
        member = &object.AddComponent<CrowdMember>();
        member->_brain = brain;
        member->_agent = agent;
        member->_skeleton = skeleton;
        // Wider than the 3 units at which the flight begins, so a member that gets this far is
        // outside the range that would start it again.
        member->_safeDistance = 4.0f;
        member->_states = {&rest, &wander};
        if (withRunAway) {
            auto& runAway = g.State<FSM_Follow_State>("RunAway");
            runAway._agent = agent;
            runAway._speed = 4.0f;
            // Added before the timer edge, so it comes first among the transitions of the resting
            // state.
            test::Graph::Edge(rest, g.Range("near", 3.0f, "<"), runAway);
            test::Graph::Edge(runAway, g.Condition<FSM_Manual_Condition>("arrived"), rest);
            member->_states.push_back(&runAway);
        }
        // Far longer than these tests run, so a resting member does not wander off by itself.
        // Wander has no edge out.
        test::Graph::Edge(rest, g.Timer("rested", 30.0f), wander);
        room.KeepPlace(*member);
    }
    CrowdMember* member = nullptr;
    FSM_Brain* brain = nullptr;
    engine::NavAgent* agent = nullptr;
    engine::SkeletonAnimation* skeleton = nullptr;
};

// All listeners append to one list, so the test checks the order across messages, effects,
// feedback, sound and haptics as well as their presence.
TEST(Crowd, AHunterCatchSendsTheMessageEffectsFeedbackSoundAndGoes) {
    ActorRoom room;
    auto& player = room.Player({3.0f, 3.0f});
    Member m(room, {8.0f, 8.0f});
    engine::Object* factory = engine::Instantiate("templates/fx/fx_factory");
    ASSERT_NE(factory, nullptr);
    auto* kill = factory->GetComponentInChildren<engine::FeedbackPlayer>(true);
    ASSERT_NE(kill, nullptr);
    std::vector<std::string> order;
    std::vector<engine::Object*> spawned;
    // Listeners after the factory's own: each sees what the factory made of the request.
    auto spawns = ServicesDispatch::Add<FxFactoryService>(FxFactoryService::SpawnFx, [&](FxFactoryService& fx) {
                      // Three characters are enough for the scale: 0.7 prints as "0.700000" and is
                      // cut to "0.7".
                      order.push_back(fx.name + " " + std::to_string(fx.scale.x).substr(0, 3));
                  }).Scoped();
    auto feedbacks = ServicesDispatch::Add<FxFactoryService>(FxFactoryService::PlayFeedback, [&](FxFactoryService& fx) {
                         // Notes whether the feedback is already running when this listener is
                         // called, which shows that the factory acted on the request.
                         order.push_back(fx.name + (kill->IsPlaying() ? " playing" : " still"));
                     }).Scoped();
    LevelSound::SetPlayer([&](const std::string& sound, float volume) { order.push_back(sound); });
    auto haptics = engine::Haptics::Listen(
        [&](engine::HapticPreset preset) { order.push_back(std::string(engine::Haptics::Name(preset))); });
    auto caught = ServicesDispatch::Add<GameplayService>([&](GameplayService& message) {
                      // Other level messages, such as the Setup sent below, pass through here too
                      // and must not enter the list.
                      if (message.name == GameplayService::CatchCrowdMember)
                          order.push_back(message.crowdMember == m.member ? "CatchCrowdMember" : "someone else");
                  }).Scoped();
    // A handle turns false once its object is destroyed, which a plain pointer could not show.
    engine::Handle<engine::Object> object = m.member->GetObject().Self();
    room.run.Advance(0.05);
    // Read before the catch, because the member no longer exists when the burst is compared with
    // it.
    const engine::Color blood = m.member->BloodColor();  // the stage's enemy skin's colour

    room.Send(GameplayService::Setup, E_Mode::Hide);
    m.member->Perform(player);  // a Hide level: nothing
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(object);

    room.Send(GameplayService::Setup, E_Mode::Hunter);
    m.member->Perform(*m.member);  // not the player: nothing
    EXPECT_TRUE(order.empty());
    m.member->Perform(player);
    // The whole list is compared, so a missing, extra or swapped step fails. It also proves that
    // the two earlier calls to Perform left nothing behind.
    EXPECT_EQ(order,
              (std::vector<std::string>{"CatchCrowdMember", "BloodExo 0.7", "Bone 0.6", "KillEnemy playing", "Kill",
                                        std::string(engine::Haptics::Name(engine::HapticPreset::Soft))}));
    EXPECT_FALSE(object);  // destroyed at once

    // The remains lie where the member was, the blood in the member's colour, each splat turned a whole angle.
    for (const char* name : {"BloodExo", "Bone"}) {
        engine::Object* remains = room.run.GetWorld().ActiveScene().FindRoot(name);
        ASSERT_NE(remains, nullptr) << name;
        EXPECT_EQ(glm::vec2(remains->WorldPosition()), glm::vec2(8.0f, 8.0f)) << name;
        ASSERT_GT(remains->ChildCount(), 0u) << name;
        const float turn = remains->Child(0).LocalEuler().z;
        // Equal to its own floor means no fraction: 37.0 passes and 37.5 fails. Together with the
        // next check this allows 0 to 89.
        EXPECT_EQ(turn, std::floor(turn)) << name;
        EXPECT_TRUE(turn >= 0.0f && turn < 90.0f) << name;
    }
    auto* burst = room.run.GetWorld().ActiveScene().FindRoot("BloodExo")->GetComponent<engine::ParticleEmitter>();
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->Settings().startColor, blood);
    // The emitter needs a step of the run before its live particles can be counted.
    room.run.Advance(0.05);
    EXPECT_GT(burst->LiveCount(), 0);
}

TEST(Crowd, TheCounterReadsCaughtOverTotalWithTwoDigits) {
    ActorRoom room;
    // Owns the Member helpers only; the objects they created belong to the room's world.
    std::vector<std::unique_ptr<Member>> members;
    for (int i = 0; i < 12; ++i) {
        // Two rows of six: index 7 gives row 1, column 1 and so the point (2.6, 3). The 0.6
        // spacing is twice the collider radius, so neighbours just touch.
        const int row = i / 6, column = i % 6;
        members.push_back(std::make_unique<Member>(room, glm::vec2(2.0f + 0.6f * column, 2.0f + row)));
    }
    engine::Object& ui = room.run.GetWorld().CreateObject("Counter");
    auto& text = ui.AddComponent<engine::Text>();
    auto& counter = ui.AddComponent<HunterCounter>();
    counter._countText = &text;
    // Called after the twelve members exist, since the total shown must include them.
    counter.Setup();
    // The leading space is part of the expected text.
    EXPECT_EQ(text.GetText(), " 00/12");
    for (int i = 0; i < 3; ++i) {
        // No member is named in the message and none is removed, so the counter must go by the
        // messages themselves, with the total staying at 12.
        GameplayService caught = GameplayService::Make(GameplayService::CatchCrowdMember);
        ServicesDispatch::Execute(caught);
    }
    EXPECT_EQ(text.GetText(), " 03/12");
}

TEST(Crowd, ArrowsFollowTheirMembersAndGoWithACatch) {
    ActorRoom room;
    auto& player = room.Player({5.0f, 5.0f});
    Member a(room, {5.0f, 9.0f});
    Member b(room, {9.0f, 5.0f});
    engine::Object& holder = room.run.GetWorld().CreateObject("Arrows");
    auto& arrows = holder.AddComponent<CrowMemberArrowNav>();
    arrows._arrowPrefab = "templates/actors/crowd_arrow";
    arrows.Setup({a.member, b.member}, &player);
    ASSERT_EQ(arrows.ArrowCount(), 2u);
    // Arrows exist from Setup on but stay hidden until ToggleShow.
    EXPECT_FALSE(arrows.ArrowOf(*a.member)->ActiveSelf());
    arrows.ToggleShow(true);
    // One step lets the arrows turn towards their members before the angles are read.
    room.run.Advance(0.05);
    EXPECT_NEAR(arrows.ArrowOf(*a.member)->WorldEuler().z, 0.0f, 0.5f);                                // straight up
    // Angles grow anticlockwise from up, so right may read as -90 or 270. Adding 360 and taking
    // the remainder brings both to 270.
    EXPECT_NEAR(std::fmod(arrows.ArrowOf(*b.member)->WorldEuler().z + 360.0f, 360.0f), 270.0f, 0.5f);  // right

    room.Send(GameplayService::Setup, E_Mode::Hunter);
    // Only the caught member's arrow may go; b is still free, which leaves one.
    a.member->Perform(player);
    EXPECT_EQ(arrows.ArrowCount(), 1u);
}

// The list lacks the run-away state, and the brain must end up with just the two given, with no
// empty entry in place of the third.
TEST(Crowd, AStateMissingFromTheListIsSkippedAtSetup) {
    ActorRoom room;
    Member m(room, {5.0f, 5.0f}, /*withRunAway=*/false);
    room.Player({2.0f, 2.0f});
    room.run.Advance(0.05);
    room.Send(GameplayService::Setup, E_Mode::Hunter);
    EXPECT_EQ(m.brain->States().size(), 2u);
}

// No Player object is created in this room, so there is nothing to flee from. The positions are
// compared exactly, so even a small offset fails.
TEST(Crowd, FleePointWithoutAPlayerIsTheMembersOwnPosition) {
    ActorRoom room;
    Member m(room, {5.0f, 5.0f});
    room.run.Advance(0.05);
    room.Send(GameplayService::Setup, E_Mode::Hunter);
    EXPECT_EQ(m.member->FleePoint(), m.member->GetObject().WorldPosition());
}

// In a room with the real physics and navigation, a resting member runs from a player who comes near.
TEST(CrowdInARoom, AMemberFleesFromThePlayer) {
    ActorRoom room;
    auto& player = room.Player({3.0f, 3.0f});
    // The member starts about 2.12 units from the player, within the 3 that trigger the flight.
    Member m(room, {4.5f, 4.5f});
    room.run.Advance(0.05);
    room.Send(GameplayService::Setup, E_Mode::Hunter);
    room.Send(GameplayService::ChangePhase, E_Mode::Hunter, E_Phase::Prepare);
    const float start =
        glm::distance(glm::vec2(player.GetObject().WorldPosition()), glm::vec2(m.member->GetObject().WorldPosition()));
    // Remembered in a flag because the flight may be over before the loop ends. The loop covers 2
    // seconds, 40 steps of 0.05.
    bool ran = false;
    for (int i = 0; i < 40; ++i) {
        room.run.Advance(0.05);
        // The brain may have no current state, so the pointer is tested before its name is read.
        if (m.brain->Current() && m.brain->Current()->Name == "RunAway") {
            ran = true;
            EXPECT_EQ(m.skeleton->CurrentAnimation(), "run_scare");
        }
    }
    EXPECT_TRUE(ran);
    const float after =
        glm::distance(glm::vec2(player.GetObject().WorldPosition()), glm::vec2(m.member->GetObject().WorldPosition()));
    // From a start of about 2.12 the member must end more than 4.12 away, which is just beyond its
    // safe distance of 4.
    EXPECT_GT(after, start + 2.0f);
}

}  // namespace
}  // namespace game
