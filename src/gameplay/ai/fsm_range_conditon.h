#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/registry/registry.h"
#include "gameplay/ai/fsm_condition.h"

namespace game {

/// The comparisons the range conditions offer, applied to (squared distance, squared range): "<", "<=", "==" (equal
/// within single precision), ">=", ">".
using RangeOperations = std::map<std::string, std::function<bool(float, float)>, std::less<>>;
const RangeOperations& RangeOperationTable();

/// Compares the distance to the first live stage object with a given name (default "Player") with a range. The
/// target is found on Enter and forgotten on Exit; a target destroyed meanwhile fails the test.
class FSM_Range_Conditon : public FSM_Condition {
public:
    static void Describe(engine::Class<FSM_Range_Conditon>& type);

    void Enter() override;
    /// False without a live target, and (logging "Operation '<op>' is not defined!") for an unknown operator.
    bool CheckCondition() override;
    void Exit() override;

    float Range() const { return _range; }
    engine::Object* Target() const { return _target.Get(); }

    std::string _targetObj = "Player";
    float _range = 0.0f;
    std::string _rangeKey;    // enemy attribute that replaces `_range` on Enter
    glm::vec3 _offset{0.0f};  // added to this object's position
    std::string _operation = "<";
    bool _showGizmos = true;   // editor aid
    std::string _logRangeKey;  // editor aid

private:
    engine::Handle<engine::Object> _target;
};

/// Passes when any live stage object of a class (by registered name, "CrowdMember" or "game::CrowdMember", derived
/// classes included) taken at Enter is within the comparison. Objects made after Enter are not seen until the next.
class FSM_RangeType_Conditon : public FSM_Condition {
public:
    static void Describe(engine::Class<FSM_RangeType_Conditon>& type);

    void Enter() override;
    bool CheckCondition() override;
    void Exit() override;

    size_t TargetCount() const { return _target.size(); }

    std::string _targetType;
    float _range = 0.0f;
    std::string _operation = "<";
    bool _showGizmos = true;  // editor aid

private:
    std::vector<engine::Handle<engine::Object>> _target;
};

}  // namespace game
