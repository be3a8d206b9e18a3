/*
 * Shows and hides one loading overlay per run, with its content made from a prefab or an
 * additively loaded scene. Initialize makes the persistent component; ToggleLoading then counts
 * requests and starts Co_Show or Co_Hide, keeping the running one in _fadeRoutine. Co_Show has
 * Co_EnsureContent build the content if there is none, and AdoptRoot records its root and canvas
 * group, which both fades drive. _state follows the fades, and ReleaseContent acts only while it
 * is Hidden.
 */
#include "presentation/loading/loading_overlay.h"

#include <algorithm>

#include "engine/content/scene_builder.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/core/scene.h"
#include "engine/registry/registry.h"
#include "engine/task/waits.h"

namespace game::TrevikGames::Core {
namespace {

constexpr float kFadeIn = 0.2f, kFadeOut = 0.15f, kMinVisible = 0.2f;  // seconds, without a configuration

struct OverlayStatics {
    engine::Handle<LoadingOverlay> instance;
    engine::Event<bool> toggled;
};

OverlayStatics& Statics() {
    return engine::PerRun<OverlayStatics>();
}

const engine::Clock& Clock() {
    return engine::Run::Current().GetClock();
}

}  // namespace

void LoadingOverlayConfig::Describe(engine::Class<LoadingOverlayConfig>& type) {
    type.Field("_source", &LoadingOverlayConfig::_source)
        .Field("_prefab", &LoadingOverlayConfig::_prefab)
        .Field("_sceneName", &LoadingOverlayConfig::_sceneName)
        .Field("_fadeInDuration", &LoadingOverlayConfig::_fadeInDuration)
        .Field("_fadeOutDuration", &LoadingOverlayConfig::_fadeOutDuration)
        .Field("_minVisibleSeconds", &LoadingOverlayConfig::_minVisibleSeconds);
}

void LoadingOverlay::Initialize(std::shared_ptr<LoadingOverlayConfig> config) {
    OverlayStatics& statics = Statics();
    // The first call wins: while an overlay lives, a later call returns here and its config is
    // dropped.
    if (statics.instance) return;
    engine::World& world = engine::Run::Current().GetWorld();
    engine::Object& object = world.CreateObject("[LoadingOverlay]");
    world.DontDestroyOnLoad(object);
    LoadingOverlay& overlay = object.AddComponent<LoadingOverlay>();
    overlay._config = std::move(config);
    statics.instance = &overlay;
}

LoadingOverlay* LoadingOverlay::Instance() {
    engine::Run* run = engine::Run::TryCurrent();
    // Looks the statics up without making them, so asking for the overlay outside a run or before
    // Initialize gives null.
    OverlayStatics* statics = run ? run->Statics().Find<OverlayStatics>() : nullptr;
    return statics ? statics->instance.Get() : nullptr;
}

engine::Event<bool>& LoadingOverlay::OnToggleLoading() {
    // Made on first use, so listeners can subscribe before Initialize.
    return Statics().toggled;
}

void LoadingOverlay::ToggleLoading(bool show, std::optional<LoadingOptions> options) {
    LoadingOverlay* overlay = Instance();
    if (!overlay) {
        engine::Log::Warning("[LoadingOverlay] Not initialized. Call Initialize(config) at app start.");
        return;
    }
    if (show) {
        // Requests nest: after show, show, hide the depth is 1 and the overlay stays; the second
        // hide brings it to 0 and lets the fade start.
        ++overlay->_requestDepth;
    } else {
        // A surplus hide stays at 0 rather than -1, where it would cancel out against a later
        // show.
        overlay->_requestDepth = std::max(0, overlay->_requestDepth - 1);
        if (overlay->_requestDepth != 0) return;
    }
    if (show == overlay->IsShown()) return;
    // Both routines write the same alpha and state, so the running one must stop before the other
    // starts.
    engine::StopRoutine(overlay->_fadeRoutine);
    overlay->_fadeRoutine = show ? engine::StartRoutine(*overlay, &LoadingOverlay::Co_Show, options)
                                 : engine::StartRoutine(*overlay, &LoadingOverlay::Co_Hide, options);
}

float LoadingOverlay::Configured(float LoadingOverlayConfig::* field, float fallback) const {
    // A configured value is taken as it is, zero included; the fallback serves only when there is
    // no config at all.
    return _config ? (*_config).*field : fallback;
}

engine::Task<> LoadingOverlay::Co_Show(std::optional<LoadingOptions> options) {
    _state = State::FadingIn;
    co_await Co_EnsureContent(false);
    // Only an option above 0 overrides the config, so an instant fade can come from the config but
    // not from options with FadeIn 0.
    const float fade = options && options->FadeIn > 0.0f ? options->FadeIn
                                                         : Configured(&LoadingOverlayConfig::_fadeInDuration, kFadeIn);
    if (engine::Object* root = _root.Get()) root->SetActive(true);
    if (engine::CanvasGroup* group = _canvasGroup.Get()) {
        // Input is blocked from the start of the fade, not from full opacity, unless the options
        // turn that off.
        group->SetBlocksRaycasts(options ? options->BlockInput : true);
        group->SetAlpha(fade <= 0.0f ? 1.0f : 0.0f);
    }
    if (fade > 0.0f) {
        for (float t = 0.0f; t < fade;) {
            // With a 0.2 s fade and 0.1 s frames alpha goes to 0.5, then 1. Unscaled time keeps
            // the fade running when the game's time scale is 0.
            t += Clock().UnscaledDeltaTime();
            // Looked up anew each frame, since the content may be destroyed while the routine is
            // suspended.
            if (engine::CanvasGroup* group = _canvasGroup.Get())
                group->SetAlpha(std::clamp(t / std::max(fade, 0.0001f), 0.0f, 1.0f));
            co_await engine::NextFrame();
        }
        if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(1.0f);
    }
    _state = State::Shown;
    // Taken at full opacity, so the minimum visible time does not include the fade in.
    _lastShowTime = Clock().UnscaledTimePrecise();
    // Cleared before the event: a listener may call ToggleLoading, which would otherwise stop this
    // routine from inside itself.
    _fadeRoutine = {};
    Statics().toggled.Raise(true);
}

engine::Task<> LoadingOverlay::Co_Hide(std::optional<LoadingOptions> options) {
    _state = State::FadingOut;
    // Unlike with the fades, an option of 0 counts here as a real value; a negative one defers to
    // the config.
    const float minimum = options && options->MinVisibleSeconds >= 0.0f
                              ? options->MinVisibleSeconds
                              : Configured(&LoadingOverlayConfig::_minVisibleSeconds, kMinVisible);
    const double shownFor = Clock().UnscaledTimePrecise() - _lastShowTime;
    // With a minimum of 0.2 s and 0.05 s shown, this waits the other 0.15 s.
    if (shownFor < minimum) co_await engine::DelayRealtime(minimum - shownFor);
    const float fade = options && options->FadeOut > 0.0f
                           ? options->FadeOut
                           : Configured(&LoadingOverlayConfig::_fadeOutDuration, kFadeOut);
    if (_canvasGroup) {
        if (fade > 0.0f) {
            for (float t = 0.0f; t < fade;) {
                t += Clock().UnscaledDeltaTime();
                if (engine::CanvasGroup* group = _canvasGroup.Get())
                    group->SetAlpha(1.0f - std::clamp(t / std::max(fade, 0.0001f), 0.0f, 1.0f));
                co_await engine::NextFrame();
            }
        }
        if (engine::CanvasGroup* group = _canvasGroup.Get()) {
            group->SetAlpha(0.0f);
            group->SetBlocksRaycasts(false);
        }
    }
    if (engine::Object* root = _root.Get()) root->SetActive(false);
    _state = State::Hidden;
    _fadeRoutine = {};
    Statics().toggled.Raise(false);
}

void LoadingOverlay::AdoptRoot(engine::Object& root, bool preloadOnly) {
    _root = &root;
    engine::CanvasGroup* group = root.GetComponentInChildren<engine::CanvasGroup>(true);
    if (!group) group = &root.AddComponent<engine::CanvasGroup>();
    // New content starts invisible and lets input through, so adopting it shows nothing until
    // Co_Show takes over.
    group->SetAlpha(0.0f);
    group->SetBlocksRaycasts(false);
    _canvasGroup = group;
    if (preloadOnly) root.SetActive(false);
}

engine::Task<> LoadingOverlay::Co_EnsureContent(bool preloadOnly) {
    if (!_config) {
        engine::Log::Error("[LoadingOverlay] Missing config. Initialize with a valid LoadingOverlayConfig.");
        co_return;
    }
    if (_root) co_return;
    engine::World& world = engine::Run::Current().GetWorld();
    if (_config->Source() == LoadingOverlayConfig::SourceType::Prefab) {
        if (_config->Prefab().empty()) {
            engine::Log::Error("[LoadingOverlay] The config has no template to show.");
            co_return;
        }
        engine::Object* copy = engine::Instantiate(_config->Prefab());
        if (!copy) {
            engine::Log::Error("[LoadingOverlay] The template '{}' could not be made.", _config->Prefab());
            co_return;
        }
        world.DontDestroyOnLoad(*copy);
        AdoptRoot(*copy, preloadOnly);
        co_return;
    }
    if (_config->SceneName().empty()) {
        engine::Log::Error("[LoadingOverlay] SceneName is empty in config.");
        co_return;
    }
    engine::SceneOp op = engine::Run::Current().Scenes().Load(_config->SceneName(), engine::LoadMode::Additive);
    if (!op) {
        engine::Log::Error("[LoadingOverlay] Failed to start additive scene load.");
        co_return;
    }
    op->SetAllowActivation(true);
    while (!op->IsDone())
        co_await engine::NextFrame();
    // Recorded before the root is looked for, so ReleaseContent can unload even a scene that turns
    // out to have none.
    _loadedScene = _config->SceneName();
    engine::Scene* scene = op->GetScene();
    if (!scene) co_return;
    if (scene->RootCount() == 0) {
        engine::Log::Warning("[LoadingOverlay] Additive scene loaded but no root found.");
        co_return;
    }
    engine::Object& root = scene->Root(0);
    AdoptRoot(root, preloadOnly);
    world.DontDestroyOnLoad(root);
}

void LoadingOverlay::PreloadContent() {
    LoadingOverlay* overlay = Instance();
    if (!overlay) {
        engine::Log::Warning("[LoadingOverlay] Not initialized. Call Initialize() first.");
        return;
    }
    // A loaded scene without a root leaves _root empty but its name set; testing both avoids
    // loading it again.
    if (overlay->_root || !overlay->_loadedScene.empty()) return;
    engine::StartRoutine(*overlay, &LoadingOverlay::Co_EnsureContent, true);
}

void LoadingOverlay::ReleaseContent() {
    LoadingOverlay* overlay = Instance();
    if (!overlay) return;
    if (overlay->_state != State::Hidden) {
        engine::Log::Warning("[LoadingOverlay] Cannot ReleaseContent while overlay is shown or animating.");
        return;
    }
    engine::StopRoutine(overlay->_fadeRoutine);
    engine::Run& run = engine::Run::Current();
    if (overlay->_config && overlay->_config->Source() == LoadingOverlayConfig::SourceType::Prefab) {
        if (engine::Object* root = overlay->_root.Get()) run.GetWorld().Destroy(*root);
    } else {
        if (overlay->_loadedScene.empty()) return;
        // The root was moved to the persistent scene; the scene itself goes as loaded.
        if (engine::Object* root = overlay->_root.Get()) run.GetWorld().Destroy(*root);
        if (engine::Scene* scene = run.GetWorld().FindScene(overlay->_loadedScene)) run.Scenes().Unload(*scene);
        overlay->_loadedScene.clear();
    }
    // Co_EnsureContent skips its work while _root is set, so clearing the handle is what lets the
    // next show build the content again.
    overlay->_root.Reset();
    overlay->_canvasGroup.Reset();
}

// Made in code by Initialize, never authored.
void LoadingOverlay::Describe(engine::Class<LoadingOverlay>&) {}

}  // namespace game::TrevikGames::Core
