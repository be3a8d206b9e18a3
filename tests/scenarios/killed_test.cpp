#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/prefs/prefs_file.h"
#include "gameplay/profile/user.h"
#include "played.h"
#include "support/has_value.h"

// The game is killed at random moments of a campaign and started again on the same data folder, over and over. Each
// time, the stored preferences must load whole, with a readable profile, and hold the last write the game had
// reported as completed, or one newer (a write can finish just before the kill and never get to say so).
//
// A round lets the game report a random number of completed writes (none to eight: from its launch to the next
// level or two), then kills it after a random delay of up to NL_KILL_MAX_MS (default 1500), so the kills land all
// over a campaign however fast the machine runs it. NL_KILL_ROUNDS (default 24) and NL_KILL_SEED make the long form:
// NL_KILL_ROUNDS=1000 ctest --test-dir build/asan -R Killed --output-on-failure
namespace {

using Json = nlohmann::ordered_json;
using scenario::Process;
using scenario::ReadAll;
using scenario::ReleaseAssets;
using scenario::TempFolder;
namespace fs = std::filesystem;

int FromEnvironment(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

constexpr std::string_view kSaved = "Preferences saved: write ";

/// The checksum of each completed write a trace reports, in order. The kill may cut its last line short.
std::vector<std::uint64_t> CompletedWrites(const std::string& trace) {
    std::vector<std::uint64_t> checksums;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        const Json entry = Json::parse(line, nullptr, false);
        if (entry.is_discarded() || entry.value("kind", "") != "log") continue;
        const std::string text = entry.value("text", "");
        if (!text.starts_with(kSaved)) continue;
        const size_t at = text.rfind("checksum ");
        EXPECT_NE(at, std::string::npos) << text;
        if (at != std::string::npos) checksums.push_back(std::stoull(text.substr(at + 9), nullptr, 16));
    }
    return checksums;
}

/// Waits until the trace in `file` reports `writes` completed writes, for a minute at most.
void AwaitWrites(const fs::path& file, int writes) {
    for (int i = 0; i < 3000; ++i) {
        if (static_cast<int>(CompletedWrites(ReadAll(file)).size()) >= writes) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

/// The errors a trace logged about loading the stored state.
std::vector<std::string> LoadErrors(const std::string& trace) {
    std::vector<std::string> errors;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        const Json entry = Json::parse(line, nullptr, false);
        if (entry.is_discarded() || entry.value("kind", "") != "log" || entry.value("level", "") == "info") continue;
        const std::string text = entry.value("text", "");
        if (text.find("damaged") != std::string::npos || text.find("unreadable") != std::string::npos ||
            text.find("preferences") != std::string::npos)
            errors.push_back(text);
    }
    return errors;
}

}  // namespace

TEST(Killed, TheProfileAlwaysLoadsAndIsNeverOlderThanTheLastCompletedWrite) {
    const TempFolder folder;
    const ReleaseAssets assets(folder);
    const fs::path data = folder.Path() / "data";
    const fs::path scenarioFile = folder.Write("campaign.json", Json{{"steps", {{{"campaign", 1000}}}}}.dump());

    const int rounds = FromEnvironment("NL_KILL_ROUNDS", 24);
    const int seed = FromEnvironment("NL_KILL_SEED", 20261229);
    std::mt19937 random(static_cast<unsigned>(seed));
    std::uniform_int_distribution<int> writesFirst(0, 8);
    std::uniform_int_distribution<int> thenMs(0, FromEnvironment("NL_KILL_MAX_MS", 1500));

    std::vector<std::uint64_t> completed;  // every completed write reported, all rounds, in order
    std::optional<size_t> lastCompleted;   // index in `completed` of the newest one
    std::pair<int, int> furthest{0, 0};    // (play-throughs, stage) of the stored profile
    int unreported = 0, withoutWrite = 0;
    for (int round = 0; round < rounds && !HasFailure(); ++round) {
        Process game(NL_PLAYTEST_BIN, {scenarioFile.string(), "--data-dir", data.string()}, folder.Path(), "round");
        ASSERT_TRUE(game.Started());
        AwaitWrites(folder.Path() / "round.out", writesFirst(random));
        std::this_thread::sleep_for(std::chrono::milliseconds(thenMs(random)));
        game.Signal(SIGKILL);
        ASSERT_EQ(game.Wait(), 128 + SIGKILL) << "round " << round << " ended by itself:\n" << game.Err();
        const std::string trace = game.Out();
        EXPECT_EQ(LoadErrors(trace), std::vector<std::string>{}) << "round " << round;

        const std::vector<std::uint64_t> writes = CompletedWrites(trace);
        completed.insert(completed.end(), writes.begin(), writes.end());
        if (!writes.empty()) lastCompleted = completed.size() - 1;
        withoutWrite += writes.empty() ? 1 : 0;
        if (!lastCompleted) {
            // Nothing was ever reported as saved: there may be no file yet, or one whose report the kill cut.
            if (!fs::exists(data / "prefs.json")) continue;
        }

        // What the next launch will read.
        ASSERT_TRUE(fs::exists(data / "prefs.json")) << "round " << round;
        const std::string text = ReadAll(data / "prefs.json");
        const std::uint64_t onDisk = engine::PrefsFile::Checksum(text);
        std::optional<size_t> found;
        for (size_t i = completed.size(); i-- > 0;)
            if (completed[i] == onDisk) {
                found = i;
                break;
            }
        if (found) {
            EXPECT_EQ(found, lastCompleted) << "round " << round << ": the file holds an older write";
        } else {
            ++unreported;  // newer than every report: written, then killed before it could say so
        }

        std::string why;
        const std::optional<engine::PrefMap> values = engine::PrefsFile::Decode(text, why);
        ASSERT_HAS_VALUE(values) << "round " << round << ": " << why;
        const auto profile = values->find(game::User::USER_DATA);
        if (profile == values->end()) continue;
        ASSERT_TRUE(std::holds_alternative<std::string>(profile->second)) << "round " << round;
        game::UserData user;
        ASSERT_TRUE(game::UserData::FromJson(std::get<std::string>(profile->second), user, why))
            << "round " << round << ": " << why;
        const std::pair<int, int> reached{user.newGame, user.stageId};
        EXPECT_GE(reached, furthest) << "round " << round << ": the profile went back";
        furthest = std::max(furthest, reached);
        if ((round + 1) % 25 == 0) {
            std::printf("%d kills so far, %zu completed writes, %d files newer than their last report, at stage %d\n",
                        round + 1, completed.size(), unreported, furthest.second);
            std::fflush(stdout);
        }
    }
    for (const auto& entry : fs::directory_iterator(data))
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
    EXPECT_TRUE(lastCompleted) << "no round got as far as a completed write";
    EXPECT_GT(furthest.second, 1) << "the campaign never won a level";

    // The game still plays on from there: a level is won and saved.
    const scenario::Played last =
        scenario::PlayScenario(folder, Json{{"steps", {{{"campaign", 1}}}}}, "last", {"--data-dir", data.string()});
    EXPECT_EQ(last.exitCode, 0) << last.err;
    ASSERT_FALSE(last.trace.empty());
    const Json stored = last.trace.back()["preferences"];
    ASSERT_TRUE(stored.contains(game::User::USER_DATA));
    game::UserData user;
    std::string why;
    ASSERT_TRUE(game::UserData::FromJson(stored[game::User::USER_DATA].get<std::string>(), user, why)) << why;
    EXPECT_GT(std::pair(user.newGame, user.stageId), furthest);

    RecordProperty("rounds", rounds);
    RecordProperty("completed_writes", static_cast<int>(completed.size()));
    RecordProperty("rounds_with_an_unreported_write_on_disk", unreported);
    RecordProperty("rounds_killed_before_any_write", withoutWrite);
    RecordProperty("furthest_stage", furthest.second);
    std::printf(
        "%d kills, %zu completed writes, %d files newer than their last report, %d rounds without a write, "
        "reached play-through %d stage %d\n",
        rounds, completed.size(), unreported, withoutWrite, furthest.first, furthest.second);
}
