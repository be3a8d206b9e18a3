#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace game {

/// What the game starts with: from the command line for the game, from a scenario for playtest.
struct AppOptions {
    std::filesystem::path assetDir;      // empty: DefaultAssetDir()
    std::filesystem::path dataDir;       // where preferences live; empty: the user's data folder
    std::filesystem::path settingsFile;  // laid over the default settings; empty: the defaults alone
    std::optional<uint64_t> seed;        // none: a fresh seed each launch
    std::filesystem::path remoteFile;    // remote values laid over assets/remote/default.json; empty: none
    std::string scene;                   // the scene to open first; empty: the first_scene setting
    bool window = false;                 // open a window when there is a display (the game); else headless
};

/// What the command line asks for: start the game, or stop at once with `exitCode` after printing `message` (the
/// help text on standard output for --help, one line on standard error for a bad command line).
struct CommandLine {
    AppOptions options;
    bool start = true;
    int exitCode = 0;
    std::string message;
};

CommandLine ParseCommandLine(int argc, const char* const* argv);

/// $NL_ASSETS when set; else the first "assets" folder holding settings/default.json found from the working folder
/// or the executable's folder upwards (so the game starts from the source tree and from build/release/bin alike).
/// Empty when there is none.
std::filesystem::path DefaultAssetDir();

/// Whether a window can be shown: DISPLAY or WAYLAND_DISPLAY is set and SDL_VIDEODRIVER does not ask for the
/// offscreen or dummy driver (as tests do).
bool DisplayPresent();

}  // namespace game
