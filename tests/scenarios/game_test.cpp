/*
 * Starts the built game as a child process on a temporary folder and judges it from outside, by
 * its exit code, its output and the files it leaves. Tests that signal a running game first go
 * through WaitForStart, which polls stderr for the start-up line; the others just wait for the
 * process to end by itself. Each run gets its data folder by "--data-dir", except the help run.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <thread>

#include "process.h"

namespace {

using scenario::Process;
using scenario::TempFolder;

// Waits (polling the real clock: the game is another process) until the game has said its first line.
bool WaitForStart(const Process& game) {
    // A thousand tries with 10 ms sleeps give the game at least ten seconds. On false the caller's
    // ASSERT prints what stderr held instead.
    for (int i = 0; i < 1000; ++i) {
        if (game.Err().find("No display: running without a window") != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(Game, QuitsCleanlyOnSigtermAndSigint) {
    for (const int signal : {SIGTERM, SIGINT}) {
        const TempFolder folder;
        const auto data = folder.Path() / "data";
        Process game(NL_GAME_BIN, {"--data-dir", data.string()}, folder.Path());
        // A signal that comes before the game handles it would kill it by default action, with no
        // exit code 0 and no preferences written.
        ASSERT_TRUE(WaitForStart(game)) << game.Err();
        game.Signal(signal);
        EXPECT_EQ(game.Wait(), 0) << "signal " << signal << ": " << game.Err();
        EXPECT_TRUE(std::filesystem::exists(data / "prefs.json")) << "preferences are written on the way out";
    }
}

TEST(Game, ASecondCopyOnTheSameDataFolderIsRefused) {
    const TempFolder folder;
    const std::string data = (folder.Path() / "data").string();
    Process first(NL_GAME_BIN, {"--data-dir", data}, folder.Path(), "first");
    ASSERT_TRUE(WaitForStart(first)) << first.Err();
    // The names keep the two processes' output files apart in the folder they share.
    Process second(NL_GAME_BIN, {"--data-dir", data}, folder.Path(), "second");
    // The first copy is still running here, and must still end with 0 afterwards: the refusal may
    // not disturb it.
    EXPECT_EQ(second.Wait(), 1);
    EXPECT_NE(second.Err().find("another copy of the game"), std::string::npos) << second.Err();
    first.Signal(SIGTERM);
    EXPECT_EQ(first.Wait(), 0) << first.Err();
}

TEST(Game, BadCommandLinesAndSettingsStopItWithOneLine) {
    const TempFolder folder;
    const auto bad = folder.Write("bad.json", R"({"first_scene": "Main", "colour": "red"})");
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--frobnicate"}, "--frobnicate"},
        {{"--seed", "soon"}, "--seed"},
        {{"--settings", bad.string()}, "unknown setting 'colour'"},
        {{"--settings", (folder.Path() / "missing.json").string()}, "cannot read the settings file"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--data-dir", (folder.Path() / "data").string()});
        Process game(NL_GAME_BIN, args, folder.Path());
        EXPECT_NE(game.Wait(), 0) << c.args[0];
        const std::string err = game.Err();
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        // The first newline must also be the last character: "bad\n" gives 2 == 2. Empty output
        // would pass too (npos on both sides), so the check above is the one that demands text.
        EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
    }
}

TEST(Game, HelpDescribesTheGame) {
    const TempFolder folder;
    Process game(NL_GAME_BIN, {"--help"}, folder.Path());
    EXPECT_EQ(game.Wait(), 0);
    EXPECT_NE(game.Out().find("hide-and-seek"), std::string::npos) << game.Out();
}

}  // namespace
