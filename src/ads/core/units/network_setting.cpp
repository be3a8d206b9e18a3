/*
 * Turns one network's authored entries into the JSON text that the configuration resolver reads,
 * and converts that text to and from AdsUnitData. On first use EnsureCache walks the entries once
 * and builds both the placement map and the text; TryGetRaw and TryResolveFormatFromPlacement then
 * answer from these. The asset's own text thus passes through the same reader as a remote value,
 * so WriteAdsUnitData and ReadAdsUnitData have to agree on member and format names.
 */
#include "ads/core/units/network_setting.h"

#include <nlohmann/json.hpp>

#include "engine/text/json.h"

namespace game::TrevikGames::TrevikAds {

namespace {
#if defined(__ANDROID__)
// Fixed when the code is compiled; the entries still carry the ids of both platforms, and GetAdId
// picks one.
constexpr bool kOnAndroid = true;
#else
constexpr bool kOnAndroid = false;
#endif

// Compares exactly, letter case included, unlike Member below. When no name fits, format keeps the
// value it had.
bool FormatFromName(const std::string& name, AdFormat& format) {
    for (const auto& entry : EnumEntries<AdFormat>()) {
        if (entry.name == name) {
            format = entry.value;
            return true;
        }
    }
    return false;
}

// Member lookup as the reader does it by default: letter case ignored.
const engine::Json* Member(const engine::Json& object, std::string_view name) {
    // The first match in the object's order wins. The pointer leads into object and is good only
    // while that object lives unchanged.
    for (const auto& [key, value] : object.items()) {
        if (key.size() != name.size()) continue;
        bool same = true;
        for (size_t i = 0; i < key.size() && same; ++i)
            same =
                std::tolower(static_cast<unsigned char>(key[i])) == std::tolower(static_cast<unsigned char>(name[i]));
        if (same) return &value;
    }
    return nullptr;
}
}  // namespace

// Returns a copy, so the caller's list does not follow later changes to the data.
std::vector<std::string> AdsUnitData::GetAdUnitIds(AdFormat format) const {
    if (const auto* ids = AdsUnitIds.Find(format)) return *ids;
    return {};
}

std::string WriteAdsUnitData(const AdsUnitData& data) {
    engine::Json json = engine::Json::object();
    json["Enable"] = data.Enable;
    engine::Json ids = engine::Json::object();
    for (const auto& [format, list] : data.AdsUnitIds)
        ids[std::string(EnumName(format))] = list;
    json["AdsUnitIds"] = std::move(ids);
    return json.dump();
}

bool ReadAdsUnitData(const std::string& text, AdsUnitData& data) {
    // Cleared before parsing, so a refused text leaves empty data and not a mix with earlier
    // content.
    data = {};
    engine::Json json;
    std::string error;
    if (!engine::ParseJson(text, json, error) || !json.is_object()) return false;
    if (const auto* enable = Member(json, "Enable"); enable && enable->is_boolean()) data.Enable = enable->get<bool>();
    const engine::Json* ids = Member(json, "AdsUnitIds");
    if (!ids || !ids->is_object()) return true;  // null or missing: no lists
    for (const auto& [name, list] : ids->items()) {
        AdFormat format = AdFormat::None;
        if (!FormatFromName(name, format)) continue;  // a format this build does not know
        // A list that is no array leaves this empty, and the format is still set. An id that is no
        // string becomes an empty one and keeps its place: in ["a", null, "c"] the third attempt
        // still takes "c".
        std::vector<std::string> unitIds;
        if (list.is_array())
            for (const auto& id : list)
                unitIds.push_back(id.is_string() ? id.get<std::string>() : std::string());
        data.AdsUnitIds.Set(format, std::move(unitIds));
    }
    return true;
}

void NetworkSetting::AdsIDsData::Describe(engine::Class<AdsIDsData>& type) {
    type.Field("AdFormat", &AdsIDsData::AdFormat)
        .Field("AndroidAdID", &AdsIDsData::AndroidAdID)
        .Field("iOSAdID", &AdsIDsData::iOSAdID)
        .Field("AdsPlacementIDs", &AdsIDsData::AdsPlacementIDs);
}

const std::string& NetworkSetting::AdsIDsData::GetAdId() const {
    return kOnAndroid ? AndroidAdID : iOSAdID;
}

void NetworkSetting::Describe(engine::Class<NetworkSetting>& type) {
    type.Field("_configKey", &NetworkSetting::_configKey)
        .Field("_adsNetwork", &NetworkSetting::_adsNetwork)
        .Field("_sdkKey", &NetworkSetting::_sdkKey)
        .Field("_adsFormatIDs", &NetworkSetting::_adsFormatIDs);
}

// The given key replaces the default one. With an empty key the object names no keys and TryGetRaw
// refuses every request, but placements still resolve.
NetworkSetting::NetworkSetting(std::string configKey, AdsNetwork network, std::vector<AdsIDsData> formats,
                               std::string sdkKey)
    : _configKey(std::move(configKey)),
      _adsNetwork(network),
      _sdkKey(std::move(sdkKey)),
      _adsFormatIDs(std::move(formats)) {}

std::vector<std::string> NetworkSetting::Keys() const {
    if (_configKey.empty()) return {};
    return {_configKey};
}

void NetworkSetting::EnsureCache() const {
    // Built once per object: entries changed after the first lookup would show neither in the text
    // nor in the placement map.
    if (_built) return;
    _built = true;
    AdsUnitData data;
    data.Enable = true;
    for (const auto& entry : _adsFormatIDs) {
        for (const auto& placement : entry.AdsPlacementIDs)
            if (!placement.empty()) _placementToFormat.Set(placement, entry.AdFormat);  // a later entry wins
        // An entry without an id for this platform adds no list and does not remove an earlier
        // one. Two banner entries with "a" and "b" give the list ["b"]; with "a" and an empty id
        // the list stays ["a"].
        const std::string& id = entry.GetAdId();
        if (!id.empty()) data.AdsUnitIds.Set(entry.AdFormat, {id});  // one id per format; the later entry wins
    }
    // Even without entries the text is a JSON object with an empty AdsUnitIds, so TryGetRaw
    // succeeds and the lookup fails later, at the missing list.
    _raw = WriteAdsUnitData(data);
}

bool NetworkSetting::TryGetRaw(const std::string& key, std::string& raw) const {
    // Cleared first, so the refusals below leave no old text with the caller.
    raw.clear();
    if (key.empty() || key != _configKey) return false;
    EnsureCache();
    raw = _raw;
    return !raw.empty();
}

bool NetworkSetting::TryResolveFormatFromPlacement(const std::string& placementId, TrevikAds::AdFormat& format) const {
    format = AdFormat::None;
    if (placementId.empty()) return false;
    EnsureCache();
    if (const AdFormat* found = _placementToFormat.Find(placementId)) {
        format = *found;
        return true;
    }
    return false;
}

}  // namespace game::TrevikGames::TrevikAds
