#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/gfx/renderer_component.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/light/light.h"
#include "engine/physics/body.h"
#include "engine/registry/ordered_map.h"
#include "engine/registry/registry.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/task/task.h"
#include "foundation/bus/service_disposable.h"
#include "foundation/util/enum_table.h"
#include "gameplay/ai/fsm_range_conditon.h"
#include "gameplay/ai/fsm_timer_condition.h"
#include "gameplay/level/level_types.h"
#include "gameplay/player/shield_fx.h"
#include "gameplay/stage/stage_object.h"
#include "gameplay/stage/stage_types.h"

namespace game {

class DebugService;
class PlayerService;

/// The avatar the user steers: a stage object named "Player" on a dynamic body, drawn as a skeleton figure whose
/// animation and skin follow the state flags, carrying a torch light that turns toward the move direction. Others
/// reach it by contact (IStealControl locks it, IDamaged scares it), by messages and by timed effects.
///
/// Steering: `MoveDir` is written each frame by whoever owns the joystick. With `_steerByInput` on (the player
/// template's default) the player reads the input axis itself at the start of its frame, keys and on-screen stick
/// alike.
class Player : public StageObject {
public:
    enum class E_State : int32_t {
        Idle = 1,
        Run = 2,
        Scare = 4,
        Hunt = 8,
        Attack = 16,
        Lock = 32,
        Immortal = 64,
        Fly = 128,
        SmookeTrail = 256,
        Invisible = 512,
        Radar = 1024,
        Wetfoot = 2048,
    };

    static constexpr const char* HuntAttack = "hunt_attack";
    static constexpr const char* HuntRun = "hunt_run";
    static constexpr const char* HuntIdle = "hunt_idle";
    static constexpr const char* Idle = "idle";
    static constexpr const char* Run = "run";
    static constexpr const char* RunScare = "run_scare";
    static constexpr const char* Scare = "scare";
    static constexpr const char* HeartbeatSlowSfx = "Heartbeat_single";
    static constexpr const char* HeartbeatFastSfx = "Heartbeat_single short";
    static constexpr const char* FootStepSfx = "Footstep 2";
    static constexpr const char* WetFoot = "wet step";
    static constexpr const char* HorrorScream = "Horror scream";
    static constexpr const char* PlayerSfxGroup = "PlayerSfx";
    static constexpr const char* FootFxGroup = "footfx";

    static void Describe(engine::Class<Player>& type);

    /// The joystick's direction: the axis divided by its length, or zero when the length is 1e-5 or less.
    static glm::vec2 DirectionFromAxis(glm::vec2 axis);
    /// The animation and skin name for a flag set: Hunt first, then Scare, then Run.
    static const char* AnimNameFor(E_State state);

    bool Has(E_State flag) const;
    void Set(E_State flag, bool on);

    engine::Body* Rb() const;
    engine::SkeletonAnimation* Skeleton() const;
    engine::RendererComponent* Renderer() const;
    engine::Object* Tired() const;
    engine::Object* FloatPop() const;
    bool IsPlaying() const { return !Has(E_State::Lock); }
    float BoostSpeed() const { return _boostSpeed; }
    void SetBoostSpeed(float boost) { _boostSpeed = boost; }
    float Speed() const { return _speed; }
    E_Mode Mode() const { return _mode; }
    E_Phase Phase() const { return _phase; }
    bool AlwaysDoorNav() const { return _alwaysDoorNav; }
    float GlowTimer() const { return _glowTimer; }
    const std::vector<glm::vec3>& CachePosition() const { return _cachePosition; }
    const std::vector<engine::Handle<StageObject>>& Crowd() const { return _crowd; }
    const std::string& LastAnimSkin() const { return _lastAnimSkin; }
    /// The outfit skin worn under the state skins ("hood"); from the equipped skin's skeleton key.
    const std::string& Outfit() const { return _outfit; }

    void ResetSpeed();
    void MulSpeed(float ratio);
    void ResetSize();
    void MulSize(float ratio);
    void Fade(float alpha);
    void ChangeOrderLayer(int order);
    void GlowPlayer(engine::Color color, float dur);
    void ToggleOutline(bool isOn);
    void ToogleLight(bool isOn);
    void ToggleRadar(bool isOn);
    void ToggleImmortal(bool isOn);
    /// Take-off finishes at once; landing searches the navigation mesh and slides there in 0.4 s first. The task
    /// ends with the player (it holds no reference past its waits).
    engine::Task<> ToggleFly(bool isOn);
    void Fly(bool isOn);
    void ToggleOverlayer(bool isOn);
    void ToggleSmookeTrail(bool isOn);
    /// The hunter's "SwapMinion": immortal (flag only) for 2 s of scaled time.
    void SwapMinion();
    /// Puts the player and wall layers back to colliding: what a player that goes away mid-flight leaves behind.
    static void RestoreWallCollision();

    /// Values that overlapping layer and light effects restore: those from before the first one, per player.
    struct EffectRestore {
        int orderDepth = 0;
        int order = 0;
        int lightDepth = 0;
        float lightSize = 0.0f;
        float lightAngle = 0.0f;
    };
    EffectRestore& Restore() { return _restore; }
    /// Raised when the player is destroyed (the walk-through-wall effect listens).
    engine::Event<>& Destroyed() { return _destroyed; }

    glm::vec2 LightDir{0.0f, 1.0f};
    glm::vec2 MoveDir{0.0f};
    E_State State = E_State::Idle;
    engine::Handle<engine::Light> Light;

    void Setup(const StageObjectInfo& info) override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Object& other) override;
    void OnGameplayMessage(GameplayService& message) override;

private:
    void OnPlayerMessage(PlayerService& message);
    void OnDebugMessage(DebugService& message);
    void OnSetup(GameplayService& message);
    void OnChangePhase(E_Phase phase);
    void OnRevive();
    void OnResult();

    void UpdateState(bool moving);
    void UpdateGlow();
    void UpdateLight(bool moving);
    void UpdateSounds(bool moving);
    void UpdateArrows();
    void UpdateAnimAndSkin();
    void UpdateSmokeTrail();
    void ApplyAnimAndSkin(const std::string& name);
    engine::Task<> Co_LoadSkin();
    engine::Task<> Co_Land();

    // Authored.
    float _speed = 4.0f;           // units per second
    float _angularSpeed = 360.0f;  // degrees per second
    engine::Handle<engine::Body> _rb;
    engine::Handle<engine::Light> _hideCollectLight;
    engine::Handle<engine::Light> _hunterLight;
    engine::Handle<engine::Object> _doorNav;
    engine::Handle<engine::SkeletonAnimation> _skeleton;
    engine::Handle<engine::Object> _render;           // its position feeds the smoke trail
    engine::Handle<engine::Component> _crowArrowNav;  // an ICrowdArrows
    float _boostSpeedAfterRevive = 1.2f;
    float _doornavAfterRevive = 5.0f;  // seconds
    engine::Handle<FSM_Range_Conditon> _heartBeatSlow;
    engine::Handle<FSM_Range_Conditon> _heartBeatFast;
    engine::Handle<engine::RendererComponent> _renderer;
    engine::Handle<engine::Object> _glowMesh;              // no code reads it
    engine::Handle<engine::Object> _glowRender;            // no code reads it
    engine::Handle<engine::SkeletonAnimation> _modelMesh;  // the pose copied into the ghosts
    engine::Handle<FSM_RangeType_Conditon> _huntAnimRangeCondition;
    engine::Handle<FSM_Range_Conditon> _scareAnimRangeCondition;
    engine::Handle<FSM_Timer_Condition> _transAnimTimeCondition;
    engine::Handle<engine::Object> _smokeTrail;  // no code reads it
    engine::Handle<engine::SkeletonAnimation> _wingSkeleton;
    engine::Handle<engine::Object> _tired;
    std::vector<engine::Handle<engine::SpriteRenderer>> _outline;
    engine::Handle<ShieldFx> _shieldFx;
    engine::Handle<engine::Object> _radarNav;
    std::vector<engine::Handle<engine::SkeletonAnimation>> _ghostTrail;
    int _ghostTrailDetail = 3;  // frames between trail updates
    engine::Handle<engine::Object> _ghostTrailGroup;
    engine::Handle<engine::Object> _floatPop;
    bool _steerByInput = false;
    /// Skeleton key of a skin → the figure's outfit skin worn with it.
    engine::OrderedMap<std::string, std::string> _outfits;
    /// State name → the figure's animation, for figures without an animation of that name.
    engine::OrderedMap<std::string, std::string> _animAlias;

    // Run-time.
    engine::Handle<StageObject> _exitDoor;
    engine::Handle<StageObject> _enemy;
    float _boostSpeed = 1.0f;
    E_Mode _mode = E_Mode::Hide;
    E_Phase _phase = E_Phase::Notset;
    bool _alwaysDoorNav = false;
    float _baseSize = 1.0f;
    float _glowTimer = 0.0f;
    engine::Color _glowColor{0, 0, 0, 0};
    std::vector<engine::Handle<StageObject>> _crowd;
    std::string _lastAnimSkin;
    std::vector<glm::vec3> _cachePosition;
    std::string _outfit;
    EffectRestore _restore;
    engine::Event<> _destroyed;
    engine::Subscription _playerSub, _debugSub, _enemySub;
};

constexpr Player::E_State operator|(Player::E_State a, Player::E_State b) {
    return static_cast<Player::E_State>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

template <>
struct EnumTable<Player::E_State> {
    static constexpr EnumEntry<Player::E_State> kEntries[] = {
        {"Idle", Player::E_State::Idle},
        {"Run", Player::E_State::Run},
        {"Scare", Player::E_State::Scare},
        {"Hunt", Player::E_State::Hunt},
        {"Attack", Player::E_State::Attack},
        {"Lock", Player::E_State::Lock},
        {"Immortal", Player::E_State::Immortal},
        {"Fly", Player::E_State::Fly},
        {"SmookeTrail", Player::E_State::SmookeTrail},
        {"Invisible", Player::E_State::Invisible},
        {"Radar", Player::E_State::Radar},
        {"Wetfoot", Player::E_State::Wetfoot},
    };
};

}  // namespace game
