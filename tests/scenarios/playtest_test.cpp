/*
 * Plays small JSON scenarios through the built playtest and checks its exit code, its stderr and
 * the JSON trace it prints. Play writes the scenario into the test's folder and runs it; the tests
 * then pick trace lines by kind with OfKind or Logged, or read the closing "end" line, which
 * carries the frames played and the stored preferences. Exit code 0 means that the steps were
 * played, 1 that a step could not finish, and 2 that the scenario was refused. Times in the trace
 * are simulated, so they can be compared closely; only "wall_seconds" is real time.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "played.h"

namespace {

using Json = nlohmann::ordered_json;
using scenario::CopiedAssets;
using scenario::OfKind;
using scenario::Played;
using scenario::PlayScenarioText;
using scenario::TempFolder;
namespace fs = std::filesystem;

// The name becomes the scenario's file name and labels the process's output in the folder, so a
// test that plays several scenarios passes a name of its own for runs that should not share files.
Played Play(const TempFolder& folder, const std::string& scenario, std::vector<std::string> args = {},
            const std::string& name = "play") {
    return PlayScenarioText(folder, scenario, name, std::move(args));
}

/// The game's assets starting at `firstScene` instead of the shipped first scene, while it lives.
CopiedAssets AssetsStartingAt(const TempFolder& folder, const std::string& firstScene) {
    // CopiedAssets cannot be copied, so it is built directly in the caller's variable. The edit
    // runs inside its constructor, which is why capturing firstScene by reference is enough.
    return CopiedAssets(folder, [&](Json& settings) { settings["first_scene"] = firstScene; });
}

// The sample screens open "DTop" a second into the run; wait_screen waits for it to be on top and at rest, and
// the trace shows the stack at each change, bottom first.
TEST(Playtest, WaitsForAScreenAndTracesTheStack) {
    const TempFolder folder;
    // This must stay alive through both plays, since the child finds the assets through NL_ASSETS.
    // Declared after the folder, it is destroyed first and puts the environment back before the
    // folder goes.
    const CopiedAssets assets = AssetsStartingAt(folder, "DMain");
    const Played played = Play(folder, R"({"steps": [{"wait_screen": "DTop", "timeout": 5}, {"wait": 0.5}]})");
    ASSERT_EQ(played.exitCode, 0) << played.err;
    const std::vector<Json> screens = OfKind(played, "screen");
    // Just one change of the stack in the whole run: the half second played after DTop is up would
    // show a second one.
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0]["stack"], Json::parse(R"(["DTop"])"));
    EXPECT_GT(screens[0]["t"].get<double>(), 1.0);  // DMain waits a second of game time first

    // A screen that never comes: exit 1, naming the step and what is on top instead.
    const Played waited = Play(folder, R"({"steps": [{"wait_screen": "DGame", "timeout": 3}]})", {}, "never");
    EXPECT_EQ(waited.exitCode, 1);
    EXPECT_NE(waited.err.find("wait_screen"), std::string::npos) << waited.err;
    EXPECT_NE(waited.err.find("the top screen is \"DTop\""), std::string::npos) << waited.err;
}

// A campaign on screens that lead to no level cannot go on: it stops after a still minute, saying what it had won,
// which screens were up and what the log said last.
TEST(Playtest, ACampaignThatCannotGoOnSaysWhereItStuck) {
    const TempFolder folder;
    const CopiedAssets assets = AssetsStartingAt(folder, "DMain");
    const Played played = Play(folder, R"({"steps": [{"campaign": 2}]})");
    EXPECT_EQ(played.exitCode, 1);
    for (const char* said :
         {"campaign", "nothing changed for 60 s", "won 0 of 2", "screens: [\"DTop\"]", "last log lines:"})
        EXPECT_NE(played.err.find(said), std::string::npos) << said << " in " << played.err;
    ASSERT_FALSE(played.trace.empty());
    // The time is the run's own: about 1 s until DTop opens plus the 60 s in which nothing changes
    // makes about 61, and 70 leaves some slack.
    EXPECT_LT(played.trace.back()["t"].get<double>(), 70.0);
}

// A tap on a chunky button is heard and felt: the trace has the click and the haptic, once each, in that frame.
TEST(Playtest, TracesTheSoundsAndHapticsATapPlays) {
    const TempFolder folder;
    // The scenario names its own starting scene, so this test needs no edited copy of the assets.
    // The wait after the tap leaves time for a repeated click or haptic to show up in the counts
    // below.
    const Played played = Play(folder, R"({"scene": "DMain",
        "steps": [{"wait_screen": "DTop", "timeout": 5}, {"tap": "Popups"}, {"wait": 0.5}]})");
    ASSERT_EQ(played.exitCode, 0) << played.err;
    const std::vector<Json> sounds = OfKind(played, "sound");
    const std::vector<Json> haptics = OfKind(played, "haptic");
    ASSERT_EQ(sounds.size(), 1u);
    ASSERT_EQ(haptics.size(), 1u);
    EXPECT_EQ(sounds[0]["name"], "Button click");
    EXPECT_EQ(haptics[0]["name"], "selection");
    EXPECT_EQ(sounds[0]["t"], haptics[0]["t"]);
}

TEST(Playtest, RefusesABadScenarioWithExit2AndSaysWhy) {
    const TempFolder folder;
    // Each case pairs a scenario with a fragment that stderr must contain, so the rest of the
    // message may change freely. The misspelt names ("sede", "wiat", "Interstital") are the input
    // under test: correcting one takes its case away.
    const struct {
        const char* scenario;
        const char* why;
    } cases[] = {
        {R"({"seed": 1})", "needs \"steps\""},
        {R"({"steps": [{"wait": 1}], "sede": 1})", "unknown member \"sede\""},
        {R"({"steps": [{"wiat": 1}]})", "unknown step \"wiat\""},
        {R"({"steps": [{"wait": "long"}]})", "\"wait\" takes a number"},
        {R"({"seed": "one", "steps": []})", "\"seed\" must be a whole number"},
        {R"({"preferences": {"OPEN_COUNT": [1]}, "steps": []})", "preference \"OPEN_COUNT\""},
        {R"({"steps": [)", "not valid JSON"},
        {R"({"firebase": {"ready": "maybe"}, "steps": []})", "\"ready\" must be \"ok\", \"fail\" or \"silent\""},
        {R"({"firebase": {"late": 1}, "steps": []})", "unknown member \"late\""},
        {R"({"remote": ["k"], "steps": []})", "\"remote\" must be an object"},
        {R"({"steps": [{"wait_screen": 3}]})", "\"wait_screen\" takes a screen name"},
        {R"({"steps": [{"wait_screen": "Home", "timeout": 0}]})", "\"timeout\" takes a number"},
        {R"({"steps": [{"wait": 1, "timeout": 2}]})", "must be an object with one member"},
        {R"({"steps": [{"tap": 3}]})", "\"tap\" takes a name"},
        {R"({"steps": [{"stick": [2, 0]}]})", "\"stick\" takes [x, y]"},
        {R"({"steps": [{"stick": [1]}]})", "\"stick\" takes [x, y]"},
        {R"({"steps": [{"play": "draw"}]})", "\"play\" takes \"win\" or \"lose\""},
        {R"({"steps": [{"walk_to": 3}]})", "\"walk_to\" takes a name"},
        {R"({"steps": [{"campaign": 0}]})", "\"campaign\" takes how many levels to win"},
        {R"({"steps": [{"campaign": 2.5}]})", "\"campaign\" takes how many levels to win"},
        {R"({"steps": [{"back": 1}]})", "\"back\" takes true"},
        {R"({"steps": [{"screenshot": "../a.png"}]})", "\"screenshot\" takes a file name"},
        {R"({"steps": [{"screenshot": "a.jpg"}]})", "\"screenshot\" takes a file name"},
        {R"({"scene": 5, "steps": []})", "\"scene\" must be the name of a scene"},
        {R"({"ads": {"Interstital": []}, "steps": []})", "unknown ad format \"Interstital\""},
        {R"({"ads": {"Banner": {"load": "ok"}}, "steps": []})", "\"Banner\" takes a list"},
        {R"({"ads": {"Interstitial": [{"load": "maybe"}]}, "steps": []})", "\"load\" must be \"ok\""},
        {R"({"ads": {"Rewarded": [{}, {"late": 1}]}, "steps": []})", "Rewarded entry 2: unknown member \"late\""},
        {R"({"ads": {"Rewarded": [{"micros": 1.5}]}, "steps": []})", "\"micros\" takes a whole number"},
        {R"({"ads": {"Rewarded": [{"reward": "yes"}]}, "steps": []})", "\"reward\" takes true or false"},
        {R"({"steps": [{"background": -1}]})", "\"background\" takes a number"},
    };
    // The checks are EXPECTs, so one failing case does not hide those after it. An empty trace
    // shows that a bad scenario is refused before anything is played, even when its fault lies in
    // a later member.
    for (const auto& c : cases) {
        const Played played = Play(folder, c.scenario);
        EXPECT_EQ(played.exitCode, 2) << c.scenario;
        EXPECT_NE(played.err.find(c.why), std::string::npos) << c.scenario << " -> " << played.err;
        EXPECT_TRUE(played.trace.empty()) << c.scenario;
    }
}

TEST(Playtest, TracesTheRunAndEndsWithTheFramesPlayed) {
    const TempFolder folder;
    const Played played = Play(folder, R"({"seed": 3, "steps": [{"wait": 0.5}, {"wait": 1}]})");
    ASSERT_EQ(played.exitCode, 0) << played.err;
    // The first and the last line are read below as two different lines, the start-up log and the
    // "end".
    ASSERT_GE(played.trace.size(), 2u);
    for (const Json& line : played.trace) {
        EXPECT_TRUE(line["t"].is_number()) << line;
        EXPECT_TRUE(line["kind"].is_string()) << line;
    }
    const Json& first = played.trace.front();
    EXPECT_EQ(first["kind"], "log");
    EXPECT_EQ(first["level"], "info");
    EXPECT_NE(first["text"].get<std::string>().find("No display: running without a window"), std::string::npos);
    const Json& end = played.trace.back();
    EXPECT_EQ(end["kind"], "end");
    // The waits add up to 0.5 + 1 = 1.5 s, and 90 frames in that time make 60 a second. The wall
    // time differs from run to run, so only its type is checked.
    EXPECT_EQ(end["t"], 1.5);
    EXPECT_EQ(end["frames"], 90);
    EXPECT_TRUE(end["wall_seconds"].is_number());
    EXPECT_TRUE(end["preferences"].is_object());
}

// Away, the game's frames stop while real time goes on; ad scripts of every kind are taken.
TEST(Playtest, SendsTheAppAwayForTheSecondsGiven) {
    const TempFolder folder;
    const Played played = Play(folder, R"({"ads": {"Interstitial": [{"load": "fail", "error": "no fill"},
        {"load_seconds": 2, "seconds": 1, "micros": 1500, "click": true}], "Rewarded": [{"show": "silent",
        "reward": false}]}, "steps": [{"wait": 0.5}, {"background": 2}, {"wait": 0.5}]})");
    ASSERT_EQ(played.exitCode, 0) << played.err;
    const Json& end = played.trace.back();
    EXPECT_EQ(end["kind"], "end");
    // The time counts the seconds away, 0.5 + 2 + 0.5 = 3, while the frames cover only the two
    // waits: 1 s at 60 frames a second.
    EXPECT_NEAR(end["t"].get<double>(), 3.0, 0.01);
    EXPECT_EQ(end["frames"], 60) << "no game frame while away";
}

TEST(Playtest, TheSameScenarioGivesTheSameTrace) {
    const TempFolder folder;
    // The scenario mixes a seed, stick movement, a tap and a look, so that a difference in any of
    // them shows in the trace. The stick's [0.6, 0.8] has length 1, and it is centred again before
    // the tap.
    const std::string scenario = R"({"seed": 9, "screen": [540, 960], "scene": "Sandbox", "steps": [
        {"wait": 0.5}, {"stick": [0.6, 0.8]}, {"wait": 1.5}, {"stick": [0, 0]}, {"tap": "Lights"}, {"look": true}]})";
    // Separate names keep the second run from writing over the first one's files.
    Played runs[2] = {Play(folder, scenario, {}, "first"), Play(folder, scenario, {}, "second")};
    for (Played& run : runs) {
        ASSERT_EQ(run.exitCode, 0) << run.err;
        ASSERT_FALSE(run.trace.empty());
        ASSERT_EQ(run.trace.back()["kind"], "end");
        // Real time is the one value allowed to differ between the runs. It stands on the "end"
        // line, so it is erased there and everything else, times included, must match exactly.
        run.trace.back().erase("wall_seconds");
    }
    EXPECT_EQ(runs[0].trace, runs[1].trace);
}

TEST(Playtest, StoresThePreferencesBeforeLaunchAndTracesThemAsStored) {
    const TempFolder folder;
    const auto data = folder.Path() / "data";
    // USER_DATA is a string that itself holds JSON, hence the escaped quotes inside the raw
    // literal and the second parse further down.
    const Played played = Play(folder, R"({
        "preferences": {"OPEN_COUNT": 0, "VOLUME": 0.283, "USER_DATA": "{\"stageId\": 5, \"versionCode\": 1}"},
        "steps": [{"wait": 3}]})",
                               {"--data-dir", data.string()});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    const Json& stored = played.trace.back()["preferences"];
    EXPECT_EQ(stored["OPEN_COUNT"], 1);  // start-up counts this launch: the first, so the level opens
    // The comparison is exact and in double: 0.283 narrowed to a float anywhere on the way would
    // come back as a slightly different number and fail.
    EXPECT_EQ(stored["VOLUME"], 0.283);
    // The level the game opens records its try in the profile it was given.
    const Json profile = Json::parse(stored["USER_DATA"].get<std::string>());
    EXPECT_EQ(profile["stageId"], 5);
    EXPECT_EQ(profile["versionCode"], 1);
    // The profile handed in has no "stageSaves", so the 1 can only come from this run. The key is
    // the stage number as text, and "tryAttemp" is spelt as the stored profile has it.
    EXPECT_EQ(profile["stageSaves"]["5"]["tryAttemp"], 1);
    // A given data folder is the game's own: it is kept, with what the game stored in it.
    EXPECT_NE(scenario::ReadAll(data / "prefs.json").find("OPEN_COUNT"), std::string::npos);
}

// Matches a fragment anywhere in a log line of whatever level, so a caller can leave out the parts
// of a message it cannot predict.
bool Logged(const Played& played, const std::string& text) {
    for (const Json& line : OfKind(played, "log"))
        if (line["text"].get<std::string>().find(text) != std::string::npos) return true;
    return false;
}

// A PNG's size from its header.
std::pair<int, int> PngSize(const fs::path& path) {
    const std::string bytes = scenario::ReadAll(path);
    // Both sizes end at byte 24, so a shorter file is turned away before anything is indexed. A
    // file that is not a PNG gives {0, 0}, which no real image has.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    // Reads four bytes, the highest first: 0, 0, 2, 128 gives 2 * 256 + 128 = 640. Without the
    // cast, 128 would be read as -128 where char is signed, and the result would be 384.
    const auto word = [&](size_t at) {
        int value = 0;
        for (size_t i = 0; i < 4; ++i)
            value = value * 256 + static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    return {word(16), word(20)};
}

TEST(Playtest, DrivesTheOnScreenStickTapsControlsLooksAndSavesScreenshots) {
    const TempFolder folder;
    const auto out = folder.Path() / "shots";
    // The order matters: the first look records the screen untouched, the stick is let back to the
    // centre before the tap, and the second look shows what the tap changed.
    const Played played = Play(folder, R"({"scene": "Sandbox", "screen": [360, 640], "steps": [
        {"wait": 0.5}, {"look": true}, {"stick": [1, 0]}, {"wait": 1}, {"stick": [0, 0]},
        {"tap": "Lights"}, {"look": true}, {"back": true}, {"screenshot": "room.png"}]})",
                               {"--out", out.string()});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    const std::vector<Json> looks = OfKind(played, "look");
    ASSERT_EQ(looks.size(), 2u);
    EXPECT_EQ(looks[0]["controls"], Json::parse(R"(["Stick", "Lights"])"));
    EXPECT_EQ(looks[0]["texts"], Json::parse(R"(["Drag here or use the arrow keys", "LIGHTS ON"])"));
    EXPECT_EQ(looks[1]["texts"][1], "LIGHTS OFF") << "the tap reached the button";
    // The fragment stops at the opening bracket of the destination, so the test fixes where the
    // walk began and that it was made by stick, but not where it ended.
    EXPECT_TRUE(Logged(played, "walked by stick from (0.00, -6.50) to (")) << "the on-screen stick was dragged";
    EXPECT_TRUE(Logged(played, "lights on (press 1)"));
    EXPECT_EQ(PngSize(out / "room.png"), std::make_pair(360, 640)) << "the simulated screen's size";
}

TEST(Playtest, TappingAControlThatIsNotThereFailsSayingWhatIs) {
    const TempFolder folder;
    // The sandbox is opened by a step, in place of the first scene.
    const Played played = Play(folder, R"({"steps": [
        {"scene": "Sandbox"}, {"tap": "Play"}]})");
    EXPECT_EQ(played.exitCode, 1);
    // Steps are counted from 1: opening the sandbox is step 1, and the tap that fails is step 2.
    EXPECT_NE(played.err.find("step 2 {\"tap\":\"Play\"} did not finish: no visible control named \"Play\""),
              std::string::npos)
        << played.err;
    EXPECT_NE(played.err.find("\"controls\":[\"Stick\",\"Lights\"]"), std::string::npos) << played.err;
    // A failed run still closes its trace with the "end" line, so readers can rely on it after
    // exit code 1 as well.
    EXPECT_EQ(played.trace.back()["kind"], "end");
}

TEST(Playtest, TakesTheNetworkAwayAndBackAsTheDeviceWould) {
    const TempFolder folder;
    // Each network change is followed by 1.5 s of play before the look, which gives the game time
    // to put its notice up or take it down. The first look is taken offline, the second on mobile.
    const Played played = Play(folder, R"({
        "remote": {"require_internet": "true"},
        "steps": [{"wait_screen": "Gameplay", "timeout": 20}, {"wait": 1.5}, {"network": "offline"}, {"wait": 1.5},
                  {"look": true}, {"network": "mobile"}, {"wait": 1.5}, {"look": true}]})");
    ASSERT_EQ(played.exitCode, 0) << played.err;
    const std::vector<Json> looks = OfKind(played, "look");
    ASSERT_EQ(looks.size(), 2u);
    // Compares whole texts, unlike Logged: a longer text that merely contains the words does not
    // count.
    const auto shows = [](const Json& look, const std::string& text) {
        for (const Json& shown : look["texts"])
            if (shown == text) return true;
        return false;
    };
    EXPECT_TRUE(shows(looks[0], "NO SIGNAL")) << looks[0].dump();
    EXPECT_FALSE(shows(looks[1], "NO SIGNAL")) << looks[1].dump();
    // An unknown network name is a fault of the scenario itself, so it ends with 2 and not with
    // the 1 of a failed step.
    const Played refused = Play(folder, R"({"steps": [{"network": "5g"}]})", {}, "refused");
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.err.find("\"network\" takes \"offline\", \"wifi\" or \"mobile\""), std::string::npos)
        << refused.err;
}

}  // namespace
