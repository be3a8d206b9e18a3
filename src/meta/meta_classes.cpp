#include "meta/meta_classes.h"

#include "engine/registry/registry.h"
#include "meta/offers/trial_skin_controller.h"
#include "meta/popup/popup_controller.h"
#include "meta/result/result_controller.h"
#include "meta/result/result_setup.h"
#include "meta/revive/ingame_popup_controller.h"
#include "meta/skin_progress/skin_progress_controller.h"

namespace game {

void RegisterMetaClasses(engine::Registry& registry) {
    using Vx::View::Controller;
    registry.Register<PopupController, Controller>("game::PopupController");
    registry.Register<GroupByEMode>("game::GroupByEMode");
    registry.Register<IngamePopupController, Controller>("game::IngamePopupController");
    registry.Register<Trial_SkinController, Controller>("game::Trial_SkinController");
    registry.Register<ResultSetup>("game::ResultSetup");
    registry.Register<ResultController, Controller>("game::ResultController");
    registry.Register<SkinProgressController, Controller>("game::SkinProgressController");
}

}  // namespace game
