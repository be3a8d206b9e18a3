/*
 * Closes through the screen manager without naming a screen, so the caller must know what is on
 * top.
 */
#include "meta/connectivity/no_internet_popup_controller.h"

#include "engine/registry/registry.h"
#include "presentation/screens/manager.h"

namespace game {

void NoInternetPopupController::Close() {
    Vx::View::Manager::Close();
}

void NoInternetPopupController::Describe(engine::Class<NoInternetPopupController>&) {}

}  // namespace game
