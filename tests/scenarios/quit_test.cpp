#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ingest_server.h"
#include "played.h"

// Quitting wherever the player is: the game gets SIGTERM on each of its screens and in the middle of a level, while
// ads load or show, uploads hang on the server and the services' answers are still due on their threads. Each time
// it shuts down and exits 0; under the sanitizers a leak or a use after free on the way out fails it too.
namespace {

using Json = nlohmann::ordered_json;
using scenario::IngestServer;
using scenario::Process;
using scenario::ReleaseAssets;
using scenario::TempFolder;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

/// The trace lines written so far (a line still being written is left out).
std::vector<Json> Lines(const std::string& out) {
    std::vector<Json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (!in.eof()) lines.push_back(Json::parse(line));
    return lines;
}

/// The screen on top of the stack last traced; "" before the first or when the stack is empty (a screen of the
/// second screen framework is not on it).
std::string Top(const std::vector<Json>& lines) {
    for (auto line = lines.rbegin(); line != lines.rend(); ++line)
        if ((*line)["kind"] == "screen") return (*line)["stack"].empty() ? "" : (*line)["stack"].back();
    return "";
}

/// Whether an ad of `format` has had `event` since `screen` last came on top.
bool AdSince(const std::vector<Json>& lines, const std::string& screen, const std::string& format,
             const std::string& event) {
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        if ((*line)["kind"] == "screen" && !(*line)["stack"].empty() && (*line)["stack"].back() == screen) return false;
        if ((*line)["kind"] == "ad" && (*line)["format"] == format && (*line)["event"] == event) return true;
    }
    return false;
}

const Json kReturning = {{"OPEN_COUNT", 3}, {"USER_DATA", R"({"stageId": 4, "versionCode": 1})"}};
// Every full-screen ad and the banner take an hour to load: their loads are in flight on the stand-in's thread.
const Json kSlowAds = {{"Banner", {{{"load_seconds", 3600}}}},
                       {"Interstitial", {{{"load_seconds", 3600}}}},
                       {"Rewarded", {{{"load_seconds", 3600}}}}};
// The interstitial fills at once and stays on screen for an hour; one is asked for after every level.
const Json kLongAd = {{"Interstitial", {{{"seconds", 3600}}}}};
// The stand-ins answer on the wall clock while the run's own clock goes as fast as frames do, so on a busy machine a
// minute of game time can pass before start-up's answers arrive. The wall-clock wait below bounds each case.
constexpr int kScreenTimeout = 3600;
const Json kInterstitialsAlways = {{"time_between_inter_sec", "0"}, {"show_ad_stage_played", "0"}};

bool Logged(const std::vector<Json>& lines, const std::string& text) {
    for (const Json& line : lines)
        if (line["kind"] == "log" && line["text"] == text) return true;
    return false;
}

/// Whether a look has seen `text` on screen.
bool Looked(const std::vector<Json>& lines, const std::string& text) {
    for (const Json& line : lines)
        if (line["kind"] == "look")
            for (const Json& shown : line["texts"])
                if (shown == text) return true;
    return false;
}

/// Makes the stage's only wave of pickups one of `kind` (the spawner's bit), half a second after the stage's
/// Prepare time from the level's load, where the player starts: a player who stands still picks it up.
void DropAtStart(const fs::path& assets, int stage, int kind) {
    const fs::path file = assets / "resources" / "Stage_default" / ("Stage_" + std::to_string(stage) + ".json");
    Json data = Json::parse(scenario::ReadAll(file));
    Json start;
    for (const auto& [key, save] : data["_saves"].items())
        if (save["name"] == "Player") start = save["pos"];
    ASSERT_FALSE(start.is_null()) << "stage " << stage << " has no player";
    bool spawner = false;
    for (auto& [key, save] : data["_saves"].items()) {
        if (save["name"] != "ItemsSpawner") continue;
        const Json waves = {{"spawnInfos", {{{"timeline", 0.5}, {"type", kind}, {"state", true}}}},
                            {"points", {{{"x", start[0]}, {"y", start[1]}, {"z", 0}}}}};
        save["data"] = waves.dump();
        spawner = true;
    }
    ASSERT_TRUE(spawner) << "stage " << stage << " has no item spawner";
    std::ofstream(file) << data.dump(1);
}

struct Case {
    const char* where;
    Json scenario;       // its last step keeps the game where it is
    std::string screen;  // on top when the signal comes ("": none yet)
    // Besides the screen on top: what must be under way when the signal comes.
    std::function<bool(const std::vector<Json>&)> underWay = [](const std::vector<Json>&) { return true; };
    bool uploadsHeld = true;  // uploads hang on the server
};

Json Stay(Json steps) {
    steps.push_back({{"wait", 36000}});
    return steps;
}

/// A shipped season scenario's preferences and remote values (the season's theme, its switches, the profile it
/// starts from), with `steps` in place of its own and slow ads.
Json Season(const std::string& name, const Json& steps) {
    Json scenario = Json::parse(scenario::ReadAll(scenario::Assets() / "scenarios" / (name + ".json")));
    scenario["ads"] = kSlowAds;
    scenario["steps"] = Stay(steps);
    return scenario;
}

// The spawner's bits for the pickups placed below, and the stages they are placed on (no other case plays them).
constexpr int kSkinPiece = 64;
constexpr int kSpecialForAnAd = 16;
constexpr int kPieceStage = 9;
constexpr int kAdItemStage = 8;

TEST(ThreadedQuit, OnEveryScreenWithAdsAndUploadsInFlightTheGameExitsCleanly) {
    const TempFolder folder;
    const ReleaseAssets assets(folder);
    DropAtStart(folder.Path() / "assets", kPieceStage, kSkinPiece);
    DropAtStart(folder.Path() / "assets", kAdItemStage, kSpecialForAnAd);
    const std::vector<Case> cases = {
        {"while it starts, the remote values on their way",
         {{"firebase", {{"fetch", "silent"}}}, {"steps", Stay(Json::array())}},
         "",
         [](const std::vector<Json>& lines) { return Logged(lines, "Fetching data..."); },
         false},
        {"in the first level, ads loading",
         {{"ads", kSlowAds},
          {"steps", Stay({{{"wait_screen", "Gameplay"}, {"timeout", kScreenTimeout}}, {{"wait", 1}}})}},
         "Gameplay",
         [](const std::vector<Json>& lines) { return AdSince(lines, "Gameplay", "Banner", "load"); }},
        {"under the offer to play on after a catch",
         {{"preferences", {{"OPEN_COUNT", 3}, {"USER_DATA", R"({"stageId": 6, "versionCode": 1})"}}},
          {"steps", Stay({{{"wait_screen", "Home"}, {"timeout", kScreenTimeout}},
                          {{"tap", "Play"}},
                          {{"wait_screen", "Gameplay"}}})}},
         "IngamePopup"},
        {"under the pack offered on a level's third try",
         {{"preferences",
           {{"OPEN_COUNT", 3},
            {"USER_DATA", R"({"stageId": 7, "versionCode": 1, "stageSaves": {"7": {"tryAttemp": 2}}})"}}},
          {"steps", Stay({{{"wait_screen", "Home"}, {"timeout", kScreenTimeout}}, {{"tap", "Play"}}})}},
         "StarterPack"},
        {"on the skin progress after a win",
         {{"remote", {{"skin_piece", "false"}}},
          {"steps", Stay({{{"wait_screen", "Gameplay"}, {"timeout", kScreenTimeout}},
                          {{"play", "win"}},
                          {{"wait_screen", "Result"}, {"timeout", kScreenTimeout}},
                          {{"tap", "Next"}}})}},
         "SkinProgress"},
        {"on the result of a loss",
         {{"steps",
           Stay({{{"wait_screen", "Gameplay"}, {"timeout", kScreenTimeout}}, {{"play", "lose"}}, {{"wait", 1}}})}},
         "Result"},
        {"on Home, ads loading",
         {{"preferences", kReturning},
          {"ads", kSlowAds},
          {"steps", Stay({{{"wait_screen", "Home"}, {"timeout", kScreenTimeout}}})}},
         "Home"},
        {"in the shop",
         {{"preferences", kReturning},
          {"steps", Stay({{{"wait_screen", "Home"}, {"timeout", kScreenTimeout}}, {{"tap", "Shop"}}})}},
         "Shop"},
        {"in the settings",
         {{"preferences", kReturning},
          {"steps", Stay({{{"wait_screen", "Home"}, {"timeout", kScreenTimeout}}, {{"tap", "Setting"}}})}},
         "Setting"},
        {"offline, under the notice that asks for a connection",
         {{"remote", {{"require_internet", "true"}}},
          {"steps", Stay({{{"wait_screen", "Gameplay"}, {"timeout", kScreenTimeout}},
                          {{"network", "offline"}},
                          {{"wait", 1.5}},
                          {{"look", true}}})}},
         "Gameplay",
         [](const std::vector<Json>& lines) { return Looked(lines, "NO SIGNAL"); }},
        {"under an interstitial between two levels",
         {{"ads", kLongAd},
          {"remote", kInterstitialsAlways},
          {"steps", Stay({{{"wait_screen", "Gameplay"}, {"timeout", kScreenTimeout}},
                          {{"play", "win"}},
                          {{"wait_screen", "Result"}, {"timeout", kScreenTimeout}},
                          {{"tap", "Next"}}})}},
         "Gameplay",
         [](const std::vector<Json>& lines) { return AdSince(lines, "Result", "Interstitial", "displayed"); }},
        {"on the skin won with the last piece, the ad that claims it loading",
         {{"preferences",
           {{"OPEN_COUNT", 3},
            {"USER_DATA",
             Json{{"stageId", kPieceStage}, {"versionCode", 1}, {"ownItems", {{"skin_piece", 3}, {"skin_index", 1}}}}
                 .dump()}}},
          {"ads", kSlowAds},
          {"steps", Stay({{{"wait_screen", "Home"}, {"timeout", kScreenTimeout}},
                          {{"tap", "Play"}},
                          {{"wait_screen", "Gameplay"}, {"timeout", kScreenTimeout}},
                          {{"wait", 16}},
                          {{"play", "win"}}})}},
         "Win"},
        {"asked whether to watch an ad for a pickup, the ad loading",
         {{"preferences",
           {{"OPEN_COUNT", 3},
            {"USER_DATA", Json{{"stageId", kAdItemStage},
                               {"versionCode", 1},
                               {"stageSaves", {{std::to_string(kAdItemStage), {{"tryAttemp", 1}}}}}}
                              .dump()}}},
          {"ads", kSlowAds},
          {"steps", Stay({{{"wait_screen", "Home"}, {"timeout", kScreenTimeout}}, {{"tap", "Play"}}})}},
         "SupportItemPopup"},
        {"under the notice that the Christmas letters are out",
         Season("sheets/xmas_notice", {{{"wait_screen", "XmasCollector"}, {"timeout", kScreenTimeout}},
                                       {{"tap", "Close"}},
                                       {{"wait_screen", "Home"}},
                                       {{"tap", "Play"}}}),
         "NotiXmasPopup"},
        {"in the Christmas letter collection",
         Season("sheets/xmas_notice", {{{"wait_screen", "XmasCollector"}, {"timeout", kScreenTimeout}}}),
         "XmasCollector"},
        {"under the offer to try the Christmas skin",
         Season("xmas_trial", {{{"wait_screen", "Home"}, {"timeout", kScreenTimeout}},
                               {{"tap", "Play"}},
                               {{"wait_screen", "Gameplay"}, {"timeout", kScreenTimeout}},
                               {{"play", "win"}}}),
         "Trial_Skin"},
        {"under the Halloween skin gift",
         Season("halloween_gift", {{{"wait_screen", "Home"}, {"timeout", kScreenTimeout}},
                                   {{"tap", "Play"}},
                                   {{"wait_screen", "Gameplay"}, {"timeout", kScreenTimeout}},
                                   {{"play", "win"}}}),
         "HalloweenSkinGift"},
        // The game does not open these three yet: playtest's scene step puts each in Home's place, the services
        // running.
        {"on the rating, ads loading",
         {{"preferences", kReturning},
          {"ads", kSlowAds},
          {"steps", Stay({{{"wait_screen", "Home"}, {"timeout", kScreenTimeout}}, {{"scene", "Rating"}}})}},
         "Rating"},
        {"while the next level's mode spins, ads loading",
         {{"preferences", kReturning},
          {"ads", kSlowAds},
          {"steps", Stay({{{"wait_screen", "Home"}, {"timeout", kScreenTimeout}}, {{"scene", "SpinNextLevel"}}})}},
         "SpinNextLevel"},
        {"on the privacy agreement, ads loading",
         {{"preferences", kReturning},
          {"ads", kSlowAds},
          {"steps", Stay({{{"wait_screen", "Home"}, {"timeout", kScreenTimeout}},
                          {{"scene", "PolicyAgreement"}},
                          {{"look", true}}})}},
         "",
         [](const std::vector<Json>& lines) { return Looked(lines, "ACCEPT"); }},
    };

    for (const Case& at : cases) {
        SCOPED_TRACE(at.where);
        IngestServer ingest;
        const std::string name = "quit" + std::to_string(&at - cases.data());
        const auto file = folder.Write(name + ".json", at.scenario.dump());
        Process game(NL_PLAYTEST_BIN, {file.string(), "--answers", "worker", "--ingest", ingest.Url("/stall")},
                     folder.Path(), name);
        ASSERT_TRUE(game.Started());
        bool there = false;
        for (auto until = std::chrono::steady_clock::now() + 120s; !there && std::chrono::steady_clock::now() < until;
             std::this_thread::sleep_for(10ms)) {
            ASSERT_FALSE(game.Ended()) << "the run ended by itself: " << game.Err();
            const std::vector<Json> lines = Lines(game.Out());
            there = Top(lines) == at.screen && at.underWay(lines) && (!at.uploadsHeld || ingest.Held() > 0);
        }
        ASSERT_TRUE(there) << "never got there; the top screen is \"" << Top(Lines(game.Out())) << "\", "
                           << ingest.Held() << " uploads are held";
        game.Signal(SIGTERM);
        EXPECT_EQ(game.Wait(), 0) << game.Err();
        const std::vector<Json> lines = Lines(game.Out());
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back()["kind"], "end");
        EXPECT_EQ(lines.back().value("quit", ""), "signal");
        EXPECT_EQ(Top(lines), at.screen) << "the signal came after the screen changed";
    }
}

// The game itself, headless, as a person's machine would run it with no display: its first level starts, uploads
// hang on the server, and SIGTERM ends it with status 0, the progress stored.
TEST(ThreadedQuit, TheGameItselfStopsOnSigtermInItsFirstLevel) {
    const TempFolder folder;
    const ReleaseAssets assets(folder);
    IngestServer ingest;
    const fs::path data = folder.Path() / "data";
    const auto settings =
        folder.Write("settings.json", Json{{"services", {{"ingest_url", ingest.Url("/stall")}}}}.dump());
    Process game(NL_GAME_BIN, {"--data-dir", data.string(), "--settings", settings.string()}, folder.Path(), "game");
    ASSERT_TRUE(game.Started());
    const auto started = [&] {
        for (const std::string& body : ingest.Bodies())
            if (Json::parse(body).value("event_name", "") == "level_start") return true;
        return false;
    };
    for (auto until = std::chrono::steady_clock::now() + 120s; !started() && std::chrono::steady_clock::now() < until;
         std::this_thread::sleep_for(20ms))
        ASSERT_FALSE(game.Ended()) << "the game ended by itself: " << game.Err();
    ASSERT_TRUE(started()) << game.Err();
    EXPECT_GT(ingest.Held(), 0);
    game.Signal(SIGTERM);
    EXPECT_EQ(game.Wait(), 0) << game.Err();
    EXPECT_TRUE(fs::exists(data / "prefs.json")) << "preferences are written on the way out";
}

}  // namespace
