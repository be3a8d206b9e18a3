/*
 * Checks the preferences store against real files in temporary folders: typed values across a
 * restart, the default folder, the lock, recovery from damaged files, failed writes and what gets
 * logged. Tests open a store, change it, save or destroy it, then reopen it or read the file's
 * text. An open store holds its folder's lock, so it has to be closed before another can open
 * there. Cases that need a process limit or fewer rights run in a forked child, which reports
 * through its exit code.
 */
#include "engine/prefs/preferences.h"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/prefs/temp_folder.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::Preferences;

namespace {

// Records the reason as a test failure if opening fails. The returned pointer is the sole owner,
// so resetting it or leaving its scope saves and frees the folder.
std::unique_ptr<Preferences> OpenOrFail(const std::string& folder) {
    std::string error;
    auto prefs = Preferences::Open(folder, &error);
    EXPECT_TRUE(prefs) << error;
    return prefs;
}

// Returns bare names, not paths, in whatever order the directory yields them, so callers count or
// search and do not rely on position.
std::vector<std::string> FilesStartingWith(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().starts_with(prefix)) names.push_back(entry.path().filename().string());
    return names;
}

}  // namespace

TEST(Preferences, KeepsEveryTypeAcrossARestart) {
    const test::TempFolder folder;
    const std::string unicode = "Ünïcödé ✓ 夜 \"quoted\"\n\ttab \\ 🙂";
    {
        // The inner scope closes this store before the second one opens, so the values below can
        // come from nowhere but the file.
        auto prefs = OpenOrFail(folder.Path());
        prefs->SetInt("OPEN_COUNT", 3);
        prefs->SetInt("LOW", std::numeric_limits<std::int32_t>::min());
        prefs->SetFloat("BGM_VOLUME", 0.283f);
        prefs->SetFloat("WHOLE", 2.0f);
        prefs->SetFloat("TINY", 1e-40f);  // subnormal
        prefs->SetString("USER_DATA", unicode);
        prefs->SetString("EMPTY", "");
    }  // destruction saves
    auto prefs = OpenOrFail(folder.Path());
    EXPECT_EQ(prefs->GetInt("OPEN_COUNT"), 3);
    EXPECT_EQ(prefs->GetInt("LOW"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(prefs->GetFloat("BGM_VOLUME"), 0.283f);
    EXPECT_EQ(prefs->GetFloat("WHOLE"), 2.0f);
    EXPECT_EQ(prefs->GetFloat("TINY"), 1e-40f);
    EXPECT_EQ(prefs->GetString("USER_DATA"), unicode);
    EXPECT_TRUE(prefs->HasKey("EMPTY"));
    // Keys come back sorted by name, not in the order they were set.
    EXPECT_EQ(prefs->Keys(),
              (std::vector<std::string>{"BGM_VOLUME", "EMPTY", "LOW", "OPEN_COUNT", "TINY", "USER_DATA", "WHOLE"}));

    const std::string text = test::ReadText(prefs->FilePath());
    // The nearest float to 0.283 is not exactly 0.283, so the file must hold the shortest text
    // that reads back as the same float, not a long run of digits.
    EXPECT_NE(text.find("\"BGM_VOLUME\": 0.283,"), std::string::npos) << text;
    // The ".0" keeps a whole float apart from an int; written as plain 2 it could come back as the
    // wrong type.
    EXPECT_NE(text.find("\"WHOLE\": 2.0"), std::string::npos) << text;
}

TEST(Preferences, ReadsAKeyOnlyAsItsOwnType) {
    const test::TempFolder folder;
    auto prefs = OpenOrFail(folder.Path());
    prefs->SetInt("N", 7);
    prefs->SetString("S", "7");
    // Nothing is converted: the int 7 is not read as "7" or 7.0, and the string "7" is not read as
    // a number. A mismatch gives the caller's default, just as a missing key does.
    EXPECT_EQ(prefs->GetString("N", "none"), "none");
    EXPECT_EQ(prefs->GetFloat("N", -1.0f), -1.0f);
    EXPECT_EQ(prefs->GetInt("S", -1), -1);
    EXPECT_EQ(prefs->GetInt("MISSING", 5), 5);

    prefs->SetFloat("N", 1.5f);  // another type replaces the value
    EXPECT_EQ(prefs->GetInt("N", -1), -1);
    EXPECT_EQ(prefs->GetFloat("N"), 1.5f);

    {
        const LogCapture log;
        // JSON has no way to write NaN, so the value is refused with a warning and the earlier 1.5
        // stays.
        prefs->SetFloat("N", std::numeric_limits<float>::quiet_NaN());
        EXPECT_EQ(prefs->GetFloat("N"), 1.5f);
        EXPECT_TRUE(log.Contains("'N' not stored", LogLevel::Warning));
    }
    prefs->DeleteKey("N");
    EXPECT_FALSE(prefs->HasKey("N"));
    prefs->DeleteAll();
    EXPECT_TRUE(prefs->Keys().empty());
    prefs->SaveNow();
    // Deleting everything leaves a valid file with an empty object, not an empty file, which would
    // count as damaged on the next open.
    EXPECT_EQ(test::ReadText(prefs->FilePath()), "{}\n");
}

TEST(Preferences, FindsItsDefaultFolder) {
    const struct {
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/data", "/home/ana", "/data/nightlatch"},
        {nullptr, "/home/ana", "/home/ana/.local/share/nightlatch"},
        {"", "/home/ana", "/home/ana/.local/share/nightlatch"},
        {"relative/dir", "/home/ana", "/home/ana/.local/share/nightlatch"},  // ignored, as the base-dir rules say
        {nullptr, nullptr, ""},
    };
    // An absolute XDG path wins; null, empty or relative ones fall back to the home folder. With
    // neither, the result is empty and no folder is made up.
    for (const auto& c : cases)
        EXPECT_EQ(Preferences::DefaultFolder(c.xdg, c.home), c.expected);
}

TEST(Preferences, RefusesASecondCopyOnTheSameFolder) {
    const test::TempFolder folder;
    auto first = OpenOrFail(folder.Path());
    std::string error;
    // The lock also holds against a second open in the same process, which is why the message
    // names this process's own id.
    EXPECT_EQ(Preferences::Open(folder.Path(), &error), nullptr);
    EXPECT_NE(error.find("another copy of the game (process " + std::to_string(::getpid()) + ")"), std::string::npos)
        << error;
    EXPECT_NE(error.find(folder / "prefs.lock"), std::string::npos) << error;

    first.reset();
    // The store opened here is a temporary, so it gives the lock back at the end of the statement.
    EXPECT_TRUE(Preferences::Open(folder.Path(), &error)) << "the lock goes with its holder";
}

TEST(Preferences, SetsADamagedFileAsideAndUsesThePreviousCopy) {
    const test::TempFolder folder;
    {
        auto prefs = OpenOrFail(folder.Path());
        prefs->SetInt("OPEN_COUNT", 1);
        prefs->SaveNow();
        prefs->SetInt("OPEN_COUNT", 2);  // written at destruction; the copy holding 1 becomes prefs.json.bak
    }
    // Covers text that does not parse as well as valid JSON of the wrong form. 4294967296 is 2 to
    // the power 32: cut to 32 bits it would pass as 0, so it has to be rejected by range.
    const struct {
        const char* name;
        const char* text;
    } damages[] = {
        {"bad JSON", "{\"OPEN_COUNT\": 3,"},
        {"wrong shape", "[1, 2]"},
        {"wrong value type", "{\"OPEN_COUNT\": [3]}"},
        {"int out of range", "{\"OPEN_COUNT\": 4294967296}"},
        {"empty file", ""},
    };
    for (const auto& damage : damages) {
        // Overwrites the good file holding 2, so reading 1 below proves the value came from the
        // previous copy.
        test::WriteText(folder / "prefs.json", damage.text);
        // A new capture each round, so the count of one error belongs to this damage alone.
        const LogCapture log;
        auto prefs = OpenOrFail(folder.Path());
        EXPECT_EQ(prefs->GetInt("OPEN_COUNT"), 1) << damage.name;
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << damage.name;
        EXPECT_TRUE(log.Contains(folder / "prefs.json are damaged", LogLevel::Error)) << damage.name;
        EXPECT_TRUE(log.Contains("using the previous copy", LogLevel::Error)) << damage.name;
        prefs->SetInt("OPEN_COUNT", 2);
        // The damaged file was moved aside when the store opened, so this save finds no prefs.json
        // to turn into the previous copy and the 1 survives for the next round.
        prefs.reset();  // writes a good prefs.json again; the copy holding 1 stays the previous one
    }
    // Every damaged file is still there, each under its own name.
    const auto aside = FilesStartingWith(folder.Path(), "prefs.json.damaged-");
    ASSERT_EQ(aside.size(), std::size(damages));
    std::vector<std::string> texts;
    for (const auto& name : aside)
        texts.push_back(test::ReadText(folder / name));
    // Looked up by content, since the directory order says nothing about which damage came first.
    for (const auto& damage : damages)
        EXPECT_NE(std::ranges::find(texts, damage.text), texts.end()) << damage.name;
}

TEST(Preferences, StartsEmptyWhenBothCopiesAreDamaged) {
    const test::TempFolder folder;
    test::WriteText(folder / "prefs.json", "{oops");
    // Valid JSON, but not an object, so the previous copy is refused for its shape while the main
    // file is refused for its syntax.
    test::WriteText(folder / "prefs.json.bak", "\"just a string\"");
    const LogCapture log;
    auto prefs = OpenOrFail(folder.Path());
    EXPECT_TRUE(prefs->Keys().empty());
    // Losing both copies is still told in a single error.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("starting with empty preferences", LogLevel::Error));
    EXPECT_EQ(FilesStartingWith(folder.Path(), "prefs.json.damaged-").size(), 1u);
    EXPECT_EQ(FilesStartingWith(folder.Path(), "prefs.json.bak.damaged-").size(), 1u);
    // The damaged file is moved, not copied, and opening alone does not write a new one.
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json"));
}

// Running as root, a read-only folder would not stop the write. A directory where the temporary file goes makes
// its creation fail for real (EISDIR), as a read-only or full folder would.
TEST(Preferences, ReportsAFailedWriteOnceAndKeepsTheOldFile) {
    const test::TempFolder folder;
    auto prefs = OpenOrFail(folder.Path());
    prefs->SetInt("OPEN_COUNT", 1);
    prefs->SaveNow();
    const std::string before = test::ReadText(prefs->FilePath());

    std::filesystem::create_directory(folder / "prefs.json.tmp");
    const LogCapture log;
    // Eight saves fail in a row and only the first is logged, so a lasting fault does not flood
    // the log.
    for (int i = 2; i < 10; ++i) {
        prefs->SetInt("OPEN_COUNT", i);
        prefs->SaveNow();
    }
    EXPECT_FALSE(prefs->LastWriteOk());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Could not save preferences to " + prefs->FilePath() + ": creating the temporary file",
                             LogLevel::Error));
    EXPECT_EQ(test::ReadText(prefs->FilePath()), before);

    std::filesystem::remove(folder / "prefs.json.tmp");
    // Nothing was set since the last failure, yet this must write: the failed change is still held
    // in memory.
    prefs->SaveNow();
    EXPECT_TRUE(prefs->LastWriteOk());
    EXPECT_TRUE(log.Contains("saved to " + prefs->FilePath() + " again", LogLevel::Info));

    std::filesystem::create_directory(folder / "prefs.json.tmp");
    // SaveNow tries a write even with no change since the last good one, which is what brings the
    // second error.
    prefs->SaveNow();
    EXPECT_EQ(log.Count(LogLevel::Error), 2) << "a new failure after a success is reported again";
    std::filesystem::remove(folder / "prefs.json.tmp");
}

// A full disk, for real: in a child process the file size limit stops the write half way (EFBIG).
TEST(Preferences, KeepsTheOldFileWhenTheDiskFillsUp) {
    const test::TempFolder folder;
    {
        auto prefs = OpenOrFail(folder.Path());
        prefs->SetString("USER_DATA", "small");
    }
    const std::string before = test::ReadText(folder / "prefs.json");

    // The store above is already closed, so the child can take the folder's lock. The limit set
    // below stays with the child and does not touch the test process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal ends the process. Ignoring it makes the write return an error,
        // which the store can then handle.
        std::signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limit are both 4096 bytes, so the 100,000 characters below cannot fit and
        // the write breaks off part of the way.
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        engine::Log::SetEcho(false);
        auto prefs = Preferences::Open(folder.Path(), nullptr);
        if (!prefs) ::_exit(2);
        prefs->SetString("USER_DATA", std::string(100'000, 'x'));
        prefs->SaveNow();
        ::_exit(prefs->LastWriteOk() ? 1 : 0);  // leaves without the destructor's last try
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Checked first, because the exit code means something only if the child was not ended by a
    // signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's write should have failed";
    EXPECT_EQ(test::ReadText(folder / "prefs.json"), before);
    // The half-written temporary file must be cleaned up after the failure, not left beside the
    // good one.
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json.tmp"));
}

// The line a completed write logs names the file it left, so a crash can be checked against the last one reported.
TEST(Preferences, EachCompletedWriteReportsTheChecksumOfTheFileItLeft) {
    const test::TempFolder folder;
    auto prefs = OpenOrFail(folder.Path());
    const LogCapture log;
    for (int i = 1; i <= 3; ++i) {
        prefs->SetInt("OPEN_COUNT", i);
        prefs->SaveNow();
        const std::string text = test::ReadText(prefs->FilePath());
        // The size and checksum are worked out from the file as read back, so the log line is
        // checked against the bytes on disk. Write numbers start at 1 for a newly opened store,
        // and the checksum is padded to 16 hex digits.
        EXPECT_TRUE(log.Contains(fmt::format("Preferences saved: write {}, {} bytes, checksum {:016x}", i, text.size(),
                                             engine::PrefsFile::Checksum(text)),
                                 LogLevel::Info))
            << "write " << i;
    }
    // A failed write reports no completion.
    std::filesystem::create_directory(folder / "prefs.json.tmp");
    prefs->SetInt("OPEN_COUNT", 4);
    prefs->SaveNow();
    EXPECT_FALSE(log.Contains("write 4,"));
    std::filesystem::remove(folder / "prefs.json.tmp");
    // A background save that waits returns with the file written and its report logged.
    prefs->SetSaveWaits(true);
    prefs->SetInt("OPEN_COUNT", 5);
    prefs->Save();
    const std::string text = test::ReadText(prefs->FilePath());
    EXPECT_NE(text.find("\"OPEN_COUNT\": 5"), std::string::npos) << text;
    // The failed attempt used up number 4, so the next completed write is number 5.
    EXPECT_TRUE(log.Contains(
        fmt::format("write 5, {} bytes, checksum {:016x}", text.size(), engine::PrefsFile::Checksum(text))));
    // The two texts mean the same JSON and differ by one space: the checksum covers bytes, not
    // values.
    EXPECT_NE(engine::PrefsFile::Checksum("{}\n"), engine::PrefsFile::Checksum("{ }\n"));
}

// A folder the game may not write, with or without a lock file in it: the stored values are read, each save fails
// with one logged error, and the files stay as they were. Root ignores a folder's mode, so the child gives up that
// power first.
TEST(Preferences, OpensAReadOnlyFolderAndKeepsItsFiles) {
    for (const bool withLockFile : {true, false}) {
        SCOPED_TRACE(withLockFile ? "lock file present" : "no lock file");
        const test::TempFolder folder;
        {
            auto prefs = OpenOrFail(folder.Path());
            prefs->SetInt("OPEN_COUNT", 7);
        }
        // A folder's mode governs adding and removing entries, not access to files already in it.
        // An existing lock file can therefore still be opened, while a missing one cannot be
        // created, and the two cases fail at different moments.
        if (!withLockFile) std::filesystem::remove(folder / "prefs.lock");
        const std::string before = test::ReadText(folder / "prefs.json");
        // Read and search rights without write: files can be listed and opened, but none can be
        // created, renamed or deleted.
        std::filesystem::permissions(folder.Path(), std::filesystem::perms(0555));

        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (::geteuid() == 0) {
                // Version 3 describes the capabilities in two 32-bit words, hence the array of
                // two. Pid 0 means the calling thread.
                __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
                __user_cap_data_struct data[2] = {};
                // The present sets are read first so that clearing one bit leaves the other
                // capabilities as they are.
                if (::syscall(SYS_capget, &header, data) != 0) ::_exit(11);
                // The number divided by 32 picks the word and the remainder the bit:
                // CAP_DAC_OVERRIDE is 1, so word 0 and mask 2. It leaves the permitted set as
                // well, so it cannot be raised again.
                data[CAP_DAC_OVERRIDE / 32].effective &= ~(1u << (CAP_DAC_OVERRIDE % 32));
                data[CAP_DAC_OVERRIDE / 32].permitted &= ~(1u << (CAP_DAC_OVERRIDE % 32));
                if (::syscall(SYS_capset, &header, data) != 0) ::_exit(12);
            }
            engine::Log::SetEcho(false);
            const LogCapture log;
            std::string error;
            // Opening must succeed without write access, so that stored values stay readable.
            auto prefs = Preferences::Open(folder.Path(), &error);
            if (!prefs) ::_exit(2);
            if (prefs->GetInt("OPEN_COUNT") != 7) ::_exit(3);
            prefs->SetInt("OPEN_COUNT", 8);
            prefs->SaveNow();
            if (prefs->LastWriteOk()) ::_exit(4);
            // Without a lock file, the open already tells; with one, the first save does.
            if (!withLockFile && !log.Contains("cannot be written", LogLevel::Error)) ::_exit(5);
            if (!log.Contains("Could not save preferences", LogLevel::Error)) ::_exit(6);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Write access comes back before the assertions, since one that fails leaves the test at
        // once and the folder could then not be emptied.
        std::filesystem::permissions(folder.Path(), std::filesystem::perms(0755));
        ASSERT_TRUE(WIFEXITED(status));
        // Codes from 10 up mean the setup failed, not the store, so they are told apart before the
        // result itself is judged.
        ASSERT_LT(WEXITSTATUS(status), 10) << "could not give up the power to write anywhere";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "2: not opened, 3: not read, 4: saved, 5 and 6: not logged";
        EXPECT_EQ(test::ReadText(folder / "prefs.json"), before);
        EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json.tmp"));
    }
}
