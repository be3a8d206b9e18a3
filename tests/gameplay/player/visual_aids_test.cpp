#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/gfx/camera.h"
#include "engine/navigation/nav_agent.h"
#include "foundation/bus/services_dispatch.h"
#include "gameplay/enemy/actor_builder.h"
#include "gameplay/player/footprint.h"
#include "gameplay/player/ghost_trail.h"
#include "gameplay/player/player_room.h"
#include "gameplay/player/player_service.h"
#include "gameplay/player/shield_fx.h"
#include "support/has_value.h"

namespace game {
namespace {

Footprint& Prints(engine::Run& run, int max, float lifetime) {
    engine::Object& object = run.GetWorld().CreateDetached("Footprints");
    auto& prints = object.AddComponent<Footprint>();
    const auto* info = run.GetRegistry().FindClass<Footprint>();
    *static_cast<std::string*>(test::Required(info->FindField("_prefab", &prints), "_prefab").address) =
        "templates/actors/footprint";
    *static_cast<int*>(test::Required(info->FindField("_maxFootprints", &prints), "_maxFootprints").address) = max;
    *static_cast<float*>(test::Required(info->FindField("_lifetime", &prints), "_lifetime").address) = lifetime;
    *static_cast<engine::Curve*>(test::Required(info->FindField("_alphaLifeTime", &prints), "_alphaLifeTime").address) =
        engine::Curve({{0.0f, 1.0f, -1.0f, -1.0f}, {1.0f, 0.0f, -1.0f, -1.0f}});
    run.GetWorld().AddToScene(object, run.GetWorld().ActiveScene());
    return prints;
}

int ActiveCount(const Footprint& prints) {
    int count = 0;
    for (const auto& entry : prints.Pool())
        count += entry.State == Footprint::EState::Active;
    return count;
}

TEST(Footprint, PrintsFollowEveryThresholdStepReuseTheOldestAndFade) {
    test::PlayerRoom room;
    Footprint& prints = Prints(room.run, 3, 1.0f);
    engine::Object& player = room.player->GetObject();
    FootprintServive::FollowTarget(player.Self());
    FootprintServive::FollowTarget(player.Self());  // a second follow starts no second routine
    room.Seconds(0.05f);
    ASSERT_EQ(prints.Pool().size(), 1u);         // the first print at once, standing still adds none
    for (float x : {6.05f, 6.2f, 6.4f, 6.6f}) {  // 0.05 is within the 0.1 threshold
        player.SetWorldPosition({x, 6.0f, 0.0f});
        room.Seconds(1.0f / 60.0f);
    }
    ASSERT_EQ(prints.Pool().size(), 3u);
    EXPECT_EQ(ActiveCount(prints), 3);
    // The fourth step reused the oldest print: all three now stand on the last three steps.
    std::vector<float> xs;
    for (const auto& entry : prints.Pool())
        xs.push_back(entry.Position.x);
    std::sort(xs.begin(), xs.end());
    EXPECT_FLOAT_EQ(xs.front(), 6.2f);
    FootprintServive::UnFollowTarget(player.Self());
    room.Seconds(0.5f);
    const auto& newest = *std::max_element(prints.Pool().begin(), prints.Pool().end(),
                                           [](const auto& a, const auto& b) { return a.Birth < b.Birth; });
    EXPECT_NEAR(newest.Spr->GetColor().a, 0.8f * 0.5f, 0.05f);  // half its life, template alpha 0.8
    room.Seconds(0.6f);
    EXPECT_EQ(ActiveCount(prints), 0);
}

TEST(ObjInteract, LeavingWaterWetsTheFeetForTwoSecondsUnlessThePoolGoes) {
    for (const bool poolDestroyed : {false, true}) {
        test::PlayerRoom room;
        Footprint& prints = Prints(room.run, 10, 5.0f);
        engine::Object& pool = room.run.GetWorld().CreateObject("Pool");
        auto& water = pool.AddComponent<ObjInteract>();
        room.Seconds(0.1f);
        water.ExitWaterPool();
        room.Seconds(0.1f);
        EXPECT_TRUE(room.player->Has(Player::E_State::Wetfoot));
        EXPECT_TRUE(prints.Following());
        if (poolDestroyed) room.run.GetWorld().Destroy(pool);
        room.Seconds(2.0f);
        // The wet period belongs to the pool: with the pool gone its end never comes and nothing fails.
        EXPECT_EQ(room.player->Has(Player::E_State::Wetfoot), poolDestroyed);
        EXPECT_EQ(prints.Following(), poolDestroyed);
    }
}

TEST(ObjInteract, WithoutAPlayerNothingGetsWet) {
    test::GameplayRun t;
    auto& water = t.run.GetWorld().CreateObject("Pool").AddComponent<ObjInteract>();
    engine::LogCapture log;
    t.run.Advance(0.1);
    water.EnterWaterPool();
    water.ExitWaterPool();
    t.run.Advance(2.5);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST(ShieldFx, OnlyTheHunterIsPushedBackAndItsAgentResumes) {
    test::PlayerRoom room;
    auto& shield = room.run.GetWorld().CreateObject("Shield").AddComponent<ShieldFx>();
    for (const char* name : {"Enemy", "Crate"}) {
        engine::Object& other = room.run.GetWorld().CreateObject(name);
        other.SetWorldPosition({4.0f, 6.0f, 0.0f});
        auto& agent = other.AddComponent<engine::NavAgent>();
        room.Seconds(0.05f);
        agent.SetVelocity({2.0f, 0.0f});
        shield.TriggerEnterEnemy(other);
        const bool isHunter = std::string(name) == "Enemy";
        EXPECT_EQ(agent.IsStopped(), isHunter) << name;
        room.Seconds(0.3f);
        EXPECT_FALSE(agent.IsStopped()) << name;
        if (isHunter) EXPECT_NEAR(other.WorldPosition().x, 3.0f, 0.05f);  // 1 unit back along its way
        room.run.GetWorld().Destroy(other);
        room.Seconds(0.05f);
    }
}

TEST(ShieldFx, ImmortalityShowsTheGroundOrTheFlyShield) {
    test::PlayerRoom room;
    engine::Object& holder = room.run.GetWorld().CreateDetached("Shield");
    engine::Object& ground = room.run.GetWorld().CreateObject("Ground");
    engine::Object& fly = room.run.GetWorld().CreateObject("Fly");
    ground.SetParent(&holder, false);
    fly.SetParent(&holder, false);
    auto& shield = holder.AddComponent<ShieldFx>();
    const auto* info = room.run.GetRegistry().FindClass<ShieldFx>();
    *static_cast<engine::Handle<engine::Object>*>(
        test::Required(info->FindField("_groundShield", &shield), "_groundShield").address) = ground.Self();
    *static_cast<engine::Handle<engine::Object>*>(
        test::Required(info->FindField("_flyShield", &shield), "_flyShield").address) = fly.Self();
    room.run.GetWorld().AddToScene(holder, room.run.GetWorld().ActiveScene());
    room.Wire("_shieldFx", shield);
    room.Seconds(0.1f);
    room.player->ToggleImmortal(true);
    EXPECT_TRUE(ground.ActiveSelf());
    EXPECT_FALSE(fly.ActiveSelf());
    room.player->ToggleFly(true).OwnedBy(room.player->Self()).Forget();
    EXPECT_FALSE(ground.ActiveSelf());
    EXPECT_TRUE(fly.ActiveSelf());
    room.player->ToggleFly(false).OwnedBy(room.player->Self()).Forget();
    room.Seconds(0.1f);  // standing on the mesh: lands in place, at once
    EXPECT_TRUE(ground.ActiveSelf());
    room.player->ToggleImmortal(false);
    EXPECT_FALSE(ground.ActiveSelf() || fly.ActiveSelf());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Ghosts are left one an interval while active, fade out over their life, then wait in the pool; a ghost taken
// from the pool keeps the size recorded when its sprite was made.
TEST(GhostTrail, GhostsExpireIntoThePoolAndComeBackAtTheirFirstSize) {
    test::PlayerRoom room;
    auto roots =
        test::BuildScene(room.run, R"({"objects": [{"name": "Trail", "components": [{"class": "game::GhostTrail",
        "fields": {"_trailPrefab": "templates/actors/ghost", "_trailLifetime": 0.5, "_spawnInterval": 0.1,
                   "_colorOverLifetime": {"keys": [[1, 1, 1, 1], [1, 1, 1, 0]]}, "_sizeOverLifeTime": [[0, 1], [1, 0.5]]}}]}]})");
    auto* trail = roots[0]->GetComponent<GhostTrail>();
    room.Seconds(0.05f);  // the first frame switches it off
    EXPECT_TRUE(trail->ActiveTrails().empty());
    trail->Active = true;
    room.Seconds(0.35f);
    const size_t made = trail->ActiveTrails().size();
    EXPECT_GE(made, 3u);
    EXPECT_LE(made, 4u);
    const auto& first = trail->ActiveTrails().front();
    EXPECT_NEAR(first.renderer->GetObject().WorldPosition().y, 6.05f, 1e-4f);  // at the player, offset as authored
    EXPECT_LT(first.renderer->GetColor().a, trail->ActiveTrails().back().renderer->GetColor().a);  // older is fainter
    EXPECT_LT(first.renderer->GetObject().LocalScale().x, 1.0f);

    trail->Active = false;
    room.Seconds(0.6f);
    EXPECT_TRUE(trail->ActiveTrails().empty());
    EXPECT_EQ(trail->Pooled(), made);
    room.player->GetObject().SetLocalScale(glm::vec3(2.0f));  // bigger now, but the pooled sprite remembers 1
    trail->Active = true;
    room.Seconds(0.02f);
    ASSERT_EQ(trail->ActiveTrails().size(), 1u);
    EXPECT_EQ(trail->Pooled(), made - 1);
    EXPECT_FLOAT_EQ(trail->ActiveTrails().front().initScale.x, 1.0f);
    EXPECT_TRUE(trail->ActiveTrails().front().renderer->GetObject().ActiveSelf());

    // A pooled ghost whose sprite went meanwhile is passed over.
    trail->Active = false;
    room.Seconds(0.6f);
    ASSERT_EQ(trail->Pooled(), made);
    std::vector<engine::SpriteRenderer*> sprites;
    for (size_t i = 0; i < room.run.GetWorld().ActiveScene().RootCount(); ++i)
        if (auto* sprite = room.run.GetWorld().ActiveScene().Root(i).GetComponent<engine::SpriteRenderer>())
            sprites.push_back(sprite);
    ASSERT_EQ(sprites.size(), made);
    for (engine::SpriteRenderer* sprite : sprites)
        room.run.GetWorld().DestroyNow(sprite->GetObject());
    trail->Active = true;
    room.Seconds(0.02f);
    ASSERT_EQ(trail->ActiveTrails().size(), 1u);
    EXPECT_EQ(trail->Pooled(), 0u);
    EXPECT_FLOAT_EQ(trail->ActiveTrails().front().initScale.x, 2.0f);  // a new sprite, at today's size
}

TEST(GhostTrail, WithoutAPlayerLeavesNoGhosts) {
    test::GameplayRun t;
    auto roots = test::BuildScene(t.run, R"({"objects": [{"name": "Trail", "components": [{"class": "game::GhostTrail",
        "fields": {"_trailPrefab": "templates/actors/ghost"}}]}]})");
    auto* trail = roots[0]->GetComponent<GhostTrail>();
    t.run.Advance(0.05);
    trail->Active = true;
    t.run.Advance(0.5);
    EXPECT_TRUE(trail->ActiveTrails().empty());
}

// A shield that goes mid-push lets the hunter walk on; its activation wait goes with it (the sanitizer would say).
TEST(ShieldFx, GoingMidPushFreesTheHunterAndRaisesNothing) {
    test::PlayerRoom room;
    engine::Object& holder = room.run.GetWorld().CreateObject("Shield");
    auto& shield = holder.AddComponent<ShieldFx>();
    engine::Object& hunter = room.run.GetWorld().CreateObject("Enemy");
    hunter.SetWorldPosition({4.0f, 6.0f, 0.0f});
    auto& agent = hunter.AddComponent<engine::NavAgent>();
    room.Seconds(0.05f);
    agent.SetVelocity({2.0f, 0.0f});
    shield.TriggerEnterEnemy(hunter);
    ASSERT_TRUE(agent.IsStopped());
    shield.Active(true);
    room.run.GetWorld().Destroy(holder);
    room.Seconds(0.05f);
    EXPECT_FALSE(agent.IsStopped());
    const float x = hunter.WorldPosition().x;
    room.Seconds(0.3f);
    EXPECT_GE(hunter.WorldPosition().x, x);  // no longer pushed back: the push died with the shield
}

// The head icon shows only while the hunter is off screen (the edge counts as on), stays upright on its turning
// arrow, and takes the portrait of the first fragment in authored order that the hunter's figure name holds.
TEST(RadarNav, ShowsTheHuntersHeadOnlyOffScreenUprightAndByTheFirstMatchingFragment) {
    test::ActorRoom room;
    test::Hunter hunter(room, {6.0f, 6.0f});  // figure "characters/hunter/hunter_beast.json"
    auto roots = test::BuildScene(room.run, R"({"objects": [
        {"name": "Cam", "position": [6, 6, -10], "components": [{"class": "engine::Camera", "fields": {"_size": 2}}]},
        {"name": "Arrow", "active": false, "rotation": [0, 0, 40], "components": [{"class": "game::RadarNav", "fields": {
            "_headIcon": {"object": "Arrow/Head", "class": "engine::SpriteRenderer"},
            "_crowSprite": {"wraith": "characters/hunter/wraith_head.svg", "beast": "characters/hunter/beast_head.svg",
                            "hunter": "characters/hunter/scarecrow_head.svg"}}}],
         "children": [{"name": "Head", "position": [0, 1, 0], "components": [{"class": "engine::SpriteRenderer"}]}]}]})");
    engine::Object& arrow = *roots[1];
    engine::Object& head = *arrow.FindChild("Head");
    room.run.Advance(0.05);
    arrow.SetActive(true);  // as the radar effect does, once the hunter wears its skin
    room.run.Advance(0.05);
    EXPECT_EQ(head.GetComponent<engine::SpriteRenderer>()->GetSprite(),
              engine::Sprite::Load("characters/hunter/beast_head.svg"));
    EXPECT_NEAR(head.WorldEuler().z, 0.0f, 1e-3f);

    const auto* camera = roots[0]->GetComponent<engine::Camera>();
    const float halfWidth = 2.0f * camera->Aspect();
    const struct {
        glm::vec2 offset;
        bool shown;
    } cases[] = {{{0.0f, 0.0f}, false},
                 {{halfWidth, 0.0f}, false},
                 {{0.0f, -2.0f}, false},
                 {{halfWidth + 0.1f, 0.0f}, true},
                 {{0.0f, 2.2f}, true}};
    for (const auto& c : cases) {
        hunter.enemy->GetObject().SetWorldPosition({6.0f + c.offset.x, 6.0f + c.offset.y, 0.0f});
        room.run.Advance(0.02);
        EXPECT_EQ(head.ActiveSelf(), c.shown) << c.offset.x << ", " << c.offset.y;
    }
}

}  // namespace
}  // namespace game
