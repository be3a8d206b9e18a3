/*
 * Filters JSON documents before they are written and converts vectors to and from objects of
 * components. One filter drops listed names throughout the tree; the other keeps just the
 * described fields of a single object. Writing through the vector setting filters first, then
 * produces the text.
 */
#include "foundation/constants/json_write_settings.h"

#include <nlohmann/json.hpp>

#include "engine/registry/registry.h"
#include "engine/text/json.h"

namespace game {

void IgnoreSpecifiedPropertiesResolver::Apply(nlohmann::ordered_json& document) const {
    if (document.is_object()) {
        // An ordered object stores its members in a vector, so erasing shifts the later ones. The
        // loop continues from the iterator `erase` returns and advances by itself only when a
        // member is kept.
        for (auto it = document.begin(); it != document.end();) {
            if (!ShouldWrite(it.key())) {
                it = document.erase(it);
            } else {
                Apply(*it);
                ++it;
            }
        }
    } else if (document.is_array()) {
        for (auto& element : document)
            Apply(element);
    }
}

bool IgnorePropertiesResolver::ShouldWrite(const engine::ClassInfo& type, const std::string& jsonName) const {
    return jsonName == "$type" || type.FindField(jsonName, nullptr).has_value();
}

void IgnorePropertiesResolver::Apply(const engine::ClassInfo& type, nlohmann::ordered_json& document) const {
    if (!document.is_object()) return;
    // Top level only: the class describes this object, not the types of its nested members.
    for (auto it = document.begin(); it != document.end();)
        it = ShouldWrite(type, it.key()) ? std::next(it) : document.erase(it);
}

const IgnoreSpecifiedPropertiesResolver& VectorSerializeSetting::ContractResolver() {
    static const IgnoreSpecifiedPropertiesResolver resolver({"magnitude", "sqrMagnitude", "normalized"});  // constant
    return resolver;
}

// `document` is taken by value, so filtering does not alter an lvalue the caller passes in.
std::string VectorSerializeSetting::Write(nlohmann::ordered_json document, int indent) {
    ContractResolver().Apply(document);
    return engine::WriteJson(document, indent);
}

}  // namespace game

namespace glm {
void to_json(nlohmann::ordered_json& json, const vec2& value) {
    json = nlohmann::ordered_json{{"x", value.x}, {"y", value.y}};
}
void to_json(nlohmann::ordered_json& json, const vec3& value) {
    json = nlohmann::ordered_json{{"x", value.x}, {"y", value.y}, {"z", value.z}};
}
void from_json(const nlohmann::ordered_json& json, vec2& value) {
    // A missing component reads as 0: {"x": 2} gives (2, 0). A value that is not an object throws
    // the library's type error.
    value = {json.value("x", 0.0f), json.value("y", 0.0f)};
}
void from_json(const nlohmann::ordered_json& json, vec3& value) {
    value = {json.value("x", 0.0f), json.value("y", 0.0f), json.value("z", 0.0f)};
}
}  // namespace glm
