#pragma once

#include <string>

#include "presentation/scenes_manager/controller.h"

// The starting points for new screens of the second screen framework: a main screen and a popup that do nothing
// but name their scenes. Copy one, rename it and its scene, and fill in the hooks.

namespace game {

class TemplateController : public Lumatra::ScenesManager::Controller {
public:
    static constexpr const char* TEMPLATE_SCENE_NAME = "Template";
    std::string SceneName() const override { return TEMPLATE_SCENE_NAME; }
};

class PopupTemplateController : public Lumatra::ScenesManager::Controller {
public:
    static constexpr const char* POPUPTEMPLATE_SCENE_NAME = "PopupTemplate";
    std::string SceneName() const override { return POPUPTEMPLATE_SCENE_NAME; }
};

}  // namespace game
