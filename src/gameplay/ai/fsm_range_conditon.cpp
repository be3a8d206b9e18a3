/*
 * Provides guards that measure the distance to stage objects, one finding its target by name, the
 * other by class. Enter resolves targets into handles, CheckCondition measures against those
 * handles at each poll, and Exit drops them, so a check without a prior Enter fails. Both work on
 * squared distances, which avoids a square root, and share one table of comparison operators.
 */
#include "gameplay/ai/fsm_range_conditon.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/run.h"
#include "gameplay/ai/enemy_config.h"
#include "gameplay/stage/stage_object.h"

namespace game {

namespace {
// Equal within a millionth of the larger magnitude, with a floor of eight times the smallest positive float.
bool Approximately(float a, float b) {
    // For values near 100 the tolerance is about 0.0001. The floor lets two zeros compare equal,
    // since the comparison is strict and the relative part would be 0.
    return std::abs(b - a) <
           std::max(0.000001f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::denorm_min() * 8.0f);
}

float SquaredDistance(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d);
}

bool Compare(const std::string& operation, float squaredDistance, float range) {
    const auto& table = RangeOperationTable();
    const auto found = table.find(operation);
    if (found == table.end()) {
        engine::Log::Error("Operation '" + operation + "' is not defined!");
        return false;
    }
    // The range is squared here, so callers pass a plain distance: at distance 4 with range 5 and
    // "<", the test is 16 < 25. Squaring drops the sign, so -5 acts as 5.
    return found->second(squaredDistance, range * range);
}

// The name as given wins; the "game::" form is tried only when that finds nothing.
const engine::ClassInfo* ResolveClass(const std::string& name) {
    const engine::Registry& registry = engine::Run::Current().GetRegistry();
    if (const engine::ClassInfo* type = registry.FindClass(name)) return type;
    return registry.FindClass("game::" + name);
}
}  // namespace

const RangeOperations& RangeOperationTable() {
    // Built on the first call and shared from then on.
    static const RangeOperations table = {
        {"<", [](float a, float b) { return a < b; }},
        {"<=", [](float a, float b) { return a <= b; }},
        {"==", [](float a, float b) { return Approximately(a, b); }},
        {">=", [](float a, float b) { return a >= b; }},
        {">", [](float a, float b) { return a > b; }},
    };
    return table;
}

void FSM_Range_Conditon::Describe(engine::Class<FSM_Range_Conditon>& type) {
    type.Field("_targetObj", &FSM_Range_Conditon::_targetObj)
        .Field("_range", &FSM_Range_Conditon::_range)
        .Field("_rangeKey", &FSM_Range_Conditon::_rangeKey)
        .Field("_offset", &FSM_Range_Conditon::_offset)
        .Field("_operation", &FSM_Range_Conditon::_operation)
        .Field("_showGizmos", &FSM_Range_Conditon::_showGizmos)
        .Field("_logRangeKey", &FSM_Range_Conditon::_logRangeKey);
}

void FSM_Range_Conditon::Enter() {
    _initalize = true;
    // Read again on each Enter, so a stage change takes effect at the next entry. The authored
    // range is replaced even when the key yields 0, and with range 0 the operator "<" cannot pass.
    if (!_rangeKey.empty()) _range = EnemyConfigManager::Instance().GetAttribute(_rangeKey);
    // Cleared first, so a failed lookup does not leave the target of an earlier entry in place.
    _target.Reset();
    if (StageObject* target = StageObject::FindByName(_targetObj)) _target = target->GetObject().Self();
}

bool FSM_Range_Conditon::CheckCondition() {
    const engine::Object* target = _target.Get();
    if (!target || target->IsDestroying()) return false;
    // The offset is added in world axes and does not turn with the object.
    const float d2 = SquaredDistance(GetObject().WorldPosition() + _offset, target->WorldPosition());
    return Compare(_operation, d2, _range);
}

void FSM_Range_Conditon::Exit() {
    _initalize = false;
    _target.Reset();
}

void FSM_RangeType_Conditon::Describe(engine::Class<FSM_RangeType_Conditon>& type) {
    type.Field("_targetType", &FSM_RangeType_Conditon::_targetType)
        .Field("_range", &FSM_RangeType_Conditon::_range)
        .Field("_operation", &FSM_RangeType_Conditon::_operation)
        .Field("_showGizmos", &FSM_RangeType_Conditon::_showGizmos);
}

void FSM_RangeType_Conditon::Enter() {
    _initalize = true;
    // Entering twice without an Exit would otherwise list the same targets again.
    _target.clear();
    const engine::ClassInfo* wanted = ResolveClass(_targetType);
    // An unknown class leaves the list empty, so the condition fails until a later Enter resolves
    // it.
    if (!wanted) return;
    const engine::Registry& registry = engine::Run::Current().GetRegistry();
    for (const auto& handle : StageObject::Manager()) {
        const StageObject* object = handle.Get();
        if (!object) continue;
        const engine::ClassInfo* type = registry.ClassOf(*object);
        if (type && type->IsA(wanted->Name())) _target.push_back(object->GetObject().Self());
    }
}

bool FSM_RangeType_Conditon::CheckCondition() {
    if (_target.empty()) return false;
    const glm::vec3 own = GetObject().WorldPosition();
    for (const auto& handle : _target) {
        const engine::Object* target = handle.Get();
        if (!target || target->IsDestroying()) continue;  // gone since Enter
        // One match is enough, for ">" as well: with targets at distances 2 and 9 and range 5, ">"
        // passes because of the second. An unknown operator is logged once per live target in each
        // check.
        if (Compare(_operation, SquaredDistance(own, target->WorldPosition()), _range)) return true;
    }
    return false;
}

void FSM_RangeType_Conditon::Exit() {
    _initalize = false;
    _target.clear();
}

}  // namespace game
