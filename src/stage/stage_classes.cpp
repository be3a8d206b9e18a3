#include "stage/stage_classes.h"

#include "engine/registry/registry.h"
#include "stage/grid/grid_block_tracker.h"
#include "stage/grid/runtime_grid_visualizer.h"

namespace game {

void RegisterStageClasses(engine::Registry& registry) {
    (void)registry;
    registry.Register<GridBlockTracker>("game::GridBlockTracker");
    registry.Register<RuntimeGridVisualizer>("game::RuntimeGridVisualizer");
}

}  // namespace game
