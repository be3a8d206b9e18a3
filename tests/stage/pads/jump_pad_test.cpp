#include "stage/pads/jump_pad.h"

#include <gtest/gtest.h>

#include "engine/gfx/virtual_camera.h"
#include "engine/physics/body.h"
#include "gameplay/camera/camera_control.h"
#include "gameplay/profile/user.h"
#include "sdk/local/stand_ins.h"
#include "stage/stage_room.h"

namespace game {
namespace {

using test::StageRoom;

constexpr const char* kPad = "templates/stage/items/jump_pad";

struct PadRoom : StageRoom {
    PadRoom() {
        // The callback captures `this`, so the room must stay at one address while the
        // subscription lives.
        _interact = ServicesDispatch::Add<InteractObjService>([this](InteractObjService& message) {
                        interactions.push_back(message.type);
                    }).Scoped();
        Listen();
    }
    /// A pad at `at` throwing to `dest` at `speed`, started (its first frame has run).
    JumpPad& Pad(glm::vec3 at, glm::vec3 dest, float speed = 5.0f) {
        engine::World& world = run.GetWorld();
        engine::BuiltRoots built = engine::BuildFromFile(world, kPad);
        EXPECT_TRUE(built.Ok());
        engine::Object& object = *built.roots.front();
        object.SetWorldPosition(at);
        auto& pad = *object.GetComponent<JumpPad>();
        // The destination and speed are set while the pad is still outside the scene, so it starts
        // with them; AddToScene and the first frame must come afterwards.
        SetField(pad, "_dest", dest);
        SetField(pad, "_jumpSpeed", speed);
        world.AddToScene(object, world.ActiveScene());
        Frame();
        return pad;
    }
    // Moves the object and its physics body together; if just one were moved, the two would
    // disagree about where the player is.
    void MovePlayer(glm::vec3 to) {
        player->GetObject().SetWorldPosition(to);
        player->Rb()->Teleport(glm::vec2(to));
    }
    std::vector<std::string> interactions;

private:
    // Declared after `interactions`, so it is destroyed first and the callback cannot write to a
    // vector that has gone.
    engine::Subscription _interact;
};

TEST(JumpPad, ThrowsThePlayerOverTheWallsToItsDestinationInItsDuration) {
    PadRoom room;
    JumpPad& pad = room.Pad({3, 2, 0}, {9, 10, 0});  // 6 across, 8 up: 10 units at 5 a second
    EXPECT_FLOAT_EQ(pad.Duration(), 2.0f);
    EXPECT_FLOAT_EQ(pad.JumpPower(), 1.8f) << "mainly upwards";

    engine::Object* plate = pad.GetObject().FindChild("Plate");
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->LocalScale(), glm::vec3(1.0f)) << "the bounce rests at rest";

    room.MovePlayer({3, 2, 0});
    room.Seconds(0.1f);
    EXPECT_NE(plate->LocalScale(), glm::vec3(1.0f)) << "it bounces";
    EXPECT_EQ(room.throughWalls, std::vector<bool>{true});
    EXPECT_FALSE(room.WallsSolid());
    EXPECT_EQ(room.interactions, std::vector<std::string>{"JumpPad"});
    EXPECT_EQ(room.sounds, std::vector<std::string>{"Jump"});
    EXPECT_EQ(room.haptics, std::vector<std::string>{"light_impact"});
    EXPECT_FALSE(room.player->IsPlaying()) << "the pad has the player for its duration";

    // Now 1.9 s into a 2.0 s flight, so the walls must still be open. The next step reaches 2.1 s,
    // when they are solid again and the player is at the destination.
    room.Seconds(1.8f);
    EXPECT_EQ(plate->LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(room.throughWalls, std::vector<bool>{true});  // still in the air
    room.Seconds(0.2f);
    EXPECT_EQ(room.throughWalls, (std::vector<bool>{true, false}));
    EXPECT_TRUE(room.WallsSolid());
    EXPECT_NEAR(room.At().x, 9.0f, 1e-3f);
    EXPECT_NEAR(room.At().y, 10.0f, 1e-3f);
    room.Seconds(0.1f);
    EXPECT_TRUE(room.player->IsPlaying());
}

TEST(JumpPad, TheArcFollowsTheMainDirectionOfTheJump) {
    PadRoom room;
    // The longer side of the jump decides, and a tie counts as vertical: (5, 5) gives the upward
    // arc and (5, -5) the downward one, while (6, 5) is already sideways. For sideways jumps, left
    // and right give the same power.
    const struct {
        glm::vec3 dest;
        float power;
    } cases[] = {
        {{11, 11, 0}, 1.8f},  // (5, 5): exactly diagonal upwards counts as upwards
        {{11, 1, 0}, 0.7f},   // (5, -5): downwards
        {{12, 11, 0}, 1.2f},  // (6, 5): sideways
        {{0, 6, 0}, 1.2f},    // (-6, 0)
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(room.Pad({6, 6, 0}, c.dest).JumpPower(), c.power) << c.dest.x << ", " << c.dest.y;
}

TEST(JumpPad, AFlyingPlayerPassesOverIt) {
    PadRoom room;
    room.player->ToggleFly(true).OwnedBy(room.player->Self()).Forget();
    // Cleared after the flight is switched on, so that whatever is recorded from here on comes
    // from the pad.
    room.throughWalls.clear();
    room.Pad({3, 2, 0}, {9, 10, 0});
    room.MovePlayer({3, 2, 0});
    room.Seconds(0.5f);
    EXPECT_TRUE(room.interactions.empty());
    EXPECT_TRUE(room.throughWalls.empty());
    EXPECT_TRUE(room.player->IsPlaying());
    // Still at the pad's height rather than on the way to y = 10.
    EXPECT_NEAR(room.At().y, 2.0f, 1e-3f);
}

/// Analytics events of one name, as the analytics service heard them: their "tutorial_name".
struct Events {
    Events() {
        _events = sdk::StandIns::Current().firebaseEvents.Subscribe(
            [this](const std::string& name, const sdk::EventParameters& parameters) {
                // Stores the event name and the parameter joined by a space, such as "tutorial_use
                // jump_pad_use". Events without that parameter leave no entry.
                for (const auto& parameter : parameters)
                    if (parameter.name == "tutorial_name")
                        heard.push_back(name + " " + std::get<std::string>(parameter.value));
            });
    }
    std::vector<std::string> heard;

private:
    engine::Subscription _events;
};

TEST(JumpPad, TheFirstUseEndsTheTutorialForGoodAndHidesEveryArrow) {
    PadRoom room;
    ASSERT_TRUE(room.FetchRemote({}));
    // Subscribed after the fetch, so events sent while fetching are not collected.
    Events events;
    JumpPad& first = room.Pad({3, 2, 0}, {3, 10, 0});
    JumpPad& second = room.Pad({9, 2, 0}, {9, 10, 0});
    engine::Object* arrows[] = {first.GetObject().FindChild("Arrow"), second.GetObject().FindChild("Arrow")};
    for (engine::Object* arrow : arrows) {
        ASSERT_NE(arrow, nullptr);
        EXPECT_TRUE(arrow->ActiveSelf());
    }
    room.MovePlayer({3, 2, 0});
    // The jump covers 8 units at 5 a second, or 1.6 s, so two seconds include the landing.
    room.Seconds(2.0f);
    EXPECT_EQ(events.heard, std::vector<std::string>{"tutorial_use jump_pad_use"});
    EXPECT_TRUE(User::OwnItem("JumpPadTut"));
    for (engine::Object* arrow : arrows)
        EXPECT_FALSE(arrow->ActiveSelf());
    EXPECT_NE(room.run.Prefs()->GetString(User::USER_DATA).find("JumpPadTut"), std::string::npos) << "saved";

    room.MovePlayer({9, 2, 0});
    room.Seconds(2.0f);
    EXPECT_EQ(events.heard.size(), 1u) << "once per profile";
    // The second pad did throw the player, so the unchanged event count is not due to a missed
    // contact.
    EXPECT_EQ(room.interactions.size(), 2u);
    JumpPad& later = room.Pad({6, 4, 0}, {6, 10, 0});
    EXPECT_FALSE(later.GetObject().FindChild("Arrow")->ActiveSelf());
}

TEST(JumpPad, EachPadThatComesIntoViewMaySendTheShowEventUntilTheProfileHasIt) {
    PadRoom room;
    ASSERT_TRUE(room.FetchRemote({}));
    Events events;
    engine::World& world = room.run.GetWorld();
    engine::Object& view = world.CreateDetached("Camera");
    view.SetWorldPosition({6, 6, 0});
    auto& lens = view.AddComponent<engine::VirtualCamera>();
    lens.SetOrthographicSize(3.0f);
    auto& control = view.AddComponent<CameraControl>();
    // The camera object is created detached so that this field is in place before it joins the
    // scene.
    room.SetField(control, "_camera", engine::Handle<engine::VirtualCamera>(&lens));
    world.AddToScene(view, world.ActiveScene());

    room.Pad({6, 11, 0}, {6, 2, 0});  // out of view (5 up, the view reaches 3)
    room.Pad({8, 11, 0}, {6, 2, 0});
    room.Seconds(0.2f);
    EXPECT_TRUE(events.heard.empty());
    // From y = 9 the view reaches from 6 to 12, which takes in both pads at y = 11.
    view.SetWorldPosition({7, 9, 0});  // both come into view in the same frame
    room.Seconds(0.2f);
    EXPECT_EQ(events.heard, (std::vector<std::string>{"tutorial_show jump_pad_show", "tutorial_show jump_pad_show"}));
    // The profile holds 1 although two events were sent: the amount is a mark, not a count.
    EXPECT_EQ(User::GetItemAmount("jumpPad_tutShow"), 1);
    room.Pad({7, 8, 0}, {6, 2, 0});  // a pad made later reads the profile
    room.Seconds(0.2f);
    EXPECT_EQ(events.heard.size(), 2u);
}

}  // namespace
}  // namespace game
