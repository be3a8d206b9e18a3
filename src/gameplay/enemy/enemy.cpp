/*
 * Runs the hunter of a level by turning bus messages into brain states, animations, sounds and
 * agent changes. FirstFrame settles the enemy type and the skeleton; "Setup" gives the brain the
 * states authored for that type and destroys those of the others; the phase messages then start
 * the brain and change its speed. `_enemyType` also picks the configuration keys, so it must be
 * settled before "Setup" arrives. `_state` gates the work done per frame, and in Hunter mode the
 * whole object is switched off.
 */
#include "gameplay/enemy/enemy.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/core/world.h"
#include "engine/task/routine.h"
#include "engine/task/waits.h"
#include "engine/time/clock.h"
#include "foundation/bus/services_dispatch.h"
#include "gameplay/ai/enemy_config.h"
#include "gameplay/ai/fsm_combine_condition.h"
#include "gameplay/ai/states/fsm_movement_states.h"
#include "gameplay/ai/states/fsm_tele_trigger_area.h"
#include "gameplay/ai/states/fsm_teleport_states.h"
#include "gameplay/level/gameplay_service.h"
#include "gameplay/player/player_service.h"
#include "gameplay/profile/user.h"
#include "gameplay/skins/game_config.h"
#include "gameplay/skins/skin_piece_info_so.h"
#include "gameplay/stage/stage_config_so.h"
#include "presentation/audio/audio_control.h"

namespace game {

void Enemy::Describe(engine::Class<Enemy>& type) {
    type.Field("_enemyType", &Enemy::_enemyType)
        .Field("_brain", &Enemy::_brain)
        .Field("_angrySpeedMul", &Enemy::_angrySpeedMul)
        .Field("_skeleton", &Enemy::_skeleton)
        .Field("_agent", &Enemy::_agent)
        .Field("_light", &Enemy::_light)
        .Field("_collider", &Enemy::_collider)
        .Field("_footstepRefPlayerVolumn", &Enemy::_footstepRefPlayerVolumn)
        .Field("_teleTimerCondition", &Enemy::_teleTimerCondition)
        .Field("_enemyBehavior", &Enemy::_enemyBehavior);
}

void Enemy::OnCreate() {
    StageObject::OnCreate();
    // Subscribed at creation, so that messages sent before OnStart are heard. The handlers capture
    // `this`, which is why the scoped subscriptions are kept in a member and end with it.
    _subscriptions.push_back(
        ServicesDispatch::Add<EnemyService>([this](EnemyService& message) { OnEnemyMessage(message); }).Scoped());
    _subscriptions.push_back(ServicesDispatch::Add<FSMService>([this](FSMService& message) {
                                 if (message.name == FSMService::TeleportEvent) OnTeleported();
                             }).Scoped());
    _subscriptions.push_back(ServicesDispatch::Add<InteractObjService>([this](InteractObjService& message) {
                                 OnInteract(message);
                             }).Scoped());
    _subscriptions.push_back(ServicesDispatch::Add<PlayerService>([this](PlayerService& message) {
                                 OnPlayerMessage(message.name);
                             }).Scoped());
    // Keeps OnUpdate idle until the Prepare phase, or a revive, sets Playing.
    _state = E_State::NotSet;
}

void Enemy::OnStart() {
    // A routine of this component: it ends with the hunter, so a skeleton load that outlives it writes nothing.
    engine::StartRoutine(*this, &Enemy::FirstFrame);
}

engine::Task<> Enemy::FirstFrame() {
    // Settled ahead of the first wait, so a slow skeleton load does not delay the choice of
    // behaviour.
    _enemyType = EnemyConfigManager::Instance().GetEnemyType();
    std::shared_ptr<const engine::SkeletonData> data;
    HalloweenSkin::Info halloween;
    // A Halloween skin for this stage wins over the skin in the stage record, and the record is
    // not consulted then. If neither yields data, the authored skeleton stays.
    if (HalloweenConfig::IsHalloweenSkinAvailable() &&
        HalloweenSkin::Instance().TryGetEnemySkin(User::StageId(), halloween)) {
        data = halloween.skeletonDataAsset.Get();
    } else {
        const StageConfig* record = StageConfig_SO::FindConfig(User::StageId());
        std::shared_ptr<SkinInfo_SO> skin = record ? record->enemySkin.Get() : nullptr;
        if (skin) {
            try {
                data = co_await skin->GetSkeletonAsset();
            } catch (const std::exception& error) {
                engine::Log::Warning(std::string("[Enemy] ") + error.what());
            }
        }
    }
    if (data)
        if (engine::SkeletonAnimation* skeleton = _skeleton.Get()) skeleton->SetData(data);
    // From here on the lines run after any skeleton load. Until then `_player` is empty and
    // GetFootstepVolumn returns 0. One axis is enough for the base because "Revive" restores a
    // uniform scale from it.
    _scaleBase = GetObject().LocalScale().x;
    _angrySpeedMul = EnemyConfigManager::Instance().GetAttribute(AttributePrefix() + "-Angry_SpeedMul");
    StageObject* player = StageObject::FindByName("Player");
    _player = player ? engine::Handle<StageObject>(player) : engine::Handle<StageObject>();
    PlayAnimAndSkin(HuntIdle, true);
}

// Configuration keys carry the type without underscores: "hide_1" becomes "hide1", so its angry
// speed is read from "hide1-Angry_SpeedMul". A type such as "default" passes unchanged.
std::string Enemy::AttributePrefix() const {
    std::string prefix = _enemyType;
    std::erase(prefix, '_');
    return prefix;
}

// Warps through the agent, using x and y; without an agent the hunter stays where it is.
void Enemy::TeleTo(glm::vec3 pos) {
    if (engine::NavAgent* agent = _agent.Get()) agent->Warp(glm::vec2(pos));
}

// Changes animation, skin and bite sound together, with one name serving as both animation and
// skin. A missing skeleton skips the visual part, while the message and the sound still go out.
void Enemy::PlayAnimAndSkin(const std::string& name, bool loop) {
    engine::SkeletonAnimation* skeleton = _skeleton.Get();
    if (skeleton) skeleton->Play(name, loop);
    EnemyService message;
    message.name = EnemyService::ChangeAnim;
    message.strParam = name;
    // The hunter subscribes to this service too, but OnEnemyMessage does not act on ChangeAnim, so
    // this does not loop back.
    ServicesDispatch::Execute(message);
    if (AudioControl* audio = AudioControl::Instance()) {
        // The bite belongs to the attack animation; switching to another one pauses it.
        if (name == HuntAttack) {
            audio->PlaySfx(EnemyBite, GetFootstepVolumn(), 1.0f, true, 0.0f, EnemyGroupSfx);
        } else {
            audio->PauseClip(EnemyBite);
        }
    }
    if (skeleton) {
        skeleton->SetSkin(name);
        if (engine::Skeleton* figure = skeleton->GetSkeleton()) figure->SetSlotsToSetupPose();
    }
}

// Full volume up to `ref.x`, silence from `ref.y` on, linear between. With a range of (2, 10) and
// a distance of 4 the result is 1 - 2/8 = 0.75. The range needs `ref.y` greater than `ref.x`, as
// their difference is the divisor.
float Enemy::GetFootstepVolumn() const {
    const StageObject* player = _player.Get();
    if (!player) return 0.0f;
    const float d = glm::distance(player->GetObject().WorldPosition(), GetObject().WorldPosition());
    const glm::vec2 ref = _footstepRefPlayerVolumn;
    return glm::clamp(1.0f - (d - ref.x) / (ref.y - ref.x), 0.0f, 1.0f);
}

void Enemy::PlayFootsteps() {
    // Starts at a quarter of the distance volume; the refresh in OnUpdate passes the distance
    // volume without that factor.
    if (AudioControl* audio = AudioControl::Instance())
        audio->PlaySfx(EnemyFootstep, GetFootstepVolumn() * 0.25f, 1.0f, true, 0.0f, EnemyGroupSfx);
}

void Enemy::OnUpdate() {
    if (_state != E_State::Playing) return;
    if (FSM_Brain* brain = _brain.Get()) brain->FSM_Update();
    const float now = engine::Time::Now();
    // The footstep volume follows the distance at most five times a second, which spares an audio
    // call per frame.
    if (now - _lastUpdateSound >= 0.2f) {
        _lastUpdateSound = now;
        if (AudioControl* audio = AudioControl::Instance())
            audio->SetVolumeForClip(EnemyFootstep, AudioControl::Category::Sfx, GetFootstepVolumn());
    }
}

void Enemy::OnGameplayMessage(GameplayService& info) {
    StageObject::OnGameplayMessage(info);
    FSM_Brain* brain = _brain.Get();
    engine::SkeletonAnimation* skeleton = _skeleton.Get();
    AudioControl* audio = AudioControl::Instance();
    const std::string& command = info.name;
    if (command == GameplayService::ChangePhase) {
        SetupChangePhase(info);
    } else if (command == GameplayService::Setup) {
        SetupModeGame(info);
    } else if (command == GameplayService::Revive) {
        // Hunter levels switch this object off at "Setup", so revive, result and pause have
        // nothing to do there.
        if (_mode == E_Mode::Hunter) return;
        _state = E_State::Playing;
        // Goes by position, so the order of states in the brain's list decides where a revived
        // hunter resumes. The size test covers a brain that has fewer than two.
        if (brain && brain->States().size() > 1) brain->JumpToState(brain->States()[1].Get());
        PlayAnimAndSkin(HuntRun, true);
        GetObject().SetLocalScale(glm::vec3(_scaleBase));
        if (skeleton) skeleton->SetSortingOrder(45);
    } else if (command == GameplayService::Result) {
        if (_mode == E_Mode::Hunter) return;
        // Lock makes OnUpdate return early, so neither the brain nor the footstep volume is
        // updated until a revive.
        _state = E_State::Lock;
        if (skeleton) skeleton->SetTimeScale(0.0f);
        if (brain) brain->DeActiveBrain();
        if (audio) audio->StopGroup(EnemyGroupSfx);
    } else if (command == GameplayService::Pause || command == GameplayService::Resume) {
        if (_mode == E_Mode::Hunter) return;
        const bool pause = command == GameplayService::Pause;
        if (pause && audio) audio->PauseClip(EnemyFootstep);
        FSM_State* current = brain ? brain->Current() : nullptr;
        // A locked up hunter does not walk, so resuming must not start its footsteps.
        if (!pause && current && current->Name != "LockedUp") PlayFootsteps();
        if (brain) brain->SetActive(!pause);
        engine::NavAgent* agent = _agent.Get();
        // The agent may still be disabled at this point, since the Hide phase is what enables it.
        if (agent && agent->IsActiveAndEnabled() && agent->IsOnNavMesh()) agent->SetStopped(pause);
        if (!current) return;
        // Timers that lead out of the current state are held as well; otherwise time spent in the
        // pause would count towards the next transition.
        for (const FSM_Transition& transition : current->FSM_Transitions())
            if (auto* timer = dynamic_cast<FSM_Timer_Condition*>(transition.Condition()))
                timer->SetState(pause ? FSM_Timer_Condition::E_State::Pause : FSM_Timer_Condition::E_State::Playing);
    } else if (command == GameplayService::ShowJumpScare) {
        if (skeleton) skeleton->SetSortingOrder(45);
        if (audio) audio->PauseGroup(EnemyGroupSfx);
    } else if (command == GameplayService::Time3sRemain) {
        // The attack animation follows from the entry hook that the Prepare phase puts on
        // "Berserk".
        if (_mode == E_Mode::Hide && brain) brain->JumpToState("Berserk");
    }
}

void Enemy::SetupModeGame(GameplayService& info) {
    if (info.stageData) _mode = info.stageData->Mode();
    FSM_Brain* brain = _brain.Get();
    // A type without a behaviour object gives the brain no states here.
    if (engine::Handle<engine::Object>* kept = _enemyBehavior.Find(_enemyType); kept && kept->Get()) {
        std::vector<FSM_State*> states = (*kept)->GetComponentsInChildren<FSM_State>(false);
        // The lock lasts as long as the stage's Prepare phase. Its timer is set before AddState,
        // so the brain cannot enter the state with the authored duration.
        auto lockedUp = std::find_if(states.begin(), states.end(), [](FSM_State* s) { return s->Name == "LockedUp"; });
        if (lockedUp != states.end())
            if (auto* timer = (*lockedUp)->FindCondition<FSM_Timer_Condition>())
                if (StageSetup* setup = info.stageSetup.Get())
                    if (const float* prepare = setup->PhaseGame().Find(E_Phase::Prepare)) timer->SetDuration(*prepare);
        if (brain) brain->AddState(states);
    }
    auto& entries = _enemyBehavior.Entries();
    // Walks from the last entry to the first; testing before the decrement keeps the unsigned
    // index from wrapping, so three entries give 2, 1, 0. The entries stay in the map, with
    // handles to destroyed objects.
    for (size_t i = entries.size(); i-- > 0;) {
        if (entries[i].first == _enemyType) continue;
        if (engine::Object* other = entries[i].second.Get()) engine::Run::Current().GetWorld().Destroy(*other);
    }
    // Trigger areas serve the "hide_1" hunter alone, matching the type test for TriggerArea in
    // OnEnemyMessage.
    if (_enemyType != "hide_1")
        for (const auto& [name, area] : FSM_TeleTriggerArea::Entries())
            if (FSM_TeleTriggerArea* live = area.Get()) live->GetObject().SetActive(false);
    if (_mode == E_Mode::Hide) {
        PlayAnimAndSkin(HuntIdle, true);
    } else if (_mode == E_Mode::Hunter) {
        GetObject().SetActive(false);
    }
}

void Enemy::SetupChangePhase(GameplayService& info) {
    if (_mode != E_Mode::Hide) return;
    FSM_Brain* brain = _brain.Get();
    if (!brain) return;
    // Plays an animation whenever the named state is entered; a state the brain lacks is skipped.
    // The handler keeps the bare `animation` pointer, so the name must be one that stays alive.
    auto addEntry = [&](const char* state, const char* animation) {
        if (FSM_State* found = brain->FindState(state)) {
            engine::Handle<engine::Component> self = Self();
            // Kept for the hunter's life: the states are its own children or die with the level.
            _subscriptions.push_back(found->onEnter.Subscribe([this, self, animation] {
                // The handle is tested before `this` is used, in case the state outlives the
                // hunter.
                if (self) PlayAnimAndSkin(animation, true);
            }));
        }
    };
    std::vector<FSM_Chase_State*> chases;
    for (const auto& handle : brain->States())
        if (auto* chase = dynamic_cast<FSM_Chase_State*>(handle.Get())) chases.push_back(chase);
    switch (info.phase) {
        case E_Phase::Prepare:
            // The hooks come before ActiveBrain, so that the first state entered is heard as well.
            addEntry("Catch", HuntAttack);
            addEntry("Berserk", HuntAttack);
            addEntry("Chase", HuntRun);
            brain->ActiveBrain();
            _state = E_State::Playing;
            break;
        case E_Phase::Hide: {
            for (FSM_Chase_State* chase : chases)
                chase->ChangeSpeed(1.0f);
            FSM_State* current = brain->Current();
            // A hunter in "Catch" is already in its attack animation, which the run would cut
            // short.
            if (!current || current->Name != "Catch") PlayAnimAndSkin(HuntRun, true);
            if (engine::NavAgent* agent = _agent.Get()) agent->SetEnabled(true);
            PlayFootsteps();
            if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(true);
            break;
        }
        case E_Phase::Angry:
            // The multiplier comes from the type's configuration; the Hide phase sets the factor
            // back to 1.
            for (FSM_Chase_State* chase : chases)
                chase->ChangeSpeed(_angrySpeedMul);
            PlayAnimAndSkin(HuntAttack, true);
            break;
        default:
            break;
    }
}

// "Visible" makes the way from wander to chase pass unconditionally, and "InVisible" puts the
// authored condition back and sends the hunter wandering.
void Enemy::OnPlayerMessage(const std::string& command) {
    FSM_Brain* brain = _brain.Get();
    if (command == "InVisible") {
        // A later invisibility starts from the wander exit as authored, not from the one "Visible" forced.
        if (_visibleReplacedSet && brain)
            if (FSM_State* wander = brain->FindState("MoveRandom"))
                if (auto* manual = wander->FindConditionForState<FSM_Manual_Condition>("Chase")) {
                    manual->Condition = _visibleReplaced;
                    _visibleReplacedSet = false;
                }
        engine::StartRoutine(*this, &Enemy::WaitAgentThenWander);
    } else if (command == "Visible") {
        if (!brain || _enemyType != "default") return;
        FSM_State* wander = brain->FindState("MoveRandom");
        auto* manual = wander ? wander->FindConditionForState<FSM_Manual_Condition>("Chase") : nullptr;
        if (!manual) return;
        // Saved once per forced spell: a second "Visible" would otherwise store the forced
        // condition as the authored one.
        if (!_visibleReplacedSet) {
            _visibleReplaced = manual->Condition;
            _visibleReplacedSet = true;
        }
        manual->Condition = [] { return true; };
    }
}

engine::Task<> Enemy::WaitAgentThenWander() {
    // Ends with the hunter (a routine of it), so an endless wait for a disabled agent dies with it.
    co_await engine::WaitUntil([this] {
        // Looked up again at each check, so an agent that is missing or disabled just prolongs the
        // wait.
        const engine::NavAgent* agent = _agent.Get();
        return agent && agent->Enabled();
    });
    if (FSM_Brain* brain = _brain.Get()) brain->JumpToState("MoveRandom");
    // Played by hand because "MoveRandom" gets no entry hook in SetupChangePhase.
    PlayAnimAndSkin(HuntRun, true);
}

void Enemy::OnEnemyMessage(EnemyService& message) {
    FSM_Brain* brain = _brain.Get();
    if (!brain) return;
    if (message.name == EnemyService::ForceTele) {
        auto* teleport = dynamic_cast<FSM_Teleport_State*>(brain->FindState("Teleport"));
        if (!teleport) return;
        auto previous = teleport->Target;
        const glm::vec3 where = message.vec3Param;
        // Captures a copy of the point, so the callback does not depend on the message.
        teleport->Target = [where] { return where; };
        brain->JumpToState(teleport);
        // The forced target holds for this one jump, so the state has to read `Target` while
        // JumpToState runs; later teleports use the previous one again.
        teleport->Target = previous;
    } else if (message.name == EnemyService::TriggerArea) {
        if (_enemyType != "hide_1") return;
        if (FSM_State* check = brain->FindState("CheckTeleport"))
            if (auto* combine = check->FindCondition<FSM_Combine_Condition>()) {
                // The brain need not be in "CheckTeleport" now, so the condition is entered by
                // hand before it is asked.
                combine->Enter();
                if (combine->CheckCondition()) {
                    brain->JumpToState("Teleport");
                    return;
                }
            }
        // Reached when the check state or its combined condition is absent, or when the condition
        // does not hold.
        brain->JumpToState("Catch");
    }
}

// Restarts the teleport timers with the type's cooldown, for "hide_1" the value under
// "hide1-TeleCooldown_Time".
void Enemy::OnTeleported() {
    const float cooldown = EnemyConfigManager::Instance().GetAttribute(AttributePrefix() + "-TeleCooldown_Time");
    for (const auto& handle : _teleTimerCondition) {
        FSM_Timer_Condition* timer = handle.Get();
        if (!timer) continue;  // destroyed with its behaviour at "Setup"
        // Leaving, setting and entering again makes the timer start afresh with the new duration
        // instead of carrying on with the old one.
        timer->Exit();
        timer->SetDuration(cooldown);
        timer->Enter();
    }
}

// When the player uses a wormhole, the hunter's own teleport is put off by restarting its timer
// with a separate delay from the configuration. Other interactions are ignored.
void Enemy::OnInteract(InteractObjService& message) {
    if (message.name != InteractObjService::Perform || message.type != "WormHole") return;
    for (const auto& handle : _teleTimerCondition) {
        FSM_Timer_Condition* timer = handle.Get();
        // Timers of destroyed behaviours resolve to null, so the search moves on to one that still
        // exists.
        if (!timer) continue;
        timer->Exit();
        timer->SetDuration(
            EnemyConfigManager::Instance().GetAttribute(AttributePrefix() + "-DelayTeleAfterPlayerTele_Time"));
        timer->Enter();
        return;  // only the first one that is present
    }
}

}  // namespace game
