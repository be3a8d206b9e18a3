#include "stage/stage_classes.h"

#include "engine/registry/registry.h"
#include "stage/grid/grid_block_tracker.h"
#include "stage/grid/runtime_grid_visualizer.h"
#include "stage/intro/mode_shower.h"
#include "stage/tutorial/drag_to_move_tut.h"
#include "stage/tutorial/in_phase_tut.h"
#include "stage/tutorial/run_tut.h"
#include "stage/tutorial/toggle_object_tut.h"
#include "stage/tutorial/tutorial_step.h"

namespace game {

void RegisterStageClasses(engine::Registry& registry) {
    (void)registry;
    registry.Register<GridBlockTracker>("game::GridBlockTracker");
    registry.Register<RuntimeGridVisualizer>("game::RuntimeGridVisualizer");
    registry.Register<TutorialStep>("game::TutorialStep");
    registry.Register<DragToMoveTut, TutorialStep>("game::DragToMoveTut");
    registry.Register<InPhaseTut, TutorialStep>("game::InPhaseTut");
    registry.Register<RunTut, TutorialStep>("game::RunTut");
    registry.Register<ToggleObjectTut, TutorialStep>("game::ToggleObjectTut");
    registry.Register<ArrowTut, TutorialStep>("game::ArrowTut");
    registry.Register<ModeShower>("game::ModeShower");
}

}  // namespace game
