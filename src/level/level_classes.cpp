/*
 * Registers the level's two classes under fixed string names, the gameplay controller with
 * Vx::View::Controller as a second type.
 */
#include "level/level_classes.h"

#include "engine/registry/registry.h"
#include "level/session/gameplay_controller.h"
#include "level/session/level_music.h"

namespace game {

void RegisterLevelClasses(engine::Registry& registry) {
    registry.Register<GameplayController, Vx::View::Controller>("game::GameplayController");
    registry.Register<LevelMusic>("game::LevelMusic");
}

}  // namespace game
