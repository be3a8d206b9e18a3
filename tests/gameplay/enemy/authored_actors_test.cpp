#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/scene_builder.h"
#include "engine/core/log.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/skeleton/skeleton_data.h"
#include "gameplay/ai/enemy_config.h"
#include "gameplay/enemy/actor_builder.h"
#include "gameplay/player/footprint.h"
#include "gameplay/player/player.h"
#include "gameplay/profile/user.h"
#include "gameplay/skins/skin_info_so.h"
#include "gameplay/stage/stage_config_so.h"

namespace game {
namespace {

/// A walled room with the game's own player, hunter and crowd templates placed by hand.
struct Level : test::ActorRoom {
    using ActorRoom::ActorRoom;

    template <class T>
    T& Spawn(const char* resource, glm::vec2 at) {
        engine::Object* object = engine::Instantiate(resource);
        EXPECT_NE(object, nullptr) << resource;
        object->SetWorldPosition({at, 0.0f});
        T* found = object->GetComponent<T>();
        KeepPlace(*found);
        return *found;
    }
    /// Moves the player at once, body and all.
    void Put(game::Player& player, glm::vec2 at) {
        player.GetObject().SetWorldPosition({at, 0.0f});
        player.Rb()->Teleport(at);
    }
    int Heard(const char* command) const {
        int count = 0;
        for (const std::string& name : heard)
            count += name == command;
        return count;
    }

    std::vector<std::string> heard;
    engine::Subscription listen = game::ServicesDispatch::Add<GameplayService>([this](GameplayService& message) {
                                      heard.push_back(message.name);
                                  }).Scoped();
};

std::vector<std::string> Maze() {
    std::vector<std::string> rows(12, std::string(12, '.'));
    for (int i = 0; i < 12; ++i)
        rows[0][i] = rows[11][i] = rows[i][0] = rows[i][11] = '#';
    for (int c = 1; c <= 8; ++c)
        rows[6][c] = '#';  // a wall across, open at the right
    return rows;
}

// The authored hunter walks the maze round the wall to the authored player standing still, and its touch is the
// player's jump-scare: through the real bodies, the player's touch trigger and the navigation mesh.
TEST(AuthoredActors, TheHunterFindsTheStandingPlayerInAMazeAndScaresIt) {
    Level level(Maze());
    EnemyConfigManager::Instance()._enemyConfigs[1]._enemyType = "default";
    Player& player = level.Spawn<Player>("templates/actors/player", {2.5f, 2.5f});
    Enemy& hunter = level.Spawn<Enemy>("templates/actors/hunter", {2.5f, 9.5f});
    level.run.Advance(0.05);
    level.Send(GameplayService::Setup);
    level.Send(GameplayService::ChangePhase, E_Mode::Hide, E_Phase::Prepare);
    level.run.Advance(1.2);  // the Prepare second ends the pacing
    level.Send(GameplayService::ChangePhase, E_Mode::Hide, E_Phase::Hide);
    for (int i = 0; i < 400 && level.Heard(GameplayService::ShowJumpScare) == 0; ++i)
        level.run.Advance(0.05);
    ASSERT_EQ(level.Heard(GameplayService::ShowJumpScare), 1);
    EXPECT_TRUE(player.Has(Player::E_State::Lock));
    EXPECT_EQ(player.Skeleton()->TimeScale(), 0.0f);
    EXPECT_LT(glm::distance(glm::vec2(hunter.GetObject().WorldPosition()), glm::vec2(2.5f, 2.5f)), 1.0f);
}

// An immortal player's shield pushes the hunter back when it comes into the ring, and the touch scares no one;
// once the shield goes, the next touch scares.
TEST(AuthoredActors, TheShieldKeepsTheHunterOffOnlyWhileItShows) {
    Level level;
    EnemyConfigManager::Instance()._enemyConfigs[1]._enemyType = "default";
    Player& player = level.Spawn<Player>("templates/actors/player", {3.0f, 6.0f});
    Enemy& hunter = level.Spawn<Enemy>("templates/actors/hunter", {9.0f, 6.0f});
    auto* contact = player.GetObject().FindChild("Shield")->GetComponent<engine::CircleCollider>();
    level.run.Advance(0.05);
    EXPECT_FALSE(contact->Enabled());
    player.ToggleImmortal(true);
    EXPECT_TRUE(contact->Enabled());
    level.Send(GameplayService::Setup);
    level.Send(GameplayService::ChangePhase, E_Mode::Hide, E_Phase::Prepare);
    level.run.Advance(1.2);
    level.Send(GameplayService::ChangePhase, E_Mode::Hide, E_Phase::Hide);
    int pushes = 0;
    bool stopped = false;
    for (int i = 0; i < 120; ++i) {  // 6 s
        level.run.Advance(0.05);
        if (hunter.Agent()->IsStopped() && !stopped) ++pushes;
        stopped = hunter.Agent()->IsStopped();
    }
    EXPECT_GE(pushes, 1);
    EXPECT_EQ(level.Heard(GameplayService::ShowJumpScare), 0);
    player.ToggleImmortal(false);
    EXPECT_FALSE(contact->Enabled());
    for (int i = 0; i < 120 && level.Heard(GameplayService::ShowJumpScare) == 0; ++i)
        level.run.Advance(0.05);
    EXPECT_EQ(level.Heard(GameplayService::ShowJumpScare), 1);
}

// Walking through a water pool: nothing on the way in, then wet steps and footprints for two seconds after the way
// out.
TEST(AuthoredActors, APlayerLeavingAPoolLeavesWetFootprintsForTwoSeconds) {
    Level level;
    Player& player = level.Spawn<Player>("templates/actors/player", {6.0f, 3.0f});
    engine::Object* pool = engine::Instantiate("templates/actors/water_pool");
    pool->SetWorldPosition({6.0f, 6.0f, 0.0f});
    auto* prints = player.GetObject().FindChild("Footprints")->GetComponent<Footprint>();
    const auto placed = [&] {
        int active = 0;
        for (const auto& entry : prints->Pool())
            active += entry.State == Footprint::EState::Active;
        return active;
    };
    level.run.Advance(0.05);
    level.run.GetInput().PressKey(engine::Key::Up);
    for (int i = 0; i < 200 && player.GetObject().WorldPosition().y < 6.0f; ++i)
        level.run.Advance(1.0 / 60.0);
    EXPECT_EQ(placed(), 0);  // in the water: dry so far
    EXPECT_FALSE(player.Has(Player::E_State::Wetfoot));
    for (int i = 0; i < 200 && player.GetObject().WorldPosition().y < 7.0f; ++i)
        level.run.Advance(1.0 / 60.0);
    level.run.Advance(0.5);
    EXPECT_TRUE(player.Has(Player::E_State::Wetfoot));
    EXPECT_GE(placed(), 2);
    level.run.GetInput().ReleaseKey(engine::Key::Up);
    level.run.Advance(1.7);
    EXPECT_FALSE(player.Has(Player::E_State::Wetfoot));
    const int left = placed();
    level.run.GetInput().PressKey(engine::Key::Down);
    level.run.Advance(0.3);  // walking on, dry: no new prints
    EXPECT_LE(placed(), left);
}

// In a Hunter level the player's arrows point at each member from the Angry phase on, a member within reach makes
// the player lunge, and each touch catches one: its arrow goes, its remains stay, and the lunge ends once no one is
// near.
TEST(AuthoredActors, AHunterLevelCatchesEveryMemberTheArrowsPointAt) {
    Level level;
    Player& player = level.Spawn<Player>("templates/actors/player", {2.0f, 2.0f});
    std::vector<engine::Handle<CrowdMember>> members = {
        &level.Spawn<CrowdMember>("templates/actors/crowd_member", {2.0f, 9.0f}),
        &level.Spawn<CrowdMember>("templates/actors/crowd_member", {9.0f, 2.0f})};
    ASSERT_NE(engine::Instantiate("templates/fx/fx_factory"), nullptr);
    engine::Object* arrows = player.GetObject().FindChild("CrowdArrows");
    level.run.Advance(0.05);
    level.Send(GameplayService::Setup, E_Mode::Hunter);
    ASSERT_EQ(arrows->ChildCount(), 2u);
    EXPECT_FALSE(arrows->Child(0).ActiveSelf());
    level.Send(GameplayService::ChangePhase, E_Mode::Hunter, E_Phase::Prepare);
    level.Send(GameplayService::ChangePhase, E_Mode::Hunter, E_Phase::Hide);
    level.Send(GameplayService::ChangePhase, E_Mode::Hunter, E_Phase::Angry);
    level.run.Advance(0.05);
    EXPECT_FLOAT_EQ(player.BoostSpeed(), 1.5f);
    ASSERT_TRUE(arrows->Child(0).ActiveSelf());
    EXPECT_NEAR(arrows->Child(0).WorldEuler().z, 0.0f, 1.0f);                                // up, at (2, 9)
    EXPECT_NEAR(std::fmod(arrows->Child(1).WorldEuler().z + 360.0f, 360.0f), 270.0f, 1.0f);  // right, at (9, 2)

    for (size_t i = 0; i < members.size(); ++i) {
        const glm::vec2 at(members[i]->GetObject().WorldPosition());
        level.Put(player, at + glm::vec2(0.0f, at.y > 5.0f ? -1.2f : 1.2f));
        level.run.Advance(0.05);
        EXPECT_TRUE(player.Has(Player::E_State::Attack)) << i;
        EXPECT_EQ(player.LastAnimSkin(), Player::HuntAttack) << i;
        level.Put(player, glm::vec2(members[i]->GetObject().WorldPosition()));
        level.run.Advance(0.1);
        EXPECT_FALSE(members[i]) << "member " << i << " was not caught";
        EXPECT_EQ(arrows->ChildCount(), members.size() - i - 1);
    }
    EXPECT_EQ(level.Heard(GameplayService::CatchCrowdMember), 2);
    int remains = 0;
    const engine::Scene& scene = level.run.GetWorld().ActiveScene();
    for (size_t i = 0; i < scene.RootCount(); ++i)
        remains += scene.Root(i).Name() == "BloodExo" || scene.Root(i).Name() == "Bone";
    EXPECT_EQ(remains, 4);
    level.run.Advance(0.8);  // the lunge holds 0.7 s after the last one in reach
    EXPECT_FALSE(player.Has(Player::E_State::Attack));
    EXPECT_EQ(player.LastAnimSkin(), Player::HuntIdle);
}

// The swapping hunter trades places with the member nearest the player, and the player is spared for two seconds.
TEST(AuthoredActors, TheSwappingHunterTradesPlacesWithTheMemberNearestThePlayer) {
    Level level;
    EnemyConfigManager::Instance()._enemyConfigs[1]._enemyType = "hide_2";
    Player& player = level.Spawn<Player>("templates/actors/player", {2.0f, 2.0f});
    Enemy& hunter = level.Spawn<Enemy>("templates/actors/hunter", {9.0f, 3.0f});
    CrowdMember& near = level.Spawn<CrowdMember>("templates/actors/crowd_member", {4.0f, 2.0f});
    CrowdMember& far = level.Spawn<CrowdMember>("templates/actors/crowd_member", {9.0f, 9.0f});
    level.run.Advance(0.05);
    level.Send(GameplayService::Setup);
    level.Send(GameplayService::ChangePhase, E_Mode::Hide, E_Phase::Prepare);
    level.run.Advance(1.2);
    level.Send(GameplayService::ChangePhase, E_Mode::Hide, E_Phase::Hide);  // the agent is on from here
    level.run.Advance(0.05);
    const glm::vec2 hunterAt(hunter.GetObject().WorldPosition()), nearAt(near.GetObject().WorldPosition());
    const glm::vec2 farAt(far.GetObject().WorldPosition());
    hunter.Brain()->JumpToState("Swap");
    level.run.Advance(0.05);
    EXPECT_LT(glm::distance(glm::vec2(hunter.GetObject().WorldPosition()), nearAt), 0.2f);
    EXPECT_LT(glm::distance(glm::vec2(near.GetObject().WorldPosition()), hunterAt), 0.2f);
    EXPECT_LT(glm::distance(glm::vec2(far.GetObject().WorldPosition()), farAt), 0.5f);
    EXPECT_TRUE(player.Has(Player::E_State::Immortal));
    level.run.Advance(2.0);
    EXPECT_FALSE(player.Has(Player::E_State::Immortal));
}

// Each stage names a hunter skin whose figure has the hunter's and the crowd's animations and skins; once the
// catalogue knows the figures, the stage's skin dresses the hunter and its crowd (blood in the skin's colour), and
// the radar shows that hunter's head.
TEST(AuthoredActors, TheStagesEnemySkinDressesTheHunterAndTheCrowd) {
    Level level;
    level.run.Catalogue().Initialize((test::GameAssets() / "catalogue.json").string());
    for (const StageConfig& config : StageConfig_SO::Instance()._configs) {
        const auto skin = config.enemySkin.Get();
        ASSERT_NE(skin, nullptr) << config.stageId;
        const engine::CatalogueEntry* entry = level.run.Catalogue().Find(skin->SkeletonPath());
        ASSERT_NE(entry, nullptr) << skin->SkeletonPath();
        std::string error;
        const auto figure = engine::SkeletonData::Load(entry->path, error);
        ASSERT_NE(figure, nullptr) << error;
        for (const char* name : {"hunt_idle", "hunt_run", "hunt_attack", "idle", "run", "run_scare"}) {
            EXPECT_NE(figure->FindAnimation(name), nullptr) << entry->path << " " << name;
            EXPECT_NE(figure->FindSkin(name), nullptr) << entry->path << " " << name;
        }
    }

    User::SetStageId(2);
    Player& player = level.Spawn<Player>("templates/actors/player", {2.0f, 2.0f});
    Enemy& hunter = level.Spawn<Enemy>("templates/actors/hunter", {6.0f, 6.0f});
    CrowdMember& member = level.Spawn<CrowdMember>("templates/actors/crowd_member", {9.0f, 9.0f});
    level.run.Advance(0.2);  // the catalogue answers in a later frame
    const auto scarecrow = StageConfig_SO::Instance().FindConfigById(2)->enemySkin.Get();
    EXPECT_EQ(hunter.Skeleton()->GetSkeleton()->Data()->Name(), "characters/hunter/hunter_scarecrow.json");
    EXPECT_EQ(member.Skeleton()->GetSkeleton()->Data()->Name(), "characters/hunter/hunter_scarecrow.json");
    EXPECT_EQ(member.BloodColor(), scarecrow->MainColor());
    player.ToggleRadar(true);
    level.run.Advance(0.05);
    auto* head = player.GetObject().FindDescendant("Head")->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(head->GetSprite(), engine::Sprite::Load("characters/hunter/scarecrow_head.svg"));
}

// A hunter and a member that go while their skin is still loading write nothing when it arrives; a stage without
// a record keeps the authored figures.
TEST(AuthoredActors, SkinLoadsEndWithTheirActorsAndAStageWithoutARecordKeepsTheAuthoredFigures) {
    Level level;
    level.run.Catalogue().Initialize((test::GameAssets() / "catalogue.json").string());
    User::SetStageId(2);
    Enemy& hunter = level.Spawn<Enemy>("templates/actors/hunter", {6.0f, 6.0f});
    CrowdMember& member = level.Spawn<CrowdMember>("templates/actors/crowd_member", {9.0f, 9.0f});
    level.run.Advance(1.0 / 60.0);  // both wait for the catalogue now
    level.run.GetWorld().Destroy(hunter.GetObject());
    level.run.GetWorld().Destroy(member.GetObject());
    engine::LogCapture log;
    level.run.Advance(0.2);  // the answers come to nobody (the sanitizer would say otherwise)
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    User::SetStageId(99);
    Enemy& lone = level.Spawn<Enemy>("templates/actors/hunter", {6.0f, 6.0f});
    CrowdMember& crowd = level.Spawn<CrowdMember>("templates/actors/crowd_member", {9.0f, 9.0f});
    level.run.Advance(0.2);
    EXPECT_EQ(lone.Skeleton()->GetSkeleton()->Data()->Name(), "characters/hunter/hunter_beast.json");
    EXPECT_EQ(crowd.Skeleton()->GetSkeleton()->Data()->Name(), "characters/runaway/runaway_sprout.json");
    EXPECT_EQ(crowd.BloodColor(), engine::Color::White());
    EXPECT_EQ(lone.Skeleton()->CurrentAnimation(), "hunt_idle");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace game
