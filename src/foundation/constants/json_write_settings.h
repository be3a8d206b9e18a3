#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>

namespace engine {
class ClassInfo;
}

namespace game {

/// Drops members by JSON name, on any type, when a document is written; reading is not affected. Names match
/// exactly (case-sensitive).
class IgnoreSpecifiedPropertiesResolver {
public:
    explicit IgnoreSpecifiedPropertiesResolver(std::set<std::string> ignoreProps)
        : ignoreProps(std::move(ignoreProps)) {}
    bool ShouldWrite(const std::string& jsonName) const { return !ignoreProps.contains(jsonName); }
    /// Removes the ignored members from every object in the tree.
    void Apply(nlohmann::ordered_json& document) const;

    std::set<std::string> ignoreProps;
};

/// Writes fields only: in an object written for a registered class, a member that is none of the class's described
/// fields (its bases' included) is dropped, so values computed for show are never stored. The "$type" tag stays.
/// Nested objects are left as they are; reading is not affected.
class IgnorePropertiesResolver {
public:
    bool ShouldWrite(const engine::ClassInfo& type, const std::string& jsonName) const;
    void Apply(const engine::ClassInfo& type, nlohmann::ordered_json& document) const;
};

/// How the profile and the stage objects' exported records are written: vectors as their components only
/// ("magnitude", "sqrMagnitude" and "normalized" are never written), indented by the caller.
struct VectorSerializeSetting {
    static const IgnoreSpecifiedPropertiesResolver& ContractResolver();
    /// The resolver applied, then the text: `indent` < 0 is compact.
    static std::string Write(nlohmann::ordered_json document, int indent = 2);
};

}  // namespace game

// Vectors as {"x", "y"(, "z")}, for documents that include the full JSON library.
namespace glm {
void to_json(nlohmann::ordered_json& json, const vec2& value);
void to_json(nlohmann::ordered_json& json, const vec3& value);
void from_json(const nlohmann::ordered_json& json, vec2& value);
void from_json(const nlohmann::ordered_json& json, vec3& value);
}  // namespace glm
