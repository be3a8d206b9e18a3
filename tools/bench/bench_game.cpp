// The whole game measured as a player meets it, on a simulated clock at 60 frames a second and as fast as it goes:
// launch, the screens, the stage's load and its play, with the playtest bot at the stick.
//
//   bench stages [--seconds S]             every stage's level played S seconds: objects, crowd, logic a frame
//   bench logic [--level N] [--seconds S]  one level without drawing: logic a frame, allocations, load, peak memory
//   bench drawn [--level N] [--seconds S]  the same drawn in a 540 x 960 window (needs a display)
//   bench allocs [--level N] [--after S] [--frames F] [--drawn 1]   who allocates in F steady frames of play
//   bench crowd [--level N] [--times K] [--seconds S]   a frame with K times the crowd against one with the crowd
//   bench launch [--runs R] [--shot FILE.png]           process start to the first drawn frame (needs a display)
//   bench window [--frames F]              a bare GL window's peak memory, for comparison (needs a display)
//   bench growth [--start L] [--from A] [--to B] [--seed S]   one campaign from level L: memory at each level's
//                                          start, and its growth from level A to level B
#include "bench_game.h"

#include <SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <execinfo.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <numbers>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "allocation_counter.h"
#include "app/app.h"
#include "engine/core/run.h"
#include "engine/gfx/renderer.h"
#include "engine/window/window.h"
#include "foundation/constants/const.h"
#include "game_driver.h"
#include "level/session/gameplay_controller.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using bench::Game;
using bench::GameOptions;

constexpr int kFps = 60;
constexpr double kMostSecondsToPlay = 120.0;  // of game time from launch until the level is in play
constexpr int kDefaultLevel = 22;             // the busiest stage (see `bench stages`)

// "--name value" pairs after the mode's name.
class Arguments {
public:
    Arguments(int argc, char** argv) {
        for (int i = 0; i < argc; ++i) {
            std::string_view name = argv[i];
            if (name.substr(0, 2) != "--") {
                _bad = "unexpected argument '" + std::string(name) + "'";
                continue;
            }
            name.remove_prefix(2);
            _values[std::string(name)] = i + 1 < argc ? argv[++i] : "";
        }
    }
    double Number(const char* name, double fallback) {
        _known.insert(name);
        const auto found = _values.find(name);
        if (found == _values.end()) return fallback;
        char* end = nullptr;
        const double value = std::strtod(found->second.c_str(), &end);
        if (end == found->second.c_str() || *end) _bad = "--" + std::string(name) + " wants a number";
        return value;
    }
    std::string Text(const char* name) {
        _known.insert(name);
        const auto found = _values.find(name);
        return found == _values.end() ? "" : found->second;
    }
    // Reports an unknown or malformed argument; true when all were good.
    bool Good(const char* mode) const {
        std::string bad = _bad;
        for (const auto& [name, value] : _values)
            if (!_known.count(name)) bad = "unknown option --" + name;
        if (bad.empty()) return true;
        std::fprintf(stderr, "bench %s: %s\n", mode, bad.c_str());
        return false;
    }

private:
    std::map<std::string, std::string> _values;
    std::set<std::string> _known;
    std::string _bad;
};

double Megabytes(std::uint64_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// Frames until the level is in play; false (with the reason printed) when it never is.
bool PlayUntilInPlay(Game& game) {
    for (int frame = 0; frame < kMostSecondsToPlay * kFps; ++frame) {
        if (game.Playing()) return true;
        game.Step();
        if (const std::string failure = game.Failure(); !failure.empty()) {
            std::fprintf(stderr, "bench: the campaign cannot go on: %s\n", failure.c_str());
            return false;
        }
    }
    std::fprintf(stderr, "bench: no level was in play after %.0f s of game time\n", kMostSecondsToPlay);
    return false;
}

// The frames of one level's play, from when it is in play until it ends or `seconds` of game time pass; the first
// `skipSeconds` of them are played but not kept.
struct Played {
    std::vector<double> wallMs, cpuMs;
    std::vector<std::uint64_t> allocations;
    std::size_t mostObjects = 0;
    int crowdAtStart = 0;
    bool ended = false;  // the level left play before the time was up
};

Played PlayLevel(Game& game, double seconds, double skipSeconds = 0.0) {
    Played played;
    played.crowdAtStart = game.CrowdMembers();
    const auto frames = static_cast<long>(seconds * kFps);
    const auto skipped = static_cast<long>(skipSeconds * kFps);
    for (long frame = 0; frame < frames; ++frame) {
        if (!game.Playing()) {
            played.ended = true;
            break;
        }
        const bench::FrameCost cost = game.Step();
        played.mostObjects = std::max(played.mostObjects, game.LiveObjects());
        if (frame < skipped) continue;
        played.wallMs.push_back(cost.wall * 1e3);
        played.cpuMs.push_back(cost.cpu * 1e3);
        played.allocations.push_back(cost.allocations);
    }
    return played;
}

const char* ModeName(const Game& game) {
    const game::GameplayController* level = game.Level();
    if (!level || !level->Session()) return "?";
    switch (level->Session()->mode) {
        case game::E_Mode::Hide:
            return "Hide";
        case game::E_Mode::Collect:
            return "Collect";
        case game::E_Mode::Hunter:
            return "Hunter";
    }
    return "?";
}

void PrintSpread(const char* what, const std::vector<double>& ms) {
    const bench::Spread s = bench::SpreadOf(ms);
    std::printf("%-22s mean %.4f ms  p50 %.4f ms  p99 %.4f ms  max %.4f ms  (%zu)\n", what, s.mean, s.p50, s.p99, s.max,
                ms.size());
}

void PrintAllocations(const std::vector<std::uint64_t>& allocations) {
    std::uint64_t total = 0, most = 0;
    std::size_t with = 0;
    for (std::uint64_t count : allocations) {
        total += count;
        most = std::max(most, count);
        with += count > 0;
    }
    const double frames = static_cast<double>(std::max<std::size_t>(1, allocations.size()));
    std::printf("heap allocations       %.2f a frame on average, at most %llu in one; %zu of %zu frames allocate\n",
                static_cast<double>(total) / frames, static_cast<unsigned long long>(most), with, allocations.size());
}

// logic and drawn: the level played `runs` times from launch (seeds 1, 2, ...), each to its end or for `seconds`,
// with the figures of each row; the peak memory is the first run's, before any later launch in this process.
int MeasureLevel(int argc, char** argv, bool window, const char* mode) {
    Arguments args(argc, argv);
    GameOptions options;
    options.level = static_cast<int>(args.Number("level", kDefaultLevel));
    options.window = window;
    const double seconds = args.Number("seconds", 120.0);
    const int runs = std::max(1, static_cast<int>(args.Number("runs", 5)));
    if (!args.Good(mode)) return 2;
    const double loadBefore = bench::LoadAverage();
    std::vector<double> wallMs, cpuMs, loadMs, loadCpuMs;
    std::vector<std::uint64_t> allocations;
    std::uint64_t firstPeak = 0;
    for (int run = 0; run < runs; ++run) {
        options.seed = static_cast<std::uint64_t>(run) + 1;
        std::string error;
        std::unique_ptr<Game> game = Game::Launch(options, error);
        if (!game) {
            std::fprintf(stderr, "bench %s: %s\n", mode, error.c_str());
            return 1;
        }
        if (window && run == 0) {
            const glm::ivec2 size = engine::Renderer::Current().ScreenSize();
            std::printf("window                 %d x %d pixels%s\n", size.x, size.y,
                        game->App().GetWindow()->VsyncActive() ? ", vsync on" : ", no vsync");
        }
        if (!PlayUntilInPlay(*game)) return 1;
        const int level = game->LevelNumber();
        const Played played = PlayLevel(*game, seconds);
        std::printf("run %d: level %d (%s), %d crowd members, at most %zu live objects, %zu frames of play, %s\n",
                    run + 1, level, ModeName(*game), played.crowdAtStart, played.mostObjects, played.wallMs.size(),
                    played.ended ? "played to its end" : "still in play when the time was up");
        wallMs.insert(wallMs.end(), played.wallMs.begin(), played.wallMs.end());
        cpuMs.insert(cpuMs.end(), played.cpuMs.begin(), played.cpuMs.end());
        allocations.insert(allocations.end(), played.allocations.begin(), played.allocations.end());
        for (const Game::StageLoad& load : game->StageLoads()) {
            loadMs.push_back(load.seconds * 1e3);
            loadCpuMs.push_back(load.cpuSeconds * 1e3);
        }
        if (run == 0) firstPeak = bench::PeakResidentBytes();
    }
    PrintSpread(window ? "drawn frame, wall" : "logic frame, wall", wallMs);
    PrintSpread(window ? "drawn frame, main CPU" : "logic frame, main CPU", cpuMs);
    PrintAllocations(allocations);
    PrintSpread("stage load, wall", loadMs);
    PrintSpread("stage load, main CPU", loadCpuMs);
    std::printf("peak memory (VmHWM)    %.1f MB after one launch and level\n", Megabytes(firstPeak));
    std::printf("load average           %.1f before, %.1f after (%ld cores)\n", loadBefore, bench::LoadAverage(),
                sysconf(_SC_NPROCESSORS_ONLN));
    return 0;
}

// ---- Who allocates ----------------------------------------------------------------------------------------------

constexpr int kStackDepth = 64;
constexpr std::size_t kMostRecorded = 1 << 16;

struct RecordedStack {
    std::array<void*, kStackDepth> pcs;
    int depth;
    std::size_t size;
    int frame;
};
RecordedStack g_recorded[kMostRecorded];
std::size_t g_recordedCount = 0;
std::uint64_t g_recordedDropped = 0;
thread_local bool t_recording = false;
int g_frame = 0;  // of the recorded frames

void RecordAllocation(std::size_t size) {
    if (!t_recording) return;
    if (g_recordedCount >= kMostRecorded) {
        ++g_recordedDropped;
        return;
    }
    RecordedStack& stack = g_recorded[g_recordedCount++];
    stack.depth = backtrace(stack.pcs.data(), kStackDepth);
    stack.size = size;
    stack.frame = g_frame;
}

// One source location of a symbolised frame (inlined calls give several a frame, innermost first).
struct Place {
    std::string function;
    std::string file;  // with ":line"
};

// Symbolises every distinct return address with llvm-symbolizer; empty when it cannot be run.
std::map<void*, std::vector<Place>> Symbolise(const std::set<void*>& pcs) {
    std::map<void*, std::vector<Place>> places;
    const fs::path list = fs::temp_directory_path() / ("nightlatch-bench-pcs-" + std::to_string(getpid()));
    std::vector<void*> order;
    {
        std::ofstream out(list);
        for (void* pc : pcs) {
            Dl_info info{};
            if (!dladdr(pc, &info) || !info.dli_fname) continue;
            // A return address points after its call: look up the call itself.
            const auto offset =
                reinterpret_cast<std::uintptr_t>(pc) - 1 - reinterpret_cast<std::uintptr_t>(info.dli_fbase);
            std::string file = info.dli_fname;
            if (file.empty() || file.find('/') == std::string::npos) file = fs::read_symlink("/proc/self/exe").string();
            out << '"' << file << "\" 0x" << std::hex << offset << '\n';
            order.push_back(pc);
        }
    }
    const std::string command = "llvm-symbolizer-19 < '" + list.string() + "' 2>/dev/null || " + "llvm-symbolizer < '" +
                                list.string() + "' 2>/dev/null";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return places;
    std::string text;
    std::array<char, 4096> chunk{};
    while (std::size_t got = std::fread(chunk.data(), 1, chunk.size(), pipe))
        text.append(chunk.data(), got);
    pclose(pipe);
    fs::remove(list);
    // Blocks of "function\nfile:line:column\n" pairs, one block an address, a blank line after each.
    std::istringstream lines(text);
    std::string line;
    std::size_t index = 0;
    std::vector<Place> block;
    std::optional<std::string> function;
    while (std::getline(lines, line)) {
        if (line.empty()) {
            if (index < order.size()) places[order[index]] = block;
            ++index;
            block.clear();
            function.reset();
            continue;
        }
        if (!function) {
            function = line;
            continue;
        }
        // The project's own sources are shown from its folder; a library's keep their whole path.
        if (line.rfind(NL_SOURCE_DIR, 0) == 0) line = line.substr(std::string_view(NL_SOURCE_DIR).size());
        block.push_back({*function, line});
        function.reset();
    }
    return places;
}

std::string LayerOf(const std::string& file) {
    if (file.rfind("tools/playtest/", 0) == 0) return "tools (the bench's driver)";
    if (file.rfind("src/", 0) != 0) return "?";
    const std::size_t slash = file.find('/', 4);
    return file.substr(4, slash == std::string::npos ? std::string::npos : slash - 4);
}

// Whose allocation it is. The allocator's, the standard library's and the C library's frames are how, not who; of
// the project's own frames, the innermost of the game's layers decides (an engine call made for the game, such as
// building an object from a template, is the game's allocation), and it is the engine's own when no game code is on
// the stack between the frame loop and the allocation. The app's frame function, which calls the loop, is no
// game code. What the GL driver allocates inside a GL call (the software rasteriser compiling a shader for a state
// it meets for the first time) is the driver's, and laid at the door of the project frame that made the call.
struct Owner {
    std::string layer;
    Place who;        // the deciding frame
    std::string via;  // the innermost project frame, when it is another (the engine function that allocated)
};

// Whether the code at `pc` is the GL driver's (Mesa's libraries and the LLVM that compiles its shaders).
bool InGlDriver(void* pc) {
    Dl_info info{};
    if (!dladdr(pc, &info) || !info.dli_fname) return false;
    const std::string_view file = info.dli_fname;
    for (const char* part : {"libLLVM", "libgallium", "_dri.so", "libGLX_mesa", "libEGL_mesa", "libglapi"})
        if (file.find(part) != std::string_view::npos) return true;
    return false;
}

constexpr const char* kGlDriver = "GL driver";

std::optional<Owner> OwnerOf(const RecordedStack& stack, const std::map<void*, std::vector<Place>>& places) {
    std::optional<Place> innermost;
    bool driver = false;  // the driver's code lies between the allocation and the innermost project frame
    for (int i = 0; i < stack.depth; ++i) {
        void* pc = stack.pcs[static_cast<size_t>(i)];
        if (!innermost && !driver) driver = InGlDriver(pc);
        const auto found = places.find(pc);
        if (found == places.end()) continue;
        for (const Place& place : found->second) {
            const std::string layer = LayerOf(place.file);
            if (layer == "?" || place.file.find("allocation_counter") != std::string::npos) continue;
            if (driver) return Owner{kGlDriver, place, ""};
            if (!innermost) innermost = place;
            if (layer == "engine" || layer == "app") continue;
            Owner owner{layer, place, ""};
            if (innermost->file != place.file) owner.via = innermost->function;
            return owner;
        }
    }
    if (!innermost) return std::nullopt;
    return Owner{LayerOf(innermost->file), *innermost, ""};
}

int Allocations(int argc, char** argv) {
    Arguments args(argc, argv);
    GameOptions options;
    options.level = static_cast<int>(args.Number("level", kDefaultLevel));
    const double after = args.Number("after", 5.0);
    const int frames = static_cast<int>(args.Number("frames", 600));
    options.window = args.Number("drawn", 0) != 0;
    if (!args.Good("allocs")) return 2;
    std::string error;
    std::unique_ptr<Game> game = Game::Launch(options, error);
    if (!game) {
        std::fprintf(stderr, "bench allocs: %s\n", error.c_str());
        return 1;
    }
    if (!PlayUntilInPlay(*game)) return 1;
    const int level = game->LevelNumber();
    for (int frame = 0; frame < after * kFps && game->Playing(); ++frame)
        game->Step();
    void* warm[4];
    backtrace(warm, 4);  // loads the unwinder before any frame is recorded
    bench::SetAllocationHook(&RecordAllocation);
    std::vector<std::uint64_t> counts;
    int played = 0;
    game->OnFrame([](bool inFrame) { t_recording = inFrame; });
    for (; played < frames && game->Playing(); ++played) {
        g_frame = played;
        counts.push_back(game->Step().allocations);
    }
    game->OnFrame(nullptr);
    bench::SetAllocationHook(nullptr);
    std::printf("level %d (%s): %d frames of play recorded from %.0f s in\n", level, ModeName(*game), played, after);
    PrintAllocations(counts);
    if (g_recordedDropped)
        std::printf("(%llu allocations beyond the first %zu were counted but not traced)\n",
                    static_cast<unsigned long long>(g_recordedDropped), kMostRecorded);

    std::set<void*> pcs;
    for (std::size_t i = 0; i < g_recordedCount; ++i)
        for (int f = 0; f < g_recorded[i].depth; ++f)
            pcs.insert(g_recorded[i].pcs[static_cast<size_t>(f)]);
    const std::map<void*, std::vector<Place>> places = Symbolise(pcs);
    if (places.empty() && g_recordedCount) {
        std::printf("cannot symbolise the stacks (is llvm-symbolizer installed?)\n");
        return 1;
    }
    std::map<std::string, std::uint64_t> byLayer;
    std::map<std::string, std::set<int>> framesByLayer;
    std::map<std::string, std::uint64_t> byPlace;
    std::map<std::string, std::set<int>> framesByPlace;
    for (std::size_t i = 0; i < g_recordedCount; ++i) {
        const std::optional<Owner> owner = OwnerOf(g_recorded[i], places);
        const std::string layer = owner ? owner->layer : "outside the project";
        ++byLayer[layer];
        framesByLayer[layer].insert(g_recorded[i].frame);
        const std::string place =
            layer + "  " +
            (owner ? owner->who.function + "  " + owner->who.file + (owner->via.empty() ? "" : "  via " + owner->via)
                   : "?");
        ++byPlace[place];
        framesByPlace[place].insert(g_recorded[i].frame);
    }
    const double perFrame = 1.0 / std::max(1, played);
    std::printf("\nby layer: allocations a frame, and the frames in which it allocates at all\n");
    for (const auto& [layer, count] : byLayer)
        std::printf("  %-28s %6.2f  %4zu of %d\n", layer.c_str(), static_cast<double>(count) * perFrame,
                    framesByLayer[layer].size(), played);
    if (!byLayer.count("engine")) std::printf("  %-28s %6.2f  %4d of %d\n", "engine", 0.0, 0, played);
    std::vector<std::pair<std::uint64_t, std::string>> ranked;
    ranked.reserve(byPlace.size());
    for (const auto& [place, count] : byPlace)
        ranked.emplace_back(count, place);
    std::sort(ranked.rbegin(), ranked.rend());
    // Which frames, to tell a list's first growth or a first use (one or two frames) from a steady cost.
    std::printf("\nby place (allocations a frame, the frames it allocates in, layer, function, source):\n");
    for (const auto& [count, place] : ranked) {
        const std::set<int>& in = framesByPlace[place];
        std::string frames = std::to_string(*in.begin());
        if (in.size() > 1) frames += (in.size() > 2 ? ",..," : ",") + std::to_string(*in.rbegin());
        std::printf("  %7.3f  %4zu (%s)  %s\n", static_cast<double>(count) * perFrame, in.size(), frames.c_str(),
                    place.c_str());
    }
    return 0;
}

// ---- Crowd ------------------------------------------------------------------------------------------------------

// Gives every stage `times` members of the crowd for each it has: copies beside the original, on a small ring
// around it, each with an id of its own and its own saved record in the stage data that uses the scene.
bool MultiplyCrowds(const fs::path& assets, int times, std::string& error) {
    using Json = nlohmann::ordered_json;
    const auto read = [&](const fs::path& path, Json& into) {
        std::ifstream in(path);
        into = Json::parse(in, nullptr, false);
        if (into.is_object()) return true;
        error = "cannot read " + path.string();
        return false;
    };
    // Per scene ("scenes/default/Stage_N"): the copies' records, by the original's name.
    std::map<std::string, std::map<std::string, std::vector<std::pair<int, Json>>>> copiesOf;
    for (const auto& entry : fs::directory_iterator(assets / "scenes" / "default")) {
        Json scene;
        if (!read(entry.path(), scene)) return false;
        Json& objects = scene["objects"];
        const Json original = objects;
        auto& copies = copiesOf["scenes/default/" + entry.path().stem().string()];
        int members = 0;
        for (const auto& object : original) {
            if (object.value("template", "") != "templates/actors/crowd_member") continue;
            for (int copy = 1; copy < times; ++copy) {
                Json twin = object;
                const std::string name = object.value("name", "Crowd") + "_" + std::to_string(copy);
                const int id = 10000 + 100 * members + copy;
                const double angle = 2.0 * std::numbers::pi * copy / (times - 1);
                Json at = Json::array({0.0, 0.0, 0.0});
                if (object.contains("position") && object["position"].size() >= 2) {
                    at[0] = object["position"][0].get<double>() + 0.4 * std::cos(angle);
                    at[1] = object["position"][1].get<double>() + 0.4 * std::sin(angle);
                    twin["position"] = at;
                }
                twin["name"] = name;
                for (auto& override : twin["overrides"])
                    if (override.value("class", "") == "game::CrowdMember" && override["fields"].contains("_id"))
                        override["fields"]["_id"] = id;
                objects.push_back(std::move(twin));
                copies[object.value("name", "")].emplace_back(
                    id,
                    Json{{"name", name}, {"pos", at}, {"rotate", {0, 0, 0, 1}}, {"scale", {1, 1, 1}}, {"data", ""}});
            }
            ++members;
        }
        if (members) std::ofstream(entry.path()) << scene.dump(1);
    }
    for (const auto& entry : fs::directory_iterator(assets / "resources" / "Stage_default")) {
        Json data;
        if (!read(entry.path(), data)) return false;
        const auto copies = copiesOf.find(data.value("_scenePath", ""));
        if (copies == copiesOf.end() || copies->second.empty() || !data.contains("_saves")) continue;
        const Json saves = data["_saves"];
        for (const auto& [key, record] : saves.items()) {
            const auto found = copies->second.find(record.value("name", ""));
            if (found == copies->second.end()) continue;
            for (const auto& [id, copy] : found->second)
                data["_saves"][std::to_string(id)] = copy;
        }
        std::ofstream(entry.path()) << data.dump(1);
    }
    return true;
}

struct CrowdRun {
    int crowd = 0;
    std::size_t objects = 0;
    bench::Spread wall, cpu;
};

std::optional<CrowdRun> PlayWithCrowd(int level, double seconds, const fs::path& assets) {
    GameOptions options;
    options.level = level;
    options.idle = true;  // the crowd keeps its size: nobody is caught
    options.assets = assets;
    std::string error;
    std::unique_ptr<Game> game = Game::Launch(options, error);
    if (!game) {
        std::fprintf(stderr, "bench crowd: %s\n", error.c_str());
        return std::nullopt;
    }
    if (!PlayUntilInPlay(*game)) return std::nullopt;
    const Played played = PlayLevel(*game, seconds, 1.0);
    return CrowdRun{played.crowdAtStart, played.mostObjects, bench::SpreadOf(played.wallMs),
                    bench::SpreadOf(played.cpuMs)};
}

int Crowd(int argc, char** argv) {
    Arguments args(argc, argv);
    const int level = static_cast<int>(args.Number("level", kDefaultLevel));
    const int times = static_cast<int>(args.Number("times", 10));
    const double seconds = args.Number("seconds", 30.0);
    const int rounds = static_cast<int>(args.Number("rounds", 3));
    if (!args.Good("crowd")) return 2;
    if (times < 2) {
        std::fprintf(stderr, "bench crowd: --times must be 2 or more\n");
        return 2;
    }
    bench::AssetCopy crowded;
    std::string error;
    if (!MultiplyCrowds(crowded.Path(), times, error)) {
        std::fprintf(stderr, "bench crowd: %s\n", error.c_str());
        return 1;
    }
    std::printf("level %d, the player standing still, %.0f s of play a run, one run each in turn\n", level, seconds);
    std::vector<double> ratios, cpuRatios;
    for (int round = 0; round < rounds; ++round) {
        const double loadAverage = bench::LoadAverage();
        const std::optional<CrowdRun> one = PlayWithCrowd(level, seconds, {});
        const std::optional<CrowdRun> many = PlayWithCrowd(level, seconds, crowded.Path());
        if (!one || !many) return 1;
        ratios.push_back(many->wall.mean / one->wall.mean);
        cpuRatios.push_back(many->cpu.mean / one->cpu.mean);
        std::printf(
            "round %d (load %.1f): crowd %d: %.4f ms (CPU %.4f), %zu objects; crowd %d: %.4f ms (CPU %.4f), "
            "%zu objects; %.2fx (CPU %.2fx)\n",
            round + 1, loadAverage, one->crowd, one->wall.mean, one->cpu.mean, one->objects, many->crowd,
            many->wall.mean, many->cpu.mean, many->objects, ratios.back(), cpuRatios.back());
    }
    std::sort(ratios.begin(), ratios.end());
    std::sort(cpuRatios.begin(), cpuRatios.end());
    std::printf("median %dx crowd / 1x: %.2fx on the clock, %.2fx of main-thread CPU\n", times,
                ratios[ratios.size() / 2], cpuRatios[cpuRatios.size() / 2]);
    return 0;
}

// ---- Launch -----------------------------------------------------------------------------------------------------

double Monotonic() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The child: launches the game with a window and prints the monotonic clock at the end of its first frame drawn
// with a scene in it.
int LaunchChild(int argc, char** argv) {
    const double entered = Monotonic();
    Arguments args(argc, argv);
    const std::string shot = args.Text("shot");
    if (!args.Good("launch-child")) return 2;
    GameOptions options;
    options.window = true;
    std::string error;
    std::unique_ptr<Game> game = Game::Launch(options, error);
    if (!game) {
        std::fprintf(stderr, "bench launch: %s\n", error.c_str());
        return 1;
    }
    const double launched = Monotonic();
    engine::Run& run = game->App().GetRun();
    for (int frame = 1; frame <= 10 * kFps; ++frame) {
        game->Step();
        bool shown = false;
        for (const auto& scene : run.GetWorld().Scenes())
            shown = shown || scene->RootCount() > 0;
        if (!shown) continue;
        const double drawn = Monotonic();
        std::printf("%.6f %.6f %.6f %d %s\n", entered, launched, drawn, frame,
                    run.GetWorld().Scenes().front()->Name().c_str());
        std::fflush(stdout);
        if (!shot.empty() && !engine::Renderer::Current().Screenshot(shot, error))
            std::fprintf(stderr, "bench launch: cannot save %s: %s\n", shot.c_str(), error.c_str());
        return 0;
    }
    std::fprintf(stderr, "bench launch: no scene was drawn in 10 s of frames\n");
    return 1;
}

int Launch(int argc, char** argv) {
    Arguments args(argc, argv);
    const int runs = static_cast<int>(args.Number("runs", 5));
    const std::string shot = args.Text("shot");
    if (!args.Good("launch")) return 2;
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    std::vector<double> seconds;
    for (int run = 0; run < runs; ++run) {
        int out[2];
        if (pipe(out) != 0) return 1;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<std::string> words = {self, "launch-child"};
        if (!shot.empty() && run == 0) words.insert(words.end(), {"--shot", shot});
        std::vector<char*> childArgs;
        childArgs.reserve(words.size() + 1);
        for (std::string& word : words)
            childArgs.push_back(word.data());
        childArgs.push_back(nullptr);
        const double loadAverage = bench::LoadAverage();
        pid_t child = 0;
        const double start = Monotonic();
        const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, childArgs.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (spawned != 0) {
            close(out[0]);
            std::fprintf(stderr, "bench launch: cannot start %s\n", self.c_str());
            return 1;
        }
        std::string said;
        char buffer[256];
        for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;)
            said.append(buffer, static_cast<size_t>(got));
        close(out[0]);
        int status = 0;
        waitpid(child, &status, 0);
        double entered = 0.0, launched = 0.0, drawn = 0.0;
        int frame = 0;
        char scene[128] = "";
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
            std::sscanf(said.c_str(), "%lf %lf %lf %d %127s", &entered, &launched, &drawn, &frame, scene) != 5) {
            std::fprintf(stderr, "bench launch: the game did not draw a frame\n");
            return 1;
        }
        seconds.push_back(drawn - start);
        std::printf(
            "run %d (load %.1f): first drawn frame %.3f s after the process started (frame %d, scene %s): "
            "%.3f s to main, %.3f s to launch the game and open its window, %.3f s for the first frame\n",
            run + 1, loadAverage, drawn - start, frame, scene, entered - start, launched - entered, drawn - launched);
    }
    std::vector<double> ms;
    ms.reserve(seconds.size());
    for (double s : seconds)
        ms.push_back(s * 1e3);
    const bench::Spread spread = bench::SpreadOf(ms);
    std::printf("launch to first drawn frame: median %.0f ms, slowest %.0f ms over %d runs\n", spread.p50, spread.max,
                runs);
    return 0;
}

// ---- A bare GL window -------------------------------------------------------------------------------------------

int BareWindow(int argc, char** argv) {
    Arguments args(argc, argv);
    const int frames = static_cast<int>(args.Number("frames", 120));
    if (!args.Good("window")) return 2;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bench window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 540, 960,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "bench window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_GL_SetSwapInterval(0);
    for (int frame = 0; frame < frames; ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        glClearColor(0.1f, 0.05f, 0.2f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
    }
    std::printf("bare GL window 540 x 960, %d frames cleared and swapped: peak memory (VmHWM) %.1f MB\n", frames,
                Megabytes(bench::PeakResidentBytes()));
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

// ---- Growth over a campaign -------------------------------------------------------------------------------------

int Growth(int argc, char** argv) {
    Arguments args(argc, argv);
    GameOptions options;
    options.level = static_cast<int>(args.Number("start", 1));
    const int from = static_cast<int>(args.Number("from", 30));
    const int to = static_cast<int>(args.Number("to", 300));
    const int every = static_cast<int>(args.Number("every", 10));
    options.seed = static_cast<std::uint64_t>(args.Number("seed", 1));
    if (!args.Good("growth")) return 2;
    std::string error;
    std::unique_ptr<Game> game = Game::Launch(options, error);
    if (!game) {
        std::fprintf(stderr, "bench growth: %s\n", error.c_str());
        return 1;
    }
    struct Sample {
        int level;
        std::uint64_t resident, heap;
        std::size_t objects;
    };
    std::optional<Sample> first, last;
    std::uint64_t mostResident = 0;
    int lastLevel = -1;
    bool wasPlaying = false;
    long frames = 0;
    const auto started = std::chrono::steady_clock::now();
    std::printf("%6s %12s %12s %8s %6s\n", "level", "resident MB", "heap MB", "objects", "load");
    for (;;) {
        game->Step();
        ++frames;
        if (const std::string failure = game->Failure(); !failure.empty()) {
            std::fprintf(stderr, "bench growth: the campaign cannot go on at level %d: %s\n", game->LevelNumber(),
                         failure.c_str());
            return 1;
        }
        const bool playing = game->Playing();
        // Taken as each level comes into play, the stage loaded and the screens between levels gone.
        if (playing && !wasPlaying && game->LevelNumber() != lastLevel) {
            lastLevel = game->LevelNumber();
            const Sample sample{lastLevel, bench::ResidentBytes(), bench::HeapInUseBytes(), game->LiveObjects()};
            mostResident = std::max(mostResident, sample.resident);
            if (!first && lastLevel >= from) first = sample;
            last = sample;
            if (lastLevel == options.level || lastLevel == from || lastLevel % every == 0 || lastLevel >= to) {
                std::printf("%6d %12.2f %12.2f %8zu %6.1f\n", sample.level, Megabytes(sample.resident),
                            Megabytes(sample.heap), sample.objects, bench::LoadAverage());
                std::fflush(stdout);
            }
            if (lastLevel >= to) break;
        }
        wasPlaying = playing;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!first || !last) {
        std::fprintf(stderr, "bench growth: no level from %d to %d came into play\n", from, to);
        return 1;
    }
    std::printf(
        "from level %d to level %d (%d wins, %ld frames, %.0f s): resident %+.2f MB, heap in use %+.2f MB, "
        "live objects %+ld; most resident %.2f MB\n",
        first->level, last->level, game->Wins(), frames, wall, Megabytes(last->resident) - Megabytes(first->resident),
        Megabytes(last->heap) - Megabytes(first->heap),
        static_cast<long>(last->objects) - static_cast<long>(first->objects), Megabytes(mostResident));
    return 0;
}

// ---- Every stage ------------------------------------------------------------------------------------------------

int Stages(int argc, char** argv) {
    Arguments args(argc, argv);
    const double seconds = args.Number("seconds", 20.0);
    if (!args.Good("stages")) return 2;
    std::printf("%5s %-8s %6s %8s %10s %10s %10s\n", "level", "mode", "crowd", "objects", "mean ms", "p99 ms",
                "CPU ms");
    for (int level = 1;; ++level) {
        GameOptions options;
        options.level = level;
        std::string error;
        std::unique_ptr<Game> game = Game::Launch(options, error);
        if (!game) {
            std::fprintf(stderr, "bench stages: %s\n", error.c_str());
            return 1;
        }
        if (!PlayUntilInPlay(*game)) return 1;
        const Played played = PlayLevel(*game, seconds);
        const bench::Spread wall = bench::SpreadOf(played.wallMs), cpu = bench::SpreadOf(played.cpuMs);
        std::printf("%5d %-8s %6d %8zu %10.4f %10.4f %10.4f\n", level, ModeName(*game), played.crowdAtStart,
                    played.mostObjects, wall.mean, wall.p99, cpu.mean);
        std::fflush(stdout);
        if (level >= game::Const::MaxStageId()) break;
    }
    return 0;
}

}  // namespace

int BenchStages(int argc, char** argv) {
    return Stages(argc, argv);
}
int BenchLogic(int argc, char** argv) {
    return MeasureLevel(argc, argv, false, "logic");
}
int BenchDrawn(int argc, char** argv) {
    return MeasureLevel(argc, argv, true, "drawn");
}
int BenchAllocations(int argc, char** argv) {
    return Allocations(argc, argv);
}
int BenchCrowd(int argc, char** argv) {
    return Crowd(argc, argv);
}
int BenchLaunch(int argc, char** argv) {
    return Launch(argc, argv);
}
int BenchLaunchChild(int argc, char** argv) {
    return LaunchChild(argc, argv);
}
int BenchBareWindow(int argc, char** argv) {
    return BareWindow(argc, argv);
}
int BenchGrowth(int argc, char** argv) {
    return Growth(argc, argv);
}
