#include "app/boot/open_first_screen.h"

#include "engine/registry/registry.h"
#include "level/session/gameplay_controller.h"
#include "presentation/screens/manager.h"

namespace game {

void OpenFirstScreen::Describe(engine::Class<OpenFirstScreen>& type) {
    type.Field("_screen", &OpenFirstScreen::_screen).Field("_from", &OpenFirstScreen::_from);
}

void OpenFirstScreen::OnStart() {
    if (_screen == GameplayController::GAMEPLAY_SCENE_NAME) GameplayController::from() = _from;
    Vx::View::Manager::Load(_screen);
}

}  // namespace game
