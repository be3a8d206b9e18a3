/*
 * Loads the skin assets and checks that what they refer to can be found: pictures, skeleton
 * figures, level ranges, the piece track and the event skin. Each test starts a GameplayRun before
 * it touches an asset. A figure is reached in two steps: FigureOf turns a skeleton key into a
 * loaded figure through the run's catalogue, and ExpectPoses examines the result. ASSERT guards
 * pointers that later lines dereference, while EXPECT lets a loop go on and report further assets.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "engine/content/data_asset.h"
#include "engine/core/log.h"
#include "engine/gfx/sprite.h"
#include "engine/skeleton/skeleton_data.h"
#include "foundation/constants/const.h"
#include "gameplay/gameplay_run.h"
#include "gameplay/skins/skin_info_so.h"
#include "gameplay/skins/skin_piece_info_so.h"

namespace game {
namespace {

using test::GameplayRun;

// What every screen that dresses a figure asks of it: the poses with a skin and an animation of the same name.
void ExpectPoses(const engine::SkeletonData& figure, const std::string& who) {
    // Both poses are required, each as a skin and as an animation.
    for (const char* pose : {"idle", "hunt_idle"}) {
        EXPECT_NE(figure.FindSkin(pose), nullptr) << who << " has no skin " << pose;
        EXPECT_NE(figure.FindAnimation(pose), nullptr) << who << " has no animation " << pose;
    }
    // These poses are optional. A figure without the skin passes, but one that has it must also
    // have the animation of that name.
    for (const char* pose : {"win", "hide", "lose"})
        if (figure.FindSkin(pose)) EXPECT_NE(figure.FindAnimation(pose), nullptr) << who << " " << pose;
    for (const engine::ImageData& image : figure.Images())
        EXPECT_FALSE(image.missing) << who << ": " << image.resource;
}

// Null comes back in two ways. An unknown key returns quietly, so the caller has to report it,
// while a figure that fails to load is recorded here with the loader's error text.
std::shared_ptr<engine::SkeletonData> FigureOf(engine::Run& run, const std::string& key) {
    // The catalogue belongs to the run, so it is read at the first lookup and reused for the later
    // skins of the same test.
    if (!run.Catalogue().Initialized())
        (void)run.Catalogue().Initialize((test::GameAssets() / "catalogue.json").string());
    const engine::CatalogueEntry* entry = run.Catalogue().Find(key);
    if (!entry) return nullptr;
    std::string error;
    auto figure = engine::SkeletonData::Load(entry->path, error);
    EXPECT_NE(figure, nullptr) << key << ": " << error;
    return figure;
}

TEST(SkinContent, EverySkinHasItsPicturesAndAFigureTheCatalogueKnows) {
    GameplayRun t;
    // Must exist before the first asset is loaded, because the warning and error counts at the end
    // of the test are taken from it.
    engine::LogCapture log;
    std::set<std::string> names;
    for (const auto& skin : engine::LoadDataAssets<SkinInfo_SO>(SkinInfo_SO::Folder)) {
        ASSERT_NE(skin, nullptr);
        const std::string& name = skin->DisplayName();
        // Display names become analytics event names.
        EXPECT_LE(name.size(), 16u) << name;
        // The cast matters: isalnum is undefined for a negative char other than EOF, which a
        // non-ASCII byte can be.
        for (char c : name)
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '_') << name;
        EXPECT_TRUE(names.insert(name).second) << name;
        for (const auto& picture : {skin->ProgressAva(), skin->ProgressShadow(), skin->HideWin(), skin->HideLose(),
                                    skin->HunterWin(), skin->HunterLose()})
            EXPECT_NE(picture, nullptr) << name;
        const auto figure = FigureOf(t.run, skin->SkeletonPath());
        ASSERT_NE(figure, nullptr) << name << ": the catalogue has no " << skin->SkeletonPath();
        ExpectPoses(*figure, name);
    }
    EXPECT_GE(names.size(), 11u);  // the debug table's eleven
    // Hunter skins are held to less than player skins: a figure in the catalogue with the
    // hunt_idle animation.
    for (const auto& hunter : engine::LoadDataAssets<SkinInfo_SO>("resources/EnemySkin")) {
        ASSERT_NE(hunter, nullptr);
        const auto figure = FigureOf(t.run, hunter->SkeletonPath());
        ASSERT_NE(figure, nullptr) << hunter->Name();
        EXPECT_NE(figure->FindAnimation("hunt_idle"), nullptr) << hunter->Name();
    }
    for (const HalloweenSkin::Info& seasonal : HalloweenSkin::Instance()._playerSkins) {
        const auto figure = seasonal.skeletonDataAsset.Get();
        ASSERT_NE(figure, nullptr) << seasonal.stageRequired;
        ExpectPoses(*figure, "Halloween " + std::to_string(seasonal.stageRequired));
        for (const auto& picture : {seasonal.shadow.Get(), seasonal.fill.Get(), seasonal.hunterWinResult.Get(),
                                    seasonal.hunterLoseResult.Get()})
            EXPECT_NE(picture, nullptr) << seasonal.stageRequired;
    }
    EXPECT_GE(HalloweenSkin::Instance()._playerSkins.size(), 3u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST(SkinContent, ProgressRangesCoverLevelsTwoToThirtyOneSkinEach) {
    GameplayRun t;
    std::shared_ptr<SkinInfo_SO> previous;
    for (int level = 2; level <= 30; ++level) {
        const auto skin = SkinInfo_SO::FindInfoByStageId(level);
        ASSERT_NE(skin, nullptr) << "no skin in progress at level " << level;
        EXPECT_FALSE(skin->LockEvent()) << level;
        // Progress must grow at each level. For a range of (3, 5], level 4 gives 50 against 0 at
        // level 3, and level 5 gives 100 against 50.
        EXPECT_GT(skin->UnlockPercent(level), skin->UnlockPercent(level - 1)) << skin->Name() << " at " << level;
        // A skin's range is one run of levels: once the next begins, the last never comes back.
        if (previous && skin != previous) EXPECT_EQ(previous->UnlockPercent(level - 1), 100) << previous->Name();
        previous = skin;
    }
    // The last skin has to end exactly where the walk ends.
    EXPECT_EQ(previous->StageRequire(), 30);
}

TEST(SkinContent, ThePieceTrackAndTheEventSkinAreWhole) {
    GameplayRun t;
    const SkinPieceInfo_SO& pieces = SkinPieceInfo_SO::Instance();
    // The piece counters treat a skin index of MaxMetaSkin as the end of the track, so the table
    // must have exactly that many entries.
    ASSERT_EQ(pieces._skins.size(), static_cast<size_t>(Const::MaxMetaSkin));
    std::set<int> track;
    for (const auto& entry : pieces._skins) {
        const auto skin = SkinInfo_SO::FindInfoById(entry.refSkinId);
        ASSERT_NE(skin, nullptr) << entry.refSkinId;
        EXPECT_TRUE(track.insert(entry.refSkinId).second) << skin->Name();
        EXPECT_FALSE(skin->LockEvent()) << skin->Name();
        EXPECT_NE(entry.canvasAva.Get(), nullptr) << skin->Name();
    }
    EXPECT_EQ(SkinInfo_SO::FindInfoById(pieces._skins[0].refSkinId)->AdsRequire(), 0);  // the first is free
    // Shield pieces are numbered from 1, hence the inclusive upper bound.
    for (int index = 1; index <= Const::MaxSkinPiece; ++index)
        EXPECT_NE(pieces.GetShieldPiece(index)._shieldSprite.Get(), nullptr) << index;

    const auto santa = SkinInfo_SO::FindInfoByName(SkinInfo_SO::SantaSkin);
    ASSERT_NE(santa, nullptr);
    EXPECT_EQ(santa->SkinId(), Const::SantaSkinId);
    // The event skin is locked by its event and not by its stage, so the two flags must differ.
    EXPECT_TRUE(santa->LockEvent());
    EXPECT_FALSE(santa->IsLockStage());
    ASSERT_NE(SkinInfo_SO::FindInfoByName(SkinInfo_SO::DefaultSkin), nullptr);
}

}  // namespace
}  // namespace game
