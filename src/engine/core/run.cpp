#include "engine/core/run.h"

#include <stdexcept>

#include "engine/animation/animation_driver.h"
#include "engine/audio/audio_system.h"
#include "engine/content/data_asset.h"
#include "engine/content/scene_builder.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/gfx/renderer.h"
#include "engine/registry/registry.h"
#include "engine/skeleton/skeleton_renderer.h"

namespace engine {
namespace {
Run* g_current = nullptr;  // the main thread's run; worker threads never read it
}

namespace detail {
SlotTable<Object>& ObjectSlots() {
    return Run::Current().GetWorld().ObjectSlots();
}
SlotTable<Component>& ComponentSlots() {
    return Run::Current().GetWorld().ComponentSlots();
}
void ThrowEmptyHandle(const char* typeName) {
    throw EmptyHandleError(std::string("Empty or destroyed reference to ") + typeName);
}
}  // namespace detail

Run::Run(RunOptions options)
    : _options(std::move(options)), _previous(g_current), _random(_options.seed), _registry(new Registry()) {
    g_current = this;
    RegisterEngineClasses(*_registry);
    // A name without a folder is a screen scene ("Home" is scenes/Home.json); a name with one is a resource path,
    // as the catalogue's stage scenes are.
    _scenes.SetBuilder([](World& world, const std::string& name) {
        BuiltRoots built = BuildFromFile(world, name.find('/') == std::string::npos ? "scenes/" + name : name);
        return SceneContent{std::move(built.roots), std::move(built.error)};
    });
    _catalogue.SetLoader([](const CatalogueEntry& entry, std::string& error) -> std::shared_ptr<Asset> {
        if (entry.type == "scene") {
            error = "'" + entry.key + "' is a scene: load it through the scene manager";
            return nullptr;
        }
        if (entry.type == SkeletonData::kTypeName) return SkeletonData::Load(entry.path, error);
        auto asset = LoadDataAsset(entry.path);
        if (!asset) error = "Asset '" + entry.key + "' (" + entry.path + ") could not be loaded";
        return asset;
    });
    _world.SetRoutineOwnerStopped([this](Component& owner) { _tasks.StopRoutinesOf(owner); });
}

Run::~Run() {
    _world.DestroyAll();
    _tweens.Clear();
    _tasks.Shutdown();  // task frames still waiting are destroyed while the statics they may read still exist
    _posts.Clear();
    _statics.Clear();
    g_current = _previous;
}

Run& Run::Current() {
    if (!g_current) throw std::logic_error("No engine run is active");
    return *g_current;
}

Run* Run::TryCurrent() {
    return g_current;
}

void Run::Frame(double realSeconds) {
    // 1. Input, then work posted from other threads.
    _input.BeginFrame();
    _posts.RunPending();
    if (_paused) {
        _clock.AdvanceRealOnly(realSeconds);
        _resumeCapped = true;
        PausedFrame();
        return;
    }
    const int fixedSteps = _clock.BeginFrame(_resumeCapped ? Clock::kFixedDeltaTime : realSeconds);
    _resumeCapped = false;
    // 2. Scenes that have arrived.
    _scenes.ProcessArrivals(_clock.FrameCount());
    _catalogue.ProcessArrivals(_clock.FrameCount());
    // 3. First-frame hooks.
    _world.RunStarts();
    // 4. Fixed steps: fixed hooks, physics, then trigger enter and exit.
    for (int i = 0; i < fixedSteps; ++i) {
        _clock.BeginFixedStep();
        _world.RunFixedUpdate();
        _physics.Step(Clock::kFixedDeltaTime);
        _clock.EndFixedStep();
    }
    // 5. Update hooks, then routines, tasks, tweens, agents and animation.
    _world.RunUpdate();
    _tasks.Step();
    _tweens.Step();
    _navigation.Update(_clock.DeltaTime());
    if (auto* animation = _statics.Find<AnimationDriver>()) animation->Step(_clock);
    if (SkeletonAnimator* skeletons = _statics.Find<SkeletonAnimator>())
        skeletons->Step(_clock.DeltaTime(), _clock.UnscaledDeltaTime());
    if (auto* audio = _statics.Find<AudioSystem>()) audio->Update(_clock.UnscaledDeltaTime());
    // 6. Late-update hooks.
    _world.RunLateUpdate();
    // 7. Deferred destruction; changed preferences go to disk.
    _world.FlushDestroyed();
    if (_prefs) _prefs->Save();
    // 8. Drawing (nothing when headless, unless a renderer has a window to draw to).
    if (Renderer* renderer = _statics.Find<Renderer>()) renderer->DrawFrame();
}

// The game stands still; a system overlay over it (Object::SetRunsWhilePaused) still starts, updates, goes when
// destroyed and is drawn, by real time. One more frame is drawn after the last overlay went, so that the screen
// does not keep showing it.
void Run::PausedFrame() {
    const bool overlay = _world.HasPausedRunners();
    if (!overlay && !_pausedOverlayDrawn) return;
    _pausedOverlayDrawn = overlay;
    if (overlay) {
        _world.RunStarts(true);
        _world.RunUpdate(true);
        _world.RunLateUpdate(true);
        _world.FlushDestroyed();
    }
    if (Renderer* renderer = _statics.Find<Renderer>()) renderer->DrawFrame();
}

void Run::Advance(double seconds, double frameSeconds) {
    for (double passed = 0.0; passed + 1e-9 < seconds && !_quitRequested; passed += frameSeconds)
        Frame(frameSeconds);
}

void Run::SetPaused(bool paused) {
    if (_paused == paused) return;
    _paused = paused;
    if (auto* audio = _statics.Find<AudioSystem>()) audio->SetAppPaused(paused);
    _world.BroadcastPause(paused);
    if (paused && _prefs) _prefs->SaveNow();
}

void Run::SetFocused(bool focused) {
    if (_focused == focused) return;
    _focused = focused;
    _world.BroadcastFocus(focused);
}

void Run::Quit() {
    if (_quitRequested) return;
    _quitRequested = true;
    _world.BroadcastQuit();
    if (_prefs) _prefs->SaveNow();
}

}  // namespace engine
