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

// Polls (the game is another process) until `text` shows in what `read` gives, or the time is up.
template <class Read>
bool WaitFor(Read read, const std::string& text, std::chrono::milliseconds within = 8000ms) {
    for (auto until = std::chrono::steady_clock::now() + within; std::chrono::steady_clock::now() < until;) {
        if (read().find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(20ms);
    }
    return read().find(text) != std::string::npos;
}

// The sandbox's own window layout at 540 x 960 (a 1080 x 1920 design at half scale): the lights button's centre,
// and the resting centre of the stick's base.
constexpr int kButtonX = 270, kButtonY = 85;
constexpr int kStickX = 270, kStickY = 795;

class RealWindow : public ::testing::Test {
protected:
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
        ASSERT_TRUE(WaitFor([&] { return _server->Out(); }, "\n", 5000ms)) << "Xvfb did not start: " << _server->Err();
        _display = ":" + _server->Out().substr(0, _server->Out().find('\n'));
        _manager = std::make_unique<Process>(_tools["openbox"], std::vector<std::string>{}, _folder.Path(), "openbox",
                                             std::vector<std::string>{"DISPLAY=" + _display});
        // Ready once it answers as the window manager.
        bool managed = false;
        for (int i = 0; i < 100 && !managed; ++i, std::this_thread::sleep_for(30ms))
            managed = Process(_tools["wmctrl"], {"-m"}, _folder.Path(), "wm", {"DISPLAY=" + _display}).Wait() == 0;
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
    std::this_thread::sleep_for(400ms);  // the first frames draw (and rasterise the pictures)

    Xdo({"keydown", "Right"});
    std::this_thread::sleep_for(1000ms);
    Xdo({"keyup", "Right"});
    ASSERT_TRUE(WaitFor(log, "walked by keys")) << log();
    // How far depends on how many frames a busy machine managed; any real walk is a good part of a unit.
    EXPECT_GT(Walked(log(), "keys"), 0.3f) << log();

    // Press the stick, drag up and to the left past its rim, hold, let go.
    const auto at = [&](int x, int y) {
        return std::vector<std::string>{"mousemove", "--window", window, std::to_string(x), std::to_string(y)};
    };
    // A pause after each event, as a finger takes: events that land in one frame show only where they ended.
    Xdo(at(kStickX, kStickY));
    std::this_thread::sleep_for(100ms);
    Xdo({"mousedown", "1"});
    std::this_thread::sleep_for(150ms);
    Xdo(at(kStickX - 30, kStickY - 10));
    std::this_thread::sleep_for(100ms);
    Xdo(at(kStickX - 90, kStickY - 60));
    std::this_thread::sleep_for(1000ms);
    Xdo({"mouseup", "1"});
    ASSERT_TRUE(WaitFor(log, "walked by stick")) << log();
    EXPECT_GT(Walked(log(), "stick"), 0.3f) << log();

    Xdo(at(kButtonX, kButtonY));
    std::this_thread::sleep_for(100ms);
    Xdo({"click", "1"});
    EXPECT_TRUE(WaitFor(log, "Sandbox: lights on (press 1)")) << log();
    Xdo({"click", "1"});
    EXPECT_TRUE(WaitFor(log, "Sandbox: lights off (press 2)")) << log();
    std::this_thread::sleep_for(500ms);  // the torch settles on its new heading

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
