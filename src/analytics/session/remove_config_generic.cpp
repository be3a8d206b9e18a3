/*
 * Reads one typed field out of a remote value whose text is a JSON object. ReadField fetches and
 * parses the text anew on each call and hands back the raw field; GetValue then checks the field's
 * JSON type against T before converting it.
 */
#include "analytics/session/remove_config_generic.h"

#include <nlohmann/json.hpp>

#include "analytics/firebase/firebase_remote_config_helper.h"
#include "engine/core/log.h"

namespace game {

bool RemoveConfigGeneric::ReadField(const std::string& key1, const std::string& key2, nlohmann::ordered_json& field) {
    // Empty keys and an empty remote text fail quietly; the later failures log a warning. The
    // output field is written only on success.
    if (key1.empty() || key2.empty()) return false;
    const std::string raw = FirebaseRemoteConfigHelper::GetString(key1, "");
    if (raw.empty()) return false;
    // The last argument turns parse exceptions off, so malformed text comes back as a discarded
    // value, tested next.
    const auto json = nlohmann::ordered_json::parse(raw, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        engine::Log::Warning("Remote value '{}' is not a JSON object; '{}' takes its default", key1, key2);
        return false;
    }
    const auto found = json.find(key2);
    if (found == json.end()) {
        engine::Log::Warning("Remote value '{}' has no field '{}'; it takes its default", key1, key2);
        return false;
    }
    field = *found;
    return true;
}

// A value that does not convert gives the default rather than an error: start-up and the level read these
// unguarded, and a bad remote text must not stop them.
template <class T>
T RemoveConfigGeneric::GetValue(const std::string& key1, const std::string& key2, const T& defaultValue) {
    nlohmann::ordered_json field;
    if (!ReadField(key1, key2, field)) return defaultValue;
    bool converts = false;
    if constexpr (std::is_same_v<T, bool>) {
        // Only JSON true and false count; the number 1 or the text "true" gives the default.
        converts = field.is_boolean();
    } else if constexpr (std::is_integral_v<T>) {
        // A float passes only when it is whole: 3.0 becomes 3, while 3.5 is cut to 3, compares
        // unequal and gives the default.
        converts = field.is_number_integer() ||
                   (field.is_number_float() && field.get<double>() == static_cast<double>(field.get<T>()));
    } else if constexpr (std::is_floating_point_v<T>) {
        converts = field.is_number();
    } else {
        converts = field.is_string();
    }
    if (!converts) {
        engine::Log::Warning("Remote value '{}' field '{}' is {}; it takes its default", key1, key2, field.type_name());
        return defaultValue;
    }
    return field.get<T>();
}

// The template's body is visible only in this source file, so a new T needs its own line here or
// its callers will not link.
template bool RemoveConfigGeneric::GetValue<bool>(const std::string&, const std::string&, const bool&);
template int RemoveConfigGeneric::GetValue<int>(const std::string&, const std::string&, const int&);
template float RemoveConfigGeneric::GetValue<float>(const std::string&, const std::string&, const float&);
template std::string RemoveConfigGeneric::GetValue<std::string>(const std::string&, const std::string&,
                                                                const std::string&);

}  // namespace game
