#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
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

std::string Top(const std::vector<Json>& lines) {
    for (auto line = lines.rbegin(); line != lines.rend(); ++line)
        if ((*line)["kind"] == "screen" && !(*line)["stack"].empty()) return (*line)["stack"].back();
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

TEST(ThreadedQuit, OnEveryScreenWithAdsAndUploadsInFlightTheGameExitsCleanly) {
    const TempFolder folder;
    const ReleaseAssets assets(folder);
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
         [](const std::vector<Json>& lines) {
             for (const Json& line : lines)
                 if (line["kind"] == "look")
                     for (const Json& text : line["texts"])
                         if (text == "NO SIGNAL") return true;
             return false;
         }},
        {"under an interstitial between two levels",
         {{"ads", kLongAd},
          {"remote", kInterstitialsAlways},
          {"steps", Stay({{{"wait_screen", "Gameplay"}, {"timeout", kScreenTimeout}},
                          {{"play", "win"}},
                          {{"wait_screen", "Result"}, {"timeout", kScreenTimeout}},
                          {{"tap", "Next"}}})}},
         "Gameplay",
         [](const std::vector<Json>& lines) { return AdSince(lines, "Result", "Interstitial", "displayed"); }},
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
