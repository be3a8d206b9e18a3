#pragma once

#include <string>

#include "engine/core/component.h"

namespace engine {
template <class T>
class Class;
}

namespace game::Lumatra::ScenesManager {

/// Opens a screen of the second framework when a scene event calls Open: adds it as a popup, or loads it as the
/// new main screen. Lets a button name the screen it leads to.
class SceneLink : public engine::Component {
public:
    void Open();

    static void Describe(engine::Class<SceneLink>& type);

private:
    std::string _sceneName;
    bool _asPopup = true;
};

}  // namespace game::Lumatra::ScenesManager
