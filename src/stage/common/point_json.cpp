/*
 * Reads and writes lists of 3D points as JSON and parses the text that holds a stage object's
 * data. A caller would typically run ParseStageData first and hand a node of its result to
 * ReadPoints; WritePoints produces the form ReadPoints accepts.
 */
#include "stage/common/point_json.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/text/json.h"
#include "foundation/constants/json_write_settings.h"

namespace game {

namespace {
// An integer such as 3 counts as a number and reads 3.0; a string such as "3" does not and reads
// 0.
float Member(const nlohmann::ordered_json& point, const char* name) {
    const auto found = point.find(name);
    return found != point.end() && found->is_number() ? found->get<float>() : 0.0f;
}
}  // namespace

// For example, [{"x": 1, "z": 2}, 5] gives the single point (1, 0, 2). Skipped entries leave no
// gap, so a point's index can be lower than its entry's index in the JSON.
std::vector<glm::vec3> ReadPoints(const nlohmann::ordered_json* node) {
    std::vector<glm::vec3> points;
    if (!node || !node->is_array()) return points;
    for (const auto& point : *node)
        if (point.is_object()) points.emplace_back(Member(point, "x"), Member(point, "y"), Member(point, "z"));
    return points;
}

nlohmann::ordered_json WritePoints(const std::vector<glm::vec3>& points) {
    // Starting from an explicit array makes an empty list come out as [] and not null.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const glm::vec3& point : points)
        list.push_back(point);  // {"x", "y", "z"}, as the shared vector form writes them
    return list;
}

bool ParseStageData(const std::string& json, const char* owner, bool array, nlohmann::ordered_json& out) {
    std::string error;
    if (!engine::ParseJson(json, out, error)) {
        engine::Log::Error("[{}] Its data cannot be read: {}", owner, error);
        return false;
    }
    // Parsing has already filled `out` here, so after a false return for the wrong kind it still
    // holds that value.
    if (array ? !out.is_array() : !out.is_object()) {
        engine::Log::Error("[{}] Its data is not a JSON {}", owner, array ? "array" : "object");
        return false;
    }
    return true;
}

}  // namespace game
