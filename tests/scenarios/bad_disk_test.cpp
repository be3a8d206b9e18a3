#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/prefs/prefs_file.h"
#include "gameplay/profile/user.h"
#include "played.h"

// The game on a data folder it cannot write to, and on stored preferences that are cut short or garbled: it says
// so in its log, plays on, and the last good copy of the preferences is still there afterwards.
namespace {

using Json = nlohmann::ordered_json;
using scenario::Played;
using scenario::ReadAll;
using scenario::ReleaseAssets;
using scenario::TempFolder;
namespace fs = std::filesystem;

enum class Disk { Healthy, Full, ReadOnly };

/// Plays `scenario` with the data folder `data` on a disk that is healthy, full (no file may grow: the writes fail
/// half way) or read-only (the folder is 0555 and the game runs without the power to ignore that). The trace comes
/// through a pipe, as a file of its own would not grow on a full disk either.
Played PlayOn(Disk disk, const TempFolder& folder, const Json& scenario, const fs::path& data) {
    const fs::path file = folder.Write("scenario.json", scenario.dump());
    int out[2];
    if (::pipe(out) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        ::close(out[0]);
        ::close(out[1]);
        if (disk == Disk::Full) {
            std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead of ending the process
            const rlimit none{0, 0};
            ::setrlimit(RLIMIT_FSIZE, &none);
        }
        // Root writes into a read-only folder anyway; without this one capability it is held to the folder's mode.
        if (disk == Disk::ReadOnly && ::geteuid() == 0 && ::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE) != 0) ::_exit(99);
        ::execl(NL_PLAYTEST_BIN, NL_PLAYTEST_BIN, file.c_str(), "--data-dir", data.c_str(), nullptr);
        ::_exit(98);
    }
    ::close(out[1]);
    std::string text;
    char buffer[65536];
    for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) != 0;)
        if (got > 0) text.append(buffer, size_t(got));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    Played played;
    played.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const Json entry = Json::parse(line, nullptr, false);
        if (entry.is_discarded() || !entry.is_object()) {
            played.err += line + "\n";
        } else {
            played.trace.push_back(entry);
        }
    }
    return played;
}

std::vector<std::string> Logged(const Played& played, const char* level) {
    std::vector<std::string> texts;
    for (const Json& line : played.trace)
        if (line["kind"] == "log" && line["level"] == level) texts.push_back(line["text"].get<std::string>());
    return texts;
}

bool AnyContains(const std::vector<std::string>& texts, const std::string& part) {
    for (const std::string& text : texts)
        if (text.find(part) != std::string::npos) return true;
    return false;
}

game::UserData ProfileIn(const std::string& prefsText) {
    std::string why;
    const auto values = engine::PrefsFile::Decode(prefsText, why);
    EXPECT_TRUE(values) << why;
    game::UserData user;
    if (!values || !values->contains(game::User::USER_DATA)) return user;
    EXPECT_TRUE(game::UserData::FromJson(std::get<std::string>(values->at(game::User::USER_DATA)), user, why)) << why;
    return user;
}

game::UserData EndProfile(const Played& played) {
    game::UserData user;
    if (played.trace.empty() || played.trace.back()["kind"] != "end") return user;
    const Json& stored = played.trace.back()["preferences"];
    std::string why;
    if (stored.contains(game::User::USER_DATA))
        EXPECT_TRUE(game::UserData::FromJson(stored[game::User::USER_DATA].get<std::string>(), user, why)) << why;
    return user;
}

const Json kOneLevel = Json{{"steps", {{{"campaign", 1}}}}};

/// A data folder where two levels were won, so that it holds a previous copy as well.
fs::path PlayedFolder(const TempFolder& folder) {
    const fs::path data = folder.Path() / "played";
    fs::create_directories(data);
    const Played played = PlayOn(Disk::Healthy, folder, Json{{"steps", {{{"campaign", 2}}}}}, data);
    EXPECT_EQ(played.exitCode, 0) << played.err;
    EXPECT_TRUE(fs::exists(data / "prefs.json.bak"));
    return data;
}

/// A copy of `played` to damage.
fs::path CopyOf(const fs::path& played, const std::string& name) {
    const fs::path data = played.parent_path() / name;
    fs::copy(played, data, fs::copy_options::recursive);
    return data;
}

}  // namespace

TEST(BadDisk, AFullOrReadOnlyDiskIsReportedTheGamePlaysOnAndTheSavedCopyStays) {
    const TempFolder folder;
    const ReleaseAssets assets(folder);
    const fs::path played = PlayedFolder(folder);
    for (const Disk disk : {Disk::Full, Disk::ReadOnly}) {
        SCOPED_TRACE(disk == Disk::Full ? "full disk" : "read-only folder");
        const fs::path data = CopyOf(played, disk == Disk::Full ? "full" : "read-only");
        const std::string before = ReadAll(data / "prefs.json");
        const std::string previous = ReadAll(data / "prefs.json.bak");
        const int stage = ProfileIn(before).stageId;
        ASSERT_GT(stage, 1);

        if (disk == Disk::ReadOnly) fs::permissions(data, fs::perms(0555));
        const Played run = PlayOn(disk, folder, kOneLevel, data);
        fs::permissions(data, fs::perms(0755));
        ASSERT_NE(run.exitCode, 99) << "this process may not give up the power to write anywhere";

        EXPECT_EQ(run.exitCode, 0) << "the game should play on:\n" << run.err;
        EXPECT_EQ(EndProfile(run).stageId, stage) << "the level was won, but nothing could be saved";
        const std::vector<std::string> errors = Logged(run, "error");
        EXPECT_TRUE(AnyContains(errors, "Could not save preferences to " + (data / "prefs.json").string()))
            << ::testing::PrintToString(errors);
        EXPECT_TRUE(AnyContains(errors, "The last saved copy is kept")) << ::testing::PrintToString(errors);
        EXPECT_EQ(ReadAll(data / "prefs.json"), before);
        EXPECT_EQ(ReadAll(data / "prefs.json.bak"), previous);
        EXPECT_FALSE(fs::exists(data / "prefs.json.tmp"));

        // With room again, the game goes on from the saved copy and saves.
        const Played after = PlayOn(Disk::Healthy, folder, kOneLevel, data);
        EXPECT_EQ(after.exitCode, 0) << after.err;
        EXPECT_EQ(Logged(after, "error"), std::vector<std::string>{});
        EXPECT_EQ(ProfileIn(ReadAll(data / "prefs.json")).stageId, stage + 1);
    }
}

TEST(BadDisk, ACutShortOrGarbledFileIsSetAsideAndThePreviousCopyPlaysOn) {
    const struct {
        const char* name;
        bool keepPrevious;
        std::string (*damage)(const std::string& good);
    } cases[] = {
        {"cut short", true, [](const std::string& good) { return good.substr(0, good.size() / 2); }},
        {"garbled", true,
         [](const std::string& good) {
             std::string bad = good;
             for (size_t i = 0; i < bad.size(); i += 7)
                 bad[i] = char(0x80 | (i * 31 % 127));
             return bad;
         }},
        {"cut short, no previous copy", false, [](const std::string& good) { return good.substr(0, 40); }},
    };
    const TempFolder folder;
    const ReleaseAssets assets(folder);
    const fs::path played = PlayedFolder(folder);
    int n = 0;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const fs::path data = CopyOf(played, "case-" + std::to_string(++n));
        const std::string good = ReadAll(data / "prefs.json");
        const int previousStage = ProfileIn(ReadAll(data / "prefs.json.bak")).stageId;
        if (!test.keepPrevious) fs::remove(data / "prefs.json.bak");
        const std::string bad = test.damage(good);
        std::ofstream(data / "prefs.json", std::ios::binary | std::ios::trunc) << bad;

        const Played run = PlayOn(Disk::Healthy, folder, kOneLevel, data);
        EXPECT_EQ(run.exitCode, 0) << "the game should play on:\n" << run.err;
        const std::vector<std::string> errors = Logged(run, "error");
        ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
        EXPECT_NE(errors[0].find((data / "prefs.json").string() + " are damaged"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(test.keepPrevious ? "using the previous copy" : "starting with empty preferences"),
                  std::string::npos)
            << errors[0];
        // One level further than the copy it fell back on.
        EXPECT_EQ(EndProfile(run).stageId, test.keepPrevious ? previousStage + 1 : 2);

        // The damaged file is kept as it was, beside the new one.
        std::vector<std::string> aside;
        for (const auto& entry : fs::directory_iterator(data))
            if (entry.path().filename().string().starts_with("prefs.json.damaged-"))
                aside.push_back(ReadAll(entry.path()));
        EXPECT_EQ(aside, std::vector<std::string>{bad});
    }
}
