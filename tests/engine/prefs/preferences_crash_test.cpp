#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <random>

#include "engine/core/log.h"
#include "engine/prefs/preferences.h"
#include "engine/prefs/temp_folder.h"

using engine::Preferences;

namespace {

// Big enough that a write takes several system calls.
std::string Payload(int n) {
    return std::string(6000, char('a' + n % 26)) + std::to_string(n);
}

[[noreturn]] void SaveForever(const std::string& folder, int confirmations) {
    engine::Log::SetEcho(false);
    auto prefs = Preferences::Open(folder, nullptr);
    if (!prefs) ::_exit(2);
    for (int n = prefs->GetInt("N", -1) + 1;; ++n) {
        prefs->SetInt("N", n);
        prefs->SetString("TEXT", Payload(n));
        prefs->SetFloat("HALF", float(n) * 0.5f);
        if (n % 3 == 0) {
            prefs->Save();  // in the background: may be cut anywhere too
        } else {
            prefs->SaveNow();
            if (::write(confirmations, &n, sizeof n) != sizeof n) ::_exit(3);
        }
    }
}

}  // namespace

// A process that saves all the time is killed at random moments. Each time, the folder must hold the values of a
// complete save: never a mix, never a damaged file, never older than the last save that had returned.
TEST(PreferencesCrash, AKilledWriterLeavesTheOldOrTheNewValues) {
    const test::TempFolder folder;
    std::mt19937 random(20261229);
    std::uniform_int_distribution<int> delayMicroseconds(0, 15000);
    int confirmed = -1;  // the last N known to be on disk: found there, or its SaveNow had returned
    int rounds = 0, advanced = 0;
    for (; rounds < 200 && !HasFailure(); ++rounds) {
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe[0]);
            SaveForever(folder.Path(), pipe[1]);
        }
        ::close(pipe[1]);
        // Wait for the child's first completed save, so every round makes progress however loaded the machine
        // is, then kill it at a random moment of the saves that follow.
        int first = -1;
        ASSERT_EQ(::read(pipe[0], &first, sizeof first), static_cast<ssize_t>(sizeof first));
        confirmed = first;
        ::usleep(useconds_t(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself, code " << WEXITSTATUS(status);
        for (int n; ::read(pipe[0], &n, sizeof n) == sizeof n;)
            confirmed = n;
        ::close(pipe[0]);

        const engine::LogCapture log;
        std::string error;
        const auto prefs = Preferences::Open(folder.Path(), &error);
        ASSERT_TRUE(prefs) << error;
        const int n = prefs->GetInt("N", -1);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "round " << rounds;
        EXPECT_GE(n, confirmed) << "round " << rounds;
        EXPECT_LE(n, confirmed + 2) << "round " << rounds << ": ahead of what the child had set";
        if (n >= 0) {
            EXPECT_EQ(prefs->GetString("TEXT"), Payload(n)) << "round " << rounds;
            EXPECT_EQ(prefs->GetFloat("HALF"), float(n) * 0.5f) << "round " << rounds;
        }
        advanced += n > confirmed ? 1 : 0;
        confirmed = n;  // the next child goes on from what is on disk, saved in the background or not
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
    EXPECT_GT(confirmed, rounds / 2) << "the children should have saved many times";
    RecordProperty("rounds_with_an_unconfirmed_save_on_disk", advanced);
}
