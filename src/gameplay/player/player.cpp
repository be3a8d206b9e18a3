/*
 * Turns input, bus messages and contacts into the flags of State, and derives the player's
 * velocity, light, sounds, arrows, pose and smoke trail from them each frame. The Setup message
 * fixes the mode and the light in use, later phase messages start the range conditions, and
 * OnUpdate settles the flags first because the pose and sound steps read them. Lock overrides
 * steering and skips the rest of the frame. Flying also switches off player and wall collision in
 * the run's shared physics, so the flag and that setting have to be changed together.
 */
#include "gameplay/player/player.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/haptics/haptics.h"
#include "engine/input/input.h"
#include "engine/light/light.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/body.h"
#include "engine/physics/physics_world.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/task/routine.h"
#include "engine/task/waits.h"
#include "engine/time/clock.h"
#include "engine/tween/tween.h"
#include "foundation/bus/service_messages.h"
#include "foundation/bus/services_dispatch.h"
#include "foundation/constants/const.h"
#include "foundation/util/ostra_utilities.h"
#include "gameplay/ai/fsm_range_conditon.h"
#include "gameplay/ai/fsm_timer_condition.h"
#include "gameplay/enemy/enemy_service.h"
#include "gameplay/level/gameplay_service.h"
#include "gameplay/player/crowd_arrows.h"
#include "gameplay/player/player_service.h"
#include "gameplay/player/shield_fx.h"
#include "gameplay/profile/user.h"
#include "gameplay/skins/game_config.h"
#include "gameplay/skins/skin_info_so.h"
#include "gameplay/skins/skin_piece_info_so.h"
#include "presentation/audio/audio_control.h"
#include "presentation/tween/ins_tweener.h"

namespace game {

namespace {
// Compared with squared lengths: it stands for a length of 1e-5, the same cut that
// DirectionFromAxis uses.
constexpr float kMovingSqr = 1e-10f;

// Tests the registered class by name, so this code needs no header of the class asked about. A
// component the registry does not know counts as no match.
bool IsA(const engine::Component& component, const char* className) {
    const auto* info = engine::Run::Current().GetRegistry().ClassOf(component);
    return info && info->IsA(className);
}

// Like the helpers below, does nothing when there is no AudioControl instance.
void PlayerSfx(std::string_view clip, float volume, float pitch, bool loop, std::string_view group) {
    if (AudioControl* audio = AudioControl::Instance()) audio->PlaySfx(clip, volume, pitch, loop, 0.0f, group);
}
void PauseClip(std::string_view clip) {
    if (AudioControl* audio = AudioControl::Instance()) audio->PauseClip(clip);
}
void PauseGroup(std::string_view group) {
    if (AudioControl* audio = AudioControl::Instance()) audio->PauseGroup(group);
}
void StopGroup(std::string_view group) {
    if (AudioControl* audio = AudioControl::Instance()) audio->StopGroup(group);
}
void SetActive(const engine::Handle<engine::Object>& object, bool active) {
    if (engine::Object* target = object.Get()) target->SetActive(active);
}
}  // namespace

void Player::Describe(engine::Class<Player>& type) {
    type.Base<StageObject>()
        .Field("_speed", &Player::_speed)
        .Field("_angularSpeed", &Player::_angularSpeed)
        .Field("_rb", &Player::_rb)
        .Field("_hideCollectLight", &Player::_hideCollectLight)
        .Field("_hunterLight", &Player::_hunterLight)
        .Field("_doorNav", &Player::_doorNav)
        .Field("_skeleton", &Player::_skeleton)
        .Field("_render", &Player::_render)
        .Field("_crowArrowNav", &Player::_crowArrowNav)
        .Field("_boostSpeedAfterRevive", &Player::_boostSpeedAfterRevive)
        .Field("_doornavAfterRevive", &Player::_doornavAfterRevive)
        .Field("_heartBeatSlow", &Player::_heartBeatSlow)
        .Field("_heartBeatFast", &Player::_heartBeatFast)
        .Field("_renderer", &Player::_renderer)
        .Field("_glowMesh", &Player::_glowMesh)
        .Field("_glowRender", &Player::_glowRender)
        .Field("_modelMesh", &Player::_modelMesh)
        .Field("_huntAnimRangeCondition", &Player::_huntAnimRangeCondition)
        .Field("_scareAnimRangeCondition", &Player::_scareAnimRangeCondition)
        .Field("_transAnimTimeCondition", &Player::_transAnimTimeCondition)
        .Field("_smokeTrail", &Player::_smokeTrail)
        .Field("_wingSkeleton", &Player::_wingSkeleton)
        .Field("_tired", &Player::_tired)
        .Field("_outline", &Player::_outline)
        .Field("_shieldFx", &Player::_shieldFx)
        .Field("_radarNav", &Player::_radarNav)
        .Field("_ghostTrail", &Player::_ghostTrail)
        .Field("_ghostTrailDetail", &Player::_ghostTrailDetail)
        .Field("_ghostTrailGroup", &Player::_ghostTrailGroup)
        .Field("_floatPop", &Player::_floatPop)
        .Field("_steerByInput", &Player::_steerByInput)
        .Field("_outfits", &Player::_outfits)
        .Field("_animAlias", &Player::_animAlias)
        .Operation("ToggleOutline", &Player::ToggleOutline)
        .Operation("ToogleLight", &Player::ToogleLight)
        .Operation("ToggleRadar", &Player::ToggleRadar)
        .Operation("ToggleImmortal", &Player::ToggleImmortal)
        .Operation("ToggleOverlayer", &Player::ToggleOverlayer)
        .Operation("ToggleSmookeTrail", &Player::ToggleSmookeTrail)
        .Operation("ResetSpeed", &Player::ResetSpeed)
        .Operation("ResetSize", &Player::ResetSize)
        .Operation("MulSize", &Player::MulSize)
        .Operation("MulSpeed", &Player::MulSpeed)
        .Operation("Fade", &Player::Fade)
        .Operation("ChangeOrderLayer", &Player::ChangeOrderLayer);
}

// Only the direction survives: (3, 4) becomes (0.6, 0.8), and a half-pushed stick moves as fast as
// a full one. Near-zero input gives zero instead of a division by a tiny length.
glm::vec2 Player::DirectionFromAxis(glm::vec2 axis) {
    const float length = glm::length(axis);
    return length <= 1e-5f ? glm::vec2(0.0f) : axis / length;
}

// Flags are ranked, since several can be set together: Hunt outranks Scare, and Attack outranks
// Run. Hunt with Run and Attack gives HuntAttack; Scare with Run gives RunScare. Flags such as Fly
// or Lock have no influence on the name.
const char* Player::AnimNameFor(E_State state) {
    const auto has = [state](E_State flag) { return (static_cast<int32_t>(state) & static_cast<int32_t>(flag)) != 0; };
    if (has(E_State::Hunt)) {
        if (has(E_State::Attack)) return HuntAttack;
        return has(E_State::Run) ? HuntRun : HuntIdle;
    }
    if (has(E_State::Scare)) return has(E_State::Run) ? RunScare : Scare;
    return has(E_State::Run) ? Run : Idle;
}

bool Player::Has(E_State flag) const {
    return (static_cast<int32_t>(State) & static_cast<int32_t>(flag)) != 0;
}

// Changes one flag and leaves the others as they are, which lets independent effects share State.
void Player::Set(E_State flag, bool on) {
    const auto bits = static_cast<int32_t>(State);
    State = static_cast<E_State>(on ? bits | static_cast<int32_t>(flag) : bits & ~static_cast<int32_t>(flag));
}

engine::Body* Player::Rb() const {
    return _rb.Get();
}
engine::SkeletonAnimation* Player::Skeleton() const {
    return _skeleton.Get();
}
engine::RendererComponent* Player::Renderer() const {
    return _renderer.Get();
}
engine::Object* Player::Tired() const {
    return _tired.Get();
}
engine::Object* Player::FloatPop() const {
    return _floatPop.Get();
}

// --- Lifecycle ---------------------------------------------------------------------------------------------------

void Player::OnCreate() {
    StageObject::OnCreate();
    // The handlers capture this, so each subscription is kept in a member and goes away with the
    // player.
    _playerSub =
        ServicesDispatch::Add<PlayerService>([this](PlayerService& message) { OnPlayerMessage(message); }).Scoped();
    _debugSub =
        ServicesDispatch::Add<DebugService>([this](DebugService& message) { OnDebugMessage(message); }).Scoped();
    _enemySub = ServicesDispatch::Add<EnemyService>([this](EnemyService& message) {
                    if (message.name == EnemyService::SwapMinion) SwapMinion();
                }).Scoped();
    State = E_State::Idle;
}

void Player::Setup(const StageObjectInfo& info) {
    StageObject::Setup(info);
    // Only x is kept, and ResetSize and MulSize write it to all three axes, so the player's scale
    // is treated as uniform.
    _baseSize = GetObject().LocalScale().x;
}

void Player::OnStart() {
    _exitDoor = engine::Handle<StageObject>();
    // Name and class must both match; otherwise the handle stays empty and UpdateArrows leaves the
    // door arrow alone.
    if (StageObject* door = StageObject::FindByName("ExitDoor"); door && IsA(*door, "game::ExitDoor")) _exitDoor = door;
    _enemy = engine::Handle<StageObject>();
    if (StageObject* enemy = StageObject::FindByName("Enemy"); enemy && IsA(*enemy, "game::Enemy")) _enemy = enemy;
    _cachePosition.clear();
    if (AudioControl* audio = AudioControl::Instance()) {
        audio->CreateAudioData(HorrorScream, AudioControl::Category::Sfx, 0.3f, 1.0f, false,
                               AudioControl::GroupDefaultSfx);
        audio->SetIntervalForClip(HorrorScream, AudioControl::Category::Sfx, 3.0f);
    }
    // The ignore setting belongs to the run's physics and not to this object, so a start begins by
    // making walls solid again.
    RestoreWallCollision();
    if (auto* timer = _transAnimTimeCondition.Get()) timer->Enter();
    engine::StartRoutine(*this, &Player::Co_LoadSkin);
}

// Chooses the figure in order of rank: a seasonal skeleton if one is available for the stage,
// otherwise the equipped skin. It runs at the start and again on each ChangeSkin message.
engine::Task<> Player::Co_LoadSkin() {
    engine::SkeletonAnimation* skeleton = _skeleton.Get();
    if (!skeleton) co_return;
    // The load further down is awaited, and a handle can report that the figure has gone in the
    // meantime, which a raw pointer cannot.
    const engine::Handle<engine::SkeletonAnimation> handle(skeleton);
    HalloweenSkin::Info halloween;
    std::shared_ptr<engine::SkeletonData> seasonal;
    if (HalloweenConfig::IsHalloweenSkinAvailable()) {
        // A failure here is only logged; seasonal stays empty and the equipped skin is tried
        // instead.
        try {
            if (HalloweenSkin::Instance().TryGetPlayerSkin(User::StageId(), halloween))
                seasonal = halloween.skeletonDataAsset.Get();
        } catch (const std::exception& error) {
            engine::Log::Warning("[Player] No Halloween skins: {}", error.what());
        }
    }
    if (seasonal) {
        skeleton->SetData(seasonal);
        skeleton->SetSkin(HuntIdle);
    } else if (const auto skin = SkinInfo_SO::FindInfoById(User::GetItemAmount(SkinInfo_SO::EquipSkinKey))) {
        // The equipped skin's skeleton key picks the outfit worn on the figure; a key that also names catalogued
        // skeleton data swaps the figure itself.
        if (const auto* outfit = _outfits.Find(skin->SkeletonPath())) _outfit = *outfit;
        if (engine::Run::Current().Catalogue().Find(skin->SkeletonPath())) {
            try {
                co_await User::UpdateSkeleton(handle);
            } catch (const std::exception& error) {
                engine::Log::Warning("[Player] Skin '{}' did not load: {}", skin->Name(), error.what());
            }
        }
    }
    // The state's name may be the same as before while the figure is new. Without clearing the
    // remembered name, UpdateAnimAndSkin would return early and the new figure would not get its
    // pose.
    _lastAnimSkin.clear();
    UpdateAnimAndSkin();
}

void Player::OnDestroy() {
    // A player that goes away mid-flight must not leave walls passable for the next level; the landing itself
    // would move an object that is already going.
    if (Has(E_State::Fly)) RestoreWallCollision();
    _destroyed.Raise();
}

void Player::RestoreWallCollision() {
    // False ends the exemption, so player and wall collide again.
    engine::Run::Current().GetPhysics().Layers().SetIgnore(Const::PlayerLayer, Const::WallLayer, false);
}

// --- Messages ----------------------------------------------------------------------------------------------------

void Player::OnGameplayMessage(GameplayService& message) {
    // The base class handles the message first, so what follows builds on its result.
    StageObject::OnGameplayMessage(message);
    const std::string& name = message.name;
    if (name == GameplayService::Setup) {
        OnSetup(message);
    } else if (name == GameplayService::ChangePhase) {
        OnChangePhase(message.phase);
    } else if (name == GameplayService::Revive) {
        OnRevive();
    } else if (name == GameplayService::Result) {
        OnResult();
    } else if (name == GameplayService::Pause) {
        // OnUpdate keeps a locked player still, but the body is stopped here as well so that it
        // does not drift until the next frame.
        Set(E_State::Lock, true);
        if (auto* rb = Rb()) rb->SetVelocity({0, 0});
        PauseGroup(PlayerSfxGroup);
    } else if (name == GameplayService::Resume) {
        Set(E_State::Lock, false);
    } else if (name == GameplayService::ShowJumpScare) {
        PauseGroup(PlayerSfxGroup);
        ToggleOutline(false);
    } else if (name == GameplayService::MoveThroughWall) {
        // This message also comes from the player's own Fly, which is how taking off and landing
        // change the drawing order.
        ToggleOverlayer(message.geneBool);
    }
}

void Player::OnSetup(GameplayService& message) {
    if (!message.stageData) return;
    _mode = message.stageData->Mode();
    auto* timer = _transAnimTimeCondition.Get();
    // Flags, crowd, light and timer length all depend on the mode, so they are chosen together
    // here. A setup without stage data changes none of them.
    if (_mode == E_Mode::Hunter) {
        Set(E_State::Hunt, true);
        // The list is rebuilt from the objects registered at this moment, so crowd members have to
        // exist before Setup is sent.
        _crowd.clear();
        for (const auto& object : StageObject::Manager())
            if (object && IsA(*object, "game::CrowdMember")) _crowd.push_back(object);
        // The handle holds a plain component. The cast gives null for an empty handle or a
        // component without this interface, and the arrows are then skipped.
        if (auto* arrows = dynamic_cast<ICrowdArrows*>(_crowArrowNav.Get())) arrows->Setup(_crowd, *this);
        // Light names the lamp that the toggle and turning code work on; the other mode's lamp is
        // switched off so that just one can shine.
        Light = _hunterLight;
        if (auto* light = _hideCollectLight.Get()) light->GetObject().SetActive(false);
        // Length of the timer that UpdateState consults before it drops Attack; the other modes
        // use a longer one for Scare.
        if (timer) timer->SetDuration(0.7f);
    } else {
        Light = _hideCollectLight;
        if (auto* light = _hunterLight.Get()) light->GetObject().SetActive(false);
        if (timer) timer->SetDuration(2.2f);
    }
}

void Player::OnChangePhase(E_Phase phase) {
    _phase = phase;
    if (phase == E_Phase::Hide) {
        ToogleLight(true);
        if (_mode == E_Mode::Hunter) {
            if (auto* hunt = _huntAnimRangeCondition.Get()) hunt->Enter();
        } else {
            // Entered when Hide begins, not at the start of the level, and only outside Hunter
            // mode, which has its own range condition.
            for (auto* condition : {_heartBeatSlow.Get(), _heartBeatFast.Get(), _scareAnimRangeCondition.Get()})
                if (condition) condition->Enter();
        }
    } else if (phase == E_Phase::Angry) {
        if (_mode == E_Mode::Hunter) {
            if (auto* arrows = dynamic_cast<ICrowdArrows*>(_crowArrowNav.Get())) arrows->ToggleShow(true);
            // Multiplies whatever boost is in force: a factor of 1.2 becomes 1.8.
            _boostSpeed *= 1.5f;
        } else if (_mode == E_Mode::Hide) {
            SetActive(_doorNav, true);
        }
    }
}

void Player::OnRevive() {
    // Land first: clearing Fly below would otherwise leave the walls passable and the landing undone.
    if (Has(E_State::Fly)) ToggleFly(false).OwnedBy(Self()).Forget();
    // Assigning the whole value drops every flag, including the Lock set when the player was
    // caught, so movement works again.
    State = E_State::Idle;
    _boostSpeed *= _boostSpeedAfterRevive;
    if (_mode == E_Mode::Hunter) {
        // Hunt was set by Setup and has just been wiped; without it AnimNameFor would pick the
        // ordinary poses.
        State = E_State::Idle | E_State::Hunt;
    } else if (_mode == E_Mode::Hide) {
        // Undoes the freeze that OnTriggerEnter applied when the player was caught.
        if (auto* skeleton = Skeleton()) skeleton->SetTimeScale(1.0f);
        if (auto* light = Light.Get()) light->GetObject().SetActive(true);
        _alwaysDoorNav = true;
        SetActive(_doorNav, true);
        OstraUtilities::InvokeRoutine(
            *this,
            [this] {
                _alwaysDoorNav = false;
                // In the Angry phase the door arrow is shown by OnChangePhase, so the end of the
                // revive help must not hide it.
                if (_phase != E_Phase::Angry) SetActive(_doorNav, false);
            },
            _doornavAfterRevive);
        // Gives 4 s in which a damaging contact is ignored, so the player is not caught again
        // straight after reviving.
        ToggleImmortal(true);
        OstraUtilities::InvokeRoutine(*this, [this] { ToggleImmortal(false); }, 4.0f);
    }
}

void Player::OnResult() {
    Set(E_State::Lock, true);
    if (auto* rb = Rb()) rb->SetVelocity({0, 0});
    _alwaysDoorNav = false;
    SetActive(_doorNav, false);
    SetActive(_radarNav, false);
    ToggleOutline(false);
    // Needs no test for flying, because ToggleFly(false) returns at once when the flag is not set.
    ToggleFly(false).OwnedBy(Self()).Forget();
    ToggleImmortal(false);
    // The groups are stopped here, whereas a pause only pauses the player's group.
    StopGroup(PlayerSfxGroup);
    StopGroup(FootFxGroup);
}

void Player::OnPlayerMessage(PlayerService& message) {
    if (message.name == PlayerService::Teleport) {
        // Copied because the move runs 0.1 s later, when the message may no longer hold this
        // value.
        const glm::vec3 to = message.vec3Param;
        OstraUtilities::InvokeRoutine(
            *this,
            [this, to] {
                GetObject().SetWorldPosition(to);
                // Object and physics body are moved together; otherwise the body would still stand
                // at the old place.
                if (auto* rb = Rb()) rb->Teleport(glm::vec2(to));
                Set(E_State::Lock, true);
            },
            0.1f);
        // Counted from the message and not from the move: the lock is set at 0.1 s and released at
        // 1 s, so it lasts about 0.9 s.
        OstraUtilities::InvokeRoutine(*this, [this] { Set(E_State::Lock, false); }, 1.0f);
    } else if (message.name == PlayerService::ChangeSkin) {
        engine::StartRoutine(*this, &Player::Co_LoadSkin);
    } else if (message.name == PlayerService::ToggleWetfootEvent) {
        Set(E_State::Wetfoot, message.boolParam);
    }
}

void Player::OnDebugMessage(DebugService& message) {
    if (message.name == DebugService::Immortal) {
        // The debug commands flip the present state, so sending one twice restores it.
        ToggleImmortal(!Has(E_State::Immortal));
    } else if (message.name == DebugService::Fly) {
        ToggleFly(!Has(E_State::Fly)).OwnedBy(Self()).Forget();
    }
}

void Player::SwapMinion() {
    // Sets the flag directly and not through ToggleImmortal, so these 2 s of protection show no
    // shield.
    Set(E_State::Immortal, true);
    OstraUtilities::InvokeRoutine(*this, [this] { Set(E_State::Immortal, false); }, 2.0f);
}

// --- Contact -----------------------------------------------------------------------------------------------------

void Player::OnTriggerEnter(engine::Object& other) {
    // A locked player touches nothing: Perform is not called either.
    if (Has(E_State::Lock)) return;
    // Searches upwards, since the collider may sit on a child of the stage object.
    StageObject* object = other.GetComponentInParent<StageObject>();
    if (!object) return;
    const engine::Handle<StageObject> touched(object);
    // Perform runs for every stage object touched, before the special kinds are looked at. The
    // handle taken above is what makes the check on the next line possible.
    object->Perform(*this);
    if (!touched) return;  // Perform may destroy it at once
    // A thief holds the player for its own duration, but a flying player is out of reach.
    if (auto* steal = dynamic_cast<IStealControl*>(object); steal && !Has(E_State::Fly)) {
        Set(E_State::Lock, true);
        if (auto* rb = Rb()) rb->SetVelocity({0, 0});
        OstraUtilities::InvokeRoutine(*this, [this] { Set(E_State::Lock, false); }, steal->Duration());
    }
    // Hunters and immortal players take no harm. Fly alone does not protect here, unlike in the
    // theft case.
    if (dynamic_cast<IDamaged*>(object) && _mode != E_Mode::Hunter && !Has(E_State::Immortal)) {
        Set(E_State::Lock, true);
        if (auto* rb = Rb()) rb->SetVelocity({0, 0});
        // The figure is frozen in its current pose while the scare is shown.
        if (auto* skeleton = Skeleton()) skeleton->SetTimeScale(0.0f);
        // The player hears this message too, and answers by pausing its sounds and switching the
        // outline off.
        ServicesDispatch::Execute(GameplayService::Make(GameplayService::ShowJumpScare));
        engine::Haptics::Play(engine::HapticPreset::HeavyImpact);
    }
}

// --- Frame -------------------------------------------------------------------------------------------------------

void Player::OnUpdate() {
    // With _steerByInput off, MoveDir keeps the value that was last assigned to it.
    if (_steerByInput) MoveDir = DirectionFromAxis(engine::Run::Current().GetInput().Axis());
    if (Has(E_State::Lock)) MoveDir = glm::vec2(0.0f);
    // Written before the Lock check below, so a locked body is set to zero velocity each frame.
    // With speed 3, boost 1.5 and direction (0.6, 0.8) the velocity is (2.7, 3.6).
    if (auto* rb = Rb()) rb->SetVelocity(_speed * _boostSpeed * MoveDir);
    if (Has(E_State::Lock)) return;
    const bool moving = glm::dot(MoveDir, MoveDir) >= kMovingSqr;
    // Goes first because the sounds, arrows and pose below read State, and a later call would show
    // them last frame's flags.
    UpdateState(moving);
    UpdateGlow();
    UpdateLight(moving);
    UpdateSounds(moving);
    UpdateArrows();
    UpdateAnimAndSkin();
    UpdateSmokeTrail();
}

// Run follows movement directly. Attack and Scare are set as soon as their range condition holds
// but are cleared through the timer, which keeps the pose from flickering at the edge of the
// range.
void Player::UpdateState(bool moving) {
    Set(E_State::Run, moving);
    auto* timer = _transAnimTimeCondition.Get();
    const auto holdThenClear = [timer, this](E_State flag) {
        if (!timer) return;
        // A timer that is already playing is left alone; entering it again each frame would keep
        // it from running out.
        if (timer->State() != FSM_Timer_Condition::E_State::Playing) timer->Enter();
        if (timer->CheckCondition()) {
            timer->Exit();
            // Clearing a flag that is not set changes nothing, so the timer may go on cycling
            // while the player is neither attacking nor scared.
            Set(flag, false);
        }
    };
    if (_mode == E_Mode::Hunter) {
        if (auto* hunt = _huntAnimRangeCondition.Get(); hunt && hunt->CheckCondition()) {
            Set(E_State::Attack, true);
            return;
        }
        holdThenClear(E_State::Attack);
        return;
    }
    auto* scare = _scareAnimRangeCondition.Get();
    // An invisible player does not become scared, and a scare already under way falls through to
    // the timer and ends.
    if (scare && scare->CheckCondition() && !Has(E_State::Invisible)) {
        // The scream belongs to the moment the flag is set; without this return it would be
        // requested in every frame within range.
        if (Has(E_State::Scare)) return;
        Set(E_State::Scare, true);
        PlayerSfx(HorrorScream, 0.3f, 1.0f, false, AudioControl::GroupDefaultSfx);
        return;
    }
    holdThenClear(E_State::Scare);
}

void Player::UpdateGlow() {
    if (_glowTimer > 0.0f) _glowTimer -= static_cast<float>(engine::Time::DeltaTime());
    // The outline lasts only while _glowTimer is above zero, so one switched on without GlowPlayer
    // goes off again at the next unlocked frame.
    if (_glowTimer <= 0.0f) ToggleOutline(false);
}

void Player::UpdateLight(bool moving) {
    engine::Light* light = Light.Get();
    // Standing still gives no direction, so the light keeps pointing where it last did.
    if (!moving || !light) return;
    engine::Object& object = light->GetObject();
    // The lamp shines along its up axis, hence the 90 degrees: moving right (1, 0) gives an angle
    // of 0 and a rotation of -90.
    const float target = glm::degrees(std::atan2(MoveDir.y, MoveDir.x)) - 90.0f;
    const float current = object.WorldEuler().z;
    // Picks the shorter way round: from 350 to 10 degrees the difference is -340, which becomes
    // 20.
    float delta = std::remainder(target - current, 360.0f);
    // Limits the turn by time and not by frame: at 200 degrees per second a frame of 0.02 s allows
    // 4 degrees.
    const float step = static_cast<float>(engine::Time::DeltaTime()) * _angularSpeed;
    // Nearly equal rotations snap, as the rotate-toward of quaternions does.
    if (std::abs(delta) > 0.1f) delta = std::clamp(delta, -step, step);
    glm::vec3 euler = object.WorldEuler();
    euler.z = current + delta;
    object.SetWorldEuler(euler);
    // Taken from the lamp's actual rotation, so it trails MoveDir while the light is still
    // turning.
    LightDir = glm::vec2(object.Up());
}

void Player::UpdateSounds(bool moving) {
    if (!moving) {
        PauseGroup(FootFxGroup);
    } else {
        // The wet clip replaces the dry one in the same group, so the single pause above covers
        // both.
        PlayerSfx(Has(E_State::Wetfoot) ? WetFoot : FootStepSfx, 0.3f, 1.0f, true, FootFxGroup);
    }
    if (_mode != E_Mode::Hide) return;
    // Tested before the slow beat, so the fast one is chosen when both conditions hold.
    if (auto* fast = _heartBeatFast.Get(); fast && fast->CheckCondition()) {
        PlayerSfx(HeartbeatFastSfx, 1.0f, 0.8f, true, PlayerSfxGroup);
        return;
    }
    if (auto* slow = _heartBeatSlow.Get(); slow && slow->CheckCondition()) {
        PlayerSfx(HeartbeatSlowSfx, 1.0f, 1.0f, true, PlayerSfxGroup);
    } else {
        PauseClip(HeartbeatSlowSfx);
    }
    // Reached only when the fast condition does not hold, so leaving its range silences that beat.
    PauseClip(HeartbeatFastSfx);
}

void Player::UpdateArrows() {
    const glm::vec3 at = GetObject().WorldPosition();
    const auto pointAt = [&](engine::Object& arrow, glm::vec3 target) {
        const glm::vec2 up(target.x - at.x, target.y - at.y);
        // A target at the player's own position gives no direction, so the arrow keeps its
        // rotation.
        if (glm::dot(up, up) < kMovingSqr) return;
        glm::vec3 euler = arrow.WorldEuler();
        // The arrow art points up: a target straight to the left gives 180 degrees, less 90 is 90.
        euler.z = glm::degrees(std::atan2(up.y, up.x)) - 90.0f;
        arrow.SetWorldEuler(euler);
    };
    if (_mode == E_Mode::Hide) {
        if (engine::Object* arrow = _doorNav.Get(); arrow && _exitDoor)
            pointAt(*arrow, _exitDoor->GetObject().WorldPosition());
    }
    if (Has(E_State::Radar)) {
        if (engine::Object* arrow = _radarNav.Get(); arrow && _enemy)
            pointAt(*arrow, _enemy->GetObject().WorldPosition());
    }
}

// Acts only when the name changes; playing the animation again each frame would hold it at its
// start. Code that needs a fresh application clears _lastAnimSkin first.
void Player::UpdateAnimAndSkin() {
    const std::string name = AnimNameFor(State);
    if (name == _lastAnimSkin) return;
    _lastAnimSkin = name;
    ApplyAnimAndSkin(name);
}

void Player::ApplyAnimAndSkin(const std::string& name) {
    engine::SkeletonAnimation* skeleton = Skeleton();
    if (!skeleton) return;
    engine::Skeleton* figure = skeleton->GetSkeleton();
    if (!figure) return;
    const auto& data = *figure->Data();
    const bool hasSkin = figure->HasSkin(name);
    std::string animation = name;
    // The alias is consulted only when the figure has no animation with the state's own name.
    // Without an alias the name becomes empty, and a skin alone may still be shown.
    if (!data.FindAnimation(animation)) {
        const auto* alias = _animAlias.Find(name);
        animation = alias ? *alias : std::string();
    }
    // A state is shown when the figure has its skin (a figure drawn per state) or its animation (a figure with
    // outfits): the state's skin is worn over the outfit, and a state the figure knows nothing of changes nothing.
    if (!hasSkin && animation.empty()) return;
    // An alias can name an animation that this figure lacks; then the skins stay untouched as
    // well, so pose and skin do not drift apart.
    if (!animation.empty() && !data.FindAnimation(animation)) return;
    std::vector<std::string> skins;
    // The outfit goes in first and the state's skin after it, which is what puts the state's skin
    // on top.
    if (!_outfit.empty() && figure->HasSkin(_outfit)) skins.push_back(_outfit);
    if (hasSkin) skins.push_back(name);
    skeleton->SetSkins(skins);
    if (!animation.empty()) skeleton->Play(animation, true, 0);
    // Slots keep the attachments they already show when skins change; the reset lets them pick up
    // those of the new skins.
    figure->SetSlotsToSetupPose();
}

void Player::UpdateSmokeTrail() {
    // The test for zero also protects the modulo below. With a detail of 5, the trail advances on
    // frames 0, 5, 10 and so on.
    if (!Has(E_State::SmookeTrail) || _ghostTrailDetail <= 0) return;
    if (engine::Time::Frame() % _ghostTrailDetail != 0) return;
    engine::SkeletonAnimation* model = _modelMesh.Get();
    for (const auto& ghost : _ghostTrail) {
        engine::SkeletonAnimation* copy = ghost.Get();
        if (!copy || !model || !model->GetSkeleton()) continue;
        // The ghost holds the body's current pose: same data, same bones, frozen.
        if (!copy->GetSkeleton() || copy->GetSkeleton()->Data() != model->GetSkeleton()->Data())
            copy->SetData(model->GetSkeleton()->Data());
        // Stops the ghost from animating by itself, which would overwrite the pose copied below.
        copy->SetTimeScale(0.0f);
        if (engine::Skeleton* pose = copy->GetSkeleton()) {
            pose->SetSkins(model->GetSkeleton()->Skins());
            pose->Poses() = model->GetSkeleton()->Poses();
            pose->Slots() = model->GetSkeleton()->Slots();
            // The copied values are local poses; the world transforms have to be computed again
            // before the ghost shows them.
            pose->UpdateWorldTransforms();
        }
    }
    // The positions form a queue: with three ghosts, a, b, c becomes b, c, d. The first ghost
    // takes the oldest entry and so trails furthest behind.
    if (!_cachePosition.empty()) _cachePosition.erase(_cachePosition.begin());
    const engine::Object* render = _render.Get();
    _cachePosition.push_back(render ? render->WorldPosition() : GetObject().WorldPosition());
    for (size_t i = 0; i < _ghostTrail.size() && i < _cachePosition.size(); ++i)
        if (engine::SkeletonAnimation* copy = _ghostTrail[i].Get())
            copy->GetObject().SetWorldPosition(_cachePosition[i]);
}

// --- Operations --------------------------------------------------------------------------------------------------

void Player::ResetSpeed() {
    // Drops every multiplier collected so far, including those from reviving and from the Angry
    // phase.
    _boostSpeed = 1.0f;
    _cachePosition.clear();
}

void Player::MulSpeed(float ratio) {
    // Factors compound: 1.5 followed by 2 gives 3.
    _boostSpeed *= ratio;
}

void Player::ResetSize() {
    GetObject().SetLocalScale(glm::vec3(_baseSize));
}

void Player::MulSize(float ratio) {
    // Measured from the base size, not the current one: a factor of 2 followed by 3 ends at three
    // times the base, unlike MulSpeed.
    GetObject().SetLocalScale(glm::vec3(_baseSize * ratio));
}

void Player::Fade(float alpha) {
    if (auto* skeleton = Skeleton()) {
        engine::Color tint = skeleton->Tint();
        tint.a = alpha;
        skeleton->SetTint(tint);
        // The wings are shown only in flight, so they take the tint only then.
        if (Has(E_State::Fly)) {
            if (auto* wings = _wingSkeleton.Get()) wings->SetTint(tint);
        }
    }
    // Exactly 1 counts as visible; any other alpha, 0.99 included, sets the flag that keeps the
    // player from being scared.
    Set(E_State::Invisible, alpha != 1.0f);
}

void Player::ChangeOrderLayer(int order) {
    if (auto* renderer = Renderer()) renderer->SetSortingOrder(order);
}

void Player::GlowPlayer(engine::Color color, float dur) {
    _glowColor = color;
    // A shorter glow does not cut a longer one: with 3 s left, a request for 1 s leaves 3. The new
    // colour applies at once either way.
    _glowTimer = std::max(_glowTimer, dur);
    ToggleOutline(true);
    _lastAnimSkin.clear();
    UpdateAnimAndSkin();
}

void Player::ToggleOutline(bool isOn) {
    for (const auto& outline : _outline) {
        engine::SpriteRenderer* renderer = outline.Get();
        if (!renderer) continue;
        // The colour is written only when switching on, so switching off leaves the renderer's
        // colour alone.
        if (isOn) renderer->SetColor(_glowColor);
        renderer->SetEnabled(isOn);
    }
}

void Player::ToogleLight(bool isOn) {
    if (auto* light = Light.Get()) light->GetObject().SetActive(isOn);
}

void Player::ToggleRadar(bool isOn) {
    // The flag makes UpdateArrows turn the arrow toward the enemy, while the call below only shows
    // or hides it.
    Set(E_State::Radar, isOn);
    SetActive(_radarNav, isOn);
}

void Player::ToggleImmortal(bool isOn) {
    Set(E_State::Immortal, isOn);
    ShieldFx* shield = _shieldFx.Get();
    if (!shield) return;
    if (isOn) {
        // The shield is told whether the player is on the ground. ToggleFly calls Active again
        // with the new value when that changes under a running shield.
        shield->Active(!Has(E_State::Fly));
    } else {
        shield->DeActive();
    }
}

// Taking off happens at once, while landing may first slide to walkable ground and finish later. A
// call for the state already in force does nothing.
engine::Task<> Player::ToggleFly(bool isOn) {
    if (isOn) {
        if (Has(E_State::Fly)) co_return;
        engine::Run::Current().GetPhysics().Layers().SetIgnore(Const::PlayerLayer, Const::WallLayer, true);
        Fly(true);
        Set(E_State::Fly, true);
        if (Has(E_State::Immortal)) {
            if (auto* shield = _shieldFx.Get()) shield->Active(false);
        }
        co_return;
    }
    if (!Has(E_State::Fly)) co_return;
    // The player may be destroyed during the awaited slide, so a handle is kept for checking
    // before any member is used again.
    const engine::Handle<Player> self(this);
    const glm::vec3 at = GetObject().WorldPosition();
    glm::vec3 landing = at;
    const engine::Navigation& navigation = engine::Run::Current().GetNavigation();
    // The search radius widens from 5 in steps of 0.5 up to 14.5, so nearby ground is preferred.
    // If no attempt finds any, the player lands where it is.
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (auto point = navigation.SamplePosition(glm::vec2(at), 5.0f + 0.5f * attempt)) {
            // The navigation point has only x and y; the depth is carried over from the player.
            landing = glm::vec3(*point, at.z);
            break;
        }
    }
    const glm::vec3 gap = landing - at;
    if (glm::dot(gap, gap) >= kMovingSqr) {
        engine::Tween slide = engine::TweenMove(GetObject(), landing, 0.4f);
        // Fly and the wall exemption stay in force until the slide ends, so the player can cross a
        // wall on the way to the landing point.
        co_await slide.Completion();
        if (!self) co_return;
        // The tween moved the object, so the body is brought to the same place before walls become
        // solid again.
        if (auto* rb = Rb()) rb->Teleport(glm::vec2(GetObject().WorldPosition()));
    }
    Fly(false);
    RestoreWallCollision();
    Set(E_State::Fly, false);
    if (Has(E_State::Immortal)) {
        if (auto* shield = _shieldFx.Get()) shield->Active(true);
    }
}

// Handles only what is seen and announced; the flag, the collision setting and the shield are left
// to ToggleFly.
void Player::Fly(bool isOn) {
    if (auto* wings = _wingSkeleton.Get()) {
        wings->GetObject().SetActive(isOn);
        wings->SetTimeScale(isOn ? 1.0f : 0.0f);
    }
    if (auto* tween = Ostrany::InsTweener::InsTweener::FindTweenById(isOn ? "FlyOn" : "FlyOff")) tween->Play();
    GameplayService message = GameplayService::Make(GameplayService::MoveThroughWall);
    // Tells the receivers whether walls can now be passed; this player uses the value for its
    // drawing order.
    message.geneBool = isOn;
    ServicesDispatch::Execute(message);
}

void Player::ToggleOverlayer(bool isOn) {
    // The body stays in front of the wings in both cases: 55 over 51 in flight and 30 over 25 on
    // the ground.
    if (auto* skeleton = Skeleton()) skeleton->SetSortingOrder(isOn ? 55 : 30);
    if (auto* wings = _wingSkeleton.Get()) wings->SetSortingOrder(isOn ? 51 : 25);
}

void Player::ToggleSmookeTrail(bool isOn) {
    if (!isOn) {
        Set(E_State::SmookeTrail, false);
        _cachePosition.clear();
        SetActive(_ghostTrailGroup, false);
        return;
    }
    Set(E_State::SmookeTrail, true);
    const engine::Object* render = _render.Get();
    const glm::vec3 at = render ? render->WorldPosition() : GetObject().WorldPosition();
    // One entry per ghost gives the queue its length, which UpdateSmokeTrail then keeps by
    // removing one for each it adds. All ghosts begin at the player's present position.
    for (size_t i = 0; i < _ghostTrail.size(); ++i)
        _cachePosition.push_back(at);
    // 27 lies between the wings at 25 and the body at 30, so on the ground the ghosts are drawn
    // behind the body.
    for (const auto& ghost : _ghostTrail)
        if (auto* copy = ghost.Get()) copy->SetSortingOrder(27);
    SetActive(_ghostTrailGroup, true);
}

}  // namespace game
