#include "meta/meta_classes.h"

#include "engine/registry/registry.h"
#include "meta/connectivity/internet_checker.h"
#include "meta/connectivity/no_internet_popup_controller.h"
#include "meta/connectivity/require_internet.h"
#include "meta/offers/trial_skin_controller.h"
#include "meta/popup/popup_controller.h"
#include "meta/revive/ingame_popup_controller.h"
#include "meta/startup/loading_controller.h"
#include "meta/startup/main_controller.h"

namespace game {

void RegisterMetaClasses(engine::Registry& registry) {
    using Vx::View::Controller;
    registry.Register<PopupController, Controller>("game::PopupController");
    registry.Register<GroupByEMode>("game::GroupByEMode");
    registry.Register<IngamePopupController, Controller>("game::IngamePopupController");
    registry.Register<Trial_SkinController, Controller>("game::Trial_SkinController");
    registry.Register<MainController>("game::MainController");
    registry.Register<RequireInternet>("game::RequireInternet");
    registry.Register<InternetChecker>("game::InternetChecker");
    registry.Register<NoInternetPopupController, Controller>("game::NoInternetPopupController");
    registry.Register<LoadingController, Controller>("game::LoadingController");
}

}  // namespace game
