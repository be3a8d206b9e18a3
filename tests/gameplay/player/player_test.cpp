#include <gtest/gtest.h>

#include <cmath>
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
#include "support/has_value.h"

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
    ASSERT_HAS_VALUE(saves);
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

// The torch turns toward the walk by at most its angular speed a frame, and takes the direction at once only when
// it is within the rotate-toward tolerance (about 0.162 degrees).
TEST(Player, TheTorchTurnsAtItsSpeedAndSnapsOnlyWhenNearlyThere) {
    PlayerRoom room;
    SetupMode(E_Mode::Hide);
    room.Seconds(0.1f);
    const auto* info = room.run.GetRegistry().FindClass<Player>();
    const auto speed = info->FindField("_angularSpeed", room.player);
    ASSERT_HAS_VALUE(speed);
    *static_cast<float*>(speed->address) = 6.0f;  // 0.1 degrees a frame
    ASSERT_TRUE(room.player->Light);
    engine::Object& torch = room.player->Light->GetObject();
    const float facing = -90.0f;  // walking along +x
    const struct {
        float off;   // degrees from the walk's direction before the frame
        float left;  // and after it
    } cases[] = {{0.15f, 0.0f}, {-0.15f, 0.0f}, {0.5f, 0.4f}, {-0.3f, -0.2f}};
    for (const auto& c : cases) {
        glm::vec3 euler = torch.WorldEuler();
        euler.z = facing + c.off;
        torch.SetWorldEuler(euler);
        room.player->MoveDir = {1.0f, 0.0f};
        room.run.Frame(1.0 / 60.0);
        EXPECT_NEAR(std::remainder(torch.WorldEuler().z - facing, 360.0f), c.left, 2e-3f) << c.off;
    }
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
    (void)room.run.Catalogue().Initialize((test::GameAssets() / "catalogue.json").string());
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
    EXPECT_EQ(figure->GetSkeleton()->Data()->Name(), "characters/skins/cyan.json")
        << "the equipped skin brings its own figure";
    room.run.GetInput().ReleaseKey(engine::Key::Up);
    room.Seconds(0.2f);
    EXPECT_EQ(figure->CurrentAnimation(), "idle");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

/// The authored player standing in the room's middle, set up for a Hide level.
struct TemplatePlayer {
    TemplatePlayer() {
        room.run.GetWorld().Destroy(room.player->GetObject());  // the template's player replaces the built one
        room.Seconds(0.05f);
        object = engine::Instantiate("templates/actors/player");
        EXPECT_TRUE(object);
        player = object->GetComponent<Player>();
        SetupMode(E_Mode::Hide);
        room.Seconds(0.05f);
    }
    engine::Object* Child(const char* path) const { return object->FindChild(path); }

    test::PlayerRoom room;
    engine::Object* object = nullptr;
    Player* player = nullptr;
};

// A glow keeps the longest time asked for; two invisibilities end with the later one, visible and told so once.
TEST(PlayerEffects, AGlowKeepsItsLongestTimeAndOnlyTheLastInvisibilityEnds) {
    TemplatePlayer t;
    auto* outline = t.Child("Glow")->GetComponent<engine::SpriteRenderer>();
    std::vector<std::string> told;
    auto listen = ServicesDispatch::Add<PlayerService>([&](PlayerService& m) { told.push_back(m.name); }).Scoped();

    GlowEffect glow;
    glow._color = engine::Color(1.0f, 0.2f, 0.2f, 1.0f);
    glow.SetDuration(2.0f);
    glow.Apply(*t.player);
    EXPECT_TRUE(outline->Enabled());
    EXPECT_EQ(outline->GetColor(), glow._color);
    InvisibleEffect fade;
    fade._alpha = 0.3f;
    fade.SetDuration(2.0f);
    fade.Apply(*t.player);
    EXPECT_FLOAT_EQ(t.player->Skeleton()->Tint().a, 0.3f);
    EXPECT_TRUE(t.player->Has(State::Invisible));

    t.room.Seconds(1.0f);
    GlowEffect brief = glow;
    brief.SetDuration(0.5f);
    brief.Apply(*t.player);  // shorter than what is left: changes nothing
    fade.Apply(*t.player);   // a second invisibility: its undo is the one that counts
    t.room.Seconds(0.9f);
    EXPECT_TRUE(outline->Enabled());
    t.room.Seconds(0.2f);  // t = 2.1
    EXPECT_FALSE(outline->Enabled());
    EXPECT_TRUE(t.player->Has(State::Invisible));  // the first undo found a later ticket
    t.room.Seconds(1.0f);                          // t = 3.1
    EXPECT_FALSE(t.player->Has(State::Invisible));
    EXPECT_FLOAT_EQ(t.player->Skeleton()->Tint().a, 1.0f);
    EXPECT_EQ(told, (std::vector<std::string>{"InVisible", "InVisible", "Visible"}));
}

// A pop-up sits at its anchor's own offset, shows the given picture and goes on time though the player is locked;
// a burst goes after half a second whatever its duration.
TEST(PlayerEffects, APopUpAndABurstGoOnTimeEvenForALockedPlayer) {
    TemplatePlayer t;
    engine::Object* anchor = t.player->FloatPop();
    ASSERT_NE(anchor, nullptr);
    FloatPopEffect pop;
    pop._prefab = "templates/actors/footprint";
    pop.Spr = engine::Sprite::Load("art/items/key.svg");
    pop.SetDuration(1.0f);
    pop.Apply(*t.player);
    ASSERT_EQ(anchor->ChildCount(), 1u);
    engine::Object& shown = anchor->Child(0);
    EXPECT_EQ(shown.LocalPosition(), anchor->LocalPosition());
    EXPECT_EQ(shown.GetComponent<engine::SpriteRenderer>()->GetSprite(), pop.Spr);
    PlayFxPrefab burst;
    burst._fxPrefab = "templates/fx/bone";
    burst.SetDuration(3.0f);
    const size_t before = t.object->ChildCount();
    burst.Apply(*t.player);
    ASSERT_EQ(t.object->ChildCount(), before + 1);
    EXPECT_EQ(t.object->Child(before).LocalPosition(), glm::vec3(0.0f));

    Send(GameplayService::Pause);
    t.room.Seconds(0.6f);
    EXPECT_EQ(t.object->ChildCount(), before);  // the burst is gone at 0.5 s
    EXPECT_EQ(anchor->ChildCount(), 1u);
    t.room.Seconds(0.5f);
    EXPECT_TRUE(t.player->Has(State::Lock));
    EXPECT_EQ(anchor->ChildCount(), 0u);
}

// The fly tweens leave the figure on the ground at load; flying lifts it on flapping wings over the walls, and the
// landing puts both back.
TEST(PlayerTemplate, FliesOnWingsAndLandsInTheGroundedPose) {
    TemplatePlayer t;
    engine::Object* body = t.Child("Body");
    engine::Object* wings = t.Child("Body/Wings");
    ASSERT_TRUE(body && wings);
    const glm::vec3 ground = body->LocalPosition(), groundScale = body->LocalScale();
    EXPECT_EQ(ground, glm::vec3(0.0f, -0.35f, 0.0f));
    EXPECT_FALSE(wings->ActiveSelf());

    t.player->ToggleFly(true).OwnedBy(t.player->Self()).Forget();
    t.room.Seconds(0.5f);
    EXPECT_TRUE(wings->ActiveSelf());
    EXPECT_GT(body->LocalPosition().y, ground.y + 0.2f);
    EXPECT_GT(body->LocalScale().x, groundScale.x);
    EXPECT_FALSE(t.room.WallsSolid());
    EXPECT_EQ(t.player->Skeleton()->SortingOrder(), 55);  // over the walls

    t.player->ToggleFly(false).OwnedBy(t.player->Self()).Forget();
    t.room.Seconds(0.5f);
    EXPECT_FALSE(wings->ActiveSelf());
    EXPECT_NEAR(body->LocalPosition().y, ground.y, 1e-4f);
    EXPECT_NEAR(body->LocalScale().x, groundScale.x, 1e-4f);
    EXPECT_TRUE(t.room.WallsSolid());
    EXPECT_EQ(t.player->Skeleton()->SortingOrder(), 30);
}

/// The exit door of the stage layer, as far as the player knows it: a stage object of that registered name.
class TestExitDoor : public StageObject {
public:
    static void Describe(engine::Class<TestExitDoor>& type) {}
};

// The door is found by its class's registered name: once such a class exists the arrow points at it; before, the
// arrow points nowhere and nothing complains.
TEST(Player, FindsTheExitDoorByItsRegisteredClassName) {
    for (const bool registered : {false, true}) {
        PlayerRoom room;
        room.run.GetWorld().Destroy(room.player->GetObject());
        room.Seconds(0.05f);
        if (registered) room.run.GetRegistry().Register<TestExitDoor, StageObject>("game::ExitDoor");
        engine::Object& door = room.run.GetWorld().CreateObject("ExitDoor");
        door.SetWorldPosition({9.0f, 6.0f, 0.0f});  // right of the player
        StageObject& stageObject = registered ? static_cast<StageObject&>(door.AddComponent<TestExitDoor>())
                                              : door.AddComponent<StageObject>();
        const auto* type = room.run.GetRegistry().ClassOf(stageObject);
        const auto ignoreSetup = type->FindField("_ignoreSetupTransform", dynamic_cast<void*>(&stageObject));
        ASSERT_HAS_VALUE(ignoreSetup);
        *static_cast<bool*>(ignoreSetup->address) = true;
        engine::LogCapture log;
        engine::Object* player = engine::Instantiate("templates/actors/player");
        room.Seconds(0.05f);  // the first frame looks the door up
        SetupMode(E_Mode::Hide);
        Send(GameplayService::ChangePhase, E_Phase::Angry);  // a Hide level's last phase shows the door arrow
        room.Seconds(0.1f);
        engine::Object* arrow = player->FindChild("DoorNav");
        ASSERT_TRUE(arrow->ActiveSelf());
        const float turn = std::fmod(arrow->WorldEuler().z + 360.0f, 360.0f);
        if (registered) {
            EXPECT_NEAR(turn, 270.0f, 0.5f) << "up turned to the right";
        } else {
            EXPECT_NEAR(turn, 0.0f, 0.5f) << "no door: the arrow is left as it was";
        }
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    }
}

}  // namespace
}  // namespace game
