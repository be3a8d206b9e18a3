#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine {

/// Content, saves and messages are ordered JSON: members keep the order they were written in.
using Json = nlohmann::ordered_json;

/// Parses `text` into `out`. On failure returns false, leaves `out` null and sets `error` to the parser's message
/// with its place ("syntax error while parsing value - invalid literal; last read: 'tru'" at line 1, column 4).
bool ParseJson(std::string_view text, Json& out, std::string& error);

/// The member of an object by name, an exact match first and then the first whose name differs only in ASCII case.
/// Null when `object` is not an object or has no such member. The pointer lives as long as the member.
const Json* FindMemberIgnoreCase(const Json& object, std::string_view name);

/// Writes `value` as text. A number that a float holds exactly is written by the float's shortest text (a stored
/// 0.283f gives 0.283, not 0.28299999237060547); whole floats keep a ".0" so they read back as floats. Infinity
/// and NaN, which JSON cannot hold, become null. Bad UTF-8 in strings is replaced, never thrown.
/// `indent` < 0 writes compactly; otherwise one member a line, `indent` blanks a level.
std::string WriteJson(const Json& value, int indent = -1);

}  // namespace engine
