#include "stage/stage_classes.h"

#include "engine/registry/registry.h"
#include "stage/door/exit_door.h"
#include "stage/grid/grid_block_tracker.h"
#include "stage/grid/runtime_grid_visualizer.h"
#include "stage/intro/mode_shower.h"
#include "stage/items/items_spawner.h"
#include "stage/items/key_spawner.h"
#include "stage/items/skin_piece_items.h"
#include "stage/items/special_item.h"
#include "stage/items/support_items.h"
#include "stage/items/support_items_group.h"
#include "stage/items/support_items_service.h"
#include "stage/letters/xmas_char_collect.h"
#include "stage/letters/xmas_flyer.h"
#include "stage/pads/jump_pad.h"
#include "stage/pads/tutorial_service.h"
#include "stage/pads/worm_hole.h"
#include "stage/props/cage.h"
#include "stage/props/dynamic_object.h"
#include "stage/tutorial/drag_to_move_tut.h"
#include "stage/tutorial/in_phase_tut.h"
#include "stage/tutorial/run_tut.h"
#include "stage/tutorial/toggle_object_tut.h"
#include "stage/tutorial/tutorial_step.h"

namespace game {

namespace {
template <class E>
void RegisterTable(engine::Registry& registry, std::string name, bool flags = false) {
    std::vector<std::pair<std::string, E>> entries;
    for (const auto& entry : EnumEntries<E>())
        entries.emplace_back(std::string(entry.name), entry.value);
    registry.RegisterEnum<E>(std::move(name), std::move(entries), flags);
}
}  // namespace

void RegisterStageClasses(engine::Registry& registry) {
    // The exit door and the key spawner.
    RegisterTable<ExitDoor::E_AppearType>(registry, "game::ExitDoor::E_AppearType");
    registry.Register<ExitDoor, StageObject>("game::ExitDoor");
    registry.Register<KeySpawner, StageObject>("game::KeySpawner");

    // Pickups and their waves.
    registry.Register<SupportItemsService, BaseService<>>("game::SupportItemsService");
    registry.Register<SupportItems>("game::SupportItems");
    registry.Register<SpecialItem>("game::SpecialItem");
    registry.Register<SkinPieceItems>("game::SkinPieceItems");
    RegisterTable<SupportItemsGroup::Attribute>(registry, "game::SupportItemsGroup::Attribute", true);
    registry.Register<SupportItemsGroup>("game::SupportItemsGroup");
    registry.Register<ItemsSpawner::SpawnInfo>("game::ItemsSpawner::SpawnInfo");
    registry.Register<ItemsSpawner, StageObject>("game::ItemsSpawner");

    // Jump pads, worm holes, cages and moving pieces.
    registry.Register<TutorialService, BaseService<>>("game::TutorialService");
    registry.Register<JumpPad, StageObject>("game::JumpPad");
    registry.Register<WormHole, StageObject>("game::WormHole");
    registry.Register<Cage, StageObject>("game::Cage");
    RegisterTable<DynamicObject::CompareType>(registry, "game::DynamicObject::CompareType");
    registry.Register<DynamicObject>("game::DynamicObject");

    // Grid tracker, tutorial hints and intro panels.
    registry.Register<GridBlockTracker>("game::GridBlockTracker");
    registry.Register<RuntimeGridVisualizer>("game::RuntimeGridVisualizer");
    registry.Register<TutorialStep>("game::TutorialStep");
    registry.Register<DragToMoveTut, TutorialStep>("game::DragToMoveTut");
    registry.Register<InPhaseTut, TutorialStep>("game::InPhaseTut");
    registry.Register<RunTut, TutorialStep>("game::RunTut");
    registry.Register<ToggleObjectTut, TutorialStep>("game::ToggleObjectTut");
    registry.Register<ArrowTut, TutorialStep>("game::ArrowTut");
    registry.Register<ModeShower>("game::ModeShower");
    registry.Register<XmasCharCollect>("game::XmasCharCollect");
    registry.Register<XmasFlyer>("game::XmasFlyer");
}

}  // namespace game
