// playtest SCENARIO.json [--out DIR] [--data-dir DIR]: plays the real game from launch, headless, on a simulated
// clock at 60 frames a second, as fast as it can, acting only as a player and the outside world can: taps, the
// stick and the back key go in through an input source, as the window's events do. It draws only for screenshots
// (into --out, or the working folder). The trace goes to standard output; messages to standard error. Exit 0:
// every step finished; 1: one did not; 2: bad scenario.
//
// Beside the shared scenario format it takes "scene": a member naming the scene the game opens first (as the
// game's --scene does), and a step {"scene": "Sandbox"} that opens one in place of what is loaded, for
// development scenes that no screen leads to. There is one pointer: a tap lets go of a held stick first.
//
// walk_to and play steer by the stick alone (walk_to ends there, or when the level takes the player out of play),
// deciding from what the scene holds (where things stand, paths over the navigation mesh); the result of play is the
// level's own end message, heard, never sent.
//
// --answers worker has the stand-ins answer from their worker threads on the wall clock, as in the game, and
// --ingest URL sends uploads over HTTP: for checking the game's threads, at the cost of a repeatable trace.
// SIGTERM or SIGINT quits the game as it quits on them: the step under way stops, the run shuts down, the end line
// says "quit": "signal", and the exit status is 0.
//
// monkey draws its moves from the scenario's seed and traces each as a "monkey" line ({"do": "tap", ...}); the ad
// network, analytics and uploads it sets to fail, go silent or answer late, and the network it takes away, are all
// made healthy again when it ends (a "heal" line). A debug build's development panels are left alone, as no player of
// a shipped build has them.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <variant>

#include "ads/core/manager/internet_reachability.h"
#include "app/app.h"
#include "bot.h"
#include "campaign.h"
#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/gfx/renderer.h"
#include "engine/haptics/haptics.h"
#include "engine/prefs/preferences.h"
#include "engine/prefs/prefs_file.h"
#include "finger.h"
#include "foundation/bus/services_dispatch.h"
#include "gameplay/level/gameplay_service.h"
#include "hand.h"
#include "monkey.h"
#include "presentation/audio/audio_control.h"
#include "presentation/screens/manager.h"
#include "scenario.h"
#include "screen_reader.h"
#include "screen_watch.h"
#include "services.h"
#include "trace.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr int kFramesPerSecond = 60;
constexpr float kArrived = 0.5f;     // units: walk_to is there this near the object
constexpr float kSolidReach = 1.5f;  // units: beside a solid object, its centre is at most this far

// Set from the signal handler; read between frames. Lock-free, so safe in a handler.
std::atomic<bool> g_stop{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void AskToStop(int) {
    g_stop.store(true);
}

const char* LevelName(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Info:
            return "info";
        case engine::LogLevel::Warning:
            return "warning";
        case engine::LogLevel::Error:
            return "error";
    }
    return "info";
}

/// The data folder of the run: the one given, kept; or a fresh temporary one, removed when the run is over.
class DataFolder {
public:
    explicit DataFolder(const std::string& given) {
        if (!given.empty()) {
            _path = given;
            return;
        }
        std::string pattern = (fs::temp_directory_path() / "nightlatch-playtest-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary data folder");
        _path = pattern;
        _temporary = true;
    }
    ~DataFolder() {
        std::error_code ignored;
        if (_temporary) fs::remove_all(_path, ignored);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
    bool _temporary = false;
};

bool ReadFile(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = std::move(all).str();
    return true;
}

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

/// Stores the scenario's preferences in the data folder before the game opens it, as an earlier session would have.
bool StorePreferences(const playtest::Scenario& scenario, const fs::path& folder, std::string& error) {
    if (scenario.preferences.empty()) return true;
    std::unique_ptr<engine::Preferences> prefs = engine::Preferences::Open(folder.string(), &error);
    if (!prefs) return false;
    for (const auto& [key, value] : scenario.preferences)
        std::visit(Overloaded{[&](std::int32_t whole) { prefs->SetInt(key, whole); },
                              [&](float number) { prefs->SetFloat(key, number); },
                              [&](const std::string& text) { prefs->SetString(key, text); }},
                   value);
    prefs->SaveNow();
    if (!prefs->LastWriteOk()) error = "cannot write the preferences into " + folder.string();
    return prefs->LastWriteOk();
}

/// The preferences as the game left them on disk.
Json StoredPreferences(const fs::path& folder) {
    Json stored = Json::object();
    for (const auto& [key, value] : engine::PrefsFile(folder.string()).Load())
        std::visit([&](const auto& held) { stored[key] = held; }, value);
    return stored;
}

/// Plays a scenario's steps on the launched game, acting only through the hand (pointer, stick, back key).
class Player {
public:
    Player(game::App& app, playtest::Services& services, std::uint64_t seed, playtest::Trace& trace,
           const playtest::LogTail& log, fs::path out)
        : _app(app), _services(services), _seed(seed), _trace(trace), _log(log), _out(std::move(out)), _screens(trace) {
        _app.GetRun().GetInput().AddSource(&_hand);
    }
    ~Player() { _app.GetRun().GetInput().RemoveSource(&_hand); }
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    /// Plays the steps in order; returns the message of the first that did not finish, or "" when all did.
    std::string Play(const std::vector<playtest::Step>& steps) {
        for (size_t i = 0; i < steps.size(); ++i) {
            const std::string which = "step " + std::to_string(i + 1) + " " + steps[i].text;
            _stepIndex = i;
            if (std::string why = Do(steps[i]); !why.empty())
                return std::string(which).append(" did not finish: ").append(why);
        }
        return "";
    }

private:
    engine::Run& GetRun() { return _app.GetRun(); }

    // One frame at 60 a second; false when the game has quit.
    bool Frame() {
        if (GetRun().QuitRequested() || g_stop.load()) return false;
        // Lines written during the frame carry the time the frame is at.
        _trace.SetTime(GetRun().GetClock().RealTime() + 1.0 / kFramesPerSecond);
        _app.Frame(1.0 / kFramesPerSecond);
        _screens.AfterFrame();
        _services.AfterFrame(GetRun().GetClock().RealTime());
        return true;
    }
    std::string Quitted() { return "the game quit at " + std::to_string(GetRun().GetClock().RealTime()) + " s"; }
    // Frames until the hand has handed over everything queued.
    std::string Drain() {
        while (!_hand.Idle())
            if (!Frame()) return Quitted();
        return "";
    }
    std::string OnScreen() const { return "on screen: " + playtest::screen::Look().dump(); }

    std::string LetGo() {
        _finger.StopSteering();
        return Drain();
    }
    std::string TapAt(glm::vec2 centre) {
        _finger.Tap(centre);
        return Drain();
    }

    std::string WalkTo(const playtest::Step& step) {
        playtest::Steering steering;
        const auto frames = std::llround(step.seconds * kFramesPerSecond);
        bool seen = false, played = false;
        float closest = std::numeric_limits<float>::max();
        long long closestFrame = 0;
        for (long long frame = 0; frame < frames; ++frame) {
            // The level may end the walk: a catch or the door takes the player out of play.
            const std::optional<bool> inPlay = playtest::LevelInPlay();
            if (played && inPlay == false) return LetGo();
            played = played || inPlay == true;
            const std::optional<glm::vec2> goal = playtest::FindWorldObject(step.name);
            if (!goal && seen) return LetGo();  // taken or gone: reached
            if (goal) seen = true;
            const std::optional<glm::vec2> at = playtest::PlayerPosition();
            if (!at) return "there is no player to walk; " + OnScreen();
            if (goal && (glm::distance(*at, *goal) < kArrived || playtest::Steering::AsNearAsItGets(*goal)))
                return LetGo();
            // Pressed against a solid thing: as near as it gets once a second brings it no nearer.
            if (goal) {
                const float distance = glm::distance(*at, *goal);
                if (distance < closest - 0.05f) {
                    closest = distance;
                    closestFrame = frame;
                } else if (distance < kSolidReach && frame - closestFrame > kFramesPerSecond) {
                    return LetGo();
                }
            }
            _finger.Steer(goal ? steering.Toward(*goal, 0.0f, GetRun().GetClock().RealTime()) : glm::vec2(0.0f));
            if (!Frame()) return Quitted();
        }
        LetGo();
        const std::optional<glm::vec2> at = playtest::PlayerPosition();
        return seen ? "the player did not get there in " + std::to_string(step.seconds) + " s" +
                          (at ? " (it is at " + std::to_string(at->x) + ", " + std::to_string(at->y) + ")" : "")
                    : "there is no object named \"" + step.name + "\"";
    }

    std::string PlayLevel(const playtest::Step& step) {
        const bool win = step.name == "win";
        playtest::Bot bot(win);
        std::optional<bool> result;
        const auto heard = game::ServicesDispatch::Add<game::GameplayService>([&result](game::GameplayService& m) {
                               if (m.name == game::GameplayService::Result && !result) result = m.geneBool;
                           }).Scoped();
        const auto frames = std::llround(step.seconds * kFramesPerSecond);
        for (long long frame = 0; frame < frames && !result; ++frame) {
            // Offers are declined: the bot plays its one life.
            if (const std::optional<glm::vec2> decline = playtest::screen::ControlCentre("Decline")) {
                if (std::string why = TapAt(*decline); !why.empty()) return why;
                continue;
            }
            const glm::vec2 axis = bot.Decide(GetRun().GetClock().RealTime());
            _finger.Steer(axis);
            if (!Frame()) return Quitted();
        }
        if (std::string why = LetGo(); !why.empty()) return why;
        if (!result)
            return "no result after " + std::to_string(step.seconds) + " s, " + bot.Doing() + "; " + OnScreen();
        if (*result != win) return std::string("the level was ") + (*result ? "won" : "lost") + ", " + bot.Doing();
        return "";
    }

    // The screens and the last lines of the log, for a campaign that could not go on.
    std::string Stuck(const std::string& why, const playtest::Campaign& campaign) const {
        std::string message = why + " (" + campaign.Progress() +
                              "); screens: " + Json(game::Vx::View::Manager::StackNames()).dump() + "; " + OnScreen();
        message += "; last log lines:";
        for (const std::string& line : _log.Lines())
            message += "\n    " + line;
        return message;
    }

    std::string PlayCampaign(const playtest::Step& step) {
        playtest::Campaign campaign(step.count);
        while (!campaign.Done()) {
            const double now = GetRun().GetClock().RealTime();
            const std::optional<std::string> top = _screens.Top();
            const playtest::CampaignMove move = campaign.Decide(top, top && _screens.AtRest(*top), now);
            if (!campaign.Failure().empty()) {
                LetGo();
                return Stuck(campaign.Failure(), campaign);
            }
            switch (move.kind) {
                case playtest::CampaignMove::Kind::Tap:
                    if (const std::optional<glm::vec2> at = playtest::screen::ControlCentre(move.control))
                        if (std::string why = TapAt(*at); !why.empty()) return why;
                    continue;
                case playtest::CampaignMove::Kind::Steer:
                    _finger.Steer(move.axis);
                    break;
                case playtest::CampaignMove::Kind::Wait:
                    if (_finger.Steering()) LetGo();
                    break;
            }
            if (!Frame()) return Quitted();
        }
        return LetGo();
    }

    // Lets `seconds` of simulated time pass, at most until `until`.
    std::string RunFor(double seconds, double until) {
        const double end = std::min(GetRun().GetClock().RealTime() + seconds, until);
        while (GetRun().GetClock().RealTime() < end)
            if (!Frame()) return Quitted();
        return "";
    }

    // Away: the pause hooks run, real time passes, then the app comes back. Over a full-screen ad the game is paused
    // already, and stays so until the ad closes.
    std::string Away(double seconds) {
        const bool wasPaused = GetRun().Paused();
        GetRun().SetPaused(true);
        const auto frames = std::llround(seconds * kFramesPerSecond);
        for (long long frame = 0; frame < frames; ++frame)
            if (!Frame()) return Quitted();
        if (!wasPaused) GetRun().SetPaused(false);
        return "";
    }

    static void SetNetwork(const std::string& name) {
        // What the device reports from the next check on; the game's guards look once a second.
        using game::TrevikGames::TrevikAds::NetworkReachability;
        game::TrevikGames::TrevikAds::InternetReachability::Set(name == "offline" ? NetworkReachability::NotReachable
                                                                : name == "mobile"
                                                                    ? NetworkReachability::ViaCarrierDataNetwork
                                                                    : NetworkReachability::ViaLocalAreaNetwork);
    }

    std::string DoMonkeyMove(const playtest::MonkeyMove& move, double until) {
        using Kind = playtest::MonkeyMove::Kind;
        switch (move.kind) {
            case Kind::Tap:
                return TapAt(move.from);
            case Kind::Drag: {
                _finger.Lift();
                const glm::vec2 from = move.from, to = move.to;
                const double seconds = std::min(move.seconds, until - GetRun().GetClock().RealTime());
                const int frames = std::max(2, int(std::lround(seconds * kFramesPerSecond)));
                _hand.Queue({[from](engine::Input& input) { input.PressPointer(from); }});
                for (int frame = 1; frame <= frames; ++frame) {
                    const glm::vec2 at = glm::mix(from, to, float(frame) / float(frames));
                    _hand.Queue({[at](engine::Input& input) { input.MovePointer(at); }});
                }
                _hand.Queue({[to](engine::Input& input) { input.ReleasePointer(to); }});
                return Drain();
            }
            case Kind::Stick: {
                // The deflection wanders a little, as a thumb's does, then the stick is let go.
                const double end = std::min(GetRun().GetClock().RealTime() + move.seconds, until);
                glm::vec2 axis = move.axis;
                int frame = 0;
                while (GetRun().GetClock().RealTime() < end) {
                    if (frame++ % (kFramesPerSecond / 2) == 0) {
                        const float turn = 0.3f * std::sin(float(frame) * 0.7f);
                        axis = glm::vec2(move.axis.x * std::cos(turn) - move.axis.y * std::sin(turn),
                                         move.axis.x * std::sin(turn) + move.axis.y * std::cos(turn));
                    }
                    _finger.Steer(axis);
                    if (!Frame()) return Quitted();
                }
                return LetGo();
            }
            case Kind::Back:
                _finger.Lift();
                _hand.Queue({[](engine::Input& input) { input.PressBack(); }});
                return Drain();
            case Kind::Background:
                if (std::string why = LetGo(); !why.empty()) return why;
                return Away(std::min(move.seconds, std::max(0.0, until - GetRun().GetClock().RealTime())));
            case Kind::Network:
                SetNetwork(move.network);
                return "";
            case Kind::Ads:
                for (const auto& [format, script] : move.ads)
                    playtest::Services::SetAds(format, script);
                return "";
            case Kind::Firebase:
                playtest::Services::SetFirebase(move.ready, move.fetch, move.token, move.answerSeconds);
                return "";
            case Kind::Http:
                _services.SetHttp(move.http);
                return "";
            case Kind::Idle:
                return "";
        }
        return "";
    }

    // Random moves until the time is up; then the finger is lifted and the world is healthy again.
    std::string Monkey(const playtest::Step& step) {
        playtest::Monkey monkey(_seed * 1000003u + _stepIndex);
        const double until = GetRun().GetClock().RealTime() + step.seconds;
        while (GetRun().GetClock().RealTime() < until) {
            const glm::vec2 size(engine::Renderer::Current().ScreenSize());
            const playtest::MonkeyMove move =
                monkey.Next(playtest::screen::Controls(), size, playtest::screen::FindStick().has_value());
            // A tap anywhere that would land on a development panel (debug builds) is held back: no player has it.
            const bool heldBack = move.kind == playtest::MonkeyMove::Kind::Tap && move.control.empty() &&
                                  playtest::screen::OverDebugControl(move.from);
            Json line = move.Describe();
            if (heldBack) line["held_back"] = true;
            _trace.Write("monkey", line);
            if (heldBack) continue;
            if (std::string why = DoMonkeyMove(move, until); !why.empty()) return why;
            if (std::string why = RunFor(move.pause, until); !why.empty()) return why;
        }
        if (std::string why = LetGo(); !why.empty()) return why;
        _services.Heal();
        _trace.Write("monkey", Json{{"do", "heal"}});
        return "";
    }

    std::string Do(const playtest::Step& step) {
        using Kind = playtest::Step::Kind;
        switch (step.kind) {
            case Kind::Wait: {
                const auto frames = std::llround(step.seconds * kFramesPerSecond);
                for (long long frame = 0; frame < frames; ++frame)
                    if (!Frame()) return Quitted();
                return "";
            }
            case Kind::WaitScreen: {
                const auto frames = std::llround(step.seconds * kFramesPerSecond);
                for (long long frame = 0; frame < frames && !_screens.AtRest(step.screen); ++frame)
                    if (!Frame()) return Quitted();
                if (_screens.AtRest(step.screen)) return "";
                const auto top = _screens.Top();
                return "after " + std::to_string(step.seconds) + " s the top screen is " +
                       (top ? "\"" + *top + "\"" + (*top == step.screen ? ", still moving" : "") : "none");
            }
            case Kind::Tap: {
                // The stick is let go in frames of its own first: the control is looked for once it is.
                _finger.Lift();
                if (std::string why = Drain(); !why.empty()) return why;
                const std::optional<glm::vec2> at = playtest::screen::ControlCentre(step.name);
                if (!at) return "no visible control named \"" + step.name + "\"; " + OnScreen();
                return TapAt(*at);
            }
            case Kind::Stick: {
                if (!_finger.PushStick(glm::vec2(step.axis[0], step.axis[1]))) return Frame() ? "" : Quitted();
                return Drain();
            }
            case Kind::WalkTo:
                return WalkTo(step);
            case Kind::Play:
                return PlayLevel(step);
            case Kind::Campaign:
                return PlayCampaign(step);
            case Kind::Back:
                _hand.Queue({[](engine::Input& input) { input.PressBack(); }});
                return Drain();
            case Kind::Background:
                return Away(step.seconds);
            case Kind::Network:
                SetNetwork(step.name);
                return "";
            case Kind::Monkey:
                return Monkey(step);
            case Kind::Look: {
                // What is seen, and what is heard and felt: the levels the sound plays at and the vibration.
                Json look = playtest::screen::Look();
                look["sound"] = Json{{"music", game::AudioControl::BgmVolume()},
                                     {"effects", game::AudioControl::SfxVolume()},
                                     {"vibration", engine::Haptics::Enabled()}};
                _trace.Write("look", look);
                return "";
            }
            case Kind::Screenshot: {
                std::string error;
                const fs::path path = (_out.empty() ? fs::path(".") : _out) / step.name;
                if (!engine::Renderer::Current().Screenshot(path.string(), error))
                    return "cannot save the screenshot " + path.string() + ": " + error;
                return "";
            }
            case Kind::Scene: {
                const engine::SceneOp op = GetRun().Scenes().Load(step.name, engine::LoadMode::Single);
                for (int frame = 0; !op->IsDone(); ++frame) {
                    if (frame >= 10 * kFramesPerSecond) return "the scene did not arrive in 10 s";
                    if (!Frame()) return Quitted();
                }
                return op->Succeeded() ? "" : "the scene did not load: " + op->Error();
            }
        }
        return "";
    }

    game::App& _app;
    playtest::Services& _services;
    std::uint64_t _seed;
    size_t _stepIndex = 0;
    playtest::Trace& _trace;
    const playtest::LogTail& _log;
    fs::path _out;
    playtest::Hand _hand;
    playtest::Finger _finger{_hand};
    playtest::ScreenWatch _screens;  // traces the screen stack after each frame
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli("Plays a scenario on the real game, headless and as fast as it can; writes the trace to stdout.",
                 "playtest");
    std::string scenarioPath, outDir, dataDir, answers = "clock";
    playtest::Answering answering;
    cli.add_option("SCENARIO", scenarioPath, "The scenario, a JSON file")->required();
    cli.add_option("--out", outDir, "Folder for screenshots (made if missing)")->option_text("DIR");
    cli.add_option("--data-dir", dataDir, "Data folder of the game, kept (default: a fresh temporary one)")
        ->option_text("DIR");
    cli.add_option("--answers", answers,
                   "When the stand-ins answer: by the simulated clock (clock, repeatable), or from their worker "
                   "threads on the wall clock (worker, as in the game)")
        ->check(CLI::IsMember({"clock", "worker"}))
        ->option_text("clock|worker");
    cli.add_option("--ingest", answering.ingestUrl,
                   "Send uploads over HTTP to this address, as the game does (default: answered in process)")
        ->option_text("URL");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(cli.help().c_str(), stdout);
        return 0;
    } catch (const CLI::ParseError& error) {
        std::fprintf(stderr, "playtest: %s (see --help)\n", error.what());
        return 2;
    }

    std::string text, error;
    playtest::Scenario scenario;
    if (!ReadFile(scenarioPath, text)) {
        std::fprintf(stderr, "playtest: cannot read the scenario '%s'\n", scenarioPath.c_str());
        return 2;
    }
    if (!playtest::Scenario::Parse(text, scenario, error)) {
        std::fprintf(stderr, "playtest: bad scenario '%s': %s\n", scenarioPath.c_str(), error.c_str());
        return 2;
    }
    answering.workerThreads = answers == "worker";
    std::error_code made;
    if (!outDir.empty() && !fs::create_directories(outDir, made) && made) {
        std::fprintf(stderr, "playtest: cannot make the folder '%s': %s\n", outDir.c_str(), made.message().c_str());
        return 1;
    }

    // Before the launch, so a signal that comes while the game starts still ends it cleanly.
    std::signal(SIGINT, AskToStop);
    std::signal(SIGTERM, AskToStop);
    const auto wallStart = std::chrono::steady_clock::now();
    DataFolder data(dataDir);
    playtest::Trace trace(stdout);
    engine::Log::SetEcho(false);
    playtest::LogTail log;
    const int listener = engine::Log::AddListener([&trace, &log](const engine::LogEntry& entry) {
        trace.Write("log", Json{{"level", LevelName(entry.level)}, {"text", entry.text}});
        log.Add(std::string(LevelName(entry.level)) + ": " + entry.text);
    });

    game::AppOptions options;
    options.dataDir = data.Path();
    options.seed = scenario.seed;
    options.scene = scenario.scene;
    game::LaunchFailure failure;
    std::string failed;
    long long frames = 0;
    if (!StorePreferences(scenario, data.Path(), failed)) {
        failed = "cannot store the scenario's preferences: " + failed;
    } else if (std::unique_ptr<game::App> app = game::App::Launch(options, failure)) {
        playtest::Services services(scenario, trace, answering);
        // Saves still go through the writer thread, but each frame end waits for its save, so the trace logs it at
        // the same moment every run. With the stand-ins on their own threads the run is not repeatable anyway, and
        // the writer is left to race the frame as it does in the game.
        if (engine::Preferences* prefs = app->GetRun().Prefs(); prefs && !answering.workerThreads)
            prefs->SetSaveWaits(true);
        if (scenario.screen) engine::Renderer::Current().SetScreenSize({(*scenario.screen)[0], (*scenario.screen)[1]});
        Player player(*app, services, scenario.seed, trace, log, outDir);
        failed = player.Play(scenario.steps);
        app->Quit();
        frames = app->GetRun().GetClock().FrameCount();
    } else {
        failed = "the game did not start: " + failure.message;
    }
    engine::Log::RemoveListener(listener);
    engine::Log::SetEcho(true);

    const Json stored = StoredPreferences(data.Path());
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    Json end{{"preferences", stored}, {"frames", frames}, {"wall_seconds", wallSeconds}};
    // Asked to quit: the game's answer to that is a clean exit, wherever the scenario was.
    if (g_stop.load()) {
        end["quit"] = "signal";
        failed.clear();
    }
    trace.Write("end", end);
    if (!failed.empty()) {
        std::fprintf(stderr, "playtest: %s\n", failed.c_str());
        return 1;
    }
    return 0;
}
