#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analytics/metricbin/scene_change_events.h"
#include "engine/core/color.h"
#include "engine/scene/scene_manager.h"

namespace game::Lumatra::ScenesManager {

class Controller;
class ManagerObject;

/// The second screen framework's manager: a main screen loaded alone by Load or LoadAsync, with popups added on
/// top by Add and closed by Close. Every popup gets a dimming shield behind it and a canvas sorting order 10 above
/// the screen under it. A main-screen change fades a transition shield over the old screen and away from the new
/// one. Requests are kept by scene name, so one scene can be open only once. The game itself opens none of these
/// screens; everything is set up on first use and lives for the run.
///
/// Each screen keeps its own request, so a request replaced under the same name, or one already removed, is never
/// read through the table.
class Manager {
public:
    using Callback = std::function<void()>;
    using ProgressCallback = std::function<void(float progress)>;

    /// One open request.
    class SceneData {
    public:
        enum class State : int32_t { Loading = 0, Loaded = 1, Showing = 2, Unloaded = 3 };

        SceneData() = default;
        SceneData(std::any value, Callback shown, Callback hidden, engine::LoadMode mode)
            : data(std::move(value)), onShown(std::move(shown)), onHidden(std::move(hidden)), loadSceneMode(mode) {}

        void SetCanvasSortOrder(int canvasOrder) { canvasSortOrder = canvasOrder; }
        State SceneState() const { return sceneState; }

        std::any data;
        Callback onShown;
        Callback onHidden;
        uint32_t scene = 0;  // the engine's id of the loaded scene, 0 until it has loaded
        engine::LoadMode loadSceneMode = engine::LoadMode::Single;
        int32_t canvasSortOrder = 0;
        State sceneState = State::Loading;  // nothing sets it

    private:
        friend class Manager;
        bool _hidden = false;  // its screen's hide has been handled
    };

    static constexpr const char* resourcePath = "ScenesManager";

    /// Replaces every screen with `sceneName` after the transition shield has covered the old one.
    static void Load(const std::string& sceneName, std::any data = {});
    /// The same, loading the scene in the background first; `onProgressUpdate` hears the progress every 20 ms,
    /// and the change waits at least `minimumLoadTimeMilisec` more once the scene is ready.
    static void LoadAsync(const std::string& sceneName, std::any data = {}, Callback onSceneLoaded = {},
                          ProgressCallback onProgressUpdate = {}, int minimumLoadTimeMilisec = 0);
    /// Opens `sceneName` as a popup on top.
    static void Add(const std::string& sceneName, std::any data = {}, Callback onShown = {}, Callback onHidden = {});
    /// Hides and unloads a popup; the main screen cannot be closed.
    static void Close(Controller& sender);
    /// The top screen, or null.
    static Controller* TopController();
    /// The top screen's canvas sorting order, or 0.
    static int GetTopSceneSortOrder();

    static engine::Color ShieldColor();
    static void SetShieldColor(engine::Color color);
    /// Seconds of the screen animations.
    static float SceneAnimationDuration();
    static void SetSceneAnimationDuration(float seconds);
    /// Seconds of each transition-shield fade (real time); 0 makes a main-screen change immediate.
    static float SceneFadeDuration();
    static void SetSceneFadeDuration(float seconds);
    /// The persistent object, or null when it could not be made.
    static ManagerObject* Object();
    static Controller* MainController();
    static const std::string& MainSceneName();
    /// Scene names of the open screens, top first.
    static std::vector<std::string> OpenScreens();

    static SceneChangeStartDelegate& onSceneLoadStart();
    static SceneChangedDelegate& onSceneLoaded();
    static SceneChangedDelegate& onSceneHidden();
    static SceneChangedDelegate& onSceneAdded();

    /// Adds a request under `name`; one already there is replaced, with a warning.
    static void AddSceneData(const std::string& name, std::shared_ptr<SceneData> data);
    /// The request under `name`, made empty when asked; else null.
    static std::shared_ptr<SceneData> GetSceneData(const std::string& name, bool createIfNotExist);

    /// A screen has been created: it goes on top (see the framework's screens).
    static void OnSceneLoaded(Controller& sender);
    /// A screen's show or hide animation has ended.
    static void OnShown(Controller& controller);
    static void OnHidden(Controller& sender);
    /// The transition shield covers the old main screen: the new one may load.
    static void OnFadedOut();

    /// Whether the framework has been set up in this run (never sets it up).
    static bool IsSetUp();
};

}  // namespace game::Lumatra::ScenesManager
