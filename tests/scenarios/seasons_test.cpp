// The seasonal and skin scenarios of assets/scenarios, played by playtest from launch as a player would: each
// proves its flow by the screens it went through and by the profile the game stored at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "played.h"

namespace {

using Json = nlohmann::ordered_json;
using scenario::Assets;
using scenario::OfKind;
using scenario::Played;
using scenario::PlayScenario;
using scenario::StoredProfile;
using scenario::TempFolder;
namespace fs = std::filesystem;

Json ReadJson(const fs::path& path) {
    return Json::parse(scenario::ReadAll(path));
}

// Every screen stack the trace shows, in order.
std::vector<Json> Stacks(const Played& played) {
    std::vector<Json> stacks;
    for (const Json& line : OfKind(played, "screen"))
        stacks.push_back(line["stack"]);
    return stacks;
}

bool Showed(const Played& played, const std::string& screen) {
    for (const Json& stack : Stacks(played))
        if (!stack.empty() && stack.back() == screen) return true;
    return false;
}

bool Fired(const Played& played, const std::string& firebaseEvent) {
    for (const Json& line : OfKind(played, "firebase"))
        if (line["name"] == firebaseEvent) return true;
    return false;
}

// Errors logged once the first screen is up: those of play, not of the machine's service settings.
std::vector<std::string> ErrorsOfPlay(const Played& played) {
    std::vector<std::string> errors;
    bool playing = false;
    for (const Json& line : played.trace) {
        playing = playing || line["kind"] == "screen";
        if (playing && line["kind"] == "log" && line["level"] == "error") errors.push_back(line["text"]);
    }
    return errors;
}

// How many of an item the stored profile owns.
int Item(const Played& played, const std::string& name) {
    const Json profile = StoredProfile(played);
    if (!profile.contains("ownItems") || !profile["ownItems"].contains(name)) return 0;
    return profile["ownItems"][name].get<int>();
}

// `assets`: the game's assets to play on; empty: the shipped ones.
// `data`: the game's data folder, kept between launches; empty: a fresh one.
Played Play(const TempFolder& folder, const Json& scenario, const std::string& name, const fs::path& assets = {},
            const fs::path& data = {}) {
    std::vector<std::string> environment;
    if (!assets.empty()) environment.push_back("NL_ASSETS=" + assets.string());
    std::vector<std::string> args = {"--out", (folder.Path() / name).string()};
    if (!data.empty()) args.insert(args.end(), {"--data-dir", data.string()});
    return PlayScenario(folder, scenario, name, args, environment);
}

Json Scenario(const std::string& name) {
    return ReadJson(Assets() / "scenarios" / (name + ".json"));
}

// The scenario's stored profile, edited, written back as the text the game stores.
void EditProfile(Json& scenario, const std::function<void(Json&)>& edit) {
    Json profile = Json::parse(scenario["preferences"]["USER_DATA"].get<std::string>());
    edit(profile);
    scenario["preferences"]["USER_DATA"] = profile.dump();
}

// A copy of the shipped assets in `folder`, for a test that needs one data file changed.
fs::path CopyAssets(const TempFolder& folder) {
    const fs::path copy = folder.Path() / "assets";
    fs::copy(Assets(), copy, fs::copy_options::recursive);
    return copy;
}

void WriteJson(const fs::path& path, const Json& json) {
    std::ofstream(path) << json.dump(1);
}

int SkinIdNamed(const std::string& name) {
    return ReadJson(Assets() / "resources" / "SkinInfo" / (name + ".json"))["_skinId"].get<int>();
}

constexpr int kSantaSkinId = 237279401;

TEST(SeasonScenario, AcceptingTheChristmasTrialEquipsSanta) {
    const TempFolder folder;
    const Played played = Play(folder, Scenario("xmas_trial"), "xmas_trial");
    ASSERT_EQ(played.exitCode, 0) << played.err;
    EXPECT_TRUE(Showed(played, "Gameplay"));
    EXPECT_TRUE(Showed(played, "Trial_Skin"));
    EXPECT_EQ(Item(played, "AcceptSatanTrial"), 1);
    EXPECT_EQ(Item(played, "SatanTrial"), 2);
    EXPECT_EQ(Item(played, "EquipSkin"), kSantaSkinId);
    EXPECT_EQ(Item(played, "collect_xmas"), 0) << "an accepted trial does not start the collection";
    EXPECT_TRUE(ErrorsOfPlay(played).empty()) << ErrorsOfPlay(played).front();
}

// The trial is offered at the end of level 3 with level 4 up next: past level 3, so declining starts the collection.
TEST(SeasonScenario, DecliningTheTrialPastLevelThreeStartsTheCollection) {
    Json scenario = Scenario("xmas_trial");
    Json& steps = scenario["steps"];
    for (Json& step : steps)
        if (step.contains("tap") && step["tap"] == "Accept") step["tap"] = "Decline";
    const TempFolder folder;
    const Played played = Play(folder, scenario, "xmas_decline");
    ASSERT_EQ(played.exitCode, 0) << played.err;
    EXPECT_TRUE(Showed(played, "Trial_Skin"));
    EXPECT_EQ(Item(played, "collect_xmas"), 1);
    EXPECT_EQ(Item(played, "AcceptSatanTrial"), 0);
    EXPECT_EQ(Item(played, "EquipSkin"), SkinIdNamed("Cyan"));
}

TEST(SeasonScenario, ClaimingTheFullChristmasCollectionEndsIt) {
    const TempFolder folder;
    const Played played = Play(folder, Scenario("xmas_collection"), "xmas_collection");
    ASSERT_EQ(played.exitCode, 0) << played.err;
    // Home stacks the collection by itself on the first visit of the run; the claim closes it, and the claim is
    // stored with the next save (the level's start).
    const std::vector<Json> stacks = Stacks(played);
    const auto collector = std::find(stacks.begin(), stacks.end(), Json::parse(R"(["Home", "XmasCollector"])"));
    ASSERT_NE(collector, stacks.end());
    ASSERT_NE(collector + 1, stacks.end());
    EXPECT_EQ(*(collector + 1), Json::parse(R"(["Home"])"));
    EXPECT_TRUE(Showed(played, "Gameplay"));
    EXPECT_EQ(Item(played, "EquipSkin"), kSantaSkinId);
    EXPECT_EQ(Item(played, "end_collect_xmas"), 1);
    EXPECT_EQ(Item(played, "XmasHasNewChar"), 0);
    EXPECT_TRUE(ErrorsOfPlay(played).empty()) << ErrorsOfPlay(played).front();
}

// The skin records in the order the game searches them: by file name.
std::vector<Json> Skins() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(Assets() / "resources" / "SkinInfo"))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<Json> skins;
    for (const fs::path& file : files) {
        Json skin = ReadJson(file);
        skin["name"] = file.stem().string();
        skins.push_back(std::move(skin));
    }
    return skins;
}

int StageCount() {
    int count = 0;
    const Json catalogue = ReadJson(Assets() / "catalogue.json");
    for (const Json& entry : catalogue["entries"])
        if (entry.contains("labels") && entry["labels"].dump().find("\"SceneDefault\"") != std::string::npos) ++count;
    return count;
}

// Four pieces make a skin: the fourth is picked up in a level that is then won, and the win screen shows the skin
// whole. It is the skin the piece track names at the player's place on it.
TEST(SkinScenario, TheFourthPieceFinishesTheTracksSkin) {
    const Json track = ReadJson(Assets() / "resources" / "SkinPieceInfo_SO.json")["_skins"];
    ASSERT_FALSE(track.empty());
    const int skinId = track[0]["refSkinId"].get<int>();
    std::string name;
    for (const Json& skin : Skins())
        if (skin["_skinId"] == skinId) name = skin["name"];
    ASSERT_FALSE(name.empty()) << "the piece track names skin " << skinId << ", which is not in the catalogue";

    // The level the scenario plays drops one piece, and only that, where the player stands at the start, half a
    // second into the preparation (the scenario stands still until then).
    const TempFolder folder;
    const fs::path assets = CopyAssets(folder);
    Json scenario = Scenario("skin_by_pieces");
    const int stage = Json::parse(scenario["preferences"]["USER_DATA"].get<std::string>())["stageId"];
    const fs::path stageFile = assets / "resources" / "Stage_default" / ("Stage_" + std::to_string(stage) + ".json");
    Json stageData = ReadJson(stageFile);
    Json start;
    for (const auto& [key, save] : stageData["_saves"].items())
        if (save["name"] == "Player") start = save["pos"];
    ASSERT_FALSE(start.is_null()) << "stage " << stage << " has no player";
    bool spawner = false;
    for (auto& [key, save] : stageData["_saves"].items()) {
        if (save["name"] != "ItemsSpawner") continue;
        Json waves = Json::parse(save["data"].get<std::string>());
        waves["spawnInfos"] = Json::array({{{"timeline", 0.5}, {"type", 64}, {"state", true}}});
        waves["points"] = Json::array({{{"x", start[0]}, {"y", start[1]}, {"z", 0}}});
        save["data"] = waves.dump();
        spawner = true;
    }
    ASSERT_TRUE(spawner) << "stage " << stage << " has no item spawner";
    WriteJson(stageFile, stageData);
    // The shipped level drops no piece, so the scenario ends on the result screen. Here the win screen comes in
    // its place: the player waits for the whole skin and claims it.
    Json steps = Json::array();
    bool result = false;
    for (const Json& step : scenario["steps"]) {
        result = step.contains("wait_screen") && step["wait_screen"] == "Result";
        if (result) break;
        steps.push_back(step);
    }
    ASSERT_TRUE(result) << "the scenario no longer waits for the result screen";
    for (const char* step :
         {R"({"wait_screen": "Win", "timeout": 30})", R"({"wait": 4})", R"({"tap": "Accept"})", R"({"wait": 2})"})
        steps.push_back(Json::parse(step));
    scenario["steps"] = std::move(steps);
    const Played played = Play(folder, scenario, "skin_by_pieces", assets);
    ASSERT_EQ(played.exitCode, 0) << played.err;
    // The win screen comes first, in the result's place.
    bool win = false, resultFirst = false;
    for (const Json& stack : Stacks(played)) {
        if (stack.empty()) continue;
        win = win || stack.back() == "Win";
        resultFirst = resultFirst || (stack.back() == "Result" && !win);
    }
    EXPECT_TRUE(win);
    EXPECT_FALSE(resultFirst);
    EXPECT_EQ(Item(played, name + "_stage"), 1);
    EXPECT_EQ(Item(played, "skin_index"), 1);
    EXPECT_EQ(Item(played, "skin_piece"), 0);
    EXPECT_TRUE(ErrorsOfPlay(played).empty()) << ErrorsOfPlay(played).front();
}

// With the piece track off, skins come by progress: winning the level before the end of a skin's range fills it
// to 100 %, and claiming it equips it. The skin is the first (in the game's search order) whose range ends
// within the shipped stages.
TEST(SkinScenario, WithPiecesOffTheLastLevelOfARangeFinishesItsSkin) {
    const int stages = StageCount();
    Json chosen;
    for (int level = 2; level <= stages && chosen.is_null(); ++level)
        for (const Json& skin : Skins()) {
            const int x = skin["_stageRequire"]["x"], y = skin["_stageRequire"]["y"];
            if (x < level && level <= y) {
                if (y == level) chosen = skin;
                break;  // the first skin holding the level is the one shown
            }
        }
    ASSERT_FALSE(chosen.is_null()) << "no skin's range ends within the " << stages << " stages";
    const int lastLevel = chosen["_stageRequire"]["y"];

    Json scenario = Scenario("skin_by_progress");
    EditProfile(scenario, [&](Json& profile) { profile["stageId"] = lastLevel - 1; });
    const std::string claim = chosen["_adsRequire"].get<int>() > 0 ? "AcceptAds" : "Accept";
    for (Json& step : scenario["steps"])
        if (step.contains("tap") && step["tap"] == "Accept") step["tap"] = claim;
    const TempFolder folder;
    const Played played = Play(folder, scenario, "skin_by_progress");
    ASSERT_EQ(played.exitCode, 0) << played.err;
    EXPECT_TRUE(Showed(played, "SkinProgress"));
    EXPECT_TRUE(Fired(played, "pop_skin_show"));
    EXPECT_EQ(Item(played, "EquipSkin"), chosen["_skinId"].get<int>()) << chosen["name"];
    EXPECT_EQ(Item(played, "skin_index"), 0) << "the piece track stays untouched";
    EXPECT_TRUE(ErrorsOfPlay(played).empty()) << ErrorsOfPlay(played).front();
}

// A copy of the assets whose Halloween set has a player skin for `stage`: the shipped one when there is one.
fs::path AssetsWithHalloweenSkinAt(const TempFolder& folder, int stage) {
    const fs::path assets = CopyAssets(folder);
    const fs::path file = assets / "resources" / "HalloweenSkin.json";
    Json halloween = ReadJson(file);
    for (const Json& skin : halloween["_playerSkins"])
        if (skin["stageRequired"] == stage) return assets;
    halloween["_playerSkins"].push_back({{"stageRequired", stage},
                                         {"skeletonDataAsset", "characters/hunter/hunter_scarecrow.json"},
                                         {"shadow", "art/result/skin_shadow.svg"},
                                         {"fill", "art/result/skin_fill.svg"}});
    WriteJson(file, halloween);
    return assets;
}

// The Halloween remote values switch the season on from the next launch: the launch that fetches them still
// plays under the default theme and gives no gift; the next one, on the same data, reads the theme from the
// values the first kept, and winning reveals the Halloween skin of the stage reached, before the result.
TEST(SeasonScenario, TheHalloweenGiftComesFromTheLaunchAfterTheRemoteValues) {
    const TempFolder folder;
    Json scenario = Scenario("halloween_gift");
    const int next = Json::parse(scenario["preferences"]["USER_DATA"].get<std::string>())["stageId"].get<int>() + 1;
    const fs::path assets = AssetsWithHalloweenSkinAt(folder, next);
    const fs::path data = folder.Path() / "data";
    fs::create_directories(data);
    scenario["preferences"].erase("REMOTE_CONFIG_CACHE");  // kept by the first launch instead

    Json first = scenario;
    Json steps = Json::array();
    for (const Json& step : scenario["steps"]) {
        if (step.contains("wait_screen") && step["wait_screen"] == "HalloweenSkinGift") break;
        steps.push_back(step);
    }
    steps.push_back({{"wait_screen", "Result"}, {"timeout", 60}});
    first["steps"] = steps;
    const Played fetched = Play(folder, first, "halloween_first", assets, data);
    ASSERT_EQ(fetched.exitCode, 0) << fetched.err;
    EXPECT_FALSE(Showed(fetched, "HalloweenSkinGift")) << "the theme only takes effect from the next launch";

    const Played played = Play(folder, scenario, "halloween_next", assets, data);
    ASSERT_EQ(played.exitCode, 0) << played.err;
    bool giftBeforeResult = false, result = false;
    for (const Json& stack : Stacks(played)) {
        if (stack.empty()) continue;
        if (stack.back() == "HalloweenSkinGift" && !result) giftBeforeResult = true;
        if (stack.back() == "Result") result = true;
    }
    EXPECT_TRUE(giftBeforeResult);
    EXPECT_TRUE(result) << "closing the gift goes on to the result";
    for (const std::string& error : ErrorsOfPlay(played))
        EXPECT_EQ(error.find("HalloweenSkinGift"), std::string::npos) << error;
}

}  // namespace
