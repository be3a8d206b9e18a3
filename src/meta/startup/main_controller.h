#pragma once

#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/gfx/camera.h"
#include "engine/task/task.h"
#include "engine/ui/text/text.h"
#include "engine/ui/widgets/slider.h"
#include "meta/connectivity/require_internet.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

/// The game's start behind the loading bar, on the first scene "Main": theme, cameras, launch counter, saved sound
/// and vibration settings, profile, the social SDK, analytics readiness and remote values (a bounded wait), the ads
/// (an unbounded wait), native-ad preloads, the test group and the asset catalogue, the stage's music (paused), the
/// feature switches, and then the first screen: the level on the very first launch, "Home" on every other. It
/// survives the scene change until the first screen says "GameLoaded", then hands the screen framework its lasting
/// shield colour and fade, and removes itself.
class MainController : public engine::Component {
public:
    static constexpr const char* MAIN_SCENE_NAME = "Main";
    static constexpr float FirebaseWaitSeconds = 3.0f;  // the bounded wait's budget, counted down in 0.1 s steps

    static void Describe(engine::Class<MainController>& type);

    /// Readiness is known (success or not): the opening analytics, then the wait's first condition. Kept for the
    /// run by the analytics manager: it sends the analytics even after start-up has removed itself.
    static void OnFirebaseReady(engine::Handle<MainController> self, bool isReady);
    /// The remote fetch has ended.
    void OnFirebaseRemoteConfigReady(bool firebaseSuccess) { _firebaseRemoteConfigFetched = firebaseSuccess; }

    /// Real-time waits of 0.1 s spent on analytics readiness and the remote fetch (at most 31).
    int FirebaseWaits() const { return _firebaseWaits; }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    engine::Task<> Co_Start();
    engine::Task<> Co_TweenBar(float end, float seconds);
    void ApplyTheme();
    void ApplySavedSettings();
    engine::Task<> Co_InitCatalogue();
    void PlayStageMusic();
    void InitFeatureConfig();
    void SetBar(float value);

    engine::Handle<engine::Slider> _loadingSlider;
    engine::Handle<engine::Camera> _cam;
    engine::Handle<engine::Text> _percentLoading;
    engine::Handle<RequireInternet> _requireInternet;
    std::string _defaultTheme = "default";
    std::optional<bool> _firebaseInitSuccess;
    std::optional<bool> _firebaseRemoteConfigFetched;
    std::optional<bool> _isAdsManagerInitalized;
    bool _loadGameSuccess = false;
    int _firebaseWaits = 0;
    engine::Subscription _gameLoaded;
};

/// The loading label for a bar value: "{0}%" of value x 100, halves to the even neighbour (0.125 reads "12%").
std::string LoadingPercentText(float value);

}  // namespace game
