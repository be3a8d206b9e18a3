// playtest SCENARIO.json [--out DIR] [--data-dir DIR]: plays the real game from launch, headless, on a simulated
// clock at 60 frames a second, as fast as it can, acting only as a player and the outside world can. The trace goes
// to standard output; messages to standard error. Exit 0: every step finished; 1: one did not; 2: bad scenario.
#include <CLI/CLI.hpp>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <variant>

#include "app/app.h"
#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/prefs/preferences.h"
#include "engine/prefs/prefs_file.h"
#include "scenario.h"
#include "screen_watch.h"
#include "services.h"
#include "trace.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr int kFramesPerSecond = 60;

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

/// One simulated frame; lines written during it carry the time the frame is at.
void PlayFrame(game::App& app, playtest::Trace& trace, playtest::ScreenWatch& screens) {
    trace.SetTime(app.GetRun().GetClock().RealTime() + 1.0 / kFramesPerSecond);
    app.Frame(1.0 / kFramesPerSecond);
    screens.AfterFrame();
}

std::string QuitMessage(const std::string& which, engine::Run& run) {
    return which + " did not finish: the game quit at " + std::to_string(run.GetClock().RealTime()) + " s";
}

/// Plays the steps in order; returns the message of the first that did not finish, or "" when all did.
std::string PlaySteps(const playtest::Scenario& scenario, game::App& app, playtest::Trace& trace) {
    engine::Run& run = app.GetRun();
    playtest::ScreenWatch screens(trace);
    for (size_t i = 0; i < scenario.steps.size(); ++i) {
        const playtest::Step& step = scenario.steps[i];
        const std::string which = "step " + std::to_string(i + 1) + " " + step.text;
        switch (step.kind) {
            case playtest::Step::Kind::Wait: {
                const auto frames = std::llround(step.seconds * kFramesPerSecond);
                for (long long frame = 0; frame < frames; ++frame) {
                    if (run.QuitRequested()) return QuitMessage(which, run);
                    PlayFrame(app, trace, screens);
                }
                break;
            }
            case playtest::Step::Kind::WaitScreen: {
                const auto frames = std::llround(step.seconds * kFramesPerSecond);
                long long frame = 0;
                for (; frame < frames && !screens.AtRest(step.screen); ++frame) {
                    if (run.QuitRequested()) return QuitMessage(which, run);
                    PlayFrame(app, trace, screens);
                }
                if (!screens.AtRest(step.screen)) {
                    const auto top = screens.Top();
                    return which + " did not finish: after " + std::to_string(step.seconds) + " s the top screen is " +
                           (top ? "\"" + *top + "\"" + (*top == step.screen ? ", still moving" : "") : "none");
                }
                break;
            }
        }
    }
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli("Plays a scenario on the real game, headless and as fast as it can; writes the trace to stdout.",
                 "playtest");
    std::string scenarioPath, outDir, dataDir;
    cli.add_option("SCENARIO", scenarioPath, "The scenario, a JSON file")->required();
    cli.add_option("--out", outDir, "Folder for screenshots (made if missing)")->option_text("DIR");
    cli.add_option("--data-dir", dataDir, "Data folder of the game, kept (default: a fresh temporary one)")
        ->option_text("DIR");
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
    std::error_code made;
    if (!outDir.empty() && !fs::create_directories(outDir, made) && made) {
        std::fprintf(stderr, "playtest: cannot make the folder '%s': %s\n", outDir.c_str(), made.message().c_str());
        return 1;
    }

    const auto wallStart = std::chrono::steady_clock::now();
    DataFolder data(dataDir);
    playtest::Trace trace(stdout);
    engine::Log::SetEcho(false);
    const int listener = engine::Log::AddListener([&trace](const engine::LogEntry& entry) {
        trace.Write("log", Json{{"level", LevelName(entry.level)}, {"text", entry.text}});
    });

    game::AppOptions options;
    options.dataDir = data.Path();
    options.seed = scenario.seed;
    game::LaunchFailure failure;
    std::string failed;
    long long frames = 0;
    if (!StorePreferences(scenario, data.Path(), failed)) {
        failed = "cannot store the scenario's preferences: " + failed;
    } else if (std::unique_ptr<game::App> app = game::App::Launch(options, failure)) {
        const playtest::Services services(scenario, trace);
        failed = PlaySteps(scenario, *app, trace);
        app->Quit();
        frames = app->GetRun().GetClock().FrameCount();
    } else {
        failed = "the game did not start: " + failure.message;
    }
    engine::Log::RemoveListener(listener);
    engine::Log::SetEcho(true);

    const Json stored = StoredPreferences(data.Path());
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    trace.Write("end", Json{{"preferences", stored}, {"frames", frames}, {"wall_seconds", wallSeconds}});
    if (!failed.empty()) {
        std::fprintf(stderr, "playtest: %s\n", failed.c_str());
        return 1;
    }
    return 0;
}
