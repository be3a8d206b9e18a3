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
#include "gameplay/player/crowd_arrows.h"
#include "gameplay/stage/stage_object.h"

namespace game {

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
/// member's arrow goes. The player drives it through ICrowdArrows.
class CrowMemberArrowNav : public engine::Component, public ICrowdArrows {
public:
    static void Describe(engine::Class<CrowMemberArrowNav>& type);

    void Setup(const std::vector<CrowdMember*>& members, StageObject* player);
    /// The player's form: its crowd list holds stage objects; those that are no crowd members are skipped.
    void Setup(const std::vector<engine::Handle<StageObject>>& crowd, Player& player) override;
    void ToggleShow(bool show) override;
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
