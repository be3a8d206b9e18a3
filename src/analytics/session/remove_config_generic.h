#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace game {

/// One field of a remote value that holds a JSON object ("game_config" field "show_inter_gameplay").
class RemoveConfigGeneric {
public:
    /// Field `key2` of the object in remote value `key1`, converted to T. `defaultValue` when a key is empty, the
    /// remote text is empty, is not a JSON object, lacks the field, or the field does not convert to T.
    template <class T>
    static T GetValue(const std::string& key1, const std::string& key2, const T& defaultValue);

private:
    /// The field as JSON, or null when any step fails (the reason is logged as a warning).
    static bool ReadField(const std::string& key1, const std::string& key2, nlohmann::ordered_json& field);
};

extern template bool RemoveConfigGeneric::GetValue<bool>(const std::string&, const std::string&, const bool&);
extern template int RemoveConfigGeneric::GetValue<int>(const std::string&, const std::string&, const int&);
extern template float RemoveConfigGeneric::GetValue<float>(const std::string&, const std::string&, const float&);
extern template std::string RemoveConfigGeneric::GetValue<std::string>(const std::string&, const std::string&,
                                                                       const std::string&);

}  // namespace game
