/*
 * Checks where an enemy's type and attributes come from at a given stage. A lookup tries the
 * remote record of the stage, then the local one, then the table named by the key's prefix. Remote
 * text is parsed into the manager, and bad text must leave what was read before untouched. The
 * last test goes through the shared instance, which finds its stage from User and its remote text
 * from GameConfig.
 */
#include "gameplay/ai/enemy_config.h"

#include <gtest/gtest.h>

#include "foundation/config/config_sources.h"
#include "foundation/constants/const.h"
#include "gameplay/gameplay_run.h"
#include "gameplay/profile/user.h"
#include "gameplay/skins/game_config.h"

namespace game {
namespace {

using test::GameplayRun;

// Builds one stage record; an empty attribute list makes a record that carries just a type.
EnemyConfig Record(const char* type, std::initializer_list<std::pair<const char*, float>> attributes) {
    EnemyConfig config;
    config._enemyType = type;
    for (const auto& [name, value] : attributes)
        config._attributes.Set(name, value);
    return config;
}

TEST(EnemyConfig, RemoteThenLocalStageRecordsThenTheTypeTable) {
    GameplayRun t;
    EnemyConfigManager withRemote;
    // Each source holds a different number for the same attribute, so the value returned tells
    // which one answered: 3 remote, 2 local, 1.5 the hide1 table, 1.2 the defaults.
    withRemote._enemyConfigs.Set(12, Record("hide_1", {{"Angry_SpeedMul", 2}}));
    withRemote._hide1_Attributes.Set("Angry_SpeedMul", 1.5f);
    withRemote._defaultAttributes.Set("Angry_SpeedMul", 1.2f);
    // Copied before the remote text is read, so both managers share the local data and differ in
    // the remote records alone.
    EnemyConfigManager withoutRemote = withRemote;
    withRemote.ReadRemoteConfigs(R"({"12": {"_enemyType": "hide_2", "_attributes": {"Angry_SpeedMul": 3}}})");

    // A key is split at "-": the first piece picks a table and the second names the attribute.
    // Stage 13 has no record, so its rows reach the tables; an unknown prefix such as "x" uses the
    // defaults.
    const struct {
        const EnemyConfigManager* config;
        int stage;
        const char* key;
        float value;
    } cases[] = {
        {&withRemote, 12, "hide1-Angry_SpeedMul", 3},
        {&withoutRemote, 12, "hide1-Angry_SpeedMul", 2},
        {&withRemote, 13, "hide1-Angry_SpeedMul", 1.5f},
        {&withRemote, 13, "x-Angry_SpeedMul", 1.2f},
        {&withRemote, 13, "default-Angry_SpeedMul", 1.2f},
        {&withRemote, 13, "hide1-Nothing", 0},
        {&withRemote, 12, "default-Angry_SpeedMul", 3},     // a stage record ignores the prefix
        {&withRemote, 12, "Angry_SpeedMul", 0},             // no prefix: 0
        {&withRemote, 13, "hide1-Angry_SpeedMul-x", 1.5f},  // further pieces are ignored
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(c.config->GetAttribute(c.stage, c.key), c.value) << c.key << " at " << c.stage;

    EXPECT_EQ(withRemote.GetEnemyType(12), "hide_2");
    EXPECT_EQ(withoutRemote.GetEnemyType(12), "hide_1");
    EXPECT_EQ(withRemote.GetEnemyType(13), "default");
    // The piece after the prefix is cut again at "_", leaving "Angry".
    EXPECT_EQ(EnemyConfigManager::GetAttributeKey("hide1-Angry_SpeedMul"), "Angry");
}

TEST(EnemyConfig, ARemoteRecordWithoutATypeKeepsTheLocalOneAndMalformedTextIsIgnored) {
    GameplayRun t;
    EnemyConfigManager config;
    config._enemyConfigs.Set(4, Record("hide_1", {}));
    config.ReadRemoteConfigs(R"({"4": {"_attributes": {"Chase_Speed": 5}}, "5": {"_attributes": {}}})");
    // Type and attributes are resolved separately: stage 4 takes its speed from the remote record
    // and its type from the local one. Stage 5 has no type in either, so it is "default".
    EXPECT_EQ(config.GetEnemyType(4), "hide_1");
    EXPECT_EQ(config.GetEnemyType(5), "default");
    EXPECT_FLOAT_EQ(config.GetAttribute(4, "hide1-Chase_Speed"), 5);

    // In turn: a list at the top level, a stage key that isn't a number, a record that isn't an
    // object, and text that breaks off.
    for (const char* bad : {"[1]", "{\"x\": {}}", "{\"4\": 3}", "{"}) {
        engine::LogCapture log;
        config.ReadRemoteConfigs(bad);
        EXPECT_GT(log.Count(engine::LogLevel::Error), 0) << bad;
        EXPECT_FLOAT_EQ(config.GetAttribute(4, "hide1-Chase_Speed"), 5) << bad;  // the earlier records stand
    }
}

TEST(EnemyConfig, TheRemoteValueIsReadOnceAtFirstUseForTheDisplayedStage) {
    GameplayRun t;
    using TrevikGames::Core::FallbackSource;
    // The source has to be in place before the instance is first asked, since the remote value is
    // read once and then kept.
    GameConfig::InitConfig(
        Const::Update_0102xx,
        std::make_shared<FallbackSource>(std::vector<FallbackSource::FallbackEntry>{
            {"enemy_config", R"({"31": {"_enemyType": "hide_1", "_attributes": {"Chase_Speed": 7}}})", ""}}));
    User::SetStageId(1);
    User::SetNewGame(1);  // displayed stage 31
    EnemyConfigManager& config = EnemyConfigManager::Instance();
    EXPECT_EQ(config.GetEnemyType(), "hide_1");
    // The stage 31 record answers although the key asks for the default table.
    EXPECT_FLOAT_EQ(config.GetAttribute("default-Chase_Speed"), 7);
    User::SetNewGame(0);  // stage 1's own record and tables
    EXPECT_EQ(config.GetEnemyType(), "default");
    EXPECT_FLOAT_EQ(config.GetAttribute("default-Angry_SpeedMul"), 1.4f);
}

}  // namespace
}  // namespace game
