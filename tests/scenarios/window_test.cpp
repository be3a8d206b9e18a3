// The game in a real window, driven as a person would: an X server of its own (Xvfb), a window manager (so the
// window can be minimised and closed as on a desktop), xdotool for the keyboard and mouse, and ImageMagick's
// import for a screenshot. Nothing is skipped: a missing tool fails the test and names its package.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <iostream>
#include <map>
#include <memory>
#include <regex>
#include <thread>

#include "process.h"

namespace {

using scenario::Process;
using scenario::TempFolder;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The program's full path from PATH, or "" when it is not installed.
std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    for (size_t start = 0; start <= folders.size();) {
        const size_t end = std::min(folders.find(':', start), folders.size());
        const fs::path candidate = fs::path(folders.substr(start, end - start)) / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
        start = end + 1;
    }
    return "";
}

// Nothing here waits for a set time: each step waits for what the game or a tool says once it has happened, all
// of them within one generous allowance for the whole test, so a loaded machine is slower, never failed.
constexpr std::chrono::seconds kWholeTest{240};

// Polls (the game is another process) until `done` holds, or `until` has passed; whether it came true.
template <class Done>
bool PollUntil(Done done, std::chrono::steady_clock::time_point until) {
    while (std::chrono::steady_clock::now() < until) {
        if (done()) return true;
        std::this_thread::sleep_for(20ms);
    }
    return done();
}

// The sandbox's own window layout at 540 x 960 (a 1080 x 1920 design at half scale): the lights button's centre,
// and the resting centre of the stick's base.
constexpr int kButtonX = 270, kButtonY = 85;
constexpr int kStickX = 270, kStickY = 795;

class RealWindow : public ::testing::Test {
protected:
    // Until `text` shows in what `read` gives, within the test's allowance.
    template <class Read>
    bool WaitFor(Read read, const std::string& text) {
        return PollUntil([&] { return read().find(text) != std::string::npos; }, _deadline);
    }

    void SetUp() override {
        for (const auto& [tool, package] : {std::pair{"Xvfb", "xvfb"},
                                            {"xdotool", "xdotool"},
                                            {"import", "imagemagick"},
                                            {"openbox", "openbox"},
                                            {"wmctrl", "wmctrl"}}) {
            _tools[tool] = FindProgram(tool);
            ASSERT_FALSE(_tools[tool].empty())
                << tool << " is missing: install the Debian package " << package << " (tools/packages.txt lists it)";
        }
        // The server takes a display number nobody holds and says which on its standard output (tests run side
        // by side, so a number picked here could be taken before the server starts).
        _server = std::make_unique<Process>(
            _tools["Xvfb"],
            std::vector<std::string>{"-displayfd", "1", "-screen", "0", "1080x1920x24", "-nolisten", "tcp"},
            _folder.Path(), "xvfb");
        ASSERT_TRUE(WaitFor([&] { return _server->Out(); }, "\n")) << "Xvfb did not start: " << _server->Err();
        _display = ":" + _server->Out().substr(0, _server->Out().find('\n'));
        _manager = std::make_unique<Process>(_tools["openbox"], std::vector<std::string>{}, _folder.Path(), "openbox",
                                             std::vector<std::string>{"DISPLAY=" + _display});
        // Ready once it answers as the window manager.
        const bool managed = PollUntil(
            [&] {
                return Process(_tools["wmctrl"], {"-m"}, _folder.Path(), "wm", {"DISPLAY=" + _display}).Wait() == 0;
            },
            _deadline);
        ASSERT_TRUE(managed) << "openbox did not start: " << _manager->Err();
        // The leak checker knows of one allocation the system's message bus library keeps for the whole process.
        _folder.Write("lsan.supp", "leak:libdbus-1.so\n");
    }

    void TearDown() override {
        if (_manager) _manager->Signal(SIGTERM), _manager->Wait();
        if (_server) _server->Signal(SIGTERM), _server->Wait();
    }

    std::vector<std::string> GameEnvironment() const {
        return {"DISPLAY=" + _display, "SDL_VIDEODRIVER=", "WAYLAND_DISPLAY=",
                "LSAN_OPTIONS=suppressions=" + (_folder.Path() / "lsan.supp").string()};
    }

    std::unique_ptr<Process> Launch(const std::vector<std::string>& args, const std::string& name,
                                    std::vector<std::string> environment = {}) {
        std::vector<std::string> all = GameEnvironment();
        all.insert(all.end(), environment.begin(), environment.end());
        return std::make_unique<Process>(NL_GAME_BIN, args, _folder.Path(), name, all);
    }

    // Runs a tool to the end; its standard output.
    std::string Tool(const std::string& tool, const std::vector<std::string>& args) {
        Process process(_tools[tool], args, _folder.Path(), tool + std::to_string(_calls++), {"DISPLAY=" + _display});
        const int status = process.Wait();
        EXPECT_EQ(status, 0) << tool << " failed: " << process.Err();
        return process.Out();
    }
    std::string Xdo(std::vector<std::string> args) { return Tool("xdotool", args); }

    // The game's window, once it is mapped.
    std::string FindWindow() {
        std::string id = Xdo({"search", "--sync", "--onlyvisible", "--name", "^Nightlatch$"});
        id = id.substr(0, id.find('\n'));
        return id;
    }

    const std::chrono::steady_clock::time_point _deadline = std::chrono::steady_clock::now() + kWholeTest;
    TempFolder _folder;
    std::map<std::string, std::string> _tools;
    std::string _display;
    std::unique_ptr<Process> _server, _manager;
    int _calls = 0;
};

// The distance a logged walk ("walked by keys from (x, y) to (x, y)") covered; -1 when there was none.
float Walked(const std::string& log, const std::string& by) {
    const std::regex line("walked by " + by + R"( from \(([-0-9.]+), ([-0-9.]+)\) to \(([-0-9.]+), ([-0-9.]+)\))");
    std::smatch found;
    if (!std::regex_search(log, found, line)) return -1.0f;
    const float dx = std::stof(found[3]) - std::stof(found[1]), dy = std::stof(found[4]) - std::stof(found[2]);
    return std::sqrt(dx * dx + dy * dy);
}

TEST_F(RealWindow, KeysAndDragsMoveTheFigureTheButtonSwitchesTheLightsAndTheWindowPausesAndQuits) {
    const fs::path data = _folder.Path() / "data";
    auto game = Launch({"--scene", "Sandbox", "--data-dir", data.string()}, "sandbox");
    const auto log = [&] { return game->Err(); };
    ASSERT_TRUE(WaitFor(log, "Window open: 540 x 960 pixels")) << log();
    const std::string window = FindWindow();
    ASSERT_FALSE(window.empty());
    Xdo({"windowactivate", "--sync", window});
    ASSERT_TRUE(WaitFor(log, "Sandbox: ready")) << log();

    // Each input is held until the game says the figure has gone half a unit by it, however few frames that took.
    Xdo({"keydown", "Right"});
    const bool keysWalked = WaitFor(log, "Wick has gone half a unit by keys");
    Xdo({"keyup", "Right"});
    ASSERT_TRUE(keysWalked) << log();
    ASSERT_TRUE(WaitFor(log, "walked by keys")) << log();
    EXPECT_GT(Walked(log(), "keys"), 0.3f) << log();

    // Press the stick, drag up and to the left past its rim, hold, let go. The drag waits until a frame has seen
    // the press: in one frame with it, the press would be taken where the drag ended, off the stick.
    const auto at = [&](int x, int y) {
        return std::vector<std::string>{"mousemove", "--window", window, std::to_string(x), std::to_string(y)};
    };
    Xdo(at(kStickX, kStickY));
    Xdo({"mousedown", "1"});
    ASSERT_TRUE(WaitFor(log, "Sandbox: pointer pressed at")) << log();
    Xdo(at(kStickX - 30, kStickY - 10));
    Xdo(at(kStickX - 90, kStickY - 60));
    const bool stickWalked = WaitFor(log, "Wick has gone half a unit by stick");
    Xdo({"mouseup", "1"});
    ASSERT_TRUE(stickWalked) << log();
    ASSERT_TRUE(WaitFor(log, "walked by stick")) << log();
    EXPECT_GT(Walked(log(), "stick"), 0.3f) << log();

    // A press and its release inside one frame still make a click.
    Xdo(at(kButtonX, kButtonY));
    Xdo({"click", "1"});
    EXPECT_TRUE(WaitFor(log, "Sandbox: lights on (press 1)")) << log();
    Xdo({"click", "1"});
    EXPECT_TRUE(WaitFor(log, "Sandbox: lights off (press 2)")) << log();
    EXPECT_TRUE(WaitFor(log, "Sandbox: lights off drawn (press 2)")) << log();

    // Kept beside the test program, for a person to open.
    const fs::path shot = fs::current_path() / "window_sandbox.png";
    Tool("import", {"-window", window, shot.string()});
    EXPECT_GT(fs::exists(shot) ? fs::file_size(shot) : 0, 10000u) << shot;
    std::cout << "screenshot of the window: " << shot.string() << "\n";

    Xdo({"windowminimize", "--sync", window});
    EXPECT_TRUE(WaitFor(log, "Sandbox: paused")) << log();
    Xdo({"windowactivate", "--sync", window});
    EXPECT_TRUE(WaitFor(log, "Sandbox: resumed")) << log();
    EXPECT_TRUE(WaitFor(log, "Sandbox: focus gained")) << log();

    game->Signal(SIGTERM);
    EXPECT_EQ(game->Wait(), 0) << log();
    EXPECT_TRUE(fs::exists(data / "prefs.json")) << "preferences are written on the way out";

    // Closing the window quits the same way.
    const fs::path closed = _folder.Path() / "closed";
    auto again = Launch({"--data-dir", closed.string()}, "closed");
    ASSERT_TRUE(WaitFor([&] { return again->Err(); }, "Window open")) << again->Err();
    FindWindow();
    Tool("wmctrl", {"-c", "Nightlatch"});
    EXPECT_EQ(again->Wait(), 0) << again->Err();
    EXPECT_TRUE(fs::exists(closed / "prefs.json"));
}

TEST_F(RealWindow, WithoutOpenGlEs3TheGameSaysSoAndFails) {
    // Mesa offers only GL ES 2 when told to.
    auto game = Launch({"--data-dir", (_folder.Path() / "data").string()}, "gles2", {"MESA_GLES_VERSION_OVERRIDE=2.0"});
    EXPECT_EQ(game->Wait(), 1);
    EXPECT_NE(game->Err().find("nightlatch: OpenGL ES 3 is not available"), std::string::npos) << game->Err();
}

}  // namespace
