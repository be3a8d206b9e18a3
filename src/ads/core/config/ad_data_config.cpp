/*
 * Turns the placement list's JSON text into entries, element by element. Null elements are kept as
 * empty optionals, and null members leave the field's default. One element of the wrong shape
 * fails the whole read and empties the list, so a caller never sees part of it.
 */
#include "ads/core/config/ad_data_config.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/text/json.h"
#include "foundation/config/config_converters.h"

namespace game::TrevikGames::TrevikAds {

namespace {
// Scans in iteration order, so of two names differing only in case the first wins. The pointer
// refers into the object and lives no longer than it.
const engine::Json* Member(const engine::Json& object, std::string_view name) {
    for (const auto& [key, value] : object.items())
        if (Core::detail::EqualsIgnoreCase(key, name)) return &value;
    return nullptr;
}

bool ReadNetwork(const engine::Json& json, AdsNetwork& network) {
    if (json.is_number_integer()) {
        network = static_cast<AdsNetwork>(json.get<int64_t>());
        return true;
    }
    if (json.is_string()) return Core::EnumConverter<AdsNetwork>{}.TryConvert(json.get<std::string>(), network);
    // Null succeeds and leaves the network untouched; a fraction, boolean, array or object fails.
    return json.is_null();
}

bool ReadEntry(const engine::Json& json, AdDataConfig& entry) {
    if (!json.is_object()) return false;
    if (const auto* id = Member(json, "PlacementId")) {
        if (id->is_string()) {
            entry.PlacementId = id->get<std::string>();
        } else if (!id->is_null()) {
            return false;
        }
    }
    if (const auto* show = Member(json, "Show")) {
        if (show->is_boolean()) {
            entry.Show = show->get<bool>();
        } else if (!show->is_null()) {
            return false;
        }
    }
    if (const auto* network = Member(json, "Network"); network && !ReadNetwork(*network, entry.Network)) return false;
    if (const auto* extras = Member(json, "Extras"); extras && !extras->is_null()) {
        if (!extras->is_object()) return false;
        // Created even for an empty object, so "Extras": {} gives an empty map while a missing or
        // null member gives none.
        auto& map = entry.Extras.emplace();
        for (const auto& [key, value] : extras->items()) {
            if (value.is_string()) {
                map[key] = value.get<std::string>();
            } else if (!value.is_null()) {
                // Other values are kept as JSON text: 5 becomes "5" and true becomes "true".
                map[key] = value.dump();
            }
        }
    }
    return true;
}
}  // namespace

// Unlike the member names, the key must match in letter case. A miss leaves the value empty.
bool AdDataConfig::TryGetExtra(const std::string& key, std::string& value) const {
    value.clear();
    if (!Extras) return false;
    const auto found = Extras->find(key);
    if (found == Extras->end()) return false;
    value = found->second;
    return true;
}

bool ReadAdDataConfigList(const std::string& text, AdDataConfigList& list) {
    list.clear();
    engine::Json json;
    std::string error;
    // An empty array passes this check and succeeds with an empty list.
    if (!engine::ParseJson(text, json, error) || !json.is_array()) return false;
    for (const auto& element : json) {
        if (element.is_null()) {
            list.emplace_back(std::nullopt);
            continue;
        }
        AdDataConfig entry;
        if (!ReadEntry(element, entry)) {
            list.clear();
            return false;
        }
        list.emplace_back(std::move(entry));
    }
    return true;
}

}  // namespace game::TrevikGames::TrevikAds
