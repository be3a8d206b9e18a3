/*
 * Fills the registry it is given in one straight run of calls, each pairing a C++ type with the
 * string it is known by. Order is the pattern to keep: nested enumerations and records come before
 * the class that encloses them, and a base entered here comes before the classes that name it as
 * theirs. The message classes differ, as their base BaseService<> is named without being entered
 * in this function.
 */
#include "gameplay/gameplay_classes.h"

#include "engine/registry/registry.h"
#include "foundation/util/enum_registration.h"
#include "gameplay/ai/enemy_config.h"
#include "gameplay/ai/fsm_brain.h"
#include "gameplay/ai/fsm_combine_condition.h"
#include "gameplay/ai/fsm_range_conditon.h"
#include "gameplay/ai/fsm_timer_condition.h"
#include "gameplay/ai/states/fake_nav_agent.h"
#include "gameplay/ai/states/fsm_movement_states.h"
#include "gameplay/ai/states/fsm_tele_trigger_area.h"
#include "gameplay/ai/states/fsm_teleport_states.h"
#include "gameplay/camera/camera_control.h"
#include "gameplay/camera/fx_factory.h"
#include "gameplay/camera/scene_helpers.h"
#include "gameplay/enemy/crowd_member.h"
#include "gameplay/enemy/enemy.h"
#include "gameplay/level/gameplay_service.h"
#include "gameplay/level/timeline.h"
#include "gameplay/player/footprint.h"
#include "gameplay/player/ghost_trail.h"
#include "gameplay/player/player.h"
#include "gameplay/player/player_effect.h"
#include "gameplay/player/player_service.h"
#include "gameplay/player/shield_fx.h"
#include "gameplay/skins/game_config.h"
#include "gameplay/skins/skin_info_so.h"
#include "gameplay/skins/skin_piece_info_so.h"
#include "gameplay/stage/stage_config_so.h"
#include "gameplay/stage/stage_object.h"
#include "gameplay/stage/stage_setup.h"

namespace game {

// Registration is by hand: a new class that is left out still compiles, but gets no entry from
// this function. The name is a plain literal that the compiler does not check against the type, so
// after a class is renamed the old string still stands, and the files that use it depend on the
// string, not on the C++ name.
void RegisterGameplayClasses(engine::Registry& registry) {
    // Shared enumerations.
    RegisterEnumTable<E_Mode>(registry, "game::E_Mode");
    RegisterEnumTable<E_Difficulty>(registry, "game::E_Difficulty");
    RegisterEnumTable<E_ItemType>(registry, "game::E_ItemType", true);
    // E_Phase has its name and value pairs in EnumTable<E_Phase>::kEntries, from "Notset" = 0 to
    // "Angry" = 3. A new phase needs a row there too, since the enumerator alone gives it no name.
    RegisterEnumTable<E_Phase>(registry, "game::E_Phase");
    // GameplayController::E_GameState is an alias of this same type, so it needs no entry of its
    // own.
    RegisterEnumTable<E_GameState>(registry, "game::E_GameState");

    // Messages of the level.
    registry.Register<GameplayService, BaseService<>>("game::GameplayService");
    // The base given is BaseService<>, although the class derives directly from
    // BaseService<InteractObjService>; the other message classes here are entered under the same
    // common base.
    registry.Register<InteractObjService, BaseService<>>("game::InteractObjService");
    registry.Register<FSMService, BaseService<>>("game::FSMService");

    // Stage model.
    registry.Register<StageObjectInfo>("game::StageObjectInfo");
    registry.Register<StageData>("game::StageData");
    registry.Register<StageConfig>("game::StageConfig");
    registry.Register<StageConfig_SO>("game::StageConfig_SO");
    registry.Register<StageObject>("game::StageObject");
    registry.Register<ObjectAttribute>("game::ObjectAttribute");
    registry.Register<StageSetup>("game::StageSetup");

    // Skins and switches.
    registry.Register<IntRange>("game::IntRange");
    registry.Register<SkinInfo_SO>("game::SkinInfo_SO");
    // A nested type carries the enclosing class in its name and is entered before it.
    registry.Register<SkinPieceInfo_SO::ShieldPieceData>("game::SkinPieceInfo_SO::ShieldPieceData");
    registry.Register<SkinPieceInfo_SO::SkinData>("game::SkinPieceInfo_SO::SkinData");
    registry.Register<SkinPieceInfo_SO>("game::SkinPieceInfo_SO");
    registry.Register<HalloweenSkin::Info>("game::HalloweenSkin::Info");
    registry.Register<HalloweenSkin>("game::HalloweenSkin");
    registry.Register<CanvasSkinPiece>("game::CanvasSkinPiece");
    registry.Register<CharactersConfig>("game::CharactersConfig");

    // The state machine and its conditions.
    RegisterEnumTable<FSM_Timer_Condition::E_State>(registry, "game::FSM_Timer_Condition::E_State");
    // Qualified names keep like-named nested enumerations apart: E_State alone occurs in
    // FSM_Timer_Condition, Enemy, Player and CameraControl.
    RegisterEnumTable<FSM_Combine_Condition::E_CombineType>(registry, "game::FSM_Combine_Condition::E_CombineType");
    registry.Register<FSM_Transition>("game::FSM_Transition");
    // FSM_Condition and FSM_State are the bases of what follows: the conditions just below name
    // the first, the movement, teleport, swap and light states further down name the second.
    registry.Register<FSM_Condition>("game::FSM_Condition");
    registry.Register<FSM_State>("game::FSM_State");
    registry.Register<FSM_Brain>("game::FSM_Brain");
    registry.Register<FSM_Timer_Condition, FSM_Condition>("game::FSM_Timer_Condition");
    // The string repeats the class's spelling letter for letter, "Conditon" included. Files that
    // name the class must match the string, so a change here means changing them as well.
    registry.Register<FSM_Range_Conditon, FSM_Condition>("game::FSM_Range_Conditon");
    registry.Register<FSM_RangeType_Conditon, FSM_Condition>("game::FSM_RangeType_Conditon");
    registry.Register<FSM_Combine_Condition, FSM_Condition>("game::FSM_Combine_Condition");
    registry.Register<FSM_Manual_Condition, FSM_Condition>("game::FSM_Manual_Condition");

    // Enemy configuration.
    registry.Register<EnemyConfig>("game::EnemyConfig");
    registry.Register<EnemyConfigManager>("game::EnemyConfigManager");

    // States that move, teleport, swap and light, and the trigger areas.
    registry.Register<FSM_Chase_State, FSM_State>("game::FSM_Chase_State");
    registry.Register<FSM_Follow_State, FSM_State>("game::FSM_Follow_State");
    registry.Register<FSM_Idle_State, FSM_State>("game::FSM_Idle_State");
    registry.Register<FSM_LockedUp_State, FSM_State>("game::FSM_LockedUp_State");
    registry.Register<FSM_MoveRandom_State, FSM_State>("game::FSM_MoveRandom_State");
    // Given no base, unlike the states around it, so this call does not present it as an
    // FSM_State.
    registry.Register<FakeNavAgent>("game::FakeNavAgent");
    registry.Register<FSM_FakeAgentFollow_State, FSM_State>("game::FSM_FakeAgentFollow_State");
    registry.Register<FSM_Teleport_State, FSM_State>("game::FSM_Teleport_State");
    registry.Register<FSM_SwapMinion_State, FSM_State>("game::FSM_SwapMinion_State");
    registry.Register<LightCycle>("game::LightCycle");
    registry.Register<FSM_ToggleLight_State, FSM_State>("game::FSM_ToggleLight_State");
    registry.Register<FSM_TeleTriggerArea>("game::FSM_TeleTriggerArea");
    // A class of its own, not to be confused with EnemyService::TriggerArea, which is a command
    // string.
    registry.Register<TriggerArea>("game::TriggerArea");

    // The hunter and the crowd.
    RegisterEnumTable<Enemy::E_State>(registry, "game::Enemy::E_State");
    // EnemyService::Describe is empty, so strParam and vec3Param are not described as fields; C++
    // code sets them directly.
    registry.Register<EnemyService, BaseService<>>("game::EnemyService");
    // Enemy also derives from IDamaged, but StageObject is the only base named, so this call tells
    // the registry nothing about IDamaged.
    registry.Register<Enemy, StageObject>("game::Enemy");
    registry.Register<CrowdMember, StageObject>("game::CrowdMember");
    registry.Register<CrowMemberArrowNav>("game::CrowMemberArrowNav");
    registry.Register<HunterCounter>("game::HunterCounter");

    // The phase clock.
    registry.Register<Timeline>("game::Timeline");

    // The player, its effects and visual aids.
    RegisterEnumTable<Player::E_State>(registry, "game::Player::E_State", true);
    registry.Register<PlayerService, BaseService<>>("game::PlayerService");
    registry.Register<Player, StageObject>("game::Player");
    registry.Register<ShieldFx>("game::ShieldFx");
    RegisterEnumTable<Footprint::EState>(registry, "game::Footprint::EState");
    registry.Register<FootprintServive, BaseService<>>("game::FootprintServive");
    registry.Register<Footprint>("game::Footprint");
    registry.Register<ObjInteract>("game::ObjInteract");
    registry.Register<ColorRamp>("game::ColorRamp");
    registry.Register<GhostTrail>("game::GhostTrail");
    registry.Register<RadarNav>("game::RadarNav");
    // Entered ahead of the effects that name it as their base, among them ExpandLight, ZoomCamera
    // and PlayFxPrefab, whose names do not show it.
    registry.Register<PlayerEffect>("game::PlayerEffect");
    registry.Register<SpeedEffect, PlayerEffect>("game::SpeedEffect");
    registry.Register<InvisibleEffect, PlayerEffect>("game::InvisibleEffect");
    registry.Register<ScaleEffect, PlayerEffect>("game::ScaleEffect");
    registry.Register<KeyEffect, PlayerEffect>("game::KeyEffect");
    registry.Register<ChangeLayerEffect, PlayerEffect>("game::ChangeLayerEffect");
    registry.Register<WalkThroughWallEffect, PlayerEffect>("game::WalkThroughWallEffect");
    registry.Register<RadarEffect, PlayerEffect>("game::RadarEffect");
    registry.Register<ExpandLight, PlayerEffect>("game::ExpandLight");
    registry.Register<ZoomCamera, PlayerEffect>("game::ZoomCamera");
    registry.Register<GlowEffect, PlayerEffect>("game::GlowEffect");
    registry.Register<FloatPopEffect, PlayerEffect>("game::FloatPopEffect");
    registry.Register<PlayFxPrefab, PlayerEffect>("game::PlayFxPrefab");

    // Camera, effects and scene helpers.
    RegisterEnumTable<CameraControl::E_State>(registry, "game::CameraControl::E_State");
    registry.Register<CameraService, BaseService<>>("game::CameraService");
    registry.Register<CameraControl>("game::CameraControl");
    registry.Register<FxFactoryService, BaseService<>>("game::FxFactoryService");
    registry.Register<FxFactory>("game::FxFactory");
    RegisterEnumTable<SoundRefDistance::SoundType>(registry, "game::SoundRefDistance::SoundType");
    RegisterEnumTable<AutoMovement::MovementType>(registry, "game::AutoMovement::MovementType");
    RegisterEnumTable<AutoMovement::MovementTransform>(registry, "game::AutoMovement::MovementTransform");
    RegisterEnumTable<RuntimeObj::Direction>(registry, "game::RuntimeObj::Direction");
    registry.Register<ScareText::GroupText>("game::ScareText::GroupText");
    registry.Register<ScareText>("game::ScareText");
    registry.Register<SoundRefDistance>("game::SoundRefDistance");
    registry.Register<AutoMovement::MovementData>("game::AutoMovement::MovementData");
    registry.Register<AutoMovement>("game::AutoMovement");
    registry.Register<RuntimeObj>("game::RuntimeObj");
    // A message class tied to one subject sits beside that subject's classes, so this one is here
    // and not with the level's messages at the top.
    registry.Register<GameTimerService, BaseService<>>("game::GameTimerService");
    registry.Register<GameTimer>("game::GameTimer");
    registry.Register<Sector>("game::Sector");
    registry.Register<SetGlitchSpeed>("game::SetGlitchSpeed");
}

}  // namespace game
