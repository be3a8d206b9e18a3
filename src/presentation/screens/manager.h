#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/event.h"

namespace game::Vx::View {

class Controller;
class ManagerObject;

/// The stack of open screens. Every screen is a scene of its own with a Controller on a root object: at the bottom
/// one main screen, loaded alone by Load; above it popups, loaded additively by Add; Close hides and unloads the
/// top one. Requests are paired with the scenes the engine loads for them in request order. Each screen's canvas
/// gets a sorting order by its depth (1, 11, 21, ...) and the interface camera; the back key goes to the top
/// screen. All state is per run; it is set up on first use (which makes the persistent ManagerObject).
///
/// The stack holds screens weakly: a screen whose scene went away by other means drops out of it.
class Manager {
public:
    using Callback = std::function<void()>;
    using ShowBannerDelegate = std::function<void(float delay)>;
    using HideBannerDelegate = std::function<void()>;

    /// One open request: the argument for OnActive, the callbacks, and the scene it produced (by id, to unload
    /// exactly that one; 0 until it has loaded).
    struct Data {
        Data() = default;
        Data(std::any value, Callback shown, Callback hidden)
            : data(std::move(value)), onShown(std::move(shown)), onHidden(std::move(hidden)) {}
        std::any data;
        Callback onShown;
        Callback onHidden;
        uint32_t scene = 0;
    };

    /// Replaces every open screen with `sceneName` as the new main screen. Refused while the shield fades.
    static void Load(const std::string& sceneName, std::any data = {});
    /// Opens `sceneName` as a popup on top; `onShown` runs when it has shown, `onHidden` when it has hidden.
    static void Add(const std::string& sceneName, std::any data = {}, Callback onShown = {}, Callback onHidden = {});
    /// Hides and then unloads the top screen.
    static void Close();

    /// The top screen, or null when none is open.
    static Controller* TopController();
    /// The shield is up, or the loading screen is showing.
    static bool IsActiveShield();
    static int stackCount();
    /// The current main screen; null once its scene is gone.
    static Controller* MainController();
    /// Scene names of the open screens, bottom first.
    static std::vector<std::string> StackNames();
    /// Raised after each change of the stack (a push, a pop, a clear).
    static engine::Event<>& StackChanged();
    /// No request or scene load is waiting, the shield is down and no screen animation is running.
    static bool AtRest();

    static engine::Color ShieldColor();
    static void SetShieldColor(engine::Color color);
    /// Seconds of each shield fade of a main-screen change (real time); 0 makes the change immediate.
    static float SceneFadeDuration();
    static void SetSceneFadeDuration(float seconds);
    /// Seconds of the screen animations.
    static float SceneAnimationDuration();
    static void SetSceneAnimationDuration(float seconds);
    /// The persistent shield, cameras and back key reader; null once destroyed.
    static ManagerObject* Object();
    static void SetObject(ManagerObject* object);

    static const std::string& LoadingSceneName();
    /// Records the loading scene's name and at once loads that scene additively.
    static void SetLoadingSceneName(const std::string& name);
    /// Records the loading scene's name only: the scene-loaded handler then ignores that scene.
    static void RegisterLoadingSceneName(const std::string& name);
    /// Shows or hides the loading screen. No loading controller is ever set, so this logs an error.
    static void LoadingAnimation(bool active);

    /// Called by a screen's animation when its show or hide has ended.
    static void OnShown(Controller& controller);
    static void OnHidden(Controller& controller);
    /// Called by the ManagerObject when a shield fade has ended.
    static void OnFadedIn();
    static void OnFadedOut();

    /// Whether the framework has been set up in this run (it never is on the way out).
    static bool IsSetUp();
};

/// The argument of a screen as text: strings and numbers as written, anything else empty.
std::string DataText(const std::any& data);

}  // namespace game::Vx::View
