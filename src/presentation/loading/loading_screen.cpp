/*
 * Keeps one loading screen per resource path for the run and shows or hides it on request.
 * LoadingAnywhere makes a screen through Init on first use, remembers which one is showing and
 * drives it through ILoadingScreen. LoadingScreen counts game time in OnUpdate from the moment of
 * Show, and its Hide leaves the actual deactivation to a task that waits until that timer reaches
 * the minimum.
 */
#include "presentation/loading/loading_screen.h"

#include "engine/content/scene_builder.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/registry/registry.h"
#include "engine/task/waits.h"

namespace game::Lumatra::Utils {
namespace {

struct AnywhereState {
    float minimumLoadTime = 0.0f;
    bool loading = false;
    // Held weakly: a screen destroyed elsewhere drops out instead of dangling.
    std::map<std::string, engine::Handle<engine::Component>> cachedLoadingScreens;
    // The screen that a Hide without a path acts on; the same component is also held in the cache.
    engine::Handle<engine::Component> currentLoadingScreen;
};

AnywhereState& State() {
    return engine::PerRun<AnywhereState>();
}

// A cross-cast, since ILoadingScreen is not derived from Component. An empty handle, or one whose
// screen was destroyed, gives null.
ILoadingScreen* AsScreen(const engine::Handle<engine::Component>& handle) {
    return dynamic_cast<ILoadingScreen*>(handle.Get());
}

// A task of its own rather than a routine of the screen: deactivating the screen would end its routine halfway.
engine::Task<> Co_HideAfterMinimum(engine::Handle<LoadingScreen> screen, std::function<void()> onHide) {
    // Both values are read again each frame, so a minimum changed during the wait takes effect.
    // With a timer at 0.4 and a minimum of 1.0, about 0.6 more seconds of game time pass.
    while (screen && screen->Timer() < screen->MinimumLoadingTime())
        co_await engine::NextFrame();
    // The screen may have been destroyed during the wait. `onHide` still runs then, so its caller
    // is not left waiting.
    if (screen) screen->GetObject().SetActive(false);
    if (onHide) onHide();
}

}  // namespace

void LoadingScreen::SetProgress(float value) {
    // Stored even without a bar, so GetProgress reports it either way.
    _progress = value;
    if (engine::Slider* bar = _loadingBar.Get()) bar->SetValue(value);
}

void LoadingScreen::Show(std::function<void()> onShown) {
    _timerLoad = 0.0f;
    GetObject().SetActive(true);
    if (onShown) onShown();
}

void LoadingScreen::Hide(std::function<void()> onHide) {
    // Also true when only a parent is inactive. There is nothing visible to hold up, so the
    // callback runs without a wait.
    if (!GetObject().ActiveInHierarchy()) {
        if (onHide) onHide();
        return;
    }
    Co_HideAfterMinimum(engine::Handle<LoadingScreen>(this), std::move(onHide)).Forget();
}

float LoadingScreen::MinimumLoadingTime() const {
    // An own minimum of 0 means no minimum; the default of -1 takes the shared one.
    return _minimumLoadingTime >= 0.0f ? _minimumLoadingTime : LoadingAnywhere::MinimumLoadTime();
}

void LoadingScreen::OnUpdate() {
    _timerLoad += engine::Run::Current().GetClock().DeltaTime();
}

void LoadingScreen::Describe(engine::Class<LoadingScreen>& type) {
    type.Field("loadingBar", &LoadingScreen::_loadingBar)
        .Field("_progress", &LoadingScreen::_progress)
        .Field("minimumLoadingTime", &LoadingScreen::_minimumLoadingTime);
}

float LoadingAnywhere::MinimumLoadTime() {
    return State().minimumLoadTime;
}

void LoadingAnywhere::SetMinimumLoadTime(float seconds) {
    State().minimumLoadTime = seconds;
}

bool LoadingAnywhere::Loading() {
    return State().loading;
}

void LoadingAnywhere::Init(const std::string& prefabPath) {
    AnywhereState& state = State();
    // The index operator adds an empty entry for a new path. The erase below removes it, or a dead
    // one, so a failed attempt leaves no entry and the next call tries again.
    if (AsScreen(state.cachedLoadingScreens[prefabPath])) return;
    state.cachedLoadingScreens.erase(prefabPath);
    engine::Object* copy = engine::Instantiate("resources/" + prefabPath);
    if (!copy) {
        engine::Log::Error("No loading screen resource at '{}'", prefabPath);
        return;
    }
    // Takes the first component on the root that implements the interface; children are not
    // searched.
    engine::Component* screen = nullptr;
    for (size_t i = 0; i < copy->ComponentCount() && !screen; ++i)
        if (dynamic_cast<ILoadingScreen*>(&copy->ComponentAt(i))) screen = &copy->ComponentAt(i);
    if (!screen) {
        engine::Log::Error("The resource '{}' has no loading screen on its root", prefabPath);
        engine::Run::Current().GetWorld().Destroy(*copy);
        return;
    }
    state.cachedLoadingScreens[prefabPath] = screen;
    copy->SetActive(false);
    // Lets the cached screen outlive the scene change it is meant to cover.
    engine::Run::Current().GetWorld().DontDestroyOnLoad(*copy);
}

void LoadingAnywhere::Show(const std::string& prefabPath, std::function<void()> onShown) {
    Init(prefabPath);
    AnywhereState& state = State();
    const engine::Handle<engine::Component> cached = state.cachedLoadingScreens[prefabPath];
    ILoadingScreen* screen = AsScreen(cached);
    if (!screen) {  // Init has said why; the caller still goes on
        if (onShown) onShown();
        return;
    }
    // Set before Show, because `onShown` runs inside it and may already ask for the current
    // screen.
    state.currentLoadingScreen = cached;
    screen->Show(std::move(onShown));
    State().loading = true;
}

void LoadingAnywhere::Hide(const std::string& prefabPath, std::function<void()> onHide) {
    AnywhereState& state = State();
    ILoadingScreen* screen = nullptr;
    if (!prefabPath.empty()) {
        screen = GetCachedLoadingScreen(prefabPath);
        // A path that is not cached is only warned about: `onHide` still runs and the current
        // screen is still cleared below.
        if (!screen)
            engine::Log::Warning("cachedLoadingScreens does not contain key '" + prefabPath +
                                 "'. Check if the loading screen has been initialized.");
    } else {
        screen = AsScreen(state.currentLoadingScreen);
        if (!screen) {
            engine::Log::Warning("Hide failed. No loading screen is showing.");
            if (onHide) onHide();
            return;
        }
    }
    if (screen) {
        screen->Hide(std::move(onHide));
    } else if (onHide) {
        onHide();
    }
    // Reached as soon as the hide is requested, so Loading() is false while the screen may still
    // be waiting out its minimum.
    state.currentLoadingScreen.Reset();
    state.loading = false;
}

ILoadingScreen* LoadingAnywhere::GetCachedLoadingScreen(const std::string& templatePath) {
    AnywhereState& state = State();
    auto found = state.cachedLoadingScreens.find(templatePath);
    return found == state.cachedLoadingScreens.end() ? nullptr : AsScreen(found->second);
}

}  // namespace game::Lumatra::Utils
