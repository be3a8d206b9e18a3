/*
 * These tests drive the static User profile through its preferences entry: what a first run holds,
 * the JSON a save writes, how old, damaged or extreme stored text is read, and how streaks and
 * items are worked out. Each starts a GameplayRun, whose preferences hold the profile as text
 * under User::USER_DATA. The first User read loads that text, so a test that needs a stored
 * profile puts it there before calling User. Changes then stay in memory until a save, except
 * where loading itself writes back.
 */
#include "gameplay/profile/user.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/prefs/prefs_file.h"
#include "gameplay/gameplay_run.h"
#include "gameplay/skins/skin_info_so.h"
#include "support/has_value.h"

namespace game {
namespace {

using test::GameplayRun;

// The lookup result is dereferenced directly, so a skin named Cyan must exist; each caller has a
// GameplayRun alive at that point.
int CyanId() {
    return SkinInfo_SO::FindInfoByName("Cyan")->SkinId();
}

TEST(User, AFirstRunStartsAtStageOneWithCyanAndSavesNothing) {
    GameplayRun t;
    EXPECT_EQ(User::StageId(), 1);
    EXPECT_EQ(User::StageDisplay(), 1);
    EXPECT_EQ(User::Group(), "default");
    EXPECT_EQ(User::GetItemAmount("EquipSkin"), CyanId());
    EXPECT_EQ(User::GetItemAmount("Cyan_own"), 1);
    for (const char* setting : {User::Bgm, User::Sfx, User::Haptic})
        EXPECT_TRUE(User::OwnItem(setting)) << setting;
    // The defaults read above live in memory only: reading a profile does not create its stored
    // entry.
    EXPECT_FALSE(t.run.Prefs()->HasKey(User::USER_DATA));
}

TEST(User, SavesIndentedJsonInFieldOrder) {
    GameplayRun t;
    User::SetStageId(3);
    // Asking for a level without a record creates one, and the returned pointer shares it with the
    // profile, so the edits below reach the save without being set back. SetStageId(3) makes no
    // record, which is why only "2" appears in the output.
    auto save = User::FindStageSaveByStageDisplay(2);
    save->tryAttemp = 2;
    save->extras.Set("XmasChar", "x");
    User::Save();
    const std::string stored = t.run.Prefs()->GetString(User::USER_DATA);
    const std::string expected =
        "{\n"
        "  \"stageId\": 3,\n"
        "  \"newGame\": 0,\n"
        "  \"group\": \"default\",\n"
        "  \"versionCode\": 1,\n"
        "  \"ownItems\": {\n"
        "    \"Bgm\": 1,\n"
        "    \"Sfx\": 1,\n"
        "    \"Haptic\": 1,\n"
        "    \"EquipSkin\": " +
        std::to_string(CyanId()) +
        ",\n"
        "    \"Cyan_own\": 1\n"
        "  },\n"
        "  \"stageSaves\": {\n"
        "    \"2\": {\n"
        "      \"tryAttemp\": 2,\n"
        "      \"revive\": 0,\n"
        "      \"skip\": false,\n"
        "      \"extras\": {\n"
        "        \"XmasChar\": \"x\"\n"
        "      }\n"
        "    }\n"
        "  }\n"
        "}";
    // The whole text is compared, so a new, renamed or reordered field, or a change of indent, has
    // to be matched in the expected string.
    EXPECT_EQ(stored, expected);

    // Read back in the next run, records shared by reference with whoever holds them.
    UserData read;
    std::string error;
    ASSERT_TRUE(UserData::FromJson(stored, read, error)) << error;
    EXPECT_EQ(read.stageSaves.Find(2)->get()->extras.Find("XmasChar") != nullptr, true);
}

// Neither row has a versionCode, and both read as 1 afterwards. Only the row without EquipSkin is
// given Cyan and written back; the other keeps its stored text, so the filled-in version alone
// causes no save.
TEST(User, AnOldProfileIsMigratedAndSavedAtLoad) {
    const struct {
        const char* stored;
        bool savedAtLoad;
        // The table is built before a run exists, so Cyan is marked by -1 and looked up inside the
        // loop.
        int equip;  // -1: Cyan's id
    } cases[] = {
        {R"({"stageId": 4, "ownItems": {"Bgm": 0}})", true, -1},
        {R"({"stageId": 4, "ownItems": {"EquipSkin": 237279401}})", false, 237279401},
    };
    for (const auto& c : cases) {
        GameplayRun t;
        t.run.Prefs()->SetString(User::USER_DATA, c.stored);
        EXPECT_EQ(User::StageId(), 4);
        EXPECT_EQ(User::Data().versionCode, 1);
        EXPECT_EQ(User::GetItemAmount("EquipSkin"), c.equip < 0 ? CyanId() : c.equip);
        const std::string stored = t.run.Prefs()->GetString(User::USER_DATA);
        EXPECT_EQ(stored != c.stored, c.savedAtLoad) << c.stored;
        if (c.savedAtLoad) EXPECT_NE(stored.find("\"versionCode\": 1"), std::string::npos);
        // Missing members read as a fresh record's: no group, no play-through.
        EXPECT_EQ(User::Group(), "");
        EXPECT_EQ(User::NewGame(), 0);
    }
}

// The rows cover text cut short, a root that is not an object, and a word where a number belongs,
// both at the top level and inside ownItems.
TEST(User, AnUnreadableProfileIsKeptAsideAndANewOneStartsUnsaved) {
    for (const char* bad : {"{\"stageId\": ", "[1, 2]", R"({"stageId": "five"})", R"({"ownItems": {"Bgm": "on"}})"}) {
        GameplayRun t;
        t.run.Prefs()->SetString(User::USER_DATA, bad);
        // The capture has to be in place before StageId, since that first read does the loading
        // and logs the error.
        engine::LogCapture log;
        EXPECT_EQ(User::StageId(), 1) << bad;
        EXPECT_TRUE(log.Contains("The stored profile cannot be read", engine::LogLevel::Error)) << bad;
        EXPECT_EQ(test::ReadText(t.data / User::UnreadableFile), bad);
        EXPECT_EQ(t.run.Prefs()->GetString(User::USER_DATA), bad);  // untouched until a save
        // From this save on, the unreadable text survives only in the file set aside.
        User::Save();
        EXPECT_NE(t.run.Prefs()->GetString(User::USER_DATA), bad);
    }
}

// The previous copy of the preferences still holds the profile of the save before: the game goes on from it, and
// writes it back at once, as the next save would replace that copy.
TEST(User, AnUnreadableProfileFallsBackOnThePreviousCopy) {
    GameplayRun t;
    t.run.AttachPreferences(nullptr);  // lets go of the folder, to lay the files down as two saves left them
    const std::string good = R"({"stageId": 6, "newGame": 0, "group": "default", "versionCode": 1})";
    test::WriteText(t.data / "prefs.json.bak", engine::PrefsFile::Encode({{User::USER_DATA, good}}));
    test::WriteText(t.data / "prefs.json", engine::PrefsFile::Encode({{User::USER_DATA, "{\"stageId\": 7,"}}));
    std::string error;
    t.run.AttachPreferences(engine::Preferences::Open(t.data.Path(), &error));
    ASSERT_TRUE(t.run.Prefs()) << error;

    engine::LogCapture log;
    EXPECT_EQ(User::StageId(), 6);
    EXPECT_TRUE(log.Contains("going on from the previous copy", engine::LogLevel::Error));
    EXPECT_EQ(test::ReadText(t.data / User::UnreadableFile), "{\"stageId\": 7,");
    UserData stored;
    // No User::Save was called, so finding stage 6 here shows that the load itself replaced the
    // broken entry. SaveNow then puts it on disk, where the file is decoded again.
    ASSERT_TRUE(UserData::FromJson(t.run.Prefs()->GetString(User::USER_DATA), stored, error)) << "not stored";
    EXPECT_EQ(stored.stageId, 6);
    t.run.Prefs()->SaveNow();
    const auto onDisk = engine::PrefsFile::Decode(test::ReadText(t.run.Prefs()->FilePath()), error);
    ASSERT_HAS_VALUE(onDisk) << error;
    ASSERT_TRUE(UserData::FromJson(std::get<std::string>(onDisk->at(User::USER_DATA)), stored, error)) << error;
    EXPECT_EQ(stored.stageId, 6);
}

// Counts no player reaches, as a damaged or edited store may hold them: a number wider than 32 bits is refused
// rather than read as another one, and the displayed level and streaks stay in range.
TEST(User, OutlandishCountsAreRefusedOrHeldInRange) {
    // Cut to 32 bits, 4294967298 would pass as stage 2 and 18446744073709551615 as -1 tries.
    for (const char* wide : {R"({"stageId": 4294967298})", R"({"ownItems": {"Bgm": -9999999999}})",
                             R"({"stageSaves": {"2": {"tryAttemp": 18446744073709551615}}})"}) {
        GameplayRun t;
        t.run.Prefs()->SetString(User::USER_DATA, wide);
        engine::LogCapture log;
        EXPECT_EQ(User::StageId(), 1) << wide;
        EXPECT_TRUE(log.Contains("is not a whole number of 32 bits", engine::LogLevel::Error)) << wide;
    }
    GameplayRun t;
    t.run.Prefs()->SetString(User::USER_DATA,
                             R"({"stageId": 2000000000, "newGame": 100000000, "versionCode": 1,
                                 "stageSaves": {"2147483647": {"tryAttemp": -2147483648}}})");
    // A play-through adds 30 levels to the display, so this is 2000000000 + 100000000 * 30 =
    // 5000000000, held at 2147483647. The stored record has that very key, so LoseStreak meets its
    // tryAttemp of -2147483648, from which one less would overflow.
    EXPECT_EQ(User::StageDisplay(), INT32_MAX);
    EXPECT_EQ(User::LoseStreak(), 0);
    User::SetNewGame(-1000000000);
    // 2000000000 - 1000000000 * 30 falls far below the range, so the lower limit holds too.
    EXPECT_EQ(User::StageDisplay(), INT32_MIN);
}

TEST(User, NullMapsReadAsEmpty) {
    GameplayRun t;
    t.run.Prefs()->SetString(User::USER_DATA,
                             R"({"stageId": 2, "versionCode": 1, "ownItems": null,
                                 "stageSaves": {"2": {"tryAttemp": 3, "extras": null}}})");
    EXPECT_EQ(User::StageId(), 2);
    // Unlike the old profile without a versionCode, this one is not given Cyan, so the missing
    // item reads as 0.
    EXPECT_EQ(User::GetItemAmount("EquipSkin"), 0);
    ASSERT_NE(User::GetStageSave(2), nullptr);
    EXPECT_EQ(User::GetStageSave(2)->tryAttemp, 3);
    EXPECT_TRUE(User::GetStageSave(2)->extras.Empty());
}

// The keys of tries are displayed levels and the values their tryAttemp; a level left out gets no
// record.
struct Profile {
    int stageId;
    int newGame;
    std::map<int, int> tries;
};
// Records are only added, never cleared, so each profile needs a fresh run.
void Apply(const Profile& profile) {
    User::SetStageId(profile.stageId);
    User::SetNewGame(profile.newGame);
    for (const auto& [level, tries] : profile.tries)
        User::FindStageSaveByStageDisplay(level)->tryAttemp = tries;
}

// A retried level still counts as won but ends the run: in the second row levels 4, 3 and 2 give
// 3. Tries at the current level beyond the first are losses, so three tries at level 5 give a lose
// streak of 2 and no win streak.
TEST(User, StreaksCountRecordsByDisplayedLevel) {
    const struct {
        Profile profile;
        int win;
        int lose;
    } cases[] = {
        {{1, 0, {}}, 0, 0},
        {{5, 0, {{1, 1}, {2, 3}, {3, 1}, {4, 1}}}, 3, 0},  // 4, 3, then stops after the retried 2
        {{5, 0, {{1, 1}, {2, 3}, {3, 1}, {4, 1}, {5, 3}}}, 0, 2},
        {{4, 0, {{1, 1}, {2, 1}, {3, 1}}}, 3, 0},  // counts down to level 1
        {{7, 0, {{2, 1}, {3, 1}}}, 2, 0},          // a missing level ends the count
        {{5, 1, {{35, 1}}}, 0, 0},                 // display 35: the record is the current level's
    };
    for (const auto& c : cases) {
        GameplayRun t;
        Apply(c.profile);
        EXPECT_EQ(User::WinStreak(), c.win) << "stage " << c.profile.stageId;
        EXPECT_EQ(User::LoseStreak(), c.lose) << "stage " << c.profile.stageId;
    }
}

// An unknown item counts as 0, so adding -1 leaves -1, which is an amount but not ownership.
TEST(User, ItemsAddUpFromZeroAndMayGoNegative) {
    GameplayRun t;
    User::AddItem("SatanTrial", -1);
    EXPECT_EQ(User::GetItemAmount("SatanTrial"), -1);
    EXPECT_FALSE(User::OwnItem("SatanTrial"));
    User::SetItem("skin_piece", 2);
    User::AddItem("skin_piece", 1);
    EXPECT_EQ(User::GetItemAmount("skin_piece"), 3);
    EXPECT_EQ(User::GetItemAmount("never"), 0);
}

// The number must lead the text: "12a" gives 12 and "a", while "x1y" gives 0 and the default group
// despite its digit.
TEST(User, StageAndGroupSplitsAVariantLetter) {
    const struct {
        const char* text;
        int stage;
        const char* group;
    } cases[] = {{"12a", 12, "a"}, {"12", 12, "default"}, {"b", 0, "default"}, {"x1y", 0, "default"}};
    GameplayRun t;
    for (const auto& c : cases) {
        // A fresh string for each row keeps one row's group from passing as the next one's result.
        std::string group;
        EXPECT_EQ(User::StageAndGroup(c.text, group), c.stage) << c.text;
        EXPECT_EQ(group, c.group) << c.text;
    }
}

}  // namespace
}  // namespace game
