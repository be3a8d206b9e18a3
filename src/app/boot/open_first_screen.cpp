/*
 * Runs one coroutine at start that reads the asset catalogue, starts the ads and then loads the
 * configured screen, in that order. The steps share no state beyond the two described fields,
 * which choose the screen and how it was entered.
 */
#include "app/boot/open_first_screen.h"

#include <filesystem>

#include "ads/core/manager/trevik_ads_manager.h"
#include "ads/networks/api/ads_utils.h"
#include "engine/assets/asset_catalogue.h"
#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/registry/registry.h"
#include "engine/task/await_operation.h"
#include "level/session/gameplay_controller.h"
#include "presentation/screens/manager.h"

namespace game {

void OpenFirstScreen::Describe(engine::Class<OpenFirstScreen>& type) {
    type.Field("_screen", &OpenFirstScreen::_screen).Field("_from", &OpenFirstScreen::_from);
}

void OpenFirstScreen::OnStart() {
    Co_Open().OwnedBy(engine::Handle<engine::Component>(this)).Forget();
}

engine::Task<> OpenFirstScreen::Co_Open() {
    // The asset catalogue (skins, hunters) and the ads start here as start-up starts them.
    engine::Run& run = engine::Run::Current();
    const std::filesystem::path catalogue = run.Options().assetDir / "catalogue.json";
    engine::AssetOp read = run.Catalogue().Initialize(catalogue.string());
    // A catalogue that cannot be read is logged and the opening goes on, so the player still gets
    // a screen.
    if (!co_await engine::Await(read)) engine::Log::Error("[FirstScreen] {}", read->Error());
    AdsUtils::Init();
    if (auto* ads = TrevikGames::TrevikAds::TrevikAdsManager::Instance()) ads->Initialize({});
    // Set before the load, so the value is in place by the time the level screen is asked for.
    if (_screen == GameplayController::GAMEPLAY_SCENE_NAME) GameplayController::from() = _from;
    Vx::View::Manager::Load(_screen);
}

}  // namespace game
