#include "stage/stage_classes.h"

#include "engine/registry/registry.h"

namespace game {

void RegisterStageClasses(engine::Registry& registry) {
    (void)registry;
}

}  // namespace game
