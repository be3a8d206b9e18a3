#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "played.h"

// The stages played from launch by playtest's bot, which acts only by the on-screen stick and taps (declining
// every offer): each mode won and lost as a player would, with nothing logged as an error on the way.
namespace {

using Json = nlohmann::ordered_json;
using scenario::Errors;
using scenario::Played;
using scenario::PlayScenario;
using scenario::ReleaseAssets;
using scenario::StoredProfile;
using scenario::TempFolder;
namespace fs = std::filesystem;

Played Play(const TempFolder& folder, const Json& scenario, const std::string& name, const fs::path& shots) {
    return PlayScenario(folder, scenario, name, {"--out", shots.string()});
}

Json AtStage(int stageId, Json steps) {
    // A player's profile at that stage, with the sound, music and vibration switches on as a new one has them.
    const Json profile = {
        {"stageId", stageId}, {"versionCode", 1}, {"ownItems", {{"Bgm", 1}, {"Sfx", 1}, {"Haptic", 1}}}};
    return {{"preferences", {{"USER_DATA", profile.dump()}}}, {"steps", std::move(steps)}};
}

int Count(const Played& played, const char* kind, const std::string& name) {
    int count = 0;
    for (const Json& line : played.trace)
        if (line["kind"] == kind && line.value("name", "") == name) ++count;
    return count;
}

/// The stage id the game saved last, from the preferences of the trace's end.
int SavedStageId(const Played& played) {
    return StoredProfile(played).value("stageId", 0);
}

bool IsPng(const fs::path& path) {
    const std::string bytes = scenario::ReadAll(path);
    return bytes.size() > 24 && bytes.compare(1, 3, "PNG") == 0;
}

TEST(StagesPlayed, TheBotWinsAndLosesEveryModeByTheStickAlone) {
    const TempFolder folder;
    const ReleaseAssets assets(folder);
    const fs::path shots = folder.Path() / "shots";
    const struct {
        int stageId;
        const char* mode;
        const char* outcome;
    } cases[] = {
        {3, "Hide", "win"}, {5, "Collect", "win"}, {2, "Hunter", "win"}, {4, "Hide", "lose"}, {6, "Hunter", "lose"},
    };
    for (const auto& c : cases) {
        const std::string name = std::string("stage") + std::to_string(c.stageId) + "_" + c.outcome;
        const bool win = std::string(c.outcome) == "win";
        const Played played = Play(folder,
                                   AtStage(c.stageId, Json::array({{{"wait_screen", "Gameplay"}},
                                                                   {{"wait", 6}},
                                                                   {{"screenshot", name + "_playing.png"}},
                                                                   {{"play", c.outcome}},
                                                                   {{"screenshot", name + "_end.png"}},
                                                                   {{"wait_screen", "Result"}, {"timeout", 30}}})),
                                   name, shots);
        ASSERT_EQ(played.exitCode, 0) << name << ": " << played.err;
        const std::vector<std::string> errors = Errors(played);
        EXPECT_TRUE(errors.empty()) << name << ": " << errors.front();
        EXPECT_EQ(Count(played, "firebase", "gameplay_start_stage_" + std::to_string(c.stageId)), 1) << name;
        EXPECT_EQ(Count(played, "firebase", win ? "gameplay_win" : "gameplay_lose"), 1) << name;
        EXPECT_EQ(Count(played, "firebase", win ? "gameplay_lose" : "gameplay_win"), 0) << name;
        // A win moves the profile on to the next stage; a loss keeps it.
        EXPECT_EQ(SavedStageId(played), win ? c.stageId + 1 : c.stageId) << name;
        // Every member of the crowd caught, each with its kill sound.
        if (win && std::string(c.mode) == "Hunter") EXPECT_EQ(Count(played, "sound", "Kill"), 6) << name;
        EXPECT_TRUE(IsPng(shots / (name + "_playing.png"))) << name;
        EXPECT_TRUE(IsPng(shots / (name + "_end.png"))) << name;
    }
}

/// The mode of a stage as its data names it ("Hide", "Collect" or "Hunter").
std::string ModeOf(int stageId) {
    const char* shipped = std::getenv("NL_ASSETS");
    const fs::path data = fs::path(shipped ? shipped : "assets") / "resources" / "Stage_default" /
                          ("Stage_" + std::to_string(stageId) + ".json");
    return Json::parse(scenario::ReadAll(data)).value("_mode", "");
}

constexpr int kStages = 30;

// Each stage of the catalogue loads, places every object from its record and can be won by the stick, with
// nothing logged as an error; the win moves the profile on to the next stage. One case per stage, so that they
// run side by side.
class EveryStage : public ::testing::TestWithParam<int> {};

TEST_P(EveryStage, CanBeWonWithNothingLoggedAsAnError) {
    const int stageId = GetParam();
    const TempFolder folder;
    const ReleaseAssets assets(folder);
    const std::string name = "stage" + std::to_string(stageId);
    const Played played =
        Play(folder, AtStage(stageId, Json::array({{{"play", "win"}}, {{"wait_screen", "Result"}, {"timeout", 30}}})),
             name, folder.Path());
    ASSERT_EQ(played.exitCode, 0) << name << ": " << played.err;
    const std::vector<std::string> errors = Errors(played);
    EXPECT_TRUE(errors.empty()) << name << ": " << errors.front();
    EXPECT_EQ(Count(played, "firebase", "gameplay_win"), 1) << name;
    // The next level: after the last stage the campaign starts again from the first, as level 31.
    const Json& end = played.trace.back();
    ASSERT_TRUE(end["preferences"].contains("USER_DATA")) << name;
    const Json profile = Json::parse(end["preferences"]["USER_DATA"].get<std::string>());
    EXPECT_EQ(profile.value("stageId", 0), stageId % kStages + 1) << name;
    EXPECT_EQ(profile.value("stageId", 0) + profile.value("newGame", 0) * kStages, stageId + 1) << name;
}

INSTANTIATE_TEST_SUITE_P(Stages, EveryStage, ::testing::Range(1, kStages + 1),
                         [](const auto& info) { return "Stage" + std::to_string(info.param); });

/// The milliseconds of a stage version's three phases, as its data names them.
double PhaseMilliseconds(const std::string& dataName) {
    const char* shipped = std::getenv("NL_ASSETS");
    const fs::path data = fs::path(shipped ? shipped : "assets") / "resources" / "Stage_default" / (dataName + ".json");
    const Json rules = Json::parse(Json::parse(scenario::ReadAll(data))["_common"].get<std::string>());
    double seconds = 0;
    for (const auto& [phase, length] : rules["phaseGame"].items())
        seconds += length.get<double>();
    return seconds * 1000.0;
}

// The test groups play their own versions of stage 12 (told apart by the length of their phases, which the level
// reports as it starts), and each can be won.
TEST(StagesPlayed, EachTestGroupPlaysItsOwnVersionOfAStage) {
    const TempFolder folder;
    const ReleaseAssets assets(folder);
    const struct {
        const char* group;
        const char* data;
    } cases[] = {{"a", "Stage_12_a"}, {"b", "Stage_12_b"}, {"default", "Stage_12"}};
    ASSERT_NE(PhaseMilliseconds("Stage_12_a"), PhaseMilliseconds("Stage_12_b"));
    for (const auto& c : cases) {
        Json scenario = AtStage(12, Json::array({{{"play", "win"}}, {{"wait_screen", "Result"}, {"timeout", 30}}}));
        scenario["remote"] = {{"scenes_group", c.group}};
        const Played played = Play(folder, scenario, std::string("group_") + c.group, folder.Path());
        ASSERT_EQ(played.exitCode, 0) << c.group << ": " << played.err;
        const Json* start = nullptr;
        for (const Json& line : played.trace)
            if (line["kind"] == "firebase" && line.value("name", "") == "level_start") start = &line;
        ASSERT_NE(start, nullptr) << c.group;
        EXPECT_EQ((*start)["params"]["total_duration_start"].get<double>(), PhaseMilliseconds(c.data)) << c.group;
        EXPECT_EQ(Count(played, "firebase", "gameplay_win"), 1) << c.group;
    }
}

// A player who never touches the stick loses every Hide and Hunter stage: the hunter finds them, or the time for
// the hunt runs out; none is won or drawn by waiting. The revive offer is declined.
class StandingStill : public ::testing::TestWithParam<int> {};

TEST_P(StandingStill, LosesTheStage) {
    const int stageId = GetParam();
    const std::string mode = ModeOf(stageId);
    ASSERT_TRUE(mode == "Hide" || mode == "Hunter") << "stage " << stageId << " is " << mode;
    const TempFolder folder;
    const ReleaseAssets assets(folder);
    const std::string name = "still" + std::to_string(stageId);
    const Played played = Play(folder,
                               AtStage(stageId, Json::array({{{"wait_screen", "Gameplay"}},
                                                             {{"wait_screen", "IngamePopup"}, {"timeout", 240}},
                                                             {{"tap", "Decline"}},
                                                             {{"wait_screen", "Result"}, {"timeout", 30}}})),
                               name, folder.Path());
    ASSERT_EQ(played.exitCode, 0) << name << ": " << played.err;
    EXPECT_EQ(Count(played, "firebase", "gameplay_lose"), 1) << name;
    EXPECT_EQ(Count(played, "firebase", "gameplay_win"), 0) << name;
    EXPECT_EQ(SavedStageId(played), stageId) << name;
}

// Every stage but the Collect ones (5, 11, 20 and 28), where the keys wait and so does the level.
INSTANTIATE_TEST_SUITE_P(Stages, StandingStill,
                         ::testing::Values(1, 2, 3, 4, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24,
                                           25, 26, 27, 29, 30),
                         [](const auto& info) { return "Stage" + std::to_string(info.param); });

/// A shipped asset file, read as JSON.
Json Shipped(const fs::path& relative) {
    const char* shipped = std::getenv("NL_ASSETS");
    return Json::parse(scenario::ReadAll(fs::path(shipped ? shipped : "assets") / relative));
}

/// Every point a JSON value names as {"x", "y"}, at any depth.
void PointsIn(const Json& value, std::vector<std::pair<float, float>>& points) {
    if (value.is_object() && value.contains("x") && value.contains("y") && value["x"].is_number()) {
        points.emplace_back(value["x"].get<float>(), value["y"].get<float>());
        return;
    }
    if (value.is_structured())
        for (const Json& each : value)
            PointsIn(each, points);
}

/// A stage's floor plan: the wall map and where its top-left corner lies.
struct Plan {
    std::vector<std::string> rows;
    float left = 0, top = 0, cell = 1;

    std::pair<int, int> CellOf(float x, float y) const {
        return {static_cast<int>(std::floor((x - left) / cell)), static_cast<int>(std::floor((top - y) / cell))};
    }
    char At(std::pair<int, int> at) const {
        const auto [c, r] = at;
        if (r < 0 || r >= static_cast<int>(rows.size()) || c < 0 || c >= static_cast<int>(rows[r].size())) return '#';
        return rows[r][c];
    }
};

// Every stage and version is dressed like a lived-in room, and the dressing only dresses: each lamp, candle, web,
// flare and seasonal piece stands on floor (the seasons' wreaths and webs on a wall's face), never in an opening and
// never on or beside a place where something is played (the start, the hunter, each place of the door, keys, spawn
// points, pads, holes). Each stage tints its own walls by season, shows a group of decor for each season, and has
// furniture that stirs.
TEST(StageScenes, EveryStageIsDressedAndTheDecorKeepsOffTheWalls_TheOpeningsAndTheThingsOfPlay) {
    const char* shipped = std::getenv("NL_ASSETS");
    const fs::path data = fs::path(shipped ? shipped : "assets") / "resources" / "Stage_default";
    int stages = 0;
    for (const auto& file : fs::directory_iterator(data)) {
        const std::string name = file.path().stem().string();
        const Json stageData = Json::parse(scenario::ReadAll(file.path()));
        const Json scene = Shipped(stageData["_scenePath"].get<std::string>() + ".json");
        ++stages;

        Plan plan;
        std::string wallsName;
        std::vector<std::pair<float, float>> played;  // world points of the things of play
        for (const Json& save : stageData["_saves"]) {
            played.emplace_back(save["pos"][0].get<float>(), save["pos"][1].get<float>());
            if (const std::string text = save.value("data", ""); !text.empty() && (text[0] == '{' || text[0] == '['))
                PointsIn(Json::parse(text), played);
        }
        struct Piece {
            std::string name;
            float x, y;
            bool onWall;
        };
        std::vector<Piece> decor;
        const Json* looks = nullptr;
        int looksCount = 0, stirring = 0;
        for (const Json& object : scene["objects"]) {
            for (const Json& component : object.value("components", Json::array())) {
                if (component["class"] == "engine::TileWallCollider") {
                    plan.rows = component["fields"]["_map"].get<std::vector<std::string>>();
                    plan.cell = component["fields"]["_cellSize"].get<float>();
                    plan.left = object["position"][0].get<float>();
                    plan.top = object["position"][1].get<float>();
                    wallsName = object["name"].get<std::string>();
                }
                if (component["class"] == "game::EnvironmentObjectController") ++stirring;
                if (component["class"] == "game::FlexTheme") {
                    looks = &object;
                    ++looksCount;
                }
            }
            const std::string templ = object.value("template", "");
            if (templ.rfind("templates/stage/decor/", 0) == 0 && object.contains("position"))
                decor.push_back({object["name"].get<std::string>(), object["position"][0].get<float>(),
                                 object["position"][1].get<float>(), false});
        }
        ASSERT_FALSE(plan.rows.empty()) << name;
        ASSERT_EQ(looksCount, 1) << name;
        EXPECT_GT(stirring, 0) << name << ": no furniture stirs";

        // The seasons' looks: the walls tinted in each, and a group of decor for Christmas and Halloween.
        const Json& theme = (*looks)["components"][0]["fields"];
        ASSERT_EQ(theme["_wallTile"].size(), 1u) << name;
        EXPECT_EQ(theme["_wallTile"][0]["object"], wallsName) << name;
        std::set<std::string> groups;
        for (const Json& child : (*looks)["children"]) {
            for (const Json& component : child.value("components", Json::array())) {
                if (component["class"] != "game::FlexThemeSetting") continue;
                EXPECT_TRUE(component["fields"]["_themeColors"].contains(wallsName)) << name << " " << child["name"];
                if (component["fields"].contains("_decorGroup"))
                    groups.insert(component["fields"]["_decorGroup"].get<std::string>());
            }
        }
        EXPECT_EQ(groups, (std::set<std::string>{"FlexTheme/XmasDecor", "FlexTheme/HalloweenDecor"})) << name;
        for (const Json& child : (*looks)["children"]) {
            if (!child.contains("children")) continue;
            EXPECT_FALSE(child["children"].empty()) << name << " " << child["name"];
            for (const Json& piece : child["children"]) {
                const std::string art = piece["components"][0]["fields"].value("_sprite", "");
                const bool onWall = art.find("wreath") != std::string::npos || art.find("cobweb") != std::string::npos;
                decor.push_back({child["name"].get<std::string>() + "/" + piece["name"].get<std::string>(),
                                 piece["position"][0].get<float>(), piece["position"][1].get<float>(), onWall});
            }
        }

        EXPECT_GT(decor.size(), 10u) << name;
        for (const Piece& piece : decor) {
            const auto at = plan.CellOf(piece.x, piece.y);
            const char under = plan.At(at);
            if (piece.onWall) {
                EXPECT_EQ(under, 'F') << name << ": " << piece.name << " is not on a wall's face";
            } else {
                EXPECT_TRUE(under == '.' || under == ',') << name << ": " << piece.name << " on '" << under << "'";
            }
            // A flare's light spans its area by design; everything else keeps a cell clear of the things of play.
            if (piece.name.rfind("Flare", 0) == 0) continue;
            for (const auto& [x, y] : played) {
                const auto thing = plan.CellOf(x, y);
                EXPECT_FALSE(std::abs(thing.first - at.first) <= 1 && std::abs(thing.second - at.second) <= 1)
                    << name << ": " << piece.name << " over a thing of play";
            }
        }
    }
    EXPECT_EQ(stages, kStages + 3);  // with the test groups' versions of stages 1 and 12
}

// The intro, then the scare and the revive offer of a Hide stage, reached by walking into the hunter once the hunt
// is on; declining the offer loses the level.
TEST(StagesPlayed, WalkingIntoTheHunterScaresAndOffersARevive) {
    const TempFolder folder;
    const ReleaseAssets assets(folder);
    const fs::path shots = folder.Path() / "shots";
    const Played played = Play(folder,
                               AtStage(4, Json::array({{{"wait_screen", "Gameplay"}},
                                                       {{"wait", 1.2}},
                                                       {{"screenshot", "intro.png"}},
                                                       {{"wait", 13}},
                                                       {{"walk_to", "Enemy"}},
                                                       {{"wait", 1}},
                                                       {{"screenshot", "scare.png"}},
                                                       {{"wait_screen", "IngamePopup"}, {"timeout", 10}},
                                                       {{"screenshot", "offer.png"}},
                                                       {{"tap", "Decline"}},
                                                       {{"wait", 0.5}}})),
                               "scare", shots);
    ASSERT_EQ(played.exitCode, 0) << played.err;
    const std::vector<std::string> errors = Errors(played);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(Count(played, "sound", "Enemy bite"), 1);
    EXPECT_GE(Count(played, "sound", "Horror scream"), 1);
    EXPECT_EQ(Count(played, "firebase", "gameplay_lose"), 1) << "the declined offer loses the level";
    for (const char* shot : {"intro.png", "scare.png", "offer.png"})
        EXPECT_TRUE(IsPng(shots / shot)) << shot;
}

}  // namespace
