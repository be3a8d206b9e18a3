#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "process.h"

namespace {

using Json = nlohmann::ordered_json;
using scenario::Process;
using scenario::TempFolder;

struct Played {
    int exitCode;
    std::vector<Json> trace;
    std::string err;
};

Played Play(const TempFolder& folder, const std::string& scenario, std::vector<std::string> args = {},
            const std::string& name = "play") {
    args.insert(args.begin(), folder.Write(name + ".json", scenario).string());
    Process process(NL_PLAYTEST_BIN, args, folder.Path(), name);
    EXPECT_TRUE(process.Started());
    Played played{process.Wait(), {}, process.Err()};
    std::istringstream lines(process.Out());
    for (std::string line; std::getline(lines, line);)
        played.trace.push_back(Json::parse(line));  // every line of the trace is one JSON object
    return played;
}

TEST(Playtest, RefusesABadScenarioWithExit2AndSaysWhy) {
    const TempFolder folder;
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
    };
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
    EXPECT_EQ(end["t"], 1.5);
    EXPECT_EQ(end["frames"], 90);
    EXPECT_TRUE(end["wall_seconds"].is_number());
    EXPECT_TRUE(end["preferences"].is_object());
}

TEST(Playtest, TheSameScenarioGivesTheSameTrace) {
    const TempFolder folder;
    const std::string scenario = R"({"seed": 9, "screen": [540, 960], "steps": [{"wait": 2}]})";
    Played runs[2] = {Play(folder, scenario, {}, "first"), Play(folder, scenario, {}, "second")};
    for (Played& run : runs) {
        ASSERT_EQ(run.exitCode, 0) << run.err;
        ASSERT_FALSE(run.trace.empty());
        ASSERT_EQ(run.trace.back()["kind"], "end");
        run.trace.back().erase("wall_seconds");
    }
    EXPECT_EQ(runs[0].trace, runs[1].trace);
}

TEST(Playtest, StoresThePreferencesBeforeLaunchAndTracesThemAsStored) {
    const TempFolder folder;
    const auto data = folder.Path() / "data";
    const Played played = Play(folder, R"({
        "preferences": {"OPEN_COUNT": 1, "VOLUME": 0.283, "USER_DATA": "{\"stageId\": 5, \"versionCode\": 1}"},
        "steps": [{"wait": 0.25}]})",
                               {"--data-dir", data.string()});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    const Json& stored = played.trace.back()["preferences"];
    EXPECT_EQ(stored, Json::parse(R"({"OPEN_COUNT": 1, "USER_DATA": "{\"stageId\": 5, \"versionCode\": 1}",
                                      "VOLUME": 0.283})"));
    // A given data folder is the game's own: it is kept, with what the game stored in it.
    EXPECT_NE(scenario::ReadAll(data / "prefs.json").find("OPEN_COUNT"), std::string::npos);
}

}  // namespace
