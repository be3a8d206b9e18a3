#include "meta/meta_classes.h"

#include "engine/registry/registry.h"
#include "meta/home/home_character.h"
#include "meta/home/home_controller.h"
#include "meta/home/home_crew.h"
#include "meta/home/home_service.h"
#include "meta/popup/popup_controller.h"
#include "meta/setting/setting_controller.h"
#include "meta/shop/dust_motes.h"
#include "meta/shop/shop_controller.h"
#include "meta/shop/shop_element.h"
#include "meta/shop/shop_list.h"
#include "meta/shop/shop_service.h"
#include "meta/xmas/halloween_skin_gift_controller.h"
#include "meta/xmas/noti_xmas_popup_controller.h"
#include "meta/xmas/xmas_collector_controller.h"

namespace game {

void RegisterMetaClasses(engine::Registry& registry) {
    registry.Register<PopupController, Vx::View::Controller>("game::PopupController");
    registry.Register<HomeService, BaseService<>>("game::HomeService");
    registry.Register<HomeController::SkinPieceToggle>("game::HomeController::SkinPieceToggle");
    registry.Register<HomeController, Vx::View::Controller>("game::HomeController");
    registry.Register<HomeCharacter>("game::HomeCharacter");
    registry.Register<HomeCrew>("game::HomeCrew");
    registry.Register<ShopService, BaseService<>>("game::ShopService");
    registry.Register<ShopElement>("game::ShopElement");
    registry.Register<ShopList>("game::ShopList");
    registry.Register<DustMotes>("game::DustMotes");
    registry.Register<ShopController, Vx::View::Controller>("game::ShopController");
    registry.Register<XmasCollectorController, Vx::View::Controller>("game::XmasCollectorController");
    registry.Register<NotiXmasPopupController, Vx::View::Controller>("game::NotiXmasPopupController");
    registry.Register<HalloweenSkinGiftController, Vx::View::Controller>("game::HalloweenSkinGiftController");
    registry.Register<SettingController, Vx::View::Controller>("game::SettingController");
}

}  // namespace game
