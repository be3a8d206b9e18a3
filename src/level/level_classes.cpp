#include "level/level_classes.h"

#include "engine/registry/registry.h"

namespace game {

void RegisterLevelClasses(engine::Registry& registry) {
    (void)registry;
}

}  // namespace game
