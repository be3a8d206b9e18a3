#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/handle.h"
#include "engine/core/rect.h"
#include "engine/gfx/sprite.h"
#include "engine/navigation/nav_agent.h"
#include "engine/registry/ordered_map.h"
#include "engine/registry/registry.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/task/task.h"
#include "engine/ui/text/text.h"
#include "engine/ui/widgets/image.h"
#include "gameplay/ai/fsm_brain.h"
#include "gameplay/level/level_types.h"
#include "gameplay/stage/stage_object.h"

namespace game {

/// One effect request of a catch: a named effect on a channel ("SpawnFx" for spawned effects, "PlayFeedback" for
/// feedbacks), where and how big, and what to do with the spawned object.
struct CatchFx {
    std::string name;
    std::string channel;
    glm::vec3 position{0.0f};
    glm::vec3 scale{1.0f};
    std::function<void(engine::Object&)> onSpawned;
};
/// Where a catch's effect requests go; the level's effect factory sets it for the run. Without one they are
/// dropped.
class CatchEffects {
public:
    using Sink = std::function<void(CatchFx&)>;
    static void SetSink(Sink sink);
    static void Send(CatchFx& request);
};

/// A member of the crowd: rests and wanders under its own brain in every mode, wearing the stage's enemy skin. In
/// Hunter levels it flees the player, and the player's touch catches it.
class CrowdMember : public StageObject {
public:
    static constexpr const char* Idle = "idle";
    static constexpr const char* Run = "run";
    static constexpr const char* Scare = "scare";
    static constexpr const char* RunScare = "run_scare";

    static void Describe(engine::Class<CrowdMember>& type);

    void Perform(StageObject& other) override;
    void Moveto(glm::vec3 pos);
    FSM_State* FindState(const std::string& name) const;
    void PlayAnimAndSkin(const std::string& name, bool loop);
    /// Where "RunAway" heads: `_safeDistance` away from the player, on the mesh inside the level bound.
    glm::vec3 FleePoint() const;

    engine::SkeletonAnimation* Skeleton() const { return _skeleton.Get(); }
    FSM_Brain* Brain() const { return _brain.Get(); }
    engine::Color BloodColor() const { return _bloodColor; }
    E_Mode Mode() const { return _mode; }

    engine::Handle<FSM_Brain> _brain;
    engine::Handle<engine::SkeletonAnimation> _skeleton;
    float _safeDistance = 4.0f;
    std::vector<engine::Handle<FSM_State>> _states;
    engine::Handle<engine::NavAgent> _agent;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnGameplayMessage(GameplayService& message) override;

private:
    engine::Task<> FirstFrame();
    void AddEntryAnimation(FSM_State& state, const char* animation);

    engine::Color _bloodColor = engine::Color::White();
    E_Mode _mode = E_Mode::Hide;
    engine::Rect _levelBound;
    engine::Handle<StageObject> _player;
    std::vector<engine::Subscription> _entryAnimations;
    bool _caught = false;
};

/// Arrows at the player pointing at each crowd member of a Hunter level, shown from the Angry phase on; a caught
/// member's arrow goes.
class CrowMemberArrowNav : public engine::Component {
public:
    static void Describe(engine::Class<CrowMemberArrowNav>& type);

    void Setup(const std::vector<CrowdMember*>& members, StageObject* player);
    void ToggleShow(bool show);
    size_t ArrowCount() const { return _allArrows.size(); }
    engine::Object* ArrowOf(const CrowdMember& member) const;

    std::string _arrowPrefab;  // template of one arrow

protected:
    void OnUpdate() override;

private:
    std::vector<std::pair<engine::Handle<CrowdMember>, engine::Handle<engine::Object>>> _allArrows;
    engine::Handle<StageObject> _player;
    bool _showArrow = false;
    engine::Subscription _catches;
};

/// The Hunter level's count of caught members, " 03/12", with the crowd's portrait.
class HunterCounter : public engine::Component {
public:
    static void Describe(engine::Class<HunterCounter>& type);

    void Setup();
    void UpdateText();
    int Current() const { return _current; }
    int Max() const { return _max; }

    engine::Handle<engine::Text> _countText;
    engine::Handle<engine::Image> _headDisplay;
    engine::OrderedMap<std::string, engine::AssetRef<engine::Sprite>> _crowSprite;  // authored order

private:
    int _max = 0;
    int _current = 0;
    engine::Subscription _catches;
};

}  // namespace game
