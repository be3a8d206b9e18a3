/*
 * Checks how pickup waves written as JSON turn into live objects on the stage, and how a set of
 * kinds is given straight to the player. Most tests build a spawner with MakeSpawner, hand it data
 * through room.Setup, let simulated time pass and look at the survivors through Live. Waves are
 * compared with the time since level load, and kinds are bit flags, so one wave can carry several.
 * The last tests cover the data's order and export, ApplyItemEffect with its announcement, and the
 * splitting of flags.
 */
#include "stage/items/items_spawner.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/time/clock.h"
#include "foundation/config/config_sources.h"
#include "foundation/constants/const.h"
#include "gameplay/skins/game_config.h"
#include "stage/items/support_items.h"
#include "stage/items/support_items_service.h"
#include "stage/stage_room.h"

namespace game {
namespace {

using test::StageRoom;
using Kind = E_ItemType;

// Takes a single kind; None or a combination of flags falls to the default and gets an empty path.
const char* TemplateOf(Kind kind) {
    switch (kind) {
        case Kind::Hamburger:
            return "templates/stage/items/hamburger";
        case Kind::Coca:
            return "templates/stage/items/coca";
        case Kind::Radar:
            return "templates/stage/items/radar";
        case Kind::SpecialAds:
            return "templates/stage/items/special";
        case Kind::SpecialNoAds:
            return "templates/stage/items/special_no_ads";
        case Kind::SkinPiece:
            return "templates/stage/items/skin_piece";
        default:
            return "";
    }
}

/// A spawner with every pickup template of the game, placed far from the player.
ItemsSpawner& MakeSpawner(StageRoom& room) {
    auto& spawner = room.run.GetWorld().CreateObject("ItemsSpawner").AddComponent<ItemsSpawner>();
    engine::OrderedMap<Kind, std::string> templates;
    // None gets no entry, which the test of given kinds relies on to see a kind without a
    // template.
    for (Kind kind : {Kind::Hamburger, Kind::Coca, Kind::Radar, Kind::SpecialAds, Kind::SpecialNoAds, Kind::SkinPiece})
        templates.Set(kind, TemplateOf(kind));
    room.SetField(spawner, "_itemPrefab", templates);
    return spawner;
}

// Both arguments are the insides of JSON arrays: elements joined by commas, without brackets. An
// empty points string therefore gives a valid empty array.
std::string Waves(const std::string& waves, const std::string& points) {
    return R"({"spawnInfos": [)" + waves + R"(], "points": [)" + points + "]}";
}
// The kinds are added as bits: 2 Hamburger, 4 Coca, 8 Radar, 16 SpecialAds, 32 SpecialNoAds, 64
// SkinPiece. Thus 14 is 2 + 4 + 8, one wave of three pickups.
std::string Wave(float time, int kinds) {
    return R"({"timeline": )" + std::to_string(time) + R"(, "type": )" + std::to_string(kinds) + R"(, "state": true})";
}
constexpr const char* kThreePoints =
    R"({"x": 2, "y": 2, "z": 0}, {"x": 2, "y": 10, "z": 0}, {"x": 10, "y": 10, "z": 0})";
constexpr const char* kTwoPoints = R"({"x": 2, "y": 2, "z": 0}, {"x": 10, "y": 10, "z": 0})";

// Leaves out handles whose object is gone or is being destroyed, so a pickup cleared in this frame
// no longer counts. The order is that of CurrentItems, and the tests use it to tell earlier waves
// from later ones.
std::vector<engine::Object*> Live(const ItemsSpawner& spawner) {
    std::vector<engine::Object*> live;
    for (const auto& handle : spawner.CurrentItems())
        if (engine::Object* item = handle.Get(); item && !item->IsDestroying()) live.push_back(item);
    return live;
}

TEST(ItemsSpawner, WavesOfOneTimeFireOnConsecutiveFramesAndALaterOneClearsThem) {
    StageRoom room;
    ItemsSpawner& spawner = MakeSpawner(room);
    // The last argument moves the waves' clock: with 10, the waves of 2 s and 7 s are due at 12 s
    // and 17 s after load, which are the bounds checked below.
    room.Setup(E_Mode::Hide, {{"ItemsSpawner", Waves(Wave(2, 2) + "," + Wave(2, 4) + "," + Wave(7, 8), kThreePoints)}},
               10.0f);
    std::vector<std::pair<float, size_t>> changes;  // (seconds since load, pickups alive)
    std::vector<engine::Object*> before;
    while (engine::Time::SinceLevelLoad() < 18.0f) {
        room.Frame();
        const auto live = Live(spawner);
        // Compares object pointers rather than counts, so replacing one pickup by another would
        // also be recorded as a change.
        if (live != before) changes.emplace_back(engine::Time::SinceLevelLoad(), live.size());
        if (live.size() == 2) EXPECT_NE(live[0]->WorldPosition(), live[1]->WorldPosition());
        before = live;
    }
    // Three changes for three waves: the two waves due at 2 s do not share a frame, and clearing
    // the old pickups happens in the same frame as the third wave's arrival.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_GT(changes[0].first, 12.0f);
    // One and a half frames of 1/60 s leave room for the frame that first passes the due time, but
    // not for a second one after it.
    EXPECT_LT(changes[0].first, 12.0f + 1.5f / 60.0f);
    EXPECT_NEAR(changes[1].first - changes[0].first, 1.0f / 60.0f, 1e-3f) << "the next frame";
    EXPECT_EQ(changes[1].second, 2u);
    EXPECT_GT(changes[2].first, 17.0f);
    EXPECT_LT(changes[2].first, 17.0f + 1.5f / 60.0f);
    EXPECT_EQ(changes[2].second, 1u) << "the third wave cleared both";
    const auto live = Live(spawner);
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0]->Name(), "Radar");
}

TEST(ItemsSpawner, TheSecondOfTwoCloseWavesAvoidsThePointsOfTheFirst) {
    // Points are picked at random, so a single run could find the free point by luck; eight seeds
    // make that unlikely.
    for (int seed = 0; seed < 8; ++seed) {
        StageRoom room;
        room.run.GetRandom().Seed(seed);
        ItemsSpawner& spawner = MakeSpawner(room);
        // The first wave, 2 | 4, fills two of the three points, and the second, due at the same
        // time, must find the one left over.
        room.Setup(E_Mode::Hide, {{"ItemsSpawner", Waves(Wave(1, 2 | 4) + "," + Wave(1, 8), kThreePoints)}}, 0.0f);
        room.Seconds(1.2f);
        const auto live = Live(spawner);
        ASSERT_EQ(live.size(), 3u);
        // Entries 0 and 1 come from the first wave and entry 2 from the second.
        EXPECT_NE(live[0]->WorldPosition(), live[2]->WorldPosition());
        EXPECT_NE(live[1]->WorldPosition(), live[2]->WorldPosition());
    }
}

TEST(ItemsSpawner, NoWaveFiresAfterTheLevelsResult) {
    StageRoom room;
    ItemsSpawner& spawner = MakeSpawner(room);
    room.Setup(E_Mode::Hide, {{"ItemsSpawner", Waves(Wave(1, 2) + "," + Wave(3, 4), kThreePoints)}}, 0.0f);
    room.Seconds(1.2f);
    ASSERT_EQ(Live(spawner).size(), 1u);
    room.Send(GameplayService::Result);
    // Runs on to about 4.2 s, well past the second wave's 3 s, so its absence is due to the result
    // and not to the clock.
    room.Seconds(3.0f);
    const auto live = Live(spawner);
    ASSERT_EQ(live.size(), 1u) << "the wave due after the end never came";
    EXPECT_EQ(live[0]->Name(), "Hamburger");
}

TEST(ItemsSpawner, MoreKindsThanPointsIsLoggedAndPointsRepeat) {
    StageRoom room;
    ItemsSpawner& spawner = MakeSpawner(room);
    room.Setup(E_Mode::Hide, {{"ItemsSpawner", Waves(Wave(1, 14), kTwoPoints)}}, 0.0f);
    // Capturing starts before the wave is due at 1 s, so its error is caught.
    engine::LogCapture log;
    room.Seconds(1.2f);
    EXPECT_TRUE(log.Contains("Item spawn more than pos count. flag count : 3, pos count : 2", engine::LogLevel::Error));
    const auto live = Live(spawner);
    ASSERT_EQ(live.size(), 3u);
    // Counts pairs on the same point. Three pickups over two points give one such pair; all three
    // on one point would give three.
    int sharing = 0;
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = i + 1; j < 3; ++j)
            sharing += live[i]->WorldPosition() == live[j]->WorldPosition() ? 1 : 0;
    EXPECT_EQ(sharing, 1) << "one point holds two pickups";
}

TEST(ItemsSpawner, AWaveWithNoFreePointMakesNothingButCountsAsFired) {
    StageRoom room;
    ItemsSpawner& spawner = MakeSpawner(room);
    // The first wave takes both points; the next two find none free. The third comes 1.4 s after the first but
    // only 0.8 s after the second, so it keeps the first wave's pickups: the empty wave still set the time.
    room.Setup(E_Mode::Hide,
               {{"ItemsSpawner", Waves(Wave(1, 2 | 4) + "," + Wave(1.6f, 8) + "," + Wave(2.4f, 8), kTwoPoints)}}, 0.0f);
    engine::LogCapture log;
    room.Seconds(1.1f);
    const auto firstWave = Live(spawner);
    ASSERT_EQ(firstWave.size(), 2u);
    room.Seconds(1.5f);
    // The same objects, not merely as many: had the third wave cleared the stage, the pointers
    // would differ or be missing.
    EXPECT_EQ(Live(spawner), firstWave);
    // One error is expected for each of the two waves that found no point, with one kind asked for
    // and none free.
    size_t errors = 0;
    for (const engine::LogEntry& entry : log.Entries())
        errors += entry.text.starts_with("Item spawn more than pos count. flag count : 1, pos count : 0") ? 1 : 0;
    EXPECT_EQ(errors, 2u);
    // A state of false marks a wave as fired, even one that made nothing.
    for (const auto& wave : spawner.SpawnInfos())
        EXPECT_FALSE(wave.state);

    // No points at all: nothing, and nothing stops.
    StageRoom bare;
    ItemsSpawner& empty = MakeSpawner(bare);
    bare.Setup(E_Mode::Hide, {{"ItemsSpawner", Waves(Wave(0.5f, 2) + "," + Wave(0.6f, 4), "")}}, 0.0f);
    bare.Seconds(1.0f);
    EXPECT_TRUE(Live(empty).empty());
    // The second wave being used up shows that the first, which had no point to use, did not hold
    // up the list.
    EXPECT_FALSE(empty.SpawnInfos()[1].state);
}

TEST(ItemsSpawner, SpecialsAndSkinPiecesFollowTheirSwitches) {
    StageRoom room;
    ASSERT_TRUE(room.FetchRemote({{"toggle_item_special", "false"}}));
    ItemsSpawner& spawner = MakeSpawner(room);
    // Time may already have passed in this room, so the waves' times are counted from the current
    // moment, with no offset given to Setup.
    const float start = engine::Time::SinceLevelLoad();
    room.Setup(E_Mode::Hide,
               {{"ItemsSpawner",
                 Waves(Wave(start + 0.5f, 16 | 32 | 64) + "," + Wave(start + 3, 2) + "," + Wave(start + 3.5f, 64),
                       kThreePoints)}},
               0.0f);
    room.Seconds(1.0f);
    EXPECT_TRUE(Live(spawner).empty()) << "specials switched off remotely, skin pieces not switched on";
    // Brings the clock to about 3.2 s after the start, past the hamburger's wave at 3 s but short
    // of the skin piece's at 3.5 s.
    room.Seconds(2.2f);
    ASSERT_EQ(Live(spawner).size(), 1u);
    // Switched on after the wave data was loaded, yet the last wave obeys it: the switch is looked
    // at when a wave fires, not when the data is read.
    GameConfig::InitConfig(
        Const::Update_0102xx,
        std::make_shared<TrevikGames::Core::FallbackSource>(
            std::vector<TrevikGames::Core::FallbackSource::FallbackEntry>{{"skin_piece", "true", ""}}));
    room.Seconds(0.5f);
    const auto live = Live(spawner);
    ASSERT_EQ(live.size(), 2u) << "within 1 s: the hamburger stays";
    EXPECT_EQ(live[1]->Name(), "SkinPiece");
}

TEST(ItemsSpawner, AdGatedKindsAreFreeOnAStagesFirstTry) {
    for (int tries : {1, 2}) {
        StageRoom room;
        ItemsSpawner& spawner = MakeSpawner(room);
        room.Setup(E_Mode::Hide, {{"ItemsSpawner", Waves(Wave(0.5f, 16), kThreePoints)}}, 0.0f);
        // The try count has to be given before the wave fires at 0.5 s, because the pickup made
        // then must already know whether it needs an ad.
        GameplayService::GameLoaded(tries);
        room.Seconds(0.7f);
        const auto live = Live(spawner);
        ASSERT_EQ(live.size(), 1u);
        const auto& item = room.Get<SupportItems>(*live[0]);
        EXPECT_EQ(item.RequireAds(), tries > 1) << tries;
        engine::Object* badge = live[0]->FindChild("Badge");
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->ActiveSelf(), tries > 1) << tries;
        // The dot in "special.svg" matters: a plain "special" would also be found in a name
        // holding "special_ad", and the first try would then pass with the wrong picture.
        EXPECT_EQ(item.Model()->GetSprite()->Name().find(tries > 1 ? "special_ad" : "special.svg") != std::string::npos,
                  true)
            << item.Model()->GetSprite()->Name();
    }
}

TEST(ItemsSpawner, ItsDataIsSortedByTimeAndEveryWaveIsPendingAgain) {
    StageRoom room;
    ItemsSpawner& spawner = MakeSpawner(room);
    // Covers three things at once: times out of order, a state of false and a state left out. Two
    // waves share 5 s, and type 4 must stay ahead of type 2 as written, so the sort has to be
    // stable.
    spawner.SetupData(Waves(R"({"timeline": 5, "type": 4, "state": false}, {"timeline": 2, "type": 8},)"
                            R"({"timeline": 5, "type": 2, "state": true}, {"timeline": 0.25, "type": 64})",
                            R"({"x": 1.5, "y": -2, "z": 0})"));
    ASSERT_EQ(spawner.SpawnInfos().size(), 4u);
    const Kind order[] = {Kind::SkinPiece, Kind::Radar, Kind::Coca, Kind::Hamburger};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(spawner.SpawnInfos()[i].type, order[i]) << i;
        // The stored state is not kept: loading sets each wave to pending, including the one saved
        // as false.
        EXPECT_TRUE(spawner.SpawnInfos()[i].state);
    }
    EXPECT_TRUE(spawner.Initalize());
    EXPECT_EQ(spawner.Points(), (std::vector<glm::vec3>{{1.5f, -2, 0}}));
    // The export shows the sorted order and the reset states rather than the text that was loaded;
    // whole numbers are written with a decimal, as in 2.0.
    EXPECT_EQ(spawner.ExportData(),
              "{\n  \"spawnInfos\": [\n"
              "    {\n      \"timeline\": 0.25,\n      \"type\": 64,\n      \"state\": true\n    },\n"
              "    {\n      \"timeline\": 2.0,\n      \"type\": 8,\n      \"state\": true\n    },\n"
              "    {\n      \"timeline\": 5.0,\n      \"type\": 4,\n      \"state\": true\n    },\n"
              "    {\n      \"timeline\": 5.0,\n      \"type\": 2,\n      \"state\": true\n    }\n  ],\n"
              "  \"points\": [\n    {\n      \"x\": 1.5,\n      \"y\": -2.0,\n      \"z\": 0.0\n    }\n  ]\n}");
    // New data replaces the old, so without a "spawnInfos" entry the four earlier waves are gone.
    spawner.SetupData(R"({"points": []})");
    EXPECT_FALSE(spawner.Initalize()) << "no waves";
    room.Phase(E_Phase::Hide);
    EXPECT_TRUE(spawner.Initalize()) << "the hunt switches it on";
}

TEST(ItemsSpawner, GivingKindsAppliesEachTemplateInOrderAndAnnouncesTheLast) {
    StageRoom room;
    MakeSpawner(room);
    std::vector<std::pair<std::string, float>> announced;  // name, the boost when heard
    std::vector<bool> flying;
    // The handler reads the player at the moment of the announcement, which is how the test proves
    // that the effects come before the message. A failed ASSERT inside it leaves the handler, not
    // the test.
    const auto heard = ServicesDispatch::Add<SupportItemsService>([&](SupportItemsService& message) {
                           announced.emplace_back(message.itemName, room.player->BoostSpeed());
                           flying.push_back(room.player->Has(Player::E_State::Fly));
                           ASSERT_NE(message.item, nullptr);
                           EXPECT_FLOAT_EQ(message.item->MaxDuration(), 7.0f);
                       }).Scoped();
    ItemsSpawner::ApplyItemEffect(Kind::Coca | Kind::SpecialNoAds);
    // Two kinds are given but one message is sent, and it names the last kind in flag order: 4 is
    // the drink, 32 the special.
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].first, "Special");
    EXPECT_FLOAT_EQ(announced[0].second, 1.6f) << "the drink's boost was already on";
    EXPECT_TRUE(flying[0]);
    EXPECT_FLOAT_EQ(room.player->BoostSpeed(), 1.6f);

    ItemsSpawner::ApplyItemEffect(Kind::None);  // no template: nothing
    EXPECT_EQ(announced.size(), 1u);
}

TEST(ItemsSpawner, GivingKindsWithoutALiveSpawnerOrPlayerDoesNothing) {
    StageRoom room;
    std::vector<std::string> announced;
    const auto heard = ServicesDispatch::Add<SupportItemsService>([&](SupportItemsService& message) {
                           announced.push_back(message.itemName);
                       }).Scoped();
    // Covers three cases in turn: no spawner made yet, a spawner destroyed, and a spawner present
    // while the player is gone. The one listener spans them all, and its list must still be empty
    // at the end.
    ItemsSpawner::ApplyItemEffect(Kind::Coca);  // no spawner yet
    ItemsSpawner& spawner = MakeSpawner(room);
    EXPECT_EQ(ItemsSpawner::Instance(), &spawner);
    room.run.GetWorld().Destroy(spawner.GetObject());
    room.Frame();
    // Once its object is gone, the spawner must no longer be reachable through Instance, or the
    // next call would work on a dead component.
    EXPECT_EQ(ItemsSpawner::Instance(), nullptr);
    ItemsSpawner::ApplyItemEffect(Kind::Coca);
    MakeSpawner(room);
    room.run.GetWorld().Destroy(room.player->GetObject());
    room.Frame();
    ItemsSpawner::ApplyItemEffect(Kind::Coca);
    EXPECT_TRUE(announced.empty());
}

TEST(ItemsSpawner, FlagsSplitIntoSingleKindsInAscendingOrder) {
    using V = std::vector<Kind>;
    // Zero has no bit set and gives an empty list, while None is itself the bit 1 and comes back
    // as a kind.
    EXPECT_EQ(ItemsSpawner::GetFlags(static_cast<Kind>(0)), V{});
    EXPECT_EQ(ItemsSpawner::GetFlags(Kind::None), V{Kind::None});
    EXPECT_EQ(ItemsSpawner::GetFlags(static_cast<Kind>(14)), (V{Kind::Hamburger, Kind::Coca, Kind::Radar}));
    EXPECT_EQ(ItemsSpawner::GetFlags(static_cast<Kind>(64 | 16 | 1)),
              (V{Kind::None, Kind::SpecialAds, Kind::SkinPiece}));
    // The highest bit of a 32-bit int makes the value negative; the split must still end and count
    // that bit once.
    EXPECT_EQ(ItemsSpawner::GetFlags(static_cast<Kind>(1 << 31)).size(), 1u);
}

}  // namespace
}  // namespace game
