#include <gtest/gtest.h>

#include <memory>

#include "engine/content/scene_builder.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/task/waits.h"
#include "foundation/bus/services_dispatch.h"
#include "gameplay/level/gameplay_service.h"
#include "gameplay/player/player_effect.h"
#include "gameplay/player/player_room.h"
#include "gameplay/player/player_service.h"

namespace game {
namespace {

using test::PlayerRoom;
using State = Player::E_State;

/// A paired hole as the stage builds it: takes the player for half a second and sends it to its pair.
class TestHole : public StageObject, public IStealControl {
public:
    float Duration() const override { return 0.5f; }
    void Perform(StageObject& other) override {
        performedAt = engine::Time::Now();
        PlayerService message = PlayerService::Make(PlayerService::Teleport);
        message.vec3Param = destination;
        ServicesDispatch::Execute(message);
    }
    glm::vec3 destination{0.0f};
    float performedAt = -1.0f;
};

/// The hunter's contact: marks itself as damaging and does nothing else.
class TestHunter : public StageObject, public IDamaged {};

template <class T>
T& Place(engine::Run& run, const char* name, glm::vec2 at, float radius) {
    engine::Object& object = run.GetWorld().CreateObject(name);
    object.SetWorldPosition({at, 0.0f});
    object.AddComponent<engine::CircleCollider>(radius).SetTrigger(true);
    return object.AddComponent<T>();
}

void Send(const char* command, E_Phase phase = E_Phase::Notset) {
    GameplayService message = GameplayService::Make(command);
    message.phase = phase;
    ServicesDispatch::Execute(message);
}

/// "Setup" of a stage of that mode whose record puts the player where the room has it.
void SetupMode(E_Mode mode) {
    GameplayService message = GameplayService::Make(GameplayService::Setup);
    message.stageData = std::make_shared<StageData>();
    message.stageData->SetMode(mode);
    const auto* info = engine::Run::Current().GetRegistry().FindClass<StageData>();
    auto saves = info->FindField("_saves", message.stageData.get());
    StageObjectInfo record;
    record.name = "Player";
    record.pos = {6.0f, 6.0f, 0.0f};
    static_cast<engine::OrderedMap<int, StageObjectInfo>*>(saves->address)->Set(0, record);
    ServicesDispatch::Execute(message);
}

TEST(PlayerRules, TheJoystickGivesAUnitDirectionOrNone) {
    const struct {
        glm::vec2 axis;
        glm::vec2 direction;
    } cases[] = {
        {{0.0f, 0.0f}, {0.0f, 0.0f}},
        {{0.000005f, 0.0f}, {0.0f, 0.0f}},  // within the dead zone
        {{0.3f, 0.4f}, {0.6f, 0.8f}},
        {{-2.0f, 0.0f}, {-1.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        const glm::vec2 got = Player::DirectionFromAxis(c.axis);
        EXPECT_NEAR(got.x, c.direction.x, 1e-6f) << c.axis.x << ", " << c.axis.y;
        EXPECT_NEAR(got.y, c.direction.y, 1e-6f) << c.axis.x << ", " << c.axis.y;
    }
}

TEST(PlayerRules, TheAnimationFollowsHuntThenScareThenRun) {
    const struct {
        State state;
        const char* name;
    } cases[] = {
        {State::Idle, "idle"},
        {State::Idle | State::Run, "run"},
        {State::Idle | State::Scare, "scare"},
        {State::Idle | State::Scare | State::Run, "run_scare"},
        {State::Hunt, "hunt_idle"},
        {State::Hunt | State::Run | State::Scare, "hunt_run"},
        {State::Hunt | State::Run | State::Attack, "hunt_attack"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(Player::AnimNameFor(c.state), c.name) << static_cast<int>(c.state);
}

TEST(Player, WalksWhereTheStickPointsAndStopsAtTheWall) {
    PlayerRoom room;
    SetupMode(E_Mode::Hide);
    room.Seconds(0.1f);
    room.run.GetInput().SetStickAxis({1.0f, 0.0f});
    // The player template steers by the input axis; here the test writes the direction as the level does.
    for (int i = 0; i < 60; ++i) {
        room.player->MoveDir = Player::DirectionFromAxis(room.run.GetInput().Axis());
        room.run.Frame(1.0 / 60.0);
    }
    EXPECT_NEAR(room.At().x, 6.0f + 4.0f, 0.3f);  // 4 units a second by default
    EXPECT_TRUE(room.player->Has(State::Run));
    EXPECT_GT(room.player->LightDir.x, 0.9f);  // the torch turned toward the walk
    for (int i = 0; i < 120; ++i) {
        room.player->MoveDir = {1.0f, 0.0f};
        room.run.Frame(1.0 / 60.0);
    }
    EXPECT_LT(room.At().x, 11.0f - 0.29f);  // the wall's face, minus the body's radius
    EXPECT_EQ(room.player->Skeleton()->CurrentAnimation(), "run");
}

TEST(Player, TwoSpeedEffectsKeepOnlyTheLatestAndItsUndo) {
    PlayerRoom room;
    room.Seconds(0.1f);
    auto first = std::make_unique<SpeedEffect>();
    first->_ratio = 2.0f;
    first->SetDuration(5.0f);
    auto second = std::make_unique<SpeedEffect>();
    second->_ratio = 1.5f;
    second->SetDuration(5.0f);
    first->Apply(*room.player);
    first.reset();  // the pickup is gone long before its undo
    EXPECT_FLOAT_EQ(room.player->BoostSpeed(), 2.0f);
    EXPECT_TRUE(room.player->Has(State::SmookeTrail));
    room.Seconds(3.0f);
    second->Apply(*room.player);
    second.reset();
    room.Seconds(3.0f);  // t = 6: the first undo found a later ticket
    EXPECT_FLOAT_EQ(room.player->BoostSpeed(), 1.5f);
    room.Seconds(2.1f);  // past t = 8
    EXPECT_FLOAT_EQ(room.player->BoostSpeed(), 1.0f);
    EXPECT_FALSE(room.player->Has(State::SmookeTrail));
}

TEST(Player, AWormHoleMovesThePlayerAtATenthAndFreesItAtHalfASecond) {
    PlayerRoom room;
    auto& hole = Place<TestHole>(room.run, "WormHole", {8.0f, 6.0f}, 0.4f);
    hole.destination = {3.0f, 9.0f, 0.0f};
    room.Seconds(0.1f);
    float lockedUntil = -1.0f, movedAt = -1.0f;
    for (int i = 0; i < 120; ++i) {
        room.player->MoveDir = {1.0f, 0.0f};
        room.run.Frame(1.0 / 60.0);
        const float now = engine::Time::Now();
        if (movedAt < 0 && glm::distance(room.At(), glm::vec2(3.0f, 9.0f)) < 0.01f) movedAt = now;
        if (hole.performedAt >= 0 && room.player->Has(State::Lock)) lockedUntil = now;
    }
    ASSERT_GE(hole.performedAt, 0.0f) << "the player never reached the hole";
    EXPECT_NEAR(movedAt - hole.performedAt, 0.1f, 1.5f / 60.0f);
    EXPECT_NEAR(lockedUntil - hole.performedAt, 0.5f, 1.5f / 60.0f);
}

TEST(Player, ADamagingTouchScaresOnlyAMortalPlayerOutsideHunterMode) {
    const struct {
        E_Mode mode;
        bool immortal;
        bool scared;
    } cases[] = {
        {E_Mode::Hide, false, true},
        {E_Mode::Collect, false, true},
        {E_Mode::Hide, true, false},
        {E_Mode::Hunter, false, false},
    };
    for (const auto& c : cases) {
        PlayerRoom room;
        int scares = 0;
        auto sub = ServicesDispatch::Add<GameplayService>([&](GameplayService& message) {
                       if (message.name == GameplayService::ShowJumpScare) ++scares;
                   }).Scoped();
        SetupMode(c.mode);
        room.Seconds(0.1f);
        if (c.immortal) room.player->ToggleImmortal(true);
        Place<TestHunter>(room.run, "Enemy", {6.5f, 6.0f}, 0.5f);
        room.Seconds(0.1f);
        EXPECT_EQ(scares, c.scared ? 1 : 0) << static_cast<int>(c.mode) << " immortal " << c.immortal;
        EXPECT_EQ(room.player->Has(State::Lock), c.scared);
    }
}

TEST(Player, AReviveInFlightLandsAndMakesTheWallsSolidAgain) {
    PlayerRoom room;
    SetupMode(E_Mode::Hide);
    room.Seconds(0.1f);
    room.player->ToggleFly(true).OwnedBy(room.player->Self()).Forget();
    ASSERT_FALSE(room.WallsSolid());
    Send(GameplayService::Revive);
    room.Seconds(0.6f);
    EXPECT_TRUE(room.WallsSolid());
    EXPECT_FALSE(room.player->Has(State::Fly));
    EXPECT_TRUE(room.player->Has(State::Immortal));  // the revive's shield
}

TEST(Player, APlayerDestroyedWhileWalkingThroughWallsLeavesThemSolid) {
    PlayerRoom room;
    room.Seconds(0.1f);
    WalkThroughWallEffect effect;
    effect.SetDuration(3.0f);
    effect.Apply(*room.player);
    ASSERT_FALSE(room.WallsSolid());
    engine::LogCapture log;
    room.run.GetWorld().Destroy(room.player->GetObject());
    room.Seconds(4.0f);
    EXPECT_TRUE(room.WallsSolid());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST(Player, OverlappingLayerEffectsRestoreTheOrderFromBeforeTheFirst) {
    PlayerRoom room;
    room.Seconds(0.1f);
    room.player->Renderer()->SetSortingOrder(30);
    ChangeLayerEffect first, second;
    first._orderLayer = 60;
    first.SetDuration(2.0f);
    second._orderLayer = 70;
    second.SetDuration(2.0f);
    first.Apply(*room.player);
    room.Seconds(1.0f);
    second.Apply(*room.player);
    EXPECT_EQ(room.player->Renderer()->SortingOrder(), 70);
    room.Seconds(2.1f);
    EXPECT_EQ(room.player->Renderer()->SortingOrder(), 30);
}

TEST(Player, MissingStageObjectsAndArrowsAreSkipped) {
    PlayerRoom room;  // no exit door, no hunter, no arrows, no shield
    engine::LogCapture log;
    SetupMode(E_Mode::Hide);
    Send(GameplayService::ChangePhase, E_Phase::Hide);
    Send(GameplayService::ChangePhase, E_Phase::Angry);
    room.player->ToggleRadar(true);
    room.player->ToggleImmortal(true);
    room.player->MoveDir = {0.0f, 1.0f};
    room.Seconds(0.5f);
    Send(GameplayService::Result);
    room.Seconds(0.5f);
    EXPECT_TRUE(room.player->Has(State::Lock));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST(PlayerTemplate, TheAuthoredPlayerWalksByTheKeysInItsTorchlightAsWick) {
    test::PlayerRoom room;  // for its walls; the template's player replaces the built one
    room.run.GetWorld().Destroy(room.player->GetObject());
    room.Seconds(0.05f);
    engine::LogCapture log;
    engine::Object* object = engine::Instantiate("templates/actors/player");
    ASSERT_TRUE(object);
    object->SetWorldPosition({6.0f, 6.0f, 0.0f});
    Player* player = object->GetComponent<Player>();
    ASSERT_TRUE(player);
    SetupMode(E_Mode::Hide);
    Send(GameplayService::ChangePhase, E_Phase::Hide);
    room.run.GetInput().PressKey(engine::Key::Up);
    room.Seconds(0.5f);
    EXPECT_GT(object->WorldPosition().y, 6.0f + 1.5f);
    EXPECT_TRUE(player->Light && player->Light->GetObject().ActiveInHierarchy());
    EXPECT_GT(player->LightDir.y, 0.99f);
    engine::SkeletonAnimation* figure = player->Skeleton();
    ASSERT_TRUE(figure && figure->GetSkeleton());
    EXPECT_EQ(figure->CurrentAnimation(), "run");
    EXPECT_EQ(figure->GetSkeleton()->Skins(), std::vector<std::string>{"hood"});  // Cyan's outfit
    room.run.GetInput().ReleaseKey(engine::Key::Up);
    room.Seconds(0.2f);
    EXPECT_EQ(figure->CurrentAnimation(), "idle");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace game
