#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/content/data_asset.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/task/routine.h"
#include "engine/ui/widgets/graphic.h"

namespace engine {
template <class T>
class Class;
}

namespace game::TrevikGames::Core {

/// What the loading overlay shows and how it fades, authored as a data asset.
class LoadingOverlayConfig : public engine::DataAsset {
public:
    enum class SourceType : int32_t { Prefab, Scene };

    SourceType Source() const { return _source; }
    /// The template file copied as the overlay's content ("templates/loading_overlay").
    const std::string& Prefab() const { return _prefab; }
    const std::string& SceneName() const { return _sceneName; }
    float FadeInDuration() const { return _fadeInDuration; }
    float FadeOutDuration() const { return _fadeOutDuration; }
    float MinVisibleSeconds() const { return _minVisibleSeconds; }

    static void Describe(engine::Class<LoadingOverlayConfig>& type);

    SourceType _source = SourceType::Prefab;
    std::string _prefab;
    std::string _sceneName;
    float _fadeInDuration = 0.2f;     // seconds, unscaled
    float _fadeOutDuration = 0.15f;   // seconds, unscaled
    float _minVisibleSeconds = 0.2f;  // seconds, unscaled
};

/// Per-request overrides; a value that is not used falls back to the configuration.
struct LoadingOptions {
    float FadeIn = -1.0f;   // used when above 0
    float FadeOut = -1.0f;  // used when above 0
    bool BlockInput = true;
    float MinVisibleSeconds = -1.0f;  // used when 0 or above
};

/// A persistent full-screen overlay that blocks input and fades in and out while something slow happens. Show and
/// hide requests are counted, so nested callers each raise and lower it; once shown it stays up a minimum time.
/// Its fades and waits run on unscaled time. The content (a template copy or an additive scene) is made on the
/// first show and kept, deactivated while hidden.
class LoadingOverlay : public engine::Component {
public:
    enum class State : int32_t { Hidden, FadingIn, Shown, FadingOut };

    /// Makes the one overlay; a later configuration is ignored.
    static void Initialize(std::shared_ptr<LoadingOverlayConfig> config);
    static void ToggleLoading(bool show, std::optional<LoadingOptions> options = std::nullopt);
    static void PreloadContent();
    static void ReleaseContent();
    /// Raised with true once fully shown and with false once fully hidden.
    static engine::Event<bool>& OnToggleLoading();
    /// The overlay, or null before Initialize (or once destroyed).
    static LoadingOverlay* Instance();

    State GetState() const { return _state; }
    bool IsShown() const { return _state == State::FadingIn || _state == State::Shown; }
    int RequestDepth() const { return _requestDepth; }
    engine::CanvasGroup* Group() const { return _canvasGroup.Get(); }
    engine::Object* Root() const { return _root.Get(); }

    static void Describe(engine::Class<LoadingOverlay>& type);

private:
    engine::Task<> Co_Show(std::optional<LoadingOptions> options);
    engine::Task<> Co_Hide(std::optional<LoadingOptions> options);
    engine::Task<> Co_EnsureContent(bool preloadOnly);
    void AdoptRoot(engine::Object& root, bool preloadOnly);
    float Configured(float LoadingOverlayConfig::* field, float fallback) const;

    std::shared_ptr<LoadingOverlayConfig> _config;
    State _state = State::Hidden;
    engine::Handle<engine::CanvasGroup> _canvasGroup;
    engine::Handle<engine::Object> _root;
    std::string _loadedScene;
    engine::RoutineHandle _fadeRoutine;
    double _lastShowTime = 0.0;  // unscaled seconds when it last became fully shown
    int32_t _requestDepth = 0;
};

}  // namespace game::TrevikGames::Core
