/*
 * Checks the skin rules with small hand-made data first, then checks that the authored skins,
 * stages and tuning tables agree with each other. State is fed in through two channels: Switches
 * installs the feature switches, and User holds the stage, the group of counters and the ownership
 * items. Both are set after a GameplayRun is built and before the rule under test is asked.
 * Table-driven tests whose cases write to the profile build a new run per case, so that one case's
 * items don't reach the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/core/object.h"
#include "engine/skeleton/skeleton_data.h"
#include "foundation/config/config_sources.h"
#include "foundation/constants/const.h"
#include "gameplay/ai/enemy_config.h"
#include "gameplay/gameplay_run.h"
#include "gameplay/profile/user.h"
#include "gameplay/skins/game_config.h"
#include "gameplay/skins/skin_info_so.h"
#include "gameplay/skins/skin_piece_info_so.h"
#include "gameplay/stage/stage_config_so.h"
#include "gameplay/stage/stage_setup.h"

namespace game {
namespace {

using test::GameplayRun;
using TrevikGames::Core::FallbackSource;

// Puts the given entries in place as the whole source for the Update_0102xx switches. The entries
// are taken by value and moved into the source. Values are text, so a flag is passed as "true" or
// "false".
void Switches(std::vector<FallbackSource::FallbackEntry> entries) {
    GameConfig::InitConfig(Const::Update_0102xx, std::make_shared<FallbackSource>(std::move(entries)));
}

// Makes a skin in memory, outside the asset folder, so the folder searches don't come into it. The
// range's x is the stage where progress is still 0 and its y the stage where it reaches 100.
std::shared_ptr<SkinInfo_SO> Skin(const char* name, IntRange range) {
    auto skin = std::make_shared<SkinInfo_SO>();
    skin->SetName(name);
    skin->SetStageRequire(range);
    return skin;
}

// The percentage is (stage - x) / (y - x), held between 0 and 100. For (0, 8), stage 1 is 12.5 and
// becomes 12, stage 3 is 37.5 and becomes 38, and stage 5 is 62.5 and becomes 62. Ranges that
// can't be divided up have fixed answers: (5, 5) gives 100 at stage 5 and 0 at stage 6, and a
// negative bound gives 100, though (-1, 4) at stage 0 would work out as 20.
TEST(SkinInfo, UnlockPercentRoundsHalvesToEven) {
    const struct {
        IntRange range;
        int stage;
        int percent;
    } cases[] = {
        {{0, 8}, 1, 12}, {{0, 8}, 3, 38},  {{0, 8}, 5, 62}, {{3, 5}, 3, 0},    {{3, 5}, 4, 50},   {{3, 5}, 6, 100},
        {{3, 5}, 1, 0},  {{5, 5}, 5, 100}, {{5, 5}, 6, 0},  {{-1, 4}, 0, 100}, {{2, -1}, 9, 100},
    };
    GameplayRun t;
    for (const auto& c : cases)
        EXPECT_EQ(Skin("S", c.range)->UnlockPercent(c.stage), c.percent)
            << "(" << c.range.x << ", " << c.range.y << ") at " << c.stage;
}

// With the piece switch off, the stage alone decides, and 5 is beyond the range (0, 4). With it
// on, the skin stays stage-locked unless it is owned, assembled or an event skin; the last three
// cases supply one of these each.
TEST(SkinInfo, LocksFollowOwnershipEventsAndTheSkinPieceRoute) {
    const struct {
        bool piecesOn;
        bool owned;
        bool assembled;
        bool lockEvent;
        bool stageLocked;
    } cases[] = {
        {false, false, false, false, false},  // stage 5 is past the unlock stage
        {true, false, false, false, true},    // the piece route needs the pieces, whatever the stage
        {true, false, true, false, false},   {true, true, false, false, false}, {true, false, false, true, false},
    };
    for (const auto& c : cases) {
        GameplayRun t;
        Switches({{"skin_piece", c.piecesOn ? "true" : "false", ""}});
        User::SetStageId(5);
        auto skin = Skin("Pumpkin", {0, 4});
        skin->SetLockEvent(c.lockEvent);
        skin->SetAdsRequire(2);
        // Ownership and assembly are profile items whose keys are the skin's name with a suffix,
        // so the name given to Skin above must match these literals.
        if (c.owned) User::SetItem("Pumpkin_own", 1);
        if (c.assembled) User::SetItem("Pumpkin_stage", 1);
        EXPECT_EQ(skin->IsLockStage(), c.stageLocked) << c.piecesOn << c.owned << c.assembled << c.lockEvent;
        // Ads lock everything not owned, event skins too.
        EXPECT_EQ(skin->IsLockAds(), !c.owned);
    }
}

TEST(SkinInfo, TheFolderIsSearchedByIdAndByStageWithAnExclusiveLowerBound) {
    GameplayRun t;
    EXPECT_EQ(SkinInfo_SO::FindInfoByName("Cyan")->DisplayName(), "Cyan");
    EXPECT_EQ(SkinInfo_SO::FindInfoByName("Nobody"), nullptr);
    // A name that would lead out of the skin folder finds nothing, even when it points at another
    // asset.
    EXPECT_EQ(SkinInfo_SO::FindInfoByName("../StageConfig_SO"), nullptr);
    EXPECT_EQ(SkinInfo_SO::FindInfoById(Const::SantaSkinId)->Name(), "Santa");
    EXPECT_EQ(SkinInfo_SO::FindInfoById(-5), nullptr);
    auto santa = SkinInfo_SO::FindInfoByName("Santa");  // stages (2, 6]
    EXPECT_EQ(SkinInfo_SO::FindInfoByStageId(2), nullptr);
    EXPECT_EQ(SkinInfo_SO::FindInfoByStageId(3), santa);
    // InsideProgress accepts stage 2 while the search by stage does not, so the two can't be
    // swapped for each other at the lower bound.
    EXPECT_TRUE(santa->InsideProgress(2));
    EXPECT_EQ(santa->OwnSkinKey(), "Santa_own");
    EXPECT_EQ(santa->RewardKey(), "Santa_reward");
    EXPECT_EQ(santa->UnlockStageKey(), "Santa_stage");
}

// Extras are one JSON object whose values are strings, and the type of the output argument decides
// how a value is read. A value that doesn't fit that type counts as a failure, just like a key
// that isn't there.
TEST(SkinInfo, ExtrasAreTextsReadAsTheAskedType) {
    GameplayRun t;
    auto skin = Skin("S", {0, 1});
    skin->SetExtras(R"({"voice": "low", "scale": "1.5", "boss": "true", "count": "3", "broken": "{"})");
    std::string text;
    float scale = 0;
    bool boss = false;
    int count = 0;
    EXPECT_TRUE(skin->TryGetExtra("voice", text));
    EXPECT_EQ(text, "low");
    EXPECT_TRUE(skin->TryGetExtra("scale", scale));
    EXPECT_FLOAT_EQ(scale, 1.5f);
    EXPECT_TRUE(skin->TryGetExtra("boss", boss));
    EXPECT_TRUE(boss);
    EXPECT_TRUE(skin->TryGetExtra("count", count));
    EXPECT_EQ(count, 3);
    // The text "{" is not a number, and below "low" is not a boolean, so both reads must return
    // false.
    EXPECT_FALSE(skin->TryGetExtra("broken", count));
    EXPECT_FALSE(skin->TryGetExtra("voice", boss));
    EXPECT_FALSE(skin->TryGetExtra("missing", text));
    // A miss overwrites the output: text still held "low" before the failed lookup.
    EXPECT_EQ(text, "");
    // Blank text, an array in place of an object and cut-off JSON must all act as having no
    // extras.
    for (const char* none : {"", "   ", "[1]", "{"}) {
        skin->SetExtras(none);
        EXPECT_FALSE(skin->TryGetExtra("voice", text)) << none;
    }
}

// The two lookups treat a bad index differently. GetSkin counts from 0 and clamps, so -3 gives the
// first record and 99 the last. GetShieldPiece counts from 1 and doesn't clamp, so 0 and 5 give an
// empty record in a catalogue of four.
TEST(SkinPieces, RecordsAreClampedAndAnEmptyCatalogueGivesEmptyRecords) {
    SkinPieceInfo_SO catalogue;
    EXPECT_EQ(catalogue.GetSkin(0).refSkinId, 0);  // no skins at all
    EXPECT_EQ(catalogue.GetShieldPiece(1).description, "");
    catalogue._skins.resize(3);
    // The ids 10, 11 and 12 show which entry a clamped lookup landed on.
    for (int i = 0; i < 3; ++i)
        catalogue._skins[static_cast<size_t>(i)].refSkinId = 10 + i;
    catalogue._shieldPieces.resize(4);
    catalogue._shieldPieces[0].description = "first";
    EXPECT_EQ(catalogue.GetSkin(-3).refSkinId, 10);
    EXPECT_EQ(catalogue.GetSkin(99).refSkinId, 12);
    EXPECT_EQ(catalogue.GetShieldPiece(1).description, "first");
    EXPECT_EQ(catalogue.GetShieldPiece(0).description, "");
    EXPECT_EQ(catalogue.GetShieldPiece(5).description, "");
}

// A card of four covers over the catalogue in `assets`.
std::vector<bool> CoversShown(engine::Run& run, int skinIndex) {
    // The component's "#c0" to "#c3" refer to the children by id. _autoSetup is off because the
    // card is set up by the explicit call below, with the index under test.
    auto roots = test::BuildScene(run, R"({"objects": [{"name": "Card", "components": [
        {"class": "game::CanvasSkinPiece", "fields": {"_autoSetup": false,
                                                      "_shieldPieces": ["#c0", "#c1", "#c2", "#c3"]}}],
        "children": [{"name": "C0", "id": "c0"}, {"name": "C1", "id": "c1"}, {"name": "C2", "id": "c2"},
                     {"name": "C3", "id": "c3"}]}]})");
    roots[0]->GetComponent<CanvasSkinPiece>()->Setup(skinIndex);
    std::vector<bool> shown;
    // An active cover means its piece is still hidden, so true stands for a piece not collected.
    for (size_t i = 0; i < 4; ++i)
        shown.push_back(roots[0]->Child(i).ActiveSelf());
    return shown;
}

// A card compares its own index with the profile's skin index. On the current skin the first
// covers go, one per piece: 2 pieces give off, off, on, on. A card further along keeps all four
// covers, and a skin already assembled has none left, whatever the piece counter says.
TEST(SkinPieces, TheCardRevealsThePiecesCollected) {
    const struct {
        int skinIndex;  // "skin_index"
        int pieces;     // "skin_piece"
        bool assembled;
        int card;
        std::vector<bool> shown;
    } cases[] = {
        {0, 2, false, 0, {false, false, true, true}},
        {0, 2, false, 1, {true, true, true, true}},     // a later skin
        {1, 0, true, 0, {false, false, false, false}},  // Santa was assembled
    };
    for (const auto& c : cases) {
        GameplayRun t;
        // Two entries are enough for cards 0 and 1.
        SkinPieceInfo_SO::Instance()._skins.resize(2);
        User::SetItem(Const::SkinIndex, c.skinIndex);
        User::SetItem(Const::SkinPiece, c.pieces);
        if (c.assembled) User::SetItem("Santa_stage", 1);
        EXPECT_EQ(CoversShown(t.run, c.card), c.shown) << c.card;
    }
}

// Entry 0 names skin 42, but the SkinInfo folder is empty, so there is no skin to ask whether it
// was assembled. The card must still work from the counters: one piece takes away the first cover.
// The skin index is left unset, and card 0 still counts as the current one.
TEST(SkinPieces, AnEntryNamingNoSkinOnlyFollowsTheCounters) {
    test::TempFolder assets;
    std::filesystem::create_directories(assets.Path() + "/resources/SkinInfo");
    test::WriteText(assets / "resources/SkinPieceInfo_SO.json",
                    R"({"$type": "game::SkinPieceInfo_SO", "_skins": [{"refSkinId": 42}]})");
    GameplayRun t(assets.Path());
    User::SetItem(Const::SkinPiece, 1);
    EXPECT_EQ(CoversShown(t.run, 0), (std::vector<bool>{false, true, true, true}));
}

TEST(GameConfig, SwitchesResolveOnlyAfterInitialisation) {
    GameplayRun t;
    // Starts as true so that the check below proves a failed TryResolve resets its output.
    bool on = true;
    EXPECT_FALSE(GameConfig::TryResolve(Const::Update_0102xx, Const::SkinPiece, on));
    EXPECT_FALSE(on);
    EXPECT_FALSE(SkinPieceConfig::IsEnable());

    // From here on the authored switch asset is the source, so these checks depend on its
    // contents.
    GameConfig::InitConfig(Const::Update_0102xx,
                           engine::LoadDataAsset<FallbackSource>("resources/" + std::string("Update_0102xx")));
    EXPECT_TRUE(SkinPieceConfig::IsEnable());
    EXPECT_TRUE(SkinPieceConfig::IsRemain());
    // The index counts finished skins from 0, so reaching MaxMetaSkin means none remain.
    User::SetItem(Const::SkinIndex, Const::MaxMetaSkin);
    EXPECT_FALSE(SkinPieceConfig::IsRemain());
    // Only the presence of these switches is checked; either value is accepted.
    for (const char* key : {Const::SantaSkin, Const::BoosterPackLv7}) {
        bool value = false;
        EXPECT_TRUE(GameConfig::TryResolve(Const::Update_0102xx, key, value)) << key;
    }
    // Starts as "x" so that the comparison below proves the call wrote to it.
    std::string enemies = "x";
    EXPECT_TRUE(GameConfig::TryResolve(Const::Update_0102xx, "enemy_config", enemies));
    EXPECT_EQ(enemies, "");
}

// The offer needs three things at once: the switch on, level 3 or 4, and the trial not yet
// accepted. The first two cases meet all three, and each later case breaks exactly one.
TEST(GameConfig, TheSantaTrialIsOfferedAtLevelsThreeAndFour) {
    const struct {
        const char* on;
        int level;
        bool accepted;
        bool offered;
    } cases[] = {{"true", 3, false, true},  {"true", 4, false, true}, {"true", 2, false, false},
                 {"true", 5, false, false}, {"true", 3, true, false}, {"false", 3, false, false}};
    for (const auto& c : cases) {
        GameplayRun t;
        Switches({{"santa_skin", c.on, ""}});
        User::SetStageId(c.level);
        if (c.accepted) User::SetItem(Const::AcceptSatanTrial, 1);
        EXPECT_EQ(User::ShowSantaTrial(), c.offered) << c.on << " " << c.level << " " << c.accepted;
    }
}

TEST(HalloweenSkin, SkinsAreFoundByStageAndOnlyUnderTheHalloweenTheme) {
    HalloweenSkin skins;
    skins._playerSkins.resize(2);
    skins._playerSkins[0].stageRequired = 3;
    skins._playerSkins[1].stageRequired = 3;
    // Both entries ask for stage 3, so this path is the only thing that tells them apart.
    skins._playerSkins[1].shadow.SetPath("second");
    HalloweenSkin::Info found;
    EXPECT_TRUE(skins.TryGetPlayerSkin(3, found));
    EXPECT_EQ(found.shadow.Path(), "");  // the first entry wins
    // Enemy skins are kept in a list of their own, which is empty here, so a player entry for
    // stage 3 must not be found.
    EXPECT_FALSE(skins.TryGetEnemySkin(3, found));
    GameplayRun t;
    EXPECT_FALSE(HalloweenConfig::IsHalloweenTheme());  // no theme engine in this run
    EXPECT_FALSE(HalloweenConfig::IsHalloweenSkinAvailable());
}

TEST(Content, TheAuthoredStagesSkinsAndTuningHoldTogether) {
    GameplayRun t;
    std::set<int> ids;
    for (const auto& skin : engine::LoadDataAssets<SkinInfo_SO>(SkinInfo_SO::Folder)) {
        ASSERT_NE(skin, nullptr);
        EXPECT_TRUE(ids.insert(skin->SkinId()).second) << skin->Name();
        // The lower bound is exclusive, so equal bounds would leave a skin without a single stage
        // of progress.
        EXPECT_LT(skin->StageRange().x, skin->StageRange().y) << skin->Name();
        EXPECT_FALSE(skin->SkeletonPath().empty()) << skin->Name();
    }
    EXPECT_EQ(SkinInfo_SO::FindInfoByName("Santa")->SkinId(), Const::SantaSkinId);
    for (const auto& piece : SkinPieceInfo_SO::Instance()._skins)
        EXPECT_NE(SkinInfo_SO::FindInfoById(piece.refSkinId), nullptr) << piece.refSkinId;
    // Pieces are looked up from 1 to MaxSkinPiece, and a shorter table would hand out empty
    // records.
    EXPECT_EQ(SkinPieceInfo_SO::Instance()._shieldPieces.size(), static_cast<size_t>(Const::MaxSkinPiece));

    for (const StageConfig& config : StageConfig_SO::Instance()._configs) {
        EXPECT_NE(config.enemySkin.Get(), nullptr) << config.stageId;
        for (const auto* ref : {&config.dataDefault, &config.dataAbTest_a, &config.dataAbTest_b}) {
            // A stage doesn't need all three variants, so an empty reference is skipped. One that
            // is filled in must load.
            if (ref->Empty()) continue;
            const auto data = ref->Get();
            ASSERT_NE(data, nullptr) << ref->Path();
            // The number shown to the player must match the id the config is found by, in each
            // variant.
            EXPECT_EQ(data->NumberStageDisplay(), config.stageId) << ref->Path();
            SetupData rules;
            std::string error;
            // Fatal on failure, because the phase checks below read the rules filled in here.
            ASSERT_TRUE(SetupData::Read(data->Common(), rules, error)) << ref->Path() << ": " << error;
            for (E_Phase phase : {E_Phase::Prepare, E_Phase::Hide, E_Phase::Angry})
                EXPECT_TRUE(rules.phaseGame.Contains(phase)) << ref->Path();
        }
        // The built-in fallback names the same stage.
        EXPECT_NE(StageData::LoadStage("default", config.stageId), nullptr) << config.stageId;
    }
    // The seasonal hunters are whole hunter figures, found by stage id.
    ASSERT_FALSE(HalloweenSkin::Instance()._enemySkins.empty());
    for (const HalloweenSkin::Info& seasonal : HalloweenSkin::Instance()._enemySkins) {
        const auto figure = seasonal.skeletonDataAsset.Get();
        ASSERT_NE(figure, nullptr) << seasonal.stageRequired;
        for (const char* name : {"hunt_idle", "hunt_run", "hunt_attack"})
            EXPECT_NE(figure->FindAnimation(name), nullptr) << figure->Name() << " " << name;
    }
    const EnemyConfigManager& enemies = EnemyConfigManager::Instance();
    // Angry_SpeedMul is required in all three tables, while the two teleport timings below are
    // required in the first hide table only.
    for (const auto* table : {&enemies._defaultAttributes, &enemies._hide1_Attributes, &enemies._hide2_Attributes})
        EXPECT_TRUE(table->Contains("Angry_SpeedMul"));
    EXPECT_TRUE(enemies._hide1_Attributes.Contains("TeleCooldown_Time"));
    EXPECT_TRUE(enemies._hide1_Attributes.Contains("DelayTeleAfterPlayerTele_Time"));
}

}  // namespace
}  // namespace game
