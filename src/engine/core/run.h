#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/asset_catalogue.h"
#include "engine/core/per_run.h"
#include "engine/core/post_queue.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/device/platform.h"
#include "engine/input/input.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/scene_manager.h"
#include "engine/task/task_scheduler.h"
#include "engine/time/clock.h"
#include "engine/tween/tween_runner.h"

namespace engine {

class Registry;

struct RunOptions {
    std::filesystem::path assetDir = "assets";
    std::filesystem::path dataDir;  // empty: the user's data folder
    uint64_t seed = 1;
    Platform platform = Platform::Android;  // what the run reports to the game (see platform.h)
};

/// The running engine: owns every scene and object, the clock, the random source, the post queue and the storage of
/// the game's statics, and runs one frame at a time. One run exists at a time; when it is destroyed everything it
/// owns goes with it, in reverse order, so a test can start the game twice in one process.
class Run {
public:
    explicit Run(RunOptions options = {});
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    static Run& Current();
    static Run* TryCurrent();

    const RunOptions& Options() const { return _options; }
    World& GetWorld() { return _world; }
    Clock& GetClock() { return _clock; }
    RandomSource& GetRandom() { return _random; }
    PostQueue& Posts() { return _posts; }
    RunStatics& Statics() { return _statics; }
    SceneManager& Scenes() { return _scenes; }
    /// The stored preferences, once the app has opened them (null in tests that need none).
    Preferences* Prefs() { return _prefs.get(); }
    /// Takes the opened preferences: changes then go to disk at the end of each frame, and at once on pause and
    /// quit.
    void AttachPreferences(std::unique_ptr<Preferences> prefs) { _prefs = std::move(prefs); }
    AssetCatalogue& Catalogue() { return _catalogue; }
    PhysicsWorld& GetPhysics() { return _physics; }
    Navigation& GetNavigation() { return _navigation; }
    /// The classes that scene and data files may name; the engine's own are registered when the run starts.
    Registry& GetRegistry() { return *_registry; }
    TaskScheduler& Tasks() { return _tasks; }
    TweenRunner& Tweens() { return _tweens; }
    /// Pointer, keys, back key and joystick axis of this frame (filled in frame step 1).
    Input& GetInput() { return _input; }

    /// One frame, `realSeconds` after the previous one, in the engine's fixed order. While the app is in the
    /// background only real time and posted work move.
    void Frame(double realSeconds);
    /// Runs frames of a fixed length until `seconds` of real time have passed (tests and tools).
    void Advance(double seconds, double frameSeconds = 1.0 / 60.0);

    /// The app went to the background (or a full-screen ad covers it): game frames stop and pause hooks run. Posted
    /// work still runs, and so does a system overlay (Object::SetRunsWhilePaused): it updates, takes the pointer
    /// and is drawn.
    void SetPaused(bool paused);
    bool Paused() const { return _paused; }
    void SetFocused(bool focused);
    /// Runs quit hooks once and marks the run as finished; the caller's loop ends.
    void Quit();
    bool QuitRequested() const { return _quitRequested; }

private:
    void PausedFrame();

    RunOptions _options;
    Run* _previous;
    Clock _clock;
    RandomSource _random;
    PostQueue _posts;
    std::unique_ptr<Preferences> _prefs;  // outlives the world, whose destroy hooks may still write
    // Before the statics and the world, so that class names can be asked for in any destroy hook.
    std::unique_ptr<Registry> _registry;
    // Statics are declared before the world so that they outlive every object's destroy hook.
    RunStatics _statics;
    World _world;
    SceneManager _scenes{_world, _clock};
    AssetCatalogue _catalogue{_clock};
    // The world's destroy hooks run in our destructor, while these still exist.
    PhysicsWorld _physics;
    Navigation _navigation{_posts};
    TaskScheduler _tasks{_clock, _world};
    TweenRunner _tweens{_clock, _random};
    Input _input;
    bool _paused = false;
    bool _focused = true;
    bool _quitRequested = false;
    bool _resumeCapped = false;
    bool _pausedOverlayDrawn = false;
};

template <class T>
T& PerRun() {
    return Run::Current().Statics().Get<T>();
}

}  // namespace engine
