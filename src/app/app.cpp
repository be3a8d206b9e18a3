#include "app/app.h"

#include <chrono>
#include <random>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/run.h"

namespace game {

std::unique_ptr<App> App::Launch(const AppOptions& options, LaunchFailure& failure) {
    engine::RunOptions run;
    run.assetDir = options.assetDir.empty() ? DefaultAssetDir() : options.assetDir;
    if (run.assetDir.empty()) {
        failure = {"cannot find the game's assets folder; set NL_ASSETS to it", 1};
        return nullptr;
    }
    Settings settings;
    if (std::string error; !Settings::Load(run.assetDir, options.settingsFile, settings, error)) {
        failure = {error, 2};
        return nullptr;
    }
    run.dataDir = options.dataDir;
    run.seed = options.seed ? *options.seed : std::random_device{}();

    auto app = std::unique_ptr<App>(new App(std::move(settings), std::make_unique<engine::Run>(std::move(run))));
    engine::Log::Info("There is no window yet: the game runs headless");
    return app;
}

App::App(Settings settings, std::unique_ptr<engine::Run> run) : _settings(std::move(settings)), _run(std::move(run)) {}

App::~App() = default;

void App::Frame(double realSeconds) {
    _run->Frame(realSeconds);
}

void App::RunPaced(const std::atomic<bool>& stop) {
    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
    Clock::time_point last = Clock::now();
    Clock::time_point due = last + frame;
    while (!stop.load() && !_run->QuitRequested()) {
        std::this_thread::sleep_until(due);
        const Clock::time_point now = Clock::now();
        Frame(std::chrono::duration<double>(now - last).count());
        last = now;
        due += frame;
        if (due < now) due = now + frame;
    }
    Quit();
}

void App::Quit() {
    _run->Quit();
}

}  // namespace game
