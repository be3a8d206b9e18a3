#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "played.h"

// Remote configuration the game cannot use: every key it knows holding rubbish, fetched or stored, and the game
// still launches and reaches a level.
namespace {

using Json = nlohmann::ordered_json;
using scenario::Assets;
using scenario::Played;
using scenario::PlayScenario;
using scenario::TempFolder;
namespace fs = std::filesystem;

/// Every remote key the game ships a value or a remote name for: the shipped remote values and the remote names
/// of the ads settings and the feature switches.
std::vector<std::string> RemoteKeys() {
    std::set<std::string> keys;
    const Json shipped = Json::parse(scenario::ReadAll(Assets() / "remote" / "default.json"));
    for (const auto& [key, value] : shipped.items())
        keys.insert(key);
    for (const fs::path& file :
         {Assets() / "resources" / "ads" / "AdsConfig.json", Assets() / "resources" / "Update_0102xx.json"}) {
        const Json source = Json::parse(scenario::ReadAll(file));
        for (const Json& entry : source["_entries"])
            if (!entry.value("_remotePath", "").empty()) keys.insert(entry["_remotePath"].get<std::string>());
    }
    keys.insert({"scenes_group", "enemy_config", "ads_unit_data", "light_intensity", "camera_base_size"});
    return {keys.begin(), keys.end()};
}

// Wrong types, broken JSON, numbers no type holds, and a path where a name belongs.
const std::vector<std::string> kRubbish = {
    "{\"show_inter_gameplay\": [",
    "banana",
    "1e999999",
    "-99999999999999999999999999",
    "[1, {\"PlacementId\": 7}, null]",
    "{\"theme_id\": 12, \"toggle_new_skin\": \"maybe\"}",
    "../../../../etc",
    "null",
    "{\"1\": {\"_attributes\": {\"Angry_SpeedMul\": \"fast\"}}, \"x\": []}",
    "\x01\x02 control characters",
    "NaN",
    "{}",
};

/// Each key gets rubbish, taking turns through the list from `offset`.
Json RubbishFor(const std::vector<std::string>& keys, size_t offset) {
    Json values = Json::object();
    for (size_t i = 0; i < keys.size(); ++i) {
        values[keys[i]] = kRubbish[(i + offset) % kRubbish.size()];
    }
    return values;
}

Played Play(const TempFolder& folder, const Json& scenario, const std::string& name) {
    return PlayScenario(folder, scenario, name, {});
}

bool Reached(const Played& played, const std::string& screen) {
    for (const Json& line : played.trace) {
        if (line["kind"] != "screen" || !line.contains("stack")) continue;
        for (const Json& shown : line["stack"])
            if (shown == screen) return true;
    }
    return false;
}

const Json kToALevel = Json::array({{{"wait_screen", "Gameplay"}, {"timeout", 40}}, {{"wait", 2}}});

TEST(RubbishRemote, EveryFetchedValueRubbishStillReachesALevel) {
    const TempFolder folder;
    const std::vector<std::string> keys = RemoteKeys();
    ASSERT_GT(keys.size(), 20u);
    for (size_t offset : {0u, 5u}) {
        const Played played = Play(folder, {{"remote", RubbishFor(keys, offset)}, {"steps", kToALevel}},
                                   "fetched" + std::to_string(offset));
        EXPECT_EQ(played.exitCode, 0) << played.err;
        EXPECT_TRUE(Reached(played, "Gameplay")) << "rubbish from " << offset << ": " << played.err;
    }
}

TEST(RubbishRemote, ARubbishStoredCacheWithNoFetchStillReachesALevel) {
    const TempFolder folder;
    const std::vector<std::string> keys = RemoteKeys();
    // A cache of the right shape whose every value is rubbish, then one that is not JSON at all; no fetch comes.
    Json entries = Json::object();
    for (size_t i = 0; i < keys.size(); ++i) {
        entries[keys[i]] = {{"Key", keys[i]}, {"Data", kRubbish[(i + 3) % kRubbish.size()]}};
    }
    const std::vector<std::string> caches = {Json{{"configData", entries}}.dump(), "{\"configData\": {\"a\": ["};
    for (size_t i = 0; i < caches.size(); ++i) {
        const Json scenario = {{"firebase", {{"fetch", "fail"}}},
                               {"preferences", {{"REMOTE_CONFIG_CACHE", caches[i]}}},
                               {"steps", kToALevel}};
        const Played played = Play(folder, scenario, "cached" + std::to_string(i));
        EXPECT_EQ(played.exitCode, 0) << played.err;
        EXPECT_TRUE(Reached(played, "Gameplay")) << "cache " << i << ": " << played.err;
    }
}

}  // namespace
