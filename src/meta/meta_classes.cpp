#include "meta/meta_classes.h"

#include "engine/registry/registry.h"

namespace game {

void RegisterMetaClasses(engine::Registry& registry) {
    (void)registry;
}

}  // namespace game
