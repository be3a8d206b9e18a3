/*
 * Spawns pickups from templates into a simulated stage room, advances time and reads back the
 * player's boost and states, the messages, sounds and haptics, and whether the pickup object
 * survived. The player stands at (6, 6), so a pickup spawned there is touched without any
 * movement; elsewhere a test calls Apply or walks the player over. Tests that rely on contact must
 * let more than a second pass first. Subscriptions are kept in locals because they have to live as
 * long as the simulated time they observe. The group tests build their objects from JSON text and
 * compare the remaining children with the item amounts in User.
 */
#include "stage/items/support_items.h"

#include <gtest/gtest.h>

#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "foundation/config/config_sources.h"
#include "foundation/constants/const.h"
#include "gameplay/player/player_effect.h"
#include "gameplay/profile/user.h"
#include "gameplay/skins/game_config.h"
#include "stage/items/popup_probe.h"
#include "stage/items/support_items_group.h"
#include "stage/items/support_items_service.h"
#include "stage/stage_room.h"
#include "support/has_value.h"

namespace game {
namespace {

using test::StageRoom;

// Coca applies its effects on contact, while special is the kind that waits behind a popup unless
// it was set up for a first try.
constexpr const char* kCoca = "templates/stage/items/coca";
constexpr const char* kSpecial = "templates/stage/items/special";

TEST(SupportItems, APickupCannotBeTakenInItsFirstSecond) {
    StageRoom room;
    room.Spawn(kCoca, {6, 6, 0});  // on the player
    room.Seconds(0.9f);
    EXPECT_FLOAT_EQ(room.player->BoostSpeed(), 1.0f);
    // The total is now 1.2 s. The player never moved, so a contact that began before the pickup
    // was armed must still count afterwards.
    room.Seconds(0.3f);
    EXPECT_FLOAT_EQ(room.player->BoostSpeed(), 1.6f);
}

TEST(SupportItems, ItsAnnouncementComesBeforeItsEffectsWhichAReceiverMayStillAdjust) {
    StageRoom room;
    engine::Object& object = room.Spawn(kCoca, {2, 2, 0});
    auto& coca = room.Get<SupportItems>(object);
    EXPECT_FLOAT_EQ(coca.MaxDuration(), 6.0f);
    std::vector<float> boostWhenHeard;
    // The listener receives the live pickup, not a description of it, so changing the first effect
    // here changes what Apply goes on to do: the boost becomes 2.0 instead of the template's 1.6.
    const auto heard = ServicesDispatch::Add<SupportItemsService>([&](SupportItemsService& message) {
                           EXPECT_EQ(message.itemName, "Coca");
                           EXPECT_FALSE(message.requireAds);
                           // A fatal assertion inside a lambda leaves only the lambda. It guards
                           // the dereferences below, but the test body still carries on after
                           // Apply.
                           ASSERT_EQ(message.item, &coca);
                           boostWhenHeard.push_back(room.player->BoostSpeed());
                           auto* speed = dynamic_cast<SpeedEffect*>(message.item->Effects()[0].get());
                           ASSERT_NE(speed, nullptr);
                           speed->_ratio = 2.0f;
                       }).Scoped();
    // The pickup lies at (2, 2), away from the player; calling Apply directly leaves both contact
    // and the arming delay out of the test.
    coca.Apply(*room.player);
    EXPECT_EQ(boostWhenHeard, std::vector<float>{1.0f});
    EXPECT_FLOAT_EQ(room.player->BoostSpeed(), 2.0f);
    EXPECT_EQ(room.haptics, std::vector<std::string>{"light_impact"});
    room.Seconds(6.1f);
    EXPECT_FLOAT_EQ(room.player->BoostSpeed(), 1.0f) << "the effect's own undo";

    // A component added in code, without a template's effects, reports a duration of zero rather
    // than failing.
    engine::Object& bare = room.run.GetWorld().CreateObject("Bare");
    EXPECT_EQ(bare.AddComponent<SupportItems>().MaxDuration(), 0.0f);
}

TEST(SupportItems, OnlyThePlayerTakesItAndItGoesOnceTaken) {
    StageRoom room;
    engine::Object& object = room.Spawn(kCoca, {8, 6, 0});
    int touches = 0;
    const auto touched = room.Get<SupportItems>(object).OnTrigger.Subscribe([&](SupportItems&) { ++touches; });
    // The pickup is armed before the walker arrives; otherwise the arming delay alone could
    // explain why nothing was taken.
    room.Seconds(1.1f);

    // A crowd member walks through it.
    engine::Object& walker = room.run.GetWorld().CreateObject("Walker");
    walker.SetWorldPosition({8, 4, 0});
    auto& body = walker.AddComponent<engine::Body>(engine::Body::Type::Dynamic);
    walker.AddComponent<engine::CircleCollider>(0.3f);
    // Four units a second for one second carries the walker from (8, 4) towards (8, 8), straight
    // across the pickup at (8, 6).
    body.SetVelocity({0, 4});
    room.Seconds(1.0f);
    EXPECT_EQ(touches, 0);
    EXPECT_FALSE(object.IsDestroying());

    room.player->MoveDir = {1, 0};
    room.Seconds(1.0f);
    EXPECT_EQ(touches, 1);
    EXPECT_FLOAT_EQ(room.player->BoostSpeed(), 1.6f);
    // Looked up by name, because the reference `object` must not be used once the pickup has been
    // destroyed.
    EXPECT_EQ(room.run.GetWorld().ActiveScene().FindRoot("Coca"), nullptr);
}

TEST(SupportItems, ArmedUnderThePlayersBodyAndTriggerAtOnceItIsTakenOnce) {
    for (const char* kind : {kCoca, kSpecial}) {
        SCOPED_TRACE(kind);
        StageRoom room;
        test::PopupProbe popup(room.run);
        room.Listen();
        // As the game's player is built: a trigger round the body.
        room.player->GetObject().AddComponent<engine::CircleCollider>(0.42f).SetTrigger(true);
        engine::Object& object = room.Spawn(kind, {6, 6, 0});
        // Setup takes the number of the try: 1 leaves a special pickup ungated and 2 gates it, so
        // the second pass of this loop goes through the offer.
        room.Get<SupportItems>(object).Setup(2);
        int touches = 0;
        const auto touched = room.Get<SupportItems>(object).OnTrigger.Subscribe([&](SupportItems&) { ++touches; });
        // With two colliders on the player, both can meet the pickup in the same step when it
        // arms; the counts below show that the second contact adds neither a touch nor an offer.
        room.Seconds(1.5f);
        EXPECT_EQ(touches, 1);
        EXPECT_EQ(std::count(room.heard.begin(), room.heard.end(), "Pause"), kind == kSpecial ? 1 : 0) << "one offer";
    }
}

TEST(SupportItems, ALockedPlayerTakesNothing) {
    for (const char* lock : {GameplayService::Pause, GameplayService::Result}) {
        SCOPED_TRACE(lock);
        StageRoom room;
        test::PopupProbe popup(room.run);
        // The lock is sent before anything is spawned, so it is already in force when the pickups
        // arm.
        room.Send(lock);
        engine::Object& coca = room.Spawn(kCoca, {6, 6, 0});
        // A handle turns empty when its object goes, so it can be tested later where a plain
        // reference could not.
        const engine::Handle<engine::Object> pickup = coca.Self();
        // The gated pickup shares the spot with the plain one, which covers both ways of being
        // taken in a single run.
        room.Get<SupportItems>(room.Spawn(kSpecial, {6, 6, 0})).Setup(2);
        room.Seconds(1.5f);
        EXPECT_TRUE(pickup) << "still there";
        EXPECT_FLOAT_EQ(room.player->BoostSpeed(), 1.0f);
        EXPECT_FALSE(popup.Opened().has_value()) << "no offer over a paused or finished level";
    }
}

TEST(SupportItems, AnAdGatedPickupPausesTheLevelAndOffersItsEffectsInThePopup) {
    StageRoom room;
    test::PopupProbe popup(room.run);
    room.Listen();
    engine::Object& object = room.Spawn(kSpecial, {6, 6, 0});
    const engine::Handle<engine::Object> pickup = object.Self();
    room.Get<SupportItems>(object).Setup(2);
    room.Seconds(1.2f);
    EXPECT_EQ(std::count(room.heard.begin(), room.heard.end(), "Pause"), 1);
    EXPECT_FALSE(pickup) << "it goes at once, before the answer";
    EXPECT_EQ(room.sounds, std::vector<std::string>{"Pop up show"});
    // The pause, the sound and the pickup's removal are checked at 1.2 s; the popup is given
    // another half second to open before its contents are read.
    room.Seconds(0.5f);
    const auto opened = popup.Opened();
    ASSERT_HAS_VALUE(opened);
    EXPECT_EQ(opened->itemName, "Special");

    opened->onCancel();  // "no": back to the level, nothing applied
    EXPECT_EQ(std::count(room.heard.begin(), room.heard.end(), "Resume"), 1);
    // Fly is what this pickup gives when it is not gated, as the next test shows, so its absence
    // proves that declining applied nothing. Lock must be absent too, or the player would return
    // to the level unable to move on.
    EXPECT_FALSE(room.player->Has(Player::E_State::Fly));
    EXPECT_FALSE(room.player->Has(Player::E_State::Lock));
}

TEST(SupportItems, AnAdKindSpawnedOnAFirstTryAppliesAtOnce) {
    StageRoom room;
    test::PopupProbe popup(room.run);
    room.Listen();
    // Collects the flag of each announcement, so comparing with a single false checks both that
    // there was one and that it was not gated.
    std::vector<bool> gated;
    const auto heard = ServicesDispatch::Add<SupportItemsService>([&](SupportItemsService& message) {
                           gated.push_back(message.requireAds);
                       }).Scoped();
    engine::Object& object = room.Spawn(kSpecial, {6, 6, 0});
    room.Get<SupportItems>(object).Setup(1);
    room.Seconds(1.5f);
    EXPECT_EQ(gated, std::vector<bool>{false});
    EXPECT_TRUE(room.player->Has(Player::E_State::Fly));
    EXPECT_EQ(std::count(room.heard.begin(), room.heard.end(), "Pause"), 0);
    EXPECT_FALSE(popup.Opened().has_value());
}

TEST(SupportItems, AMalformedGameConfigStillOffersThePopup) {
    StageRoom room;
    // The value stops in the middle of `true` and lacks its closing brace, so it cannot be parsed
    // as JSON. The fetch itself still has to succeed, otherwise the broken value would never reach
    // the config.
    ASSERT_TRUE(room.FetchRemote({{"game_config", R"({"will_show_popup_reward_item": tru)"}}));
    test::PopupProbe popup(room.run);
    engine::Object& object = room.Spawn(kSpecial, {6, 6, 0});  // placed, never set up: gated on every try
    (void)object;
    room.Seconds(1.8f);
    const auto opened = popup.Opened();
    ASSERT_HAS_VALUE(opened);
    opened->onCancel();
}

TEST(SpecialItem, ShowsTheAdPictureOnlyWhileGated) {
    StageRoom room;
    for (const auto& [tries, picture] :
         {std::pair{1, "art/items/special.svg"}, std::pair{2, "art/items/special_ad.svg"}}) {
        engine::Object& object = room.Spawn(kSpecial, {2, 9, 0});
        room.Get<SupportItems>(object).Setup(tries);
        room.Frame();
        // Neither path is contained in the other, since "special.svg" does not occur in
        // "special_ad.svg", so a substring search is enough to tell the pictures apart.
        EXPECT_NE(room.Get<SupportItems>(object).Model()->GetSprite()->Name().find(picture), std::string::npos)
            << tries;
    }
}

TEST(SkinPieceItems, APieceGoesWhenNoSkinIsLeftToAssemble) {
    // The piece stays in one case: the feature is on and no skin has been assembled. Five
    // assembled skins, or the feature being off, each remove it.
    const struct {
        const char* feature;
        int assembled;
        bool stays;
    } cases[] = {{"true", 0, true}, {"true", 5, false}, {"false", 0, false}};
    for (const auto& c : cases) {
        StageRoom room;
        // The config and the profile are both written before the spawn, because the piece decides
        // within its first frame whether to stay.
        GameConfig::InitConfig(
            Const::Update_0102xx,
            std::make_shared<TrevikGames::Core::FallbackSource>(
                std::vector<TrevikGames::Core::FallbackSource::FallbackEntry>{{"skin_piece", c.feature, ""}}));
        User::SetItem(Const::SkinIndex, c.assembled);
        const engine::Handle<engine::Object> piece = room.Spawn("templates/stage/items/skin_piece", {2, 9, 0}).Self();
        room.Frame();
        EXPECT_EQ(static_cast<bool>(piece), c.stays) << c.feature << " " << c.assembled;
    }
}

/// A group object holding two pickups, its attributes authored before it starts.
engine::Object& MakeGroup(StageRoom& room, const char* attributes, const std::string& groupItem) {
    engine::World& world = room.run.GetWorld();
    // The arguments are spliced into the JSON unescaped, so they must not contain quotes or
    // backslashes. A lies under the player; B at (10, 10) is out of reach and has its item name
    // overridden to x_letter, which lets a test name either the member that is taken or the one
    // that is not.
    const std::string text =
        std::string(R"({"objects": [{"name": "Letters", "components": [{"class": "game::SupportItemsGroup",)"
                    R"( "fields": {"_groupItem": ")") +
        groupItem + R"(", "_attr": ")" + attributes +
        R"("}}], "children": [)"
        R"({"template": "templates/stage/items/coca", "name": "A", "position": [6, 6, 0]},)"
        R"({"template": "templates/stage/items/hamburger", "name": "B", "position": [10, 10, 0],)"
        R"( "overrides": [{"class": "game::SupportItems", "fields": {"_itemName": "x_letter"}}]}]}]})";
    engine::BuiltRoots built = engine::BuildFromText(world, text, "group.json");
    EXPECT_TRUE(built.Ok()) << built.error;
    // The group's fields are already filled in from the text when the object joins the scene, so
    // it starts with them.
    world.AddToScene(*built.roots.front(), world.ActiveScene());
    return *built.roots.front();
}

TEST(SupportItemsGroup, TakingOneOfAOnceGroupRemovesThemAll) {
    StageRoom room;
    engine::Object& group = MakeGroup(room, "Once", "x_letter");
    room.Seconds(1.3f);  // the player stands on A
    // B was never touched, so an empty group means that taking A removed it as well.
    EXPECT_EQ(group.ChildCount(), 0u);
    EXPECT_EQ(User::GetItemAmount("x_letter"), 0) << "Once alone remembers nothing";
}

TEST(SupportItemsGroup, ASavedGroupIsMarkedByItsNamedMemberAndGoneOnceMarked) {
    {
        // The inner braces destroy one room before the next is built, so two rooms never exist at
        // once.
        StageRoom room;
        engine::Object& group = MakeGroup(room, "Once|Save", "Coca");
        room.Seconds(1.3f);
        EXPECT_EQ(group.ChildCount(), 0u);
        EXPECT_EQ(User::GetItemAmount("Coca"), 1) << "taken by its name, marked in memory";
    }
    {
        StageRoom room;
        engine::Object& group = MakeGroup(room, "Save", "x_letter");
        room.Seconds(1.3f);  // A is taken, but it is not the named member
        EXPECT_EQ(User::GetItemAmount("x_letter"), 0);
        // Without Once, taking A leaves its neighbour alone: two pickups minus A is B.
        EXPECT_EQ(group.ChildCount(), 1u);
    }
    {
        StageRoom room;
        User::SetItem("x_letter", 1);  // taken on an earlier play
        engine::Object& group = MakeGroup(room, "Save", "x_letter");
        // Two frames are far less than the arming second, so the children can have gone only
        // because of the mark, not by being taken.
        room.Frame();
        room.Frame();
        EXPECT_EQ(group.ChildCount(), 0u);
    }
}

}  // namespace
}  // namespace game
