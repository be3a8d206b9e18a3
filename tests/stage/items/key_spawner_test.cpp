/*
 * Checks that in Collect mode one key moves between a level's points. Phase changes and CollectKey
 * messages make the key if there is none and otherwise move it to another point; the tests send
 * these by hand and compare spawner.Current() with known positions. Points come from the level's
 * JSON or from the component's own field. The last test lets the player take the key by touch
 * instead of sending the message.
 */
#include "stage/items/key_spawner.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "stage/items/support_items.h"
#include "stage/stage_room.h"

namespace game {
namespace {

using test::StageRoom;

// The same coordinates as in the JSON below; small whole numbers are exact as floats, so positions
// can be compared with ==.
const glm::vec3 kLeft{3, 3, 0}, kRight{9, 9, 0};
constexpr const char* kTwoPoints = R"([{"x": 3, "y": 3, "z": 0}, {"x": 9, "y": 9, "z": 0}])";

/// A key spawner with the game's key, built as a scene would build it (its fields before its creation).
KeySpawner& MakeSpawner(StageRoom& room, std::vector<glm::vec3> points = {}) {
    engine::World& world = room.run.GetWorld();
    engine::Object& object = world.CreateDetached("KeySpawner");
    auto& spawner = object.AddComponent<KeySpawner>();
    room.SetField(spawner, "_keyPrefabs", std::string("templates/stage/items/key"));
    room.SetField(spawner, "_points", std::move(points));
    // Added to the scene last, so anything the component does on creation already finds its
    // template and points.
    world.AddToScene(object, world.ActiveScene());
    return spawner;
}

// Looks at root objects by name in every loaded scene, so a second key would be counted even if
// the spawner had lost track of it.
int KeysOnStage(StageRoom& room) {
    int keys = 0;
    for (const auto& scene : room.run.GetWorld().Scenes())
        for (size_t i = 0; i < scene->RootCount(); ++i)
            if (scene->Root(i).Name() == "Key" && !scene->Root(i).IsDestroying()) ++keys;
    return keys;
}

TEST(KeySpawner, OneKeyAlternatesBetweenTwoPointsAtEveryPhaseAndEveryCollectedKey) {
    StageRoom room;
    KeySpawner& spawner = MakeSpawner(room);
    room.Setup(E_Mode::Collect, {{"KeySpawner", kTwoPoints}});
    room.Phase(E_Phase::Notset);
    engine::Object* key = spawner.Current();
    ASSERT_NE(key, nullptr);
    glm::vec3 last = key->WorldPosition();
    // The first point may be either one; from then on each step must land on the other.
    EXPECT_TRUE(last == kLeft || last == kRight);
    // Mixes both triggers and repeats CollectKey, so neither can depend on the other having come
    // in between.
    for (const char* next : {"ChangePhase", "CollectKey", "CollectKey", "ChangePhase", "CollectKey"}) {
        if (std::string(next) == "ChangePhase") {
            room.Phase(E_Phase::Prepare);
        } else {
            room.Send(GameplayService::CollectKey);
        }
        EXPECT_EQ(spawner.Current(), key) << "the same key moves on";
        const glm::vec3 now = key->WorldPosition();
        EXPECT_EQ(now, last == kLeft ? kRight : kLeft) << next;
        last = now;
    }
    room.Frame();
    EXPECT_EQ(KeysOnStage(room), 1);
}

TEST(KeySpawner, ASinglePointKeepsTheKeyWhereItIs) {
    StageRoom room;
    KeySpawner& spawner = MakeSpawner(room);
    room.Setup(E_Mode::Collect, {{"KeySpawner", R"([{"x": 3, "y": 3, "z": 0}])"}});
    engine::LogCapture log;
    room.Phase(E_Phase::Notset);
    room.Phase(E_Phase::Prepare);
    room.Send(GameplayService::CollectKey);
    room.Send(GameplayService::CollectKey);
    ASSERT_NE(spawner.Current(), nullptr);
    EXPECT_EQ(spawner.Current()->WorldPosition(), kLeft);
    room.Frame();
    EXPECT_EQ(KeysOnStage(room), 1);
    // Having nowhere else to move the key is a normal case and must not be logged as an error.
    for (const engine::LogEntry& entry : log.Entries())
        EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
}

TEST(KeySpawner, AKeyThatWentIsMadeAgainAndUsedUpPointsComeFree) {
    StageRoom room;
    KeySpawner& spawner = MakeSpawner(room);
    room.Setup(E_Mode::Collect, {{"KeySpawner", kTwoPoints}});
    std::vector<glm::vec3> placed;
    for (int round = 0; round < 5; ++round) {
        // No phase is sent before the first round: CollectKey alone is enough to make a key when
        // none exists.
        room.Send(GameplayService::CollectKey);
        engine::Object* key = spawner.Current();
        ASSERT_NE(key, nullptr) << round;
        placed.push_back(key->WorldPosition());
        room.run.GetWorld().Destroy(*key);  // a key that removes itself when taken
        room.Frame();
        // Current must turn null once the key is destroyed, as the next round relies on the
        // spawner seeing that it has to make a new one.
        EXPECT_EQ(spawner.Current(), nullptr);
    }
    // The first two use both points; then both are free again.
    EXPECT_NE(placed[0], placed[1]);
    for (const glm::vec3& at : placed)
        EXPECT_TRUE(at == kLeft || at == kRight);
}

TEST(KeySpawner, AuthoredPointsServeWithoutDataAndAPointListedTwiceCountsOnce) {
    StageRoom room;
    KeySpawner& spawner = MakeSpawner(room, {kLeft, kLeft, kRight});
    room.Setup(E_Mode::Collect, {{"KeySpawner", ""}});
    // Three points go in and two come out. If kLeft were kept twice, the key could move from kLeft
    // to kLeft, and the loop below would see it stay in place.
    ASSERT_EQ(spawner.PointsState().size(), 2u);
    room.Phase(E_Phase::Notset);
    ASSERT_NE(spawner.Current(), nullptr);
    glm::vec3 last = spawner.Current()->WorldPosition();
    for (int i = 0; i < 4; ++i) {
        room.Send(GameplayService::CollectKey);
        EXPECT_NE(spawner.Current()->WorldPosition(), last);
        last = spawner.Current()->WorldPosition();
    }
}

TEST(KeySpawner, OutsideCollectOrWithoutPointsNoKeyAppears) {
    {
        StageRoom room;
        KeySpawner& spawner = MakeSpawner(room);
        room.Setup(E_Mode::Hide, {{"KeySpawner", kTwoPoints}});
        room.Phase(E_Phase::Notset);
        room.Send(GameplayService::CollectKey);
        EXPECT_EQ(spawner.Current(), nullptr);
    }
    {
        StageRoom room;
        KeySpawner& spawner = MakeSpawner(room);
        room.Setup(E_Mode::Collect, {{"KeySpawner", "[]"}});
        room.Phase(E_Phase::Notset);
        EXPECT_EQ(spawner.Current(), nullptr);
        // An empty list is exported as an empty array again, not as null or an empty string.
        EXPECT_EQ(spawner.ExportData(), "[]");
    }
}

TEST(KeySpawner, ThePlayerTakesTheKeyAfterItsFirstSecondAndItMovesOn) {
    StageRoom room;
    KeySpawner& spawner = MakeSpawner(room);
    // One point under the player, one far off.
    room.Setup(E_Mode::Collect, {{"KeySpawner", R"([{"x": 6, "y": 6, "z": 0}, {"x": 9, "y": 9, "z": 0}])"}});
    room.Listen();
    room.Phase(E_Phase::Notset);
    ASSERT_NE(spawner.Current(), nullptr);
    // The first point is random. If the far one was chosen, one more phase moves the key to the
    // other point, under the player, so the timing below starts from there.
    if (spawner.Current()->WorldPosition() == kRight) room.Phase(E_Phase::Prepare);
    ASSERT_EQ(spawner.Current()->WorldPosition(), glm::vec3(6, 6, 0));
    room.Seconds(0.8f);
    EXPECT_EQ(std::count(room.heard.begin(), room.heard.end(), "CollectKey"), 0) << "untouchable in its first second";
    // Now about 1.3 s have passed, beyond the key's untouchable second. The count stays at one
    // because the key jumps to the far point when taken, out of the player's reach.
    room.Seconds(0.5f);
    EXPECT_EQ(std::count(room.heard.begin(), room.heard.end(), "CollectKey"), 1);
    EXPECT_EQ(spawner.Current()->WorldPosition(), kRight);
    EXPECT_EQ(room.haptics, std::vector<std::string>{"success"});
}

}  // namespace
}  // namespace game
