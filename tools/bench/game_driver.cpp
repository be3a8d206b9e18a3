/*
 * Starts the real game in process against a throwaway data folder and plays it one frame at a
 * time, measuring each frame. Launch stores a profile first, starts the app on it, then joins an
 * input hand, a screen watch and a campaign to it in the shared State. Each Step lets the campaign
 * move the hand, runs and times one game frame, then updates the screen watch and the stage-load
 * record from the result. The free functions turn collected times into statistics and read the
 * process's memory and the machine's load.
 */
#include "game_driver.h"

#include <malloc.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "../playtest/campaign.h"
#include "../playtest/finger.h"
#include "../playtest/hand.h"
#include "../playtest/screen_reader.h"
#include "../playtest/screen_watch.h"
#include "../playtest/trace.h"
#include "allocation_counter.h"
#include "analytics/analytics_settings.h"
#include "analytics/metricbin/metricbin_uploader.h"
#include "app/app.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "foundation/bus/services_dispatch.h"
#include "gameplay/enemy/crowd_member.h"
#include "gameplay/level/gameplay_service.h"
#include "gameplay/profile/user.h"
#include "gameplay/stage/stage_object.h"
#include "level/session/gameplay_controller.h"
#include "sdk/local/stand_ins.h"

namespace bench {

namespace fs = std::filesystem;

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// Enough wins that the campaign never stops by itself: the measurement decides when it has seen enough.
constexpr int kEndlessWins = 1 << 20;

// Counts CPU time of the calling thread only, so work on other threads is not included. The value
// is useful as a difference between two calls on the same thread.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// mkdtemp overwrites the six X's inside the string's own buffer, so after the call the string
// holds the real folder name. The folder is left for the caller to delete.
fs::path MakeTemporaryFolder(const char* stem) {
    std::string pattern = (fs::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

// The number of stages: the catalogue's entries labelled as stage scenes, as start-up counts them.
int StageCount(const fs::path& assets) {
    std::ifstream in(assets / "catalogue.json");
    // With exceptions turned off, a missing or malformed file gives a discarded value. That
    // becomes a count of 0, which StoreProfile reports as an error.
    const nlohmann::json catalogue = nlohmann::json::parse(in, nullptr, false);
    int count = 0;
    if (catalogue.is_discarded()) return 0;
    // The catalogue may be an object holding "entries" or the bare array itself. An object without
    // "entries" falls through as itself and fails the array check below.
    const nlohmann::json& entries =
        catalogue.is_object() && catalogue.contains("entries") ? catalogue["entries"] : catalogue;
    if (!entries.is_array()) return 0;
    for (const auto& entry : entries)
        if (entry.is_object() && entry.contains("labels") && entry["labels"].is_array())
            for (const auto& label : entry["labels"])
                if (label == "SceneDefault") ++count;
    return count;
}

// A returning player's profile standing at `level`, stored as an earlier session would have left it.
bool StoreProfile(const fs::path& folder, const fs::path& assets, int level, std::string& error) {
    const int stages = StageCount(assets);
    if (stages <= 0) {
        error = "cannot count the stages in " + (assets / "catalogue.json").string();
        return false;
    }
    std::unique_ptr<engine::Preferences> prefs = engine::Preferences::Open(folder.string(), &error);
    if (!prefs) return false;
    // Levels count from 1, so subtracting 1 keeps a round's last stage in that round. With 30
    // stages, level 30 gives 0 rounds and stage 30, while level 31 gives 1 round and stage 1.
    const int rounds = (level - 1) / stages;
    const nlohmann::json profile = {
        {"stageId", level - rounds * stages},
        {"newGame", rounds},
        {"versionCode", 1},
        {"ownItems", {{"Bgm", 1}, {"Sfx", 1}, {"Haptic", 1}, {"EquipSkin", 1001}, {"Cyan_own", 1}}}};
    prefs->SetInt("OPEN_COUNT", 2);
    prefs->SetString("USER_DATA", profile.dump());
    prefs->SaveNow();
    if (!prefs->LastWriteOk()) error = "cannot write the preferences into " + folder.string();
    return prefs->LastWriteOk();
}

// The colon in the prefix stops a key from matching a longer one that begins the same way.
// strtoull skips the padding and stops at the unit; the file counts in kB, so 2048 becomes 2097152
// bytes.
std::uint64_t StatusLine(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0) return std::strtoull(line.c_str() + prefix.size(), nullptr, 10) * 1024;
    return 0;
}

}  // namespace

// Everything one running game needs, filled step by step by Launch and taken apart by the
// destructor. The finger refers to the hand and the screen watch to the trace, so those must be
// declared first.
struct Game::State {
    fs::path dataFolder;
    std::FILE* traceSink = nullptr;
    std::unique_ptr<playtest::Trace> trace;
    std::unique_ptr<game::App> app;
    playtest::Hand hand;
    playtest::Finger finger{hand};
    std::unique_ptr<playtest::ScreenWatch> screens;
    std::unique_ptr<playtest::Campaign> campaign;
    bool idle = false;
    engine::Subscription loaded;
    bool loadHeard = false;
    game::E_GameState lastState = game::E_GameState::Notset;
    // Set only while a stage load is being timed; loadFrames and loadCpu belong to that load.
    std::optional<std::chrono::steady_clock::time_point> loadStart;
    int loadFrames = 0;
    double loadCpu = 0.0;
    int logListener = -1;

    // Also runs when Launch gives up halfway, hence the checks for parts that were not made yet.
    // The hand leaves the game's input while the app still exists, and the data folder goes only
    // after the app that uses it.
    ~State() {
        if (app) app->Quit();
        if (app) app->GetRun().GetInput().RemoveSource(&hand);
        campaign.reset();
        screens.reset();
        app.reset();
        if (logListener >= 0) engine::Log::RemoveListener(logListener);
        engine::Log::SetEcho(true);
        if (traceSink) std::fclose(traceSink);
        std::error_code ignored;
        if (!dataFolder.empty()) fs::remove_all(dataFolder, ignored);
    }

    // A control that is not found gives no tap. The hand then stays idle, so the next Step asks
    // the campaign again.
    void Tap(const std::string& control) {
        if (const std::optional<glm::vec2> at = playtest::screen::ControlCentre(control)) finger.Tap(*at);
    }
};

std::unique_ptr<Game> Game::Launch(const GameOptions& options, std::string& error) {
    auto state = std::make_unique<State>();
    state->idle = options.idle;
    state->dataFolder = MakeTemporaryFolder("nightlatch-bench");
    const fs::path assets = options.assets.empty() ? GameAssets() : options.assets;
    // The profile must be in the folder before the app starts on it. Levels below 1 are raised to
    // 1, since 0 would be stored as stage 0.
    if (!StoreProfile(state->dataFolder, assets, std::max(1, options.level), error)) return nullptr;

    // The game's log stays quiet except for its errors: printing every line would be timed with the frames.
    engine::Log::SetEcho(false);
    state->logListener = engine::Log::AddListener([](const engine::LogEntry& entry) {
        if (entry.level == engine::LogLevel::Error) std::fprintf(stderr, "game error: %s\n", entry.text.c_str());
    });

    game::AppOptions app;
    app.dataDir = state->dataFolder;
    app.assetDir = options.assets;
    app.seed = options.seed;
    app.window = options.window;
    game::LaunchFailure failure;
    state->app = game::App::Launch(app, failure);
    if (!state->app) {
        error = "the game did not start: " + failure.message;
        return nullptr;
    }
    if (options.window && !state->app->GetWindow()) {
        error = "no window could be opened (is there a display?)";
        return nullptr;
    }
    sdk::StandIns& standIns = sdk::StandIns::Current();
    standIns.timing = sdk::Timing::Clocked;  // the same seed gives the same frames
    standIns.ads.closeByButton = false;      // nobody is at the screen: full-screen ads close by themselves
    // Event uploads are taken in process, as playtest takes them: nothing leaves the machine.
    game::AnalyticsSettings& analytics = game::AnalyticsSettings::Current();
    if (analytics.ingestUrl.empty()) analytics.ingestUrl = "https://ingest.bench.invalid/push";
    // Their answers only say how the exchange went, which the game merely logs: none is given.
    using Uploader = game::TrevikGames::Tracking::MetricbinUploader;
    Uploader::SetTransport([](const Uploader::Request&, const Uploader::Answer&) {});

    // The screen watch needs a trace to write to; a measurement has no use for the text, so it is
    // discarded.
    state->traceSink = std::fopen("/dev/null", "w");
    state->trace = std::make_unique<playtest::Trace>(state->traceSink);
    state->screens = std::make_unique<playtest::ScreenWatch>(*state->trace);
    state->campaign = std::make_unique<playtest::Campaign>(kEndlessWins);
    state->app->GetRun().GetInput().AddSource(&state->hand);
    // The State lives on the heap, so this pointer still holds after the unique_ptr moves into the
    // Game. The subscription is itself a member of the State it points to.
    State* raw = state.get();
    state->loaded = game::ServicesDispatch::Add<game::GameplayService>([raw](game::GameplayService& message) {
                        if (message.name == game::GameplayService::GameLoadedEvent) raw->loadHeard = true;
                    }).Scoped();
    return std::unique_ptr<Game>(new Game(std::move(state)));
}

Game::Game(std::unique_ptr<State> state) : _state(std::move(state)) {}
// Defined here because State is incomplete in the header, and destroying the unique_ptr needs the
// full type.
Game::~Game() = default;

game::App& Game::App() {
    return *_state->app;
}

// Searches the scenes' roots afresh on each call, the root itself before its children, and returns
// the first controller found. Callers should not keep the pointer across frames, as the level may
// close.
const game::GameplayController* Game::Level() const {
    for (const auto& scene : _state->app->GetRun().GetWorld().Scenes())
        for (size_t i = 0; i < scene->RootCount(); ++i) {
            engine::Object& root = scene->Root(i);
            if (const auto* found = root.GetComponent<game::GameplayController>()) return found;
            if (const auto* found = root.GetComponentInChildren<game::GameplayController>(false)) return found;
        }
    return nullptr;
}

bool Game::Playing() const {
    const game::GameplayController* level = Level();
    return level && level->Session() && level->State() == game::E_GameState::Playing;
}

int Game::LevelNumber() const {
    return game::User::StageDisplay();
}

int Game::Wins() const {
    return _state->campaign->Wins();
}

// A quit is reported ahead of the campaign's own failure.
std::string Game::Failure() const {
    if (_state->app->GetRun().QuitRequested()) return "the game quit";
    if (!_state->campaign->Failure().empty())
        return _state->campaign->Failure() + " (" + _state->campaign->Progress() + ")";
    return "";
}

std::size_t Game::LiveObjects() const {
    return _state->app->GetRun().GetWorld().LiveObjects();
}

// The cast also counts classes derived from CrowdMember, and a handle that gives null is not
// counted.
int Game::CrowdMembers() const {
    int count = 0;
    for (const auto& handle : game::StageObject::Manager())
        if (dynamic_cast<const game::CrowdMember*>(handle.Get())) ++count;
    return count;
}

FrameCost Game::Step() {
    State& s = *_state;
    engine::Run& run = s.app->GetRun();
    const double now = run.GetClock().RealTime();
    // A new move is chosen only when the hand is idle, so a gesture under way is not cut short by
    // another decision.
    if (s.hand.Idle()) {
        const std::optional<std::string> top = s.screens->Top();
        const playtest::CampaignMove move = s.campaign->Decide(top, top && s.screens->AtRest(*top), now);
        switch (move.kind) {
            case playtest::CampaignMove::Kind::Tap:
                s.Tap(move.control);
                break;
            case playtest::CampaignMove::Kind::Steer:
                // An idle run replaces only the steering, with a centred stick. Taps still go
                // through, so the menus are passed as usual.
                s.finger.Steer(s.idle ? glm::vec2(0.0f) : move.axis);
                break;
            case playtest::CampaignMove::Kind::Wait:
                if (s.finger.Steering()) s.finger.StopSteering();
                break;
        }
    }

    // The CPU and allocation readings enclose the watch calls, while the wall clock starts after
    // the first and stops before the second. Whatever a watch does therefore shows in cpu and
    // allocations but not in wall.
    const double cpuStart = ThreadSeconds();
    const std::uint64_t allocationsStart = ThreadAllocationCount();
    if (_watch) _watch(true);
    const auto wallStart = std::chrono::steady_clock::now();
    // The game advances by the same step however long the frame really took, which keeps the
    // simulation independent of the machine's speed.
    s.app->Frame(kFrameSeconds);
    const auto wallEnd = std::chrono::steady_clock::now();
    if (_watch) _watch(false);
    FrameCost cost;
    cost.allocations = ThreadAllocationCount() - allocationsStart;
    cost.cpu = ThreadSeconds() - cpuStart;
    cost.wall = std::chrono::duration<double>(wallEnd - wallStart).count();
    s.screens->AfterFrame();

    // A stage load runs from the frame in which the level screen set about it to the one that said it was done.
    const game::GameplayController* level = Level();
    const game::E_GameState state = level ? level->State() : game::E_GameState::Notset;
    // Only the change into InitAsset starts a load, not each frame spent in it. The state is read
    // after the frame, so the start is set back to that frame's beginning.
    if (state == game::E_GameState::InitAsset && s.lastState != game::E_GameState::InitAsset) {
        s.loadStart = wallStart;
        s.loadFrames = 0;
        s.loadCpu = 0.0;
        s.loadHeard = false;
    }
    s.lastState = state;
    if (s.loadStart) {
        // The starting frame counts too: a load begun in frame 100 and heard in frame 103 takes 4
        // frames. The wall time spans the driver's work between those frames, while the CPU time
        // adds up the measured frames alone.
        ++s.loadFrames;
        s.loadCpu += cost.cpu;
        if (s.loadHeard) {
            _loads.push_back({std::chrono::duration<double>(wallEnd - *s.loadStart).count(), s.loadCpu, s.loadFrames});
            // Ends the load; otherwise each later frame would record it again.
            s.loadStart.reset();
        }
    }
    return cost;
}

// Takes its own copy because sorting reorders it. An empty series gives all zeros.
Spread SpreadOf(std::vector<double> milliseconds) {
    Spread spread;
    if (milliseconds.empty()) return spread;
    std::sort(milliseconds.begin(), milliseconds.end());
    double sum = 0.0;
    for (double value : milliseconds)
        sum += value;
    const auto at = [&](double fraction) {
        // Nearest rank: of 10 values, p50 is ceil(5) - 1 = index 4 and p99 is ceil(9.9) - 1 =
        // index 9, the largest. Below 100 values p99 therefore equals the maximum. The fraction
        // must be above 0, or the unsigned index wraps round and is clamped to the last value.
        const auto index = static_cast<size_t>(std::ceil(fraction * static_cast<double>(milliseconds.size()))) - 1;
        return milliseconds[std::min(index, milliseconds.size() - 1)];
    };
    spread.mean = sum / static_cast<double>(milliseconds.size());
    spread.p50 = at(0.5);
    spread.p99 = at(0.99);
    spread.max = milliseconds.back();
    return spread;
}

std::uint64_t PeakResidentBytes() {
    return StatusLine("VmHWM");
}

std::uint64_t ResidentBytes() {
    return StatusLine("VmRSS");
}

std::uint64_t HeapInUseBytes() {
    const struct mallinfo2 info = mallinfo2();
    // Large blocks that malloc maps directly are counted apart from those in its arenas, so both
    // figures are needed.
    return info.uordblks + info.hblkhd;
}

double LoadAverage() {
    double loads[1] = {0.0};
    // getloadavg returns how many samples it filled in, so a result of 0.0 can also mean that the
    // load is unknown.
    return getloadavg(loads, 1) == 1 ? loads[0] : 0.0;
}

fs::path GameAssets() {
    return game::DefaultAssetDir();
}

AssetCopy::AssetCopy() : _path(MakeTemporaryFolder("nightlatch-bench-assets") / "assets") {
    fs::copy(GameAssets(), _path, fs::copy_options::recursive);
}

AssetCopy::~AssetCopy() {
    std::error_code ignored;
    // Removes the parent, which is the temporary folder itself; _path is only the "assets" folder
    // inside it. The error code keeps a failed removal from throwing out of the destructor.
    fs::remove_all(_path.parent_path(), ignored);
}

}  // namespace bench
