#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace game {

/// Points of the stage objects' own data: JSON arrays of {"x", "y", "z"} objects. Reading is forgiving, as the
/// data is authored by hand: a missing or non-array node reads as no points, a non-object entry is skipped and a
/// missing or non-numeric member reads 0.
std::vector<glm::vec3> ReadPoints(const nlohmann::ordered_json* node);
nlohmann::ordered_json WritePoints(const std::vector<glm::vec3>& points);

/// Parses a stage object's data text; false, with the object's name and the reason logged as an error, when the
/// text is not JSON of the wanted kind (an object, or an array when `array`).
bool ParseStageData(const std::string& json, const char* owner, bool array, nlohmann::ordered_json& out);

}  // namespace game
