#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/run.h"

namespace fuzz {

/// The game's asset folder: $NL_ASSETS, else "assets" under the working folder.
std::filesystem::path AssetFolder();

/// A data folder of the process's own in the temporary folder, emptied by every GameRun.
const std::filesystem::path& DataFolder();

/// The folders a fuzzed input may make the game open: the assets and the data folder.
std::vector<std::filesystem::path> AllowedFolders();

/// The input as text (it may hold any bytes, as a damaged file would).
inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

/// A launch over the game's assets with stored preferences in an empty data folder and the classes of every layer
/// up to the stage registered, as the game registers them. Building a run takes far longer than reading an input,
/// so one run serves the whole process: each GameRun starts from what a new launch has (no objects, no per-run
/// state, no stored values, an empty data folder). The log is not echoed: fuzzing writes millions of lines of it.
class GameRun {
public:
    GameRun();
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    engine::Run& Get() { return _run; }
    engine::Preferences& Prefs() { return *_run.Prefs(); }

private:
    engine::Run& _run;
};

}  // namespace fuzz
