/*
 * Drives the crowd figures of a level, the arrows that point at them and the counter of those
 * caught. Level messages steer a member: "Setup" hands its states to the brain and, in Hunter
 * mode, adds the flight from the player, while later messages start, pause or stop that brain. The
 * player's touch in Hunter mode sends a catch message over the bus and then destroys the member.
 * Arrows and counter listen for that message independently, from their own `Setup` on, so a catch
 * sent before it goes uncounted and leaves its arrow alone.
 */
#include "gameplay/enemy/crowd_member.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/content/scene_builder.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/run.h"
#include "engine/core/world.h"
#include "engine/gfx/particle_emitter.h"
#include "engine/haptics/haptics.h"
#include "engine/task/routine.h"
#include "foundation/bus/services_dispatch.h"
#include "foundation/util/game_utils.h"
#include "gameplay/ai/states/fsm_movement_states.h"
#include "gameplay/camera/fx_factory.h"
#include "gameplay/level/gameplay_service.h"
#include "gameplay/level/level_sound.h"
#include "gameplay/player/player.h"
#include "gameplay/profile/user.h"
#include "gameplay/skins/game_config.h"
#include "gameplay/stage/stage_config_so.h"

namespace game {

// ---- Crowd member ----

void CrowdMember::Describe(engine::Class<CrowdMember>& type) {
    type.Field("_brain", &CrowdMember::_brain)
        .Field("_skeleton", &CrowdMember::_skeleton)
        .Field("_safeDistance", &CrowdMember::_safeDistance)
        .Field("_states", &CrowdMember::_states)
        .Field("_agent", &CrowdMember::_agent);
}

void CrowdMember::OnCreate() {
    StageObject::OnCreate();  // subscribes to the level's messages for as long as the member lives
}

void CrowdMember::OnStart() {
    // Loading the skin may have to be awaited, so it runs as a routine of this member instead of
    // inside OnStart.
    engine::StartRoutine(*this, &CrowdMember::FirstFrame);
}

engine::Task<> CrowdMember::FirstFrame() {
    const StageConfig* record = StageConfig_SO::FindConfig(User::StageId());
    std::shared_ptr<SkinInfo_SO> skin = record ? record->enemySkin.Get() : nullptr;
    if (!skin) co_return;  // no stage record or enemy skin: keep the authored figure
    // With the Halloween theme on, stages below 9 keep the authored skeleton: stage 8 skips the
    // load, stage 9 does it. The blood colour below is taken from the stage skin in both cases.
    if (!(HalloweenConfig::IsHalloweenTheme() && User::StageId() < 9)) {
        std::shared_ptr<const engine::SkeletonData> data;
        try {
            data = co_await skin->GetSkeletonAsset();
        } catch (const std::exception& error) {
            // A failed load leaves `data` null, so the authored skeleton stays and the routine
            // still goes on to the colour.
            engine::Log::Warning(std::string("[CrowdMember] ") + error.what());
        }
        if (data)
            if (engine::SkeletonAnimation* skeleton = _skeleton.Get()) skeleton->SetData(data);
    }
    _bloodColor = skin->MainColor();
}

void CrowdMember::OnUpdate() {
    if (FSM_Brain* brain = _brain.Get()) brain->FSM_Update();
}

// Searches the authored `_states`, not the brain's list, so it also finds states that the brain
// has not been given yet. Empty handles are passed over, the first match wins, and an unknown name
// gives null.
FSM_State* CrowdMember::FindState(const std::string& name) const {
    for (const auto& handle : _states)
        if (FSM_State* state = handle.Get(); state && state->Name == name) return state;
    return nullptr;
}

// One name picks both the animation and the skin, so the skeleton data needs a skin called like
// each animation played here. The slots are reset last, so that the reset works from the new skin
// and not the old one.
void CrowdMember::PlayAnimAndSkin(const std::string& name, bool loop) {
    engine::SkeletonAnimation* skeleton = _skeleton.Get();
    if (!skeleton) return;
    skeleton->Play(name, loop);
    skeleton->SetSkin(name);
    if (engine::Skeleton* figure = skeleton->GetSkeleton()) figure->SetSlotsToSetupPose();
}

// The handler keeps the bare `animation` pointer, not a copy of the text, so callers must pass a
// string that outlives the subscription, as the static names Idle, Run and RunScare do.
void CrowdMember::AddEntryAnimation(FSM_State& state, const char* animation) {
    _entryAnimations.push_back(state.onEnter.Subscribe([this, animation] { PlayAnimAndSkin(animation, true); }));
}

void CrowdMember::OnGameplayMessage(GameplayService& message) {
    StageObject::OnGameplayMessage(message);
    FSM_Brain* brain = _brain.Get();
    engine::NavAgent* agent = _agent.Get();
    const std::string& command = message.name;
    if (command == GameplayService::Setup) {
        // Mode and bound are stored before the brain is tested, because Perform and FleePoint rely
        // on them too.
        if (message.stageData) _mode = message.stageData->Mode();
        if (StageSetup* setup = message.stageSetup.Get()) _levelBound = setup->LevelBound();
        if (!brain) return;
        std::vector<FSM_State*> added;
        // A state missing from `_states` is skipped.
        if (FSM_State* rest = FindState("Rest quickly")) {
            // Animations are hooked up before the brain receives the state, so no entry can pass
            // unheard.
            AddEntryAnimation(*rest, Idle);
            added.push_back(rest);
        }
        if (FSM_State* wander = FindState("MoveRandom")) {
            AddEntryAnimation(*wander, Run);
            added.push_back(wander);
        }
        brain->AddState(added);
        // Outside Hunter mode the member is left with rest and wander; "RunAway" joins the brain
        // for Hunter levels.
        if (_mode != E_Mode::Hunter) return;
        auto* runAway = dynamic_cast<FSM_Follow_State*>(FindState("RunAway"));
        if (!runAway) return;
        AddEntryAnimation(*runAway, RunScare);
        brain->AddState({runAway});
        StageObject* player = StageObject::FindByName("Player");
        _player = player ? engine::Handle<StageObject>(player) : engine::Handle<StageObject>();
        // `Dest` gets a callback instead of a fixed point, so each call works from where player
        // and member stand at that moment.
        runAway->Dest = [this] { return FleePoint(); };
    } else if (command == GameplayService::ChangePhase) {
        if (message.phase == E_Phase::Prepare && brain) brain->ActiveBrain();
    } else if (command == GameplayService::Result) {
        if (brain) brain->DeActiveBrain();
        // A time scale of zero freezes the figure in the pose it has when the result arrives.
        if (engine::SkeletonAnimation* skeleton = _skeleton.Get()) skeleton->SetTimeScale(0.0f);
    } else if (command == GameplayService::Pause || command == GameplayService::Resume) {
        // Pausing stops both the brain, which picks the states, and the agent, which does the
        // walking.
        const bool pause = command == GameplayService::Pause;
        if (brain) brain->SetActive(!pause);
        if (agent && agent->IsOnNavMesh()) agent->SetStopped(pause);
    }
}

// Steps `_safeDistance` from the member along the line that leads from the player to the brain's
// object. With the player at (0, 0), member and brain at (3, 4) and a distance of 4, the direction
// is (0.6, 0.8) and the candidate (5.4, 7.2).
glm::vec3 CrowdMember::FleePoint() const {
    const glm::vec3 own = GetObject().WorldPosition();
    const StageObject* player = _player.Get();
    if (!player) return own;  // no player: stay
    const glm::vec3 from = _brain ? _brain->GetObject().WorldPosition() : own;
    glm::vec3 direction = from - player->GetObject().WorldPosition();
    const float length = glm::length(direction);
    // When both stand on the same spot there is no direction to normalise; the zero vector avoids
    // dividing by zero and makes the member's own position the candidate.
    direction = length > 1e-5f ? direction / length : glm::vec3(0.0f);
    const glm::vec3 candidate = own + direction * _safeDistance;
    const engine::Rect bound = _levelBound;
    // The filter accepts points whose x and y lie inside the level bound; z plays no part.
    return GameUtils::SamplePoint(candidate, 5.0f, 0.5f, 20, -1,
                                  [bound](glm::vec3 point) { return bound.Contains(glm::vec2(point)); });
}

void CrowdMember::Perform(StageObject& other) {
    if (_caught) return;  // destroyed at once: a second touch in the same frame does nothing
    if (other.GetObject().Name() != "Player" || _mode != E_Mode::Hunter) return;
    // Set before the message goes out, so a touch reported again while listeners run is turned
    // away at the top.
    _caught = true;
    GameplayService caught = GameplayService::Make(GameplayService::CatchCrowdMember);
    caught.crowdMember = this;
    // Sent while the member still exists: the arrows find their entry by comparing this pointer
    // with what their handles resolve to, which needs a live member.
    ServicesDispatch::Execute(caught);

    const glm::vec3 at = GetObject().WorldPosition();
    // Copied so that the effect callback carries the colour itself and does not depend on a member
    // that is about to be destroyed.
    const engine::Color blood = _bloodColor;
    // Shared by blood and bone to vary their look: the first child is turned about z by a random
    // angle from the 0 to 90 degree range.
    auto turnFirstChild = [](engine::Object& spawned) {
        if (spawned.ChildCount() == 0) return;
        spawned.Child(0).SetLocalEuler({0.0f, 0.0f, static_cast<float>(engine::Random::Range(0, 90))});
    };
    // The level's effect factory makes the remains and plays the feedback; without one they are skipped.
    FxFactoryService bloodFx;
    bloodFx.name = "BloodExo";
    bloodFx.pos = at;
    bloodFx.scale = glm::vec3(0.7f);
    bloodFx.callback = [turnFirstChild, blood](engine::Object& spawned) {
        turnFirstChild(spawned);
        for (auto* emitter : spawned.GetComponentsInChildren<engine::ParticleEmitter>(true))
            emitter->Settings().startColor = blood;
    };
    ServicesDispatch::Execute(FxFactoryService::SpawnFx, bloodFx);
    FxFactoryService bone;
    bone.name = "Bone";
    bone.pos = at;
    bone.scale = glm::vec3(0.6f);
    bone.callback = turnFirstChild;
    ServicesDispatch::Execute(FxFactoryService::SpawnFx, bone);
    FxFactoryService feedback;
    feedback.name = "KillEnemy";
    feedback.pos = at;
    ServicesDispatch::Execute(FxFactoryService::PlayFeedback, feedback);
    LevelSound::PlayOneShot("Kill", 1.0f);
    engine::Haptics::Play(engine::HapticPreset::Soft);
    // Must stay the last statement, since the object and this component are gone once it returns.
    engine::Run::Current().GetWorld().DestroyNow(GetObject());
}

// Places the member through its agent, using x and y; without an agent nothing moves.
void CrowdMember::Moveto(glm::vec3 pos) {
    if (engine::NavAgent* agent = _agent.Get()) agent->Warp(glm::vec2(pos));
}

// ---- Arrows ----

void CrowMemberArrowNav::Describe(engine::Class<CrowMemberArrowNav>& type) {
    type.Field("_arrowPrefab", &CrowMemberArrowNav::_arrowPrefab);
}

// Makes one hidden arrow per member under this object; ToggleShow reveals them later. Null members
// and failed instantiations are skipped, so ArrowCount can be lower than the number of members
// passed in.
void CrowMemberArrowNav::Setup(const std::vector<CrowdMember*>& members, StageObject* player) {
    _player = player ? engine::Handle<StageObject>(player) : engine::Handle<StageObject>();
    for (CrowdMember* member : members) {
        if (!member) continue;
        engine::Object* arrow = engine::Instantiate(_arrowPrefab, &GetObject());
        if (!arrow) continue;
        arrow->SetLocalPosition(glm::vec3(0.0f));
        arrow->SetLocalEuler(glm::vec3(0.0f));
        arrow->SetActive(false);
        _allArrows.emplace_back(engine::Handle<CrowdMember>(member), arrow->Self());
    }
    _catches = ServicesDispatch::Add<GameplayService>([this](GameplayService& message) {
                   if (message.name != GameplayService::CatchCrowdMember || !message.crowdMember) return;
                   for (auto it = _allArrows.begin(); it != _allArrows.end(); ++it) {
                       if (it->first.Get() != message.crowdMember) continue;
                       if (engine::Object* arrow = it->second.Get()) engine::Run::Current().GetWorld().Destroy(*arrow);
                       // The erase invalidates the loop's iterator, so the handler returns right
                       // after it.
                       _allArrows.erase(it);
                       return;
                   }
               }).Scoped();
}

// The cast gives null for an empty handle as well as for another kind of stage object, so both are
// dropped here.
void CrowMemberArrowNav::Setup(const std::vector<engine::Handle<StageObject>>& crowd, Player& player) {
    std::vector<CrowdMember*> members;
    for (const auto& handle : crowd)
        if (auto* member = dynamic_cast<CrowdMember*>(handle.Get())) members.push_back(member);
    Setup(members, &player);
}

// Null means that the member has no entry, for instance after its catch, or that its arrow object
// is gone.
engine::Object* CrowMemberArrowNav::ArrowOf(const CrowdMember& member) const {
    for (const auto& [who, arrow] : _allArrows)
        if (who.Get() == &member) return arrow.Get();
    return nullptr;
}

void CrowMemberArrowNav::ToggleShow(bool show) {
    // Remembered so that OnUpdate can skip the aiming work while the arrows are hidden.
    _showArrow = show;
    for (const auto& [member, arrow] : _allArrows)
        if (engine::Object* a = arrow.Get()) a->SetActive(show);
}

void CrowMemberArrowNav::OnUpdate() {
    if (!_showArrow) return;
    const StageObject* player = _player.Get();
    if (!player) return;
    const glm::vec3 from = player->GetObject().WorldPosition();
    for (const auto& [member, arrow] : _allArrows) {
        const CrowdMember* m = member.Get();
        engine::Object* a = arrow.Get();
        if (!m || !a) continue;
        const glm::vec2 d = glm::vec2(m->GetObject().WorldPosition() - from);
        // A member exactly on the player gives no direction, so the arrow keeps its last angle.
        if (glm::dot(d, d) == 0.0f) continue;
        // The arrow's up axis (0, 1) turned onto d.
        a->SetWorldEuler({0.0f, 0.0f, glm::degrees(std::atan2(-d.x, d.y))});
    }
}

// ---- Counter ----

void HunterCounter::Describe(engine::Class<HunterCounter>& type) {
    type.Field("_countText", &HunterCounter::_countText)
        .Field("_headDisplay", &HunterCounter::_headDisplay)
        .Field("_crowSprite", &HunterCounter::_crowSprite);
}

void HunterCounter::Setup() {
    GetObject().SetActive(true);
    std::vector<CrowdMember*> members;
    // Members already being destroyed are left out, since they would raise a maximum that catches
    // could not reach.
    for (const auto& handle : StageObject::Manager())
        if (auto* member = dynamic_cast<CrowdMember*>(handle.Get()); member && !member->IsDestroying())
            members.push_back(member);
    _max = static_cast<int>(members.size());
    _current = 0;
    _catches = ServicesDispatch::Add<GameplayService>([this](GameplayService& message) {
                   if (message.name != GameplayService::CatchCrowdMember) return;
                   _current += 1;
                   UpdateText();
               }).Scoped();
    UpdateText();
    if (members.empty()) return;
    engine::SkeletonAnimation* skeleton = members.front()->Skeleton();
    engine::Skeleton* figure = skeleton ? skeleton->GetSkeleton() : nullptr;
    if (!figure || !figure->Data()) return;
    // This is the skeleton worn by the first member at the moment Setup runs; a later swap does
    // not change the portrait.
    const std::string& dataName = figure->Data()->Name();
    // The first fragment contained in the name wins, so a more specific fragment has to be
    // authored before a general one that it includes.
    for (const auto& [fragment, sprite] : _crowSprite) {
        if (dataName.find(fragment) == std::string::npos) continue;
        if (engine::Image* head = _headDisplay.Get()) head->SetSprite(sprite.Get());
        return;
    }
}

void HunterCounter::UpdateText() {
    // Two digits are the minimum width, so counts from 100 up are printed in full.
    if (engine::Text* text = _countText.Get()) text->SetText(fmt::format(" {:02}/{:02}", _current, _max));
}

}  // namespace game
