/*
 * Walks a player through a linked pair of WormHoles and checks the teleport, its side effects and
 * the conditions that stop it. HoleRoom spawns the pair, places the two holes apart and records
 * each interaction message, so a test can tell a hole that reacted from one that also teleported.
 * The player is put into a hole with MovePlayer or steered with MoveDir, then Seconds lets the
 * room react.
 */
#include "stage/pads/worm_hole.h"

#include <gtest/gtest.h>

#include "engine/physics/body.h"
#include "gameplay/profile/user.h"
#include "sdk/local/stand_ins.h"
#include "stage/stage_room.h"

namespace game {
namespace {

using test::StageRoom;

struct HoleRoom : StageRoom {
    HoleRoom() {
        _interact = ServicesDispatch::Add<InteractObjService>([this](InteractObjService& message) {
                        interactions.push_back(message.type);
                    }).Scoped();
        engine::Object& pair = Spawn("templates/stage/items/worm_holes", {0, 0, 0});
        a = &Get<WormHole>(*pair.FindChild("WormHoleA"));
        b = &Get<WormHole>(*pair.FindChild("WormHoleB"));
        // The holes are 6 units apart on both axes, so a position of (3, 3) or (9, 9) tells
        // clearly which one the player is in.
        a->GetObject().SetWorldPosition({3, 3, 0});
        b->GetObject().SetWorldPosition({9, 9, 0});
        Frame();
    }
    // Writes the object's position and its physics body together, so neither has to catch up with
    // the other.
    void MovePlayer(glm::vec3 to) {
        player->GetObject().SetWorldPosition(to);
        player->Rb()->Teleport(glm::vec2(to));
    }
    WormHole* a = nullptr;
    WormHole* b = nullptr;
    std::vector<std::string> interactions;

private:
    // Declared after `interactions`, so it is destroyed first and the listener is gone before the
    // vector it writes to.
    engine::Subscription _interact;
};

TEST(WormHole, AHoleSendsThePlayerToItsPairWhichWaitsTillThePlayerHasLeftIt) {
    HoleRoom room;
    ASSERT_EQ(room.a->Dest(), room.b);
    ASSERT_EQ(room.b->Dest(), room.a);
    room.MovePlayer({3, 3, 0});
    room.Seconds(0.3f);
    EXPECT_EQ(room.At(), glm::vec2(9, 9));
    EXPECT_FALSE(room.b->IsActive) << "arriving does not send the player back";
    EXPECT_EQ(room.interactions, std::vector<std::string>{"WormHole"});
    EXPECT_EQ(room.sounds, std::vector<std::string>{"WormHole"});
    EXPECT_EQ(room.haptics, std::vector<std::string>{"light_impact"});
    room.Seconds(1.0f);
    EXPECT_EQ(room.At(), glm::vec2(9, 9)) << "standing in the pair, nothing more";
    // The count is what rules out a quick trip there and back, which the position alone would not
    // show.
    EXPECT_EQ(room.interactions.size(), 1u);
    for (WormHole* hole : {room.a, room.b})
        EXPECT_FLOAT_EQ(hole->Manhole()->LocalScale().y, -1.0f) << "both covers flipped";

    room.player->MoveDir = {-1, 0};  // out of the pair...
    // The pair only becomes active again once the player is outside it, so this walk must clear
    // the hole. The walk back is slightly longer, 0.6 s against 0.5 s, to be sure of reaching it
    // again.
    room.Seconds(0.5f);
    EXPECT_TRUE(room.b->IsActive);
    room.player->MoveDir = {1, 0};  // ...and back in
    room.Seconds(0.6f);
    EXPECT_EQ(room.At(), glm::vec2(3, 3));
    EXPECT_EQ(room.interactions.size(), 2u);
}

TEST(WormHole, AFlyingPlayerPassesOverAndAnUnpairedHoleTakesNoOne) {
    {
        HoleRoom room;
        room.player->ToggleFly(true).OwnedBy(room.player->Self()).Forget();
        room.MovePlayer({3, 3, 0});
        room.Seconds(0.5f);
        EXPECT_EQ(room.At(), glm::vec2(3, 3));
        EXPECT_TRUE(room.interactions.empty());
    }
    {
        HoleRoom room;
        // A null handle takes away the destination. The hole still reports the interaction, and
        // the player stays at (3, 3).
        room.SetField(*room.a, "_dest", engine::Handle<StageObject>());
        room.MovePlayer({3, 3, 0});
        room.Seconds(0.5f);
        EXPECT_EQ(room.At(), glm::vec2(3, 3));
        EXPECT_EQ(room.interactions, std::vector<std::string>{"WormHole"}) << "only the teleport is skipped";
    }
}

TEST(WormHole, TheFirstUseEndsItsTutorial) {
    HoleRoom room;
    ASSERT_TRUE(room.FetchRemote({}));
    std::vector<std::string> events;
    // `heard` holds the subscription for the rest of the test. It is declared after `events`, so
    // it goes away before the vector its callback fills.
    const auto heard = sdk::StandIns::Current().firebaseEvents.Subscribe(
        [&](const std::string& name, const sdk::EventParameters& parameters) {
            // Only events that carry a tutorial name are recorded, so other analytics cannot upset
            // the exact comparison below.
            for (const auto& parameter : parameters)
                if (parameter.name == "tutorial_name")
                    events.push_back(name + " " + std::get<std::string>(parameter.value));
        });
    EXPECT_TRUE(room.a->GetObject().FindChild("Arrow")->ActiveSelf());
    room.MovePlayer({3, 3, 0});
    room.Seconds(0.3f);
    EXPECT_EQ(events, std::vector<std::string>{"tutorial_use worm_hole_use"});
    EXPECT_TRUE(User::OwnItem("WormHoleTut"));
    EXPECT_FALSE(room.a->GetObject().FindChild("Arrow")->ActiveSelf());
    // The player never touched this hole before its use as the exit, yet its arrow goes too: one
    // use ends the tutorial for both.
    EXPECT_FALSE(room.b->GetObject().FindChild("Arrow")->ActiveSelf());
}

}  // namespace
}  // namespace game
