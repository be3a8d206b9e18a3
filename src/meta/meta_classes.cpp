#include "meta/meta_classes.h"

#include "engine/registry/registry.h"
#include "meta/popup/popup_controller.h"

namespace game {

void RegisterMetaClasses(engine::Registry& registry) {
    registry.Register<PopupController, Vx::View::Controller>("game::PopupController");
}

}  // namespace game
