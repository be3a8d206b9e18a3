/*
 * Turns a scene event into a request to Manager, using the scene name and popup flag registered as
 * fields. Open is registered as an operation so that an event can reach it.
 */
#include "presentation/scenes_manager/scene_link.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/registry/registry.h"
#include "presentation/scenes_manager/manager.h"

namespace game::Lumatra::ScenesManager {

void SceneLink::Open() {
    // An unset name stops here with a warning and never becomes a request.
    if (_sceneName.empty()) {
        engine::Log::Warning("{} SceneLink names no scene", GetObject().Name());
        return;
    }
    if (_asPopup) {
        Manager::Add(_sceneName);
    } else {
        Manager::Load(_sceneName);
    }
}

void SceneLink::Describe(engine::Class<SceneLink>& type) {
    type.Field("_sceneName", &SceneLink::_sceneName)
        .Field("_asPopup", &SceneLink::_asPopup)
        .Operation("Open", &SceneLink::Open);
}

}  // namespace game::Lumatra::ScenesManager
