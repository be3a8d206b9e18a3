#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/registry/ordered_map.h"
#include "engine/registry/registry.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/task/task.h"
#include "foundation/bus/base_service.h"
#include "foundation/util/enum_table.h"
#include "gameplay/ai/fsm_brain.h"
#include "gameplay/ai/fsm_timer_condition.h"
#include "gameplay/enemy/enemy_service.h"
#include "gameplay/level/level_types.h"
#include "gameplay/stage/stage_object.h"
#include "gameplay/stage/stage_types.h"

namespace game {

class InteractObjService;

/// The hunter: a stage object named "Enemy" with an agent, a figure, a collider and a brain. At "Setup" it keeps
/// the behaviour object of its configured type (whose states it appends to the brain) and destroys the others;
/// its brain runs from the Prepare phase in Hide levels, its agent and collider from the Hide phase. In Hunter
/// levels it is hidden at "Setup"; in Collect levels it stands visible and idle. The catch is the player's.
class Enemy : public StageObject, public IDamaged {
public:
    enum class E_State : int32_t { NotSet = 0, Playing = 1, Lock = 2 };

    static constexpr const char* HuntAttack = "hunt_attack";
    static constexpr const char* HuntIdle = "hunt_idle";
    static constexpr const char* HuntRun = "hunt_run";
    static constexpr const char* EnemyFootstep = "Enemy footstep";
    static constexpr const char* EnemyBite = "Enemy bite";
    static constexpr const char* EnemyGroupSfx = "EnemyGroup";

    static void Describe(engine::Class<Enemy>& type);

    /// Warps the agent to `pos`.
    void TeleTo(glm::vec3 pos);
    void PlayAnimAndSkin(const std::string& name, bool loop);
    /// 1 within x of the player, 0 beyond y, linear between (x, y: `_footstepRefPlayerVolumn`); 0 without a player.
    float GetFootstepVolumn() const;
    void SetupModeGame(GameplayService& info);
    void SetupChangePhase(GameplayService& info);
    /// The player's "Visible" and "InVisible".
    void OnPlayerMessage(const std::string& command);

    E_State State() const { return _state; }
    void SetState(E_State state) { _state = state; }
    const std::string& EnemyType() const { return _enemyType; }
    FSM_Brain* Brain() const { return _brain.Get(); }
    engine::NavAgent* Agent() const { return _agent.Get(); }
    engine::SkeletonAnimation* Skeleton() const { return _skeleton.Get(); }
    float AngrySpeedMul() const { return _angrySpeedMul; }
    E_Mode Mode() const { return _mode; }

    std::string _enemyType = "default";
    engine::Handle<FSM_Brain> _brain;
    float _angrySpeedMul = 1.0f;
    engine::Handle<engine::SkeletonAnimation> _skeleton;
    engine::Handle<engine::NavAgent> _agent;
    engine::Handle<engine::Object> _light;  // authored; nothing reads it
    engine::Handle<engine::Collider> _collider;
    glm::vec2 _footstepRefPlayerVolumn{2.0f, 10.0f};
    std::vector<engine::Handle<FSM_Timer_Condition>> _teleTimerCondition;
    engine::OrderedMap<std::string, engine::Handle<engine::Object>> _enemyBehavior;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnGameplayMessage(GameplayService& message) override;

private:
    engine::Task<> FirstFrame();
    engine::Task<> WaitAgentThenWander();
    void OnEnemyMessage(EnemyService& message);
    void OnTeleported();
    void OnInteract(InteractObjService& message);
    std::string AttributePrefix() const;
    void PlayFootsteps();

    engine::Handle<StageObject> _player;
    E_State _state = E_State::NotSet;
    E_Mode _mode = E_Mode::Hide;
    float _scaleBase = 1.0f;
    float _lastUpdateSound = 0.0f;
    // The predicate "Visible" replaced on MoveRandom -> Chase, given back on the next "InVisible".
    std::function<bool()> _visibleReplaced;
    bool _visibleReplacedSet = false;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game

template <>
struct game::EnumTable<game::Enemy::E_State> {
    static constexpr EnumEntry<game::Enemy::E_State> kEntries[] = {
        {"NotSet", game::Enemy::E_State::NotSet},
        {"Playing", game::Enemy::E_State::Playing},
        {"Lock", game::Enemy::E_State::Lock},
    };
};
