/*
 * Enters the stage layer's types in the engine's registry, each under a fixed name. The work is
 * one straight run of calls grouped by feature, with no state kept here: the registry passed in
 * receives everything. Within a group, an enum or nested data type goes in ahead of the class it
 * belongs to, and a base registered here goes in ahead of the classes that name it.
 */
#include "stage/stage_classes.h"

#include "engine/registry/registry.h"
#include "engine/tween/tween_runner.h"
#include "foundation/util/enum_registration.h"
#include "stage/cutscene/translate_clip.h"
#include "stage/decor/decor_anim_object.h"
#include "stage/decor/decor_anim_so.h"
#include "stage/decor/decor_anim_steps.h"
#include "stage/door/exit_door.h"
#include "stage/environment/collider_events.h"
#include "stage/environment/environment_object_controller.h"
#include "stage/environment/event_animation.h"
#include "stage/environment/light_pingpong.h"
#include "stage/environment/scene_markers.h"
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
#include "stage/sdf/editor_handles.h"
#include "stage/sdf/signed_distance_field.h"
#include "stage/tutorial/drag_to_move_tut.h"
#include "stage/tutorial/in_phase_tut.h"
#include "stage/tutorial/run_tut.h"
#include "stage/tutorial/toggle_object_tut.h"
#include "stage/tutorial/tutorial_step.h"
#include "stage/walls/flex_theme.h"
#include "stage/walls/flex_theme_setting.h"

namespace game {

// The second template argument, where there is one, names the base class. Some bases, such as
// StageObject, BaseService and TimelinePlayable, are not registered here, which fits the rule that
// the layers below go first. The names are plain strings, so renaming a C++ type does not change
// the name it is registered under.
void RegisterStageClasses(engine::Registry& registry) {
    // The exit door and the key spawner.
    RegisterEnumTable<ExitDoor::E_AppearType>(registry, "game::ExitDoor::E_AppearType");
    // Registered after its appear-type enum; keep a new enum ahead of its owner in the same way.
    registry.Register<ExitDoor, StageObject>("game::ExitDoor");
    registry.Register<KeySpawner, StageObject>("game::KeySpawner");

    // Pickups and their waves.
    registry.Register<SupportItemsService, BaseService<>>("game::SupportItemsService");
    registry.Register<SupportItems>("game::SupportItems");
    registry.Register<SpecialItem>("game::SpecialItem");
    registry.Register<SkinPieceItems>("game::SkinPieceItems");
    RegisterEnumTable<SupportItemsGroup::Attribute>(registry, "game::SupportItemsGroup::Attribute", true);
    registry.Register<SupportItemsGroup>("game::SupportItemsGroup");
    // The spawner's nested data type has its own entry, placed before the spawner itself.
    registry.Register<ItemsSpawner::SpawnInfo>("game::ItemsSpawner::SpawnInfo");
    registry.Register<ItemsSpawner, StageObject>("game::ItemsSpawner");

    // Jump pads, worm holes, cages and moving pieces.
    registry.Register<TutorialService, BaseService<>>("game::TutorialService");
    registry.Register<JumpPad, StageObject>("game::JumpPad");
    registry.Register<WormHole, StageObject>("game::WormHole");
    registry.Register<Cage, StageObject>("game::Cage");
    // RegisterEnumTable is handed only the enum type and its name, so no values are listed here;
    // the RegisterEnum calls further down spell out each name and value instead.
    RegisterEnumTable<DynamicObject::CompareType>(registry, "game::DynamicObject::CompareType");
    registry.Register<DynamicObject>("game::DynamicObject");

    // Grid tracker, tutorial hints and intro panels.
    registry.Register<GridBlockTracker>("game::GridBlockTracker");
    registry.Register<RuntimeGridVisualizer>("game::RuntimeGridVisualizer");
    // The base of the five hints that follow. Each of them names it as its base, so a new hint
    // should be added below this line with the same second argument.
    registry.Register<TutorialStep>("game::TutorialStep");
    // The fields and operations a hint exposes by name are listed in its own Describe, so adding a
    // field to one needs no change here.
    registry.Register<DragToMoveTut, TutorialStep>("game::DragToMoveTut");
    registry.Register<InPhaseTut, TutorialStep>("game::InPhaseTut");
    registry.Register<RunTut, TutorialStep>("game::RunTut");
    registry.Register<ToggleObjectTut, TutorialStep>("game::ToggleObjectTut");
    // Its Play does nothing, yet it is still registered as a step like the others.
    registry.Register<ArrowTut, TutorialStep>("game::ArrowTut");
    registry.Register<ModeShower>("game::ModeShower");
    registry.Register<XmasCharCollect>("game::XmasCharCollect");
    registry.Register<XmasFlyer>("game::XmasFlyer");

    // Decor presets and their steps.
    using Property = DecorAnimBase<>::Property;
    // The enum is nested in a class template, so the alias picks the default instantiation, and
    // the registered name leaves out the angle brackets. The pairs are written by hand: a value
    // added to the enum needs its own row here.
    registry.RegisterEnum<Property>("game::DecorAnimBase::Property", {{"Position", Property::Position},
                                                                      {"Rotation", Property::Rotation},
                                                                      {"Scale", Property::Scale},
                                                                      {"SpriteFade", Property::SpriteFade}});
    // This enum belongs to the engine, not to the stage layer, so another layer may have
    // registered it already. It is looked up by type first and added only when absent, which
    // avoids a second registration.
    if (!registry.FindEnum(typeid(engine::LoopType)))
        registry.RegisterEnum<engine::LoopType>("engine::LoopType", {{"Restart", engine::LoopType::Restart},
                                                                     {"Yoyo", engine::LoopType::Yoyo},
                                                                     {"Incremental", engine::LoopType::Incremental}});
    // Goes in before the four animation steps that name it as their base.
    registry.Register<DecorAnimBase<>>("game::DecorAnimBase");
    registry.Register<DecorAnimByTween, DecorAnimBase<>>("game::DecorAnimByTween");
    registry.Register<DecorAnimSpriteFade, DecorAnimBase<>>("game::DecorAnimSpriteFade");
    registry.Register<DecorAnimByPositionShake, DecorAnimBase<>>("game::DecorAnimByPositionShake");
    registry.Register<DecorAnimWait, DecorAnimBase<>>("game::DecorAnimWait");
    registry.Register<DecorAnim_SO>("game::DecorAnim_SO");
    using Decor = DecorAnimObject;
    // Two separate enums describe a decor object: this one holds the ways of playing, the next one
    // the conditions. Both precede the class.
    registry.RegisterEnum<Decor::PlayType>("game::DecorAnimObject::PlayType",
                                           {{"Once", Decor::PlayType::Once},
                                            {"LoopSequence", Decor::PlayType::LoopSequence},
                                            {"LoopRandom", Decor::PlayType::LoopRandom}});
    registry.RegisterEnum<Decor::ConditionType>("game::DecorAnimObject::ConditionType",
                                                {{"Notset", Decor::ConditionType::Notset},
                                                 {"Always", Decor::ConditionType::Always},
                                                 {"EnterCollider", Decor::ConditionType::EnterCollider},
                                                 {"InsideCollider", Decor::ConditionType::InsideCollider}});
    registry.Register<DecorAnimObject>("game::DecorAnimObject");

    // Environment motion and scene events.
    using Environment = EnvironmentObjectController;
    // Its Position, Rotation and Scale repeat names from the decor Property enum, but they are
    // values of a different type under a different registered name, so the two lists are edited
    // separately.
    registry.RegisterEnum<Environment::AnimMode>("game::EnvironmentObjectController::AnimMode",
                                                 {{"Position", Environment::AnimMode::Position},
                                                  {"Rotation", Environment::AnimMode::Rotation},
                                                  {"Scale", Environment::AnimMode::Scale}});
    // Nested data again, entered ahead of the controller that declares it.
    registry.Register<Environment::AliveMovementData>("game::EnvironmentObjectController::AliveMovementData");
    registry.Register<EnvironmentObjectController>("game::EnvironmentObjectController");
    registry.Register<LightPingpong>("game::LightPingpong");
    registry.Register<EventAnimation>("game::EventAnimation");
    registry.Register<ColliderEvents>("game::ColliderEvents");
    registry.Register<LevelBound>("game::LevelBound");
    registry.Register<AdjustSpriteLayer>("game::AdjustSpriteLayer");

    // Cut-scene translate clips, stage wall colours.
    registry.Register<TrevikGames::Cutscene::TranslateClip, engine::TimelinePlayable>(
        "game::TrevikGames::Cutscene::TranslateClip");
    registry.Register<FlexThemeSetting>("game::FlexThemeSetting");
    registry.Register<FlexTheme>("game::FlexTheme");

    // Distance-field authoring.
    registry.Register<EditorHandles>("game::EditorHandles");
    using Sdf = SignedDistanceField;
    // Fifteen modes, each paired with a string spelled like its enumerator. Because the value
    // comes from the enumerator and not from the row's position, reordering rows does not change
    // what a name maps to.
    registry.RegisterEnum<Sdf::Mode>("game::SignedDistanceField::Mode",
                                     {{"Black", Sdf::Mode::Black},
                                      {"RawTexture", Sdf::Mode::RawTexture},
                                      {"Distance", Sdf::Mode::Distance},
                                      {"Gradient", Sdf::Mode::Gradient},
                                      {"Solid", Sdf::Mode::Solid},
                                      {"Border", Sdf::Mode::Border},
                                      {"SolidWithBorder", Sdf::Mode::SolidWithBorder},
                                      {"SoftBorder", Sdf::Mode::SoftBorder},
                                      {"Neon", Sdf::Mode::Neon},
                                      {"EdgeTexture", Sdf::Mode::EdgeTexture},
                                      {"DropShadow", Sdf::Mode::DropShadow},
                                      {"Bevel", Sdf::Mode::Bevel},
                                      {"EdgeFind", Sdf::Mode::EdgeFind},
                                      {"ShowNoiseTexture", Sdf::Mode::ShowNoiseTexture},
                                      {"NoisyEdge", Sdf::Mode::NoisyEdge}});
    // Comes last, once its Mode enum is in place.
    registry.Register<SignedDistanceField>("game::SignedDistanceField");
}

}  // namespace game
