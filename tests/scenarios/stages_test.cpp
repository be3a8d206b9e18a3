#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "process.h"

// The stages played from launch by playtest's bot, which acts only by the on-screen stick and taps (declining
// every offer): each mode won and lost as a player would, with nothing logged as an error on the way.
namespace {

using Json = nlohmann::ordered_json;
using scenario::Process;
using scenario::TempFolder;
namespace fs = std::filesystem;

struct Played {
    int exitCode = -1;
    std::vector<Json> trace;
    std::string err;
};

/// The game's assets copied into `folder` with the attribution keys a release build carries (without them the
/// attribution wrapper refuses to start, which is logged as an error), named by NL_ASSETS while it lives.
class ReleaseAssets {
public:
    explicit ReleaseAssets(const TempFolder& folder) {
        const char* shipped = std::getenv("NL_ASSETS");
        if (shipped) _previous = shipped;
        const fs::path copy = folder.Path() / "assets";
        fs::copy(shipped ? shipped : "assets", copy, fs::copy_options::recursive);
        Json settings = Json::parse(scenario::ReadAll(copy / "settings" / "default.json"));
        settings["services"]["appsflyer_dev_key"] = "scenario-dev-key";
        settings["services"]["appsflyer_app_id"] = "scenario-app";
        std::ofstream(copy / "settings" / "default.json") << settings.dump(1);
        ::setenv("NL_ASSETS", copy.c_str(), 1);
    }
    ~ReleaseAssets() {
        if (_previous.empty()) {
            ::unsetenv("NL_ASSETS");
        } else {
            ::setenv("NL_ASSETS", _previous.c_str(), 1);
        }
    }
    ReleaseAssets(const ReleaseAssets&) = delete;
    ReleaseAssets& operator=(const ReleaseAssets&) = delete;

private:
    std::string _previous;
};

Played Play(const TempFolder& folder, const Json& scenario, const std::string& name, const fs::path& shots) {
    const fs::path file = folder.Write(name + ".json", scenario.dump());
    Process process(NL_PLAYTEST_BIN, {file.string(), "--out", shots.string()}, folder.Path(), name);
    EXPECT_TRUE(process.Started());
    Played played{process.Wait(), {}, process.Err()};
    std::istringstream lines(process.Out());
    for (std::string line; std::getline(lines, line);)
        played.trace.push_back(Json::parse(line));
    return played;
}

Json AtStage(int stageId, Json steps) {
    // A player's profile at that stage, with the sound, music and vibration switches on as a new one has them.
    const Json profile = {
        {"stageId", stageId}, {"versionCode", 1}, {"ownItems", {{"Bgm", 1}, {"Sfx", 1}, {"Haptic", 1}}}};
    return {{"preferences", {{"USER_DATA", profile.dump()}}}, {"steps", std::move(steps)}};
}

std::vector<std::string> Errors(const Played& played) {
    std::vector<std::string> errors;
    for (const Json& line : played.trace)
        if (line["kind"] == "log" && line["level"] == "error") errors.push_back(line["text"].get<std::string>());
    return errors;
}

int Count(const Played& played, const char* kind, const std::string& name) {
    int count = 0;
    for (const Json& line : played.trace)
        if (line["kind"] == kind && line.value("name", "") == name) ++count;
    return count;
}

/// The stage id the game saved last, from the preferences of the trace's end.
int SavedStageId(const Played& played) {
    const Json& end = played.trace.back();
    if (end["kind"] != "end" || !end["preferences"].contains("USER_DATA")) return 0;
    return Json::parse(end["preferences"]["USER_DATA"].get<std::string>()).value("stageId", 0);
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

// Each stage of the catalogue loads, places every object from its record and can be won: the bot gets through all
// seven by the stick.
TEST(StagesPlayed, EveryStageCanBeWonWithNothingLoggedAsAnError) {
    const TempFolder folder;
    const ReleaseAssets assets(folder);
    const fs::path shots = folder.Path() / "shots";
    for (int stageId = 1; stageId <= 7; ++stageId) {
        const std::string name = "stage" + std::to_string(stageId);
        const Played played = Play(folder, AtStage(stageId, Json::array({{{"play", "win"}}})), name, shots);
        ASSERT_EQ(played.exitCode, 0) << name << ": " << played.err;
        const std::vector<std::string> errors = Errors(played);
        EXPECT_TRUE(errors.empty()) << name << ": " << errors.front();
    }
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
