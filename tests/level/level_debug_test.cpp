// The level's debug tools: the readings, the stage command, the skin command.
#include <gtest/gtest.h>

#include "engine/prefs/preferences.h"
#include "engine/ui/text/text.h"
#include "foundation/bus/services_dispatch.h"
#include "foundation/debug/build_flags.h"
#include "gameplay/player/player_service.h"
#include "gameplay/profile/user.h"
#include "gameplay/skins/skin_info_so.h"
#include "level/level_run.h"
#include "level/session/session_data.h"

namespace {

using game::User;
using level_test::LevelRun;

// The session is filled by hand, so the text can be compared whole. Each reading has its own
// number format: 3.14159 becomes 3.14, 12.5 is padded to 12.500, and the win rate is written
// without its leading zero.
TEST(LevelDebug, TheReadingsSayWhereTheLevelStands) {
    LevelRun t;
    game::SessionData session;
    session.save = std::make_shared<game::StageSave>();
    session.save->tryAttemp = 2;
    session.distance2Enemy = 3.14159f;
    session.enemyState = "Chase";
    session.enemySpeed = 3.5f;
    session.play_time_sec = 12.5f;
    session.winStreak = 4;
    EXPECT_EQ(session.ToString(),
              "Stage Id : 1\nGroup : default\nScene display : 0\nDistance To Enemy : 3.14\nEnemy state : Chase\n"
              "Enemy speed : 3.5\nTime :  12.500\nFirst win rate :  .50\nWin Streak : 4\nLose Streak : 0");
}

TEST(LevelDebug, ReadingsShowOnlyInDebugBuilds) {
    for (bool debugBuild : {true, false}) {
        LevelRun t;
        // Set before the level opens, so that the level starts up in the build being tested.
        game::BuildFlags::SetDebugBuild(debugBuild);
        auto* level = t.Open();
        ASSERT_TRUE(level);
        ASSERT_TRUE(t.UntilPlaying());
        t.Seconds(1.0);  // the hunter's brain has a state from the preparation on
        engine::Object* debug = level->GetObject().FindDescendant("Debug");
        ASSERT_TRUE(debug);
        EXPECT_EQ(debug->ActiveSelf(), debugBuild) << "the debug controls";
        const std::string& readings =
            level->GetObject().FindDescendant("Readings")->GetComponent<engine::Text>()->GetText();
        EXPECT_EQ(readings.starts_with("Stage Id : 1"), debugBuild);
        // In a release build the session's enemy state is not even filled in; hiding the text
        // alone would not satisfy this.
        EXPECT_EQ(level->Session()->enemyState.empty(), !debugBuild);
    }
}

// The refused texts cover different cases: "1; rm" and "2a" begin with a digit, so the whole text
// has to be a number, while "99" and "-3" are numbers outside the catalogue.
TEST(LevelDebug, OnlyACatalogueStageIdReopensTheLevel) {
    LevelRun t;
    auto* level = t.Open();
    ASSERT_TRUE(level);
    t.Seconds(1.0);
    for (const char* text : {"", "abc", "99", "1; rm", "-3", "2a"}) {
        level->DebugStageId(text);
        // Gives a wrongly accepted id time to reopen the level, which the pointer comparison below
        // would show.
        t.Seconds(0.5);
        EXPECT_EQ(User::StageId(), 1) << text;
        EXPECT_EQ(LevelRun::Level(), level) << text;
    }
    level->DebugStageId("5");
    EXPECT_EQ(User::StageId(), 5);
    // Read before any further frame runs, while the stored profile is still that of stage 1.
    EXPECT_NE(t.run.Prefs()->GetString(User::USER_DATA).find("\"stageId\": 1"), std::string::npos)
        << "the command sets the stage without saving it";
    // From here on `level` is only compared, not used, because reopening replaces the controller.
    t.Seconds(1.5);
    ASSERT_TRUE(LevelRun::Level());
    EXPECT_NE(LevelRun::Level(), level) << "reopened";
    EXPECT_EQ(LevelRun::Level()->Session()->mode, game::E_Mode::Collect);
    // Not saved by the command itself: what is stored came from the new level's own start, which saved stage 5.
    const std::string stored = t.run.Prefs()->GetString(User::USER_DATA);
    EXPECT_NE(stored.find("\"stageId\": 5"), std::string::npos);
}

TEST(LevelDebug, TheSkinCommandWearsATableSkinInDebugBuildsOnly) {
    LevelRun t;
    auto* level = t.Open();
    ASSERT_TRUE(level);
    std::vector<std::string> changes;
    // Declared after `changes`, so the subscription ends before the vector its callback writes to
    // is destroyed.
    auto listening = game::ServicesDispatch::Add<game::PlayerService>([&](game::PlayerService& m) {
                         if (m.name == game::PlayerService::ChangeSkin) changes.push_back(m.strParam);
                     }).Scoped();
    const int equipped = User::GetItemAmount(game::SkinInfo_SO::EquipSkinKey);
    // None of these indices names a skin that can be worn, so no message goes out.
    for (int index : {-1, 11, 40})
        level->DebugChangeSkin(index);
    EXPECT_TRUE(changes.empty());
    // Index 1 is a valid skin, as the last step shows, so here it is the build flag alone that
    // stops the command.
    game::BuildFlags::SetDebugBuild(false);
    level->DebugChangeSkin(1);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(User::GetItemAmount(game::SkinInfo_SO::EquipSkinKey), equipped);
    game::BuildFlags::SetDebugBuild(true);
    level->DebugChangeSkin(1);
    // Exactly one message, carrying the skin's name, while the profile stores its id.
    EXPECT_EQ(changes, (std::vector<std::string>{"Santa"}));
    EXPECT_EQ(User::GetItemAmount(game::SkinInfo_SO::EquipSkinKey),
              game::SkinInfo_SO::FindInfoByName("Santa")->SkinId());
}

}  // namespace
