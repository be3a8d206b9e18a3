/*
 * Enters the meta layer's screens, components, services and nested record types in the engine's
 * registry, each under its qualified C++ name as a string. The work is one flat list run from top
 * to bottom by a single call. Where a type has a registered base, that base is the second template
 * argument. Nested records come before the class that owns them, and a base defined in this layer
 * comes before the type derived from it.
 */
#include "meta/meta_classes.h"

#include "engine/registry/registry.h"
#include "meta/connectivity/internet_checker.h"
#include "meta/connectivity/no_internet_popup_controller.h"
#include "meta/connectivity/require_internet.h"
#include "meta/dormant/dont_destroy_helper.h"
#include "meta/dormant/policy_agreement_controller.h"
#include "meta/dormant/template_screens.h"
#include "meta/home/home_character.h"
#include "meta/home/home_controller.h"
#include "meta/home/home_crew.h"
#include "meta/home/home_service.h"
#include "meta/offers/starter_pack_controller.h"
#include "meta/offers/support_item_popup_controller.h"
#include "meta/offers/trial_skin_controller.h"
#include "meta/popup/popup_controller.h"
#include "meta/rating/open_url_script.h"
#include "meta/rating/rate_slider.h"
#include "meta/rating/rating_controller.h"
#include "meta/result/result_controller.h"
#include "meta/result/result_setup.h"
#include "meta/revive/ingame_popup_controller.h"
#include "meta/setting/setting_controller.h"
#include "meta/shop/dust_motes.h"
#include "meta/shop/shop_controller.h"
#include "meta/shop/shop_element.h"
#include "meta/shop/shop_list.h"
#include "meta/shop/shop_service.h"
#include "meta/skin_progress/skin_progress_controller.h"
#include "meta/spin/spin_next_level_controller.h"
#include "meta/startup/loading_controller.h"
#include "meta/startup/main_controller.h"
#include "meta/win/reveal_timeline.h"
#include "meta/win/win_controller.h"
#include "meta/xmas/halloween_skin_gift_controller.h"
#include "meta/xmas/noti_xmas_popup_controller.h"
#include "meta/xmas/xmas_collector_controller.h"

namespace game {

// A new type needs its include above and one line here. The string is written by hand, so renaming
// a class does not change it: the two have to be edited together to stay equal.
void RegisterMetaClasses(engine::Registry& registry) {
    using Vx::View::Controller;
    // The second argument records Vx::View::Controller as the base, which the using line above
    // shortens to Controller. A type registered with one argument gets no base on its line, even
    // when its class derives from something, as HomeCrew does from engine::Component.
    registry.Register<PopupController, Controller>("game::PopupController");
    registry.Register<GroupByEMode>("game::GroupByEMode");
    registry.Register<IngamePopupController, Controller>("game::IngamePopupController");
    registry.Register<SupportItemPopupController, Controller>("game::SupportItemPopupController");
    registry.Register<StarterPackController, Controller>("game::StarterPackController");
    registry.Register<Trial_SkinController, Controller>("game::Trial_SkinController");
    registry.Register<ResultSetup>("game::ResultSetup");
    registry.Register<ResultController, Controller>("game::ResultController");
    registry.Register<SkinProgressController, Controller>("game::SkinProgressController");
    // The timeline's parts go in from the inside out: the clip, the track, then the timeline
    // itself.
    registry.Register<RevealTimeline::Clip>("game::RevealTimeline::Clip");
    registry.Register<RevealTimeline::Track>("game::RevealTimeline::Track");
    registry.Register<RevealTimeline>("game::RevealTimeline");
    // A nested type is written with its owner's name both in the template argument and in the
    // string, and stands just before that owner.
    registry.Register<WinController::ShieldPiece>("game::WinController::ShieldPiece");
    registry.Register<WinController, Controller>("game::WinController");
    // The base given is BaseService<>, not the BaseService<HomeService> that the class names as
    // its direct base. ShopService below is entered the same way, so both services share one base
    // in the registry.
    registry.Register<HomeService, BaseService<>>("game::HomeService");
    // Holds an object handle and a flag; HomeController keeps a vector of these, so the element
    // type is entered ahead of the screen.
    registry.Register<HomeController::SkinPieceToggle>("game::HomeController::SkinPieceToggle");
    registry.Register<HomeController, Controller>("game::HomeController");
    registry.Register<HomeCharacter>("game::HomeCharacter");
    registry.Register<HomeCrew>("game::HomeCrew");
    registry.Register<ShopService, BaseService<>>("game::ShopService");
    registry.Register<ShopElement>("game::ShopElement");
    registry.Register<ShopList>("game::ShopList");
    registry.Register<DustMotes>("game::DustMotes");
    registry.Register<ShopController, Controller>("game::ShopController");
    registry.Register<XmasCollectorController, Controller>("game::XmasCollectorController");
    registry.Register<NotiXmasPopupController, Controller>("game::NotiXmasPopupController");
    registry.Register<HalloweenSkinGiftController, Controller>("game::HalloweenSkinGiftController");
    registry.Register<SettingController, Controller>("game::SettingController");
    // Entered without a base, unlike the screens around it: the name ends in Controller, but this
    // line does not tie it to Vx::View::Controller.
    registry.Register<MainController>("game::MainController");
    registry.Register<RequireInternet>("game::RequireInternet");
    registry.Register<InternetChecker>("game::InternetChecker");
    registry.Register<NoInternetPopupController, Controller>("game::NoInternetPopupController");
    registry.Register<LoadingController, Controller>("game::LoadingController");
    registry.Register<SpinNextLevelController::ModeObject>("game::SpinNextLevelController::ModeObject");
    registry.Register<SpinNextLevelController, Controller>("game::SpinNextLevelController");
    registry.Register<RateSlider>("game::RateSlider");
    registry.Register<RatingController, Controller>("game::RatingController");
    registry.Register<OpenUrlScript>("game::OpenUrlScript");
    // Its base is OpenUrlScript from the line above, not an engine type. Keep the two in this
    // order, base first.
    registry.Register<OpenUrlMyStore, OpenUrlScript>("game::OpenUrlMyStore");

    // The second screen framework's screens.
    using LumatraController = Lumatra::ScenesManager::Controller;
    // These three screens take the Lumatra controller as their base. The alias keeps it apart from
    // the Controller name above, which still means the Vx one in this scope.
    registry.Register<PolicyAgreementController, LumatraController>("game::PolicyAgreementController");
    registry.Register<TemplateController, LumatraController>("game::TemplateController");
    registry.Register<PopupTemplateController, LumatraController>("game::PopupTemplateController");
    // A plain component again, with no screen base from either framework.
    registry.Register<DontDestroyHelper>("game::DontDestroyHelper");
}

}  // namespace game
