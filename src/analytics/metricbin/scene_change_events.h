#pragma once

#include <string>

#include "engine/core/event.h"

// The screen events of the second screen framework. The framework itself is part of the presentation layer; its
// events live down here so that the scene-time tracker can listen to them. The framework's manager raises these and
// hands them out as its own.

namespace game::Lumatra::ScenesManager {

/// What a listener needs of one of the framework's screens: the name of its scene.
class IController {
public:
    virtual ~IController() = default;
    virtual std::string SceneName() const = 0;
};

/// Raised with the name of the scene a main-screen change is heading for.
using SceneChangeStartDelegate = engine::Event<const std::string&>;
/// Raised with the screen that was loaded, hidden or added.
using SceneChangedDelegate = engine::Event<IController&>;

/// The framework's events for the current run.
struct SceneEvents {
    static SceneEvents& Current();

    SceneChangeStartDelegate onSceneLoadStart;
    SceneChangedDelegate onSceneLoaded;
    SceneChangedDelegate onSceneHidden;
    SceneChangedDelegate onSceneAdded;
};

}  // namespace game::Lumatra::ScenesManager
