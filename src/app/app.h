#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "app/app_options.h"
#include "app/settings.h"

namespace engine {
class Registry;
class Run;
class Window;
}  // namespace engine

namespace game {

/// Fills `registry` with the classes of every layer above the engine, lowest first, as a launch does; tools and
/// content checks that read the game's files without launching it use the same set.
void RegisterLayerClasses(engine::Registry& registry);

/// Why the game could not start, and the exit status that says so.
struct LaunchFailure {
    std::string message;  // one line
    int exitCode = 1;
};

/// The game, wired together: its settings, the engine run, the stored preferences (opened here, then held by the
/// run, which writes them at each frame end, on pause and on quit) and every layer's classes. The game's main() and
/// playtest both launch it, so a scenario plays exactly what a player starts. One at a time.
class App {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    /// Null with `failure` set when the settings are bad (exit 2), the data folder is taken (exit 1), or a window
    /// was asked for on a display without OpenGL ES 3 (exit 1). Opens the window when `options.window` is set and
    /// a display is present; else the game runs headless.
    static std::unique_ptr<App> Launch(const AppOptions& options, LaunchFailure& failure);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    engine::Run& GetRun() { return *_run; }
    const Settings& GetSettings() const { return _settings; }
    /// The game's window, null when headless.
    engine::Window* GetWindow() { return _window.get(); }

    /// One frame `realSeconds` after the previous one.
    void Frame(double realSeconds);
    /// Frames at 60 a second, sleeping between them (or waiting on the display's refresh), until the game quits
    /// (the window closed) or `stop` turns true (a signal handler sets it); then Quit. A late frame is not made up
    /// with a burst: the next one is due a frame after it.
    void RunPaced(const std::atomic<bool>& stop);
    /// Runs the quit hooks once, then writes the preferences at once.
    void Quit();

private:
    App(Settings settings, std::unique_ptr<engine::Run> run);

    // Tells the interface the window's density and safe area (the whole window on a desktop), again on resize.
    void UpdateScreenInfo();

    Settings _settings;
    std::unique_ptr<engine::Run> _run;
    // After the run, so it goes first: it unhooks itself from the run's input and renderer.
    std::unique_ptr<engine::Window> _window;
    int _screenWidth = 0;
    int _screenHeight = 0;
};

}  // namespace game
