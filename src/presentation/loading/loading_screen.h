#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/widgets/slider.h"

namespace engine {
template <class T>
class Class;
}

namespace game::Lumatra::Utils {

class ILoadingScreen {
public:
    virtual ~ILoadingScreen() = default;
    virtual float GetProgress() const = 0;
    virtual void SetProgress(float value) = 0;
    virtual void Show(std::function<void()> onShown) = 0;
    virtual void Hide(std::function<void()> onHide) = 0;
    virtual engine::Object& GetSceneObject() = 0;
};

/// A loading screen with an optional progress bar that, once shown, stays up a minimum time of game time.
class LoadingScreen : public engine::Component, public ILoadingScreen {
public:
    float GetProgress() const override { return _progress; }
    void SetProgress(float value) override;
    /// Shows the screen at once and restarts its timer; `onShown` runs at once.
    void Show(std::function<void()> onShown) override;
    /// Hides once the minimum time since Show has passed; at once when not shown.
    void Hide(std::function<void()> onHide) override;
    engine::Object& GetSceneObject() override { return GetObject(); }
    /// Its own minimum when 0 or more, else LoadingAnywhere's.
    float MinimumLoadingTime() const;
    void SetMinimumLoadingTime(float seconds) { _minimumLoadingTime = seconds; }
    float Timer() const { return _timerLoad; }

    static void Describe(engine::Class<LoadingScreen>& type);

protected:
    void OnUpdate() override;

private:
    engine::Handle<engine::Slider> _loadingBar;
    float _progress = 0.0f;
    float _minimumLoadingTime = -1.0f;  // seconds of game time
    float _timerLoad = 0.0f;            // seconds of game time since Show
};

/// Loading screens made from resources ("resources/LoadingScreen"), cached by path for the run. A cached screen
/// whose object was destroyed is made again on the next use.
class LoadingAnywhere {
public:
    static constexpr const char* defaultPrefabPath = "LoadingScreen";

    static float MinimumLoadTime();
    static void SetMinimumLoadTime(float seconds);
    static bool Loading();

    /// Makes and caches the screen at `prefabPath` (hidden, persistent); a missing or wrong resource is logged.
    static void Init(const std::string& prefabPath = defaultPrefabPath);
    static void Show(const std::string& prefabPath = defaultPrefabPath, std::function<void()> onShown = {});
    /// Hides the screen at that path, or the one showing when the path is empty.
    static void Hide(const std::string& prefabPath = {}, std::function<void()> onHide = {});
    /// The cached screen, or null.
    static ILoadingScreen* GetCachedLoadingScreen(const std::string& templatePath);
    static void SetTemplatePath(const std::string& path) {}
};

}  // namespace game::Lumatra::Utils
