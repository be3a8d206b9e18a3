/*
 * Enters the framework's component types in the registry, which has to happen before anything
 * looks them up by name.
 */
#include "presentation/scenes_manager/scenes_manager_classes.h"

#include "engine/registry/registry.h"
#include "presentation/scenes_manager/controller.h"
#include "presentation/scenes_manager/manager_object.h"
#include "presentation/scenes_manager/scene_animation.h"
#include "presentation/scenes_manager/scene_link.h"
#include "presentation/scenes_manager/scene_transition_shield.h"

namespace game {

void RegisterScenesManagerClasses(engine::Registry& registry) {
    using namespace Lumatra::ScenesManager;
    // The name is a plain string, separate from the template argument: renaming a class in code
    // does not change it, and data that refers to a type by name depends on it staying the same.
    registry.Register<ManagerObject>("game::Lumatra::ScenesManager::ManagerObject");
    registry.Register<SceneAnimation>("game::Lumatra::ScenesManager::SceneAnimation");
    registry.Register<SceneTransitionShield>("game::Lumatra::ScenesManager::SceneTransitionShield");
    registry.Register<Controller>("game::Lumatra::ScenesManager::Controller");
    registry.Register<SceneLink>("game::Lumatra::ScenesManager::SceneLink");
    registry.Register<ActivateManagerCameraOnDestroy>("game::Lumatra::ScenesManager::ActivateManagerCameraOnDestroy");
}

}  // namespace game
