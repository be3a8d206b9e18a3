#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"

namespace game {
class App;
class GameplayController;
}  // namespace game

namespace bench {

/// How the game is started for a measurement.
struct GameOptions {
    int level = 1;                 // the level the stored profile stands at (a returning player: Home opens first)
    bool window = false;           // draw into a 540 x 960 window; needs a display
    std::filesystem::path assets;  // empty: the game's own assets
    std::uint64_t seed = 1;
    bool idle = false;  // in a level the player stands still instead of the bot playing to win
};

/// What one frame cost: wall-clock and main-thread CPU seconds of the game's frame alone (not the driver's own
/// deciding), and the heap allocations the main thread made in it.
struct FrameCost {
    double wall = 0.0;
    double cpu = 0.0;
    std::uint64_t allocations = 0;
};

/// The real game, launched as a player starts it and played on a simulated clock at 60 frames a second, as fast as
/// it goes: the playtest campaign taps through the screens and its bot plays each level. The vendor stand-ins
/// answer on the frame loop, so the same seed gives the same frames. Timing covers the game's frame only.
class Game {
public:
    static std::unique_ptr<Game> Launch(const GameOptions& options, std::string& error);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    /// One frame: the campaign's move for it (a tap, the stick, or nothing), then the game's frame.
    FrameCost Step();
    /// Called with true just before the game's frame and with false just after it (null: nothing is called).
    void OnFrame(void (*watch)(bool inFrame)) { _watch = watch; }

    game::App& App();
    /// The level screen's controller, when a level is open.
    const game::GameplayController* Level() const;
    /// A level is open and in play (the player takes the stick).
    bool Playing() const;
    /// The level number shown to the player (the profile's stage counted across rounds of the stages).
    int LevelNumber() const;
    /// Levels won since launch.
    int Wins() const;
    /// Why the campaign cannot go on, or "".
    std::string Failure() const;
    /// Live objects in the world, and crowd members among the stage's objects.
    std::size_t LiveObjects() const;
    int CrowdMembers() const;

    /// Wall seconds from the frame in which the open level started loading its stage to the end of the frame in
    /// which it said it was loaded, for each level loaded so far, the main thread's CPU seconds in those frames, and
    /// how many frames that took.
    struct StageLoad {
        double seconds = 0.0;
        double cpuSeconds = 0.0;  // of the main thread in those frames
        int frames = 0;
    };
    const std::vector<StageLoad>& StageLoads() const { return _loads; }

private:
    struct State;
    explicit Game(std::unique_ptr<State> state);
    std::unique_ptr<State> _state;
    std::vector<StageLoad> _loads;
    void (*_watch)(bool inFrame) = nullptr;
};

/// Plain statistics of a series of frame times, in milliseconds.
struct Spread {
    double mean = 0.0;
    double p50 = 0.0;
    double p99 = 0.0;
    double max = 0.0;
};
Spread SpreadOf(std::vector<double> milliseconds);

/// The process's peak and current resident memory (VmHWM, VmRSS), in bytes; 0 where /proc does not say.
std::uint64_t PeakResidentBytes();
std::uint64_t ResidentBytes();
/// Bytes handed out by malloc and not yet freed (the main arena and the others).
std::uint64_t HeapInUseBytes();

/// The one-minute load average of the machine.
double LoadAverage();

/// A copy of the game's assets in a fresh temporary folder, removed with it.
class AssetCopy {
public:
    AssetCopy();
    ~AssetCopy();
    AssetCopy(const AssetCopy&) = delete;
    AssetCopy& operator=(const AssetCopy&) = delete;
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

/// The game's assets folder, as the game itself finds it.
std::filesystem::path GameAssets();

}  // namespace bench
