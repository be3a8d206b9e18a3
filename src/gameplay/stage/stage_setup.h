#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/rect.h"
#include "engine/registry/curve.h"
#include "engine/registry/ordered_map.h"
#include "engine/registry/registry.h"
#include "gameplay/level/level_types.h"
#include "gameplay/stage/stage_types.h"

namespace game {

class StageData;

/// The rules of a stage as JSON (the stage data's `_common`): {"levelBound": {"x", "y", "z" = width, "w" =
/// height}, "phaseGame": {"Prepare": seconds, ...}, "keyRequire", "lightIntensity" (0: keep the curve's own)}.
struct SetupData {
    glm::vec4 levelBound{0.0f};
    engine::OrderedMap<E_Phase, float> phaseGame;
    int keyRequire = 0;
    float lightIntensity = 0.0f;

    /// False (and `error` set) when the text is not such an object; missing members keep their defaults.
    static bool Read(const std::string& json, SetupData& data, std::string& error);
};

/// The level screen's rules component: level bounds, phase durations, key count and the prepare-phase light
/// curve, applied from the stage data at level start. It also counts the mode's win condition: collected keys in
/// Collect mode, caught crowd members in Hunter mode; each message at or past the requirement sends "Result" with
/// geneBool true (again on every further one).
class StageSetup : public engine::Component {
public:
    static void Describe(engine::Class<StageSetup>& type);

    /// Called once by the level start: mode and difficulty, the rules, the win counter.
    void Setup(const std::shared_ptr<StageData>& data);
    /// Applies a rules JSON; unreadable text is logged and changes nothing.
    void SetupData(const std::string& json);
    /// Authoring: the rules as indented JSON, the light intensity read from the curve at 1.
    std::string ExportData() const;

    const engine::OrderedMap<E_Phase, float>& PhaseGame() const { return _phaseGame; }
    /// x, y: the lower-left corner; width and height.
    engine::Rect LevelBound() const { return {_levelBound.x, _levelBound.y, _levelBound.z, _levelBound.w}; }
    E_Mode Mode() const { return _mode; }
    E_Difficulty Difficulty() const { return _difficulty; }
    int KeyRequire() const { return _keyRequire; }
    const engine::Curve& LightCurve() const { return _lightCurve; }

private:
    std::string _stageId;         // an editor label
    glm::vec4 _levelBound{0.0f};  // x, y, width, height
    E_Mode _mode = E_Mode::Hide;
    E_Difficulty _difficulty = E_Difficulty::Normal;
    int _keyRequire = 0;
    engine::Curve _lightCurve;  // darkness over the prepare phase; the last key's value is the lit intensity
    engine::OrderedMap<E_Phase, float> _phaseGame;  // seconds per phase

    engine::Subscription _winCounter;
};

}  // namespace game
