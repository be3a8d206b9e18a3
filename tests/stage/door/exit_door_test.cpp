/*
 * Puts exit doors into a stage room and checks when they show, how they move between their points,
 * who can win at them, how their data is read and written back, and when they glow. The usual
 * course is Spawn, then Setup with the mode and optional door data, then Phase, and after that
 * frames or seconds of play. One table test covers TorchAngle on its own, and the closing test
 * follows the tween that CloseDoor returns.
 */
#include "stage/door/exit_door.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/registry/scene_event.h"
#include "gameplay/profile/user.h"
#include "stage/common/torch_glow.h"
#include "stage/stage_room.h"

namespace game {
namespace {

using test::StageRoom;

constexpr const char* kDoor = "templates/stage/items/exit_door";
constexpr const char* kThreePoints =
    R"([{"x": 2, "y": 9, "z": 0}, {"x": 6, "y": 9, "z": 0}, {"x": 10, "y": 9, "z": 0}])";

// `points` and `delay` are pasted in as raw JSON. Among the types used below, 2 visits the points
// in turn, 3 begins on the first and then picks at random, and 0 counts as not set.
std::string DoorData(int appearType, const char* points = kThreePoints, const char* delay = "0") {
    return std::string(R"({"pos": )") + points + R"(, "appearType": )" + std::to_string(appearType) +
           R"(, "delayAppear": )" + delay + "}";
}

TEST(ExitDoor, ShowsFromItsPhaseAndOnlyOnHideStages) {
    // Stages 3 and 4 lie on either side of the limit for showing early. The Collect and Hunter
    // rows use stage 1, so there it is the mode and not a late stage that keeps the door hidden.
    const struct {
        E_Mode mode;
        int stageId;
        bool atPrepare, atHide;
    } cases[] = {
        {E_Mode::Hide, 3, true, true},   // early stages show the way out from the start
        {E_Mode::Hide, 4, false, true},  // later ones once the hunt begins
        {E_Mode::Collect, 1, false, false},
        {E_Mode::Hunter, 1, false, false},
    };
    for (const auto& c : cases) {
        StageRoom room;
        User::SetStageId(c.stageId);
        engine::Object& door = room.Spawn(kDoor, {6, 9, 0});
        EXPECT_FALSE(door.ActiveSelf());
        room.Setup(c.mode);
        room.Phase(E_Phase::Notset);
        room.Phase(E_Phase::Prepare);
        EXPECT_EQ(door.ActiveSelf(), c.atPrepare) << "stage " << c.stageId;
        room.Phase(E_Phase::Hide);
        EXPECT_EQ(door.ActiveSelf(), c.atHide) << "stage " << c.stageId;
    }
}

TEST(ExitDoor, ASequenceDoorStaysOneIntervalOnEachPointInTurnUntilTheResult) {
    StageRoom room;
    engine::Object& door = room.Spawn("templates/stage/items/exit_door_sequence", {6, 6, 0});
    room.Setup(E_Mode::Hide, {{"ExitDoor", DoorData(2)}});
    EXPECT_EQ(door.WorldPosition(), glm::vec3(2, 9, 0));  // the data puts it on its first point
    room.Phase(E_Phase::Hide);
    std::vector<std::pair<float, float>> stays;  // (x, seconds there)
    // 34 s hold four full stays of 8 s and the start of a fifth, which is why five places but just
    // four lengths are checked.
    for (int frame = 0; frame < 60 * 34; ++frame) {
        room.Frame();
        const float x = door.WorldPosition().x;
        // A change of x opens a new entry, which works because the three points differ in x; this
        // frame's time then goes to the newest entry.
        if (stays.empty() || stays.back().first != x) stays.emplace_back(x, 0.0f);
        stays.back().second += 1.0f / 60.0f;
    }
    ASSERT_GE(stays.size(), 5u);
    const float visits[] = {2, 6, 10, 2, 6};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(stays[i].first, visits[i]) << i;
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(stays[i].second, 8.0f, 0.1f) << "a stay of the 8 s interval, " << i;

    room.Send(GameplayService::Result);
    const glm::vec3 stopped = door.WorldPosition();
    room.Seconds(20);
    EXPECT_EQ(door.WorldPosition(), stopped);
}

TEST(ExitDoor, AFirstThenRandomDoorStartsOnItsFirstPointAndKeepsToItsPoints) {
    StageRoom room;
    engine::Object& door = room.Spawn("templates/stage/items/exit_door_random", {6, 6, 0});
    room.Setup(E_Mode::Hide, {{"ExitDoor", DoorData(3)}});
    room.Phase(E_Phase::Hide);
    // Stopping 0.1 s short of the first change puts the later looks, 8 s apart, just before a
    // change too, away from the moment of moving.
    room.Seconds(7.9f);
    EXPECT_EQ(door.WorldPosition(), glm::vec3(2, 9, 0));
    for (int stay = 0; stay < 12; ++stay) {
        room.Seconds(8.0f);
        const float x = door.WorldPosition().x;
        EXPECT_TRUE(x == 2 || x == 6 || x == 10) << x;
        EXPECT_EQ(door.WorldPosition().y, 9.0f);
    }
}

TEST(ExitDoor, ThePlayersTouchWinsOnceAndOthersDoNothing) {
    StageRoom room;
    engine::Object& door = room.Spawn(kDoor, {6, 8, 0});
    auto& exit = room.Get<ExitDoor>(door);
    engine::Object& mark = room.run.GetWorld().CreateObject("ReachedMark");
    engine::SceneEvent reached;
    // The event switches the mark off, which leaves a trace to show that reachDoor was fired.
    reached.calls.push_back({mark.Self(), "", "SetActive", {engine::OperationArg::Kind::Bool, false}});
    room.SetField(exit, "reachDoor", reached);
    room.Setup(E_Mode::Hide);
    room.Phase(E_Phase::Hide);
    room.Listen();

    // A hunter or crowd member at the door.
    engine::Object& enemy = room.run.GetWorld().CreateObject("Enemy");
    auto& other = enemy.AddComponent<StageObject>();
    exit.Perform(other);
    EXPECT_TRUE(room.results.empty());

    // The player walks up into it.
    room.player->MoveDir = {0, 1};
    room.Seconds(1.5f);
    ASSERT_EQ(room.results.size(), 1u);
    EXPECT_EQ(room.results[0], std::make_pair(true, std::string("ReachDoor")));
    EXPECT_FALSE(mark.ActiveSelf());
}

TEST(ExitDoor, ItsDataReadsForgivinglyAndExportsWhatItKeeps) {
    StageRoom room;
    engine::Object& object = room.Spawn(kDoor, {1, 1, 0});
    auto& door = room.Get<ExitDoor>(object);
    door.SetupData("");  // keeps its authored values
    EXPECT_EQ(door.AppearType(), ExitDoor::E_AppearType::Fixed);
    EXPECT_TRUE(door.AppearPoints().empty());
    EXPECT_EQ(object.WorldPosition(), glm::vec3(1, 1, 0));

    door.SetupData(DoorData(2, R"([{"x": 1.5, "y": 2.25, "z": 0}, {"x": -3, "y": 0.1, "z": 0}])"));
    EXPECT_EQ(door.DelayAppear(), 10.0f);  // a stored 0 reads 10
    EXPECT_EQ(object.WorldPosition(), glm::vec3(1.5f, 2.25f, 0));
    // The text is compared whole, so key order, indent and number form are fixed: whole numbers
    // gain `.0`, and the delay comes out as the 10 it was read as, not the 0 that went in.
    EXPECT_EQ(door.ExportData(),
              "{\n  \"pos\": [\n    {\n      \"x\": 1.5,\n      \"y\": 2.25,\n      \"z\": 0.0\n    },\n"
              "    {\n      \"x\": -3.0,\n      \"y\": 0.1,\n      \"z\": 0.0\n    }\n  ],\n"
              "  \"appearType\": 2,\n  \"delayAppear\": 10.0\n}");

    door.SetupData(R"({"appearType": 1, "delayAppear": 4})");  // no points: no move, no points
    EXPECT_TRUE(door.AppearPoints().empty());
    EXPECT_EQ(door.DelayAppear(), 4.0f);
    EXPECT_EQ(object.WorldPosition(), glm::vec3(1.5f, 2.25f, 0));

    engine::LogCapture log;
    door.SetupData("{not json");
    EXPECT_TRUE(log.Contains("[ExitDoor] Its data cannot be read", engine::LogLevel::Error));
    // The 4 from the call before survives, so a failed read leaves the delay untouched.
    EXPECT_EQ(door.DelayAppear(), 4.0f);
}

TEST(ExitDoor, ADoorWithNoAppearTypeSaysSoAndStays) {
    StageRoom room;
    engine::Object& door = room.Spawn("templates/stage/items/exit_door_sequence", {6, 6, 0});
    room.Setup(E_Mode::Hide, {{"ExitDoor", DoorData(0)}});
    engine::LogCapture log;
    room.Phase(E_Phase::Hide);
    room.Frame();
    EXPECT_TRUE(log.Contains("Exit door not yet set appear type", engine::LogLevel::Error));
    room.Seconds(20);
    // The data's first point was applied at Setup, before the Hide phase; after that, 20 s, or two
    // and a half intervals, bring no move.
    EXPECT_EQ(door.WorldPosition(), glm::vec3(2, 9, 0));
}

TEST(TorchGlow, TheAngleIsZeroOnTopOfAThingAndGrowsAsTheTorchTurnsAway) {
    // The angle has no sign and runs from 0 to 180. A zero vector on either side gives 0, since it
    // has no direction to normalise. In the last row the vectors are all but opposite, where a
    // cosine rounded below -1 would turn an arc cosine into NaN and fail the check.
    const struct {
        glm::vec2 light, toThing;
        float degrees;
    } cases[] = {
        {{0, 1}, {0, 0}, 0},  // standing on it
        {{0, 0}, {3, 4}, 0},  // no direction
        {{0, 1}, {0, 5}, 0},    {{0, 1}, {5, 5}, 45},       {{0, 1}, {1, 0}, 90},
        {{0, 1}, {0, -2}, 180}, {{1, 0}, {-1, 1e-9f}, 180},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(TorchAngle(c.light, c.toThing), c.degrees, 1e-3f) << c.toThing.x << ", " << c.toThing.y;
}

TEST(ExitDoor, GlowsWhileThePlayerIsNearWithTheTorchOnIt) {
    StageRoom room;
    engine::Object& door = room.Spawn(kDoor, {6, 9, 0});
    room.Setup(E_Mode::Hide);
    room.Phase(E_Phase::Hide);
    engine::Object* glow = door.FindChild("Glow");
    ASSERT_NE(glow, nullptr);
    // The door is at (6, 9), so y = 6 is 3 away and y = 2 is 7 away. The third row comes after two
    // that show the glow, so it also checks that the glow goes out again.
    const struct {
        glm::vec2 light;
        glm::vec3 at;
        bool shows;
    } cases[] = {
        {{0, 1}, {6, 6, 0}, true},     // 3 away, torch on it
        {{0.5f, 1}, {6, 6, 0}, true},  // 27 degrees off, inside the 40 of the template
        {{1, 0}, {6, 6, 0}, false},    // turned aside
        {{0, 1}, {6, 2, 0}, false},    // out of range (6)
    };
    for (const auto& c : cases) {
        room.player->GetObject().SetWorldPosition(c.at);
        room.player->LightDir = glm::normalize(c.light);
        room.Frame();
        room.player->LightDir = glm::normalize(c.light);  // the player's own frame may turn it back
        room.Frame();
        EXPECT_EQ(glow->ActiveSelf(), c.shows) << c.light.x << " " << c.at.y;
    }
}

TEST(ExitDoor, ClosingPlaysTheDoorAndFoldsTheLeafShutInHalfASecond) {
    StageRoom room;
    engine::Object& door = room.Spawn(kDoor, {6, 9, 0});
    room.Setup(E_Mode::Hide);
    room.Phase(E_Phase::Hide);
    engine::Object* leaf = door.FindChild("Leaf");
    ASSERT_NE(leaf, nullptr);
    // 0.6 is neither end of the movement, so the 0 read straight after CloseDoor, before any
    // frame, shows that closing restarts the leaf from 0 and then widens it to 1.
    leaf->SetLocalScale({0.6f, 1, 1});
    engine::Tween close = room.Get<ExitDoor>(door).CloseDoor();
    EXPECT_EQ(leaf->LocalScale().x, 0.0f);
    EXPECT_FLOAT_EQ(close.Duration(), 0.5f);
    room.Seconds(0.6f);
    EXPECT_EQ(leaf->LocalScale().x, 1.0f);
    EXPECT_EQ(room.sounds, std::vector<std::string>{"Exitdoor"});
}

}  // namespace
}  // namespace game
