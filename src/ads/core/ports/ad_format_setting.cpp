/*
 * Registers the authored fields of a format's ad setting, builds a setting in code from plain
 * values, and answers lookups into its extras. Both ways of filling a setting leave the extras as
 * raw JSON text; the first lookup turns them into a map that later lookups on the same object
 * reuse.
 */
#include "ads/core/ports/ad_format_setting.h"

#include <nlohmann/json.hpp>

#include "engine/text/json.h"

namespace game::TrevikGames::TrevikAds {

// The parsed map is not registered, since it is derived from _extras.
void AdFormatSetting::Describe(engine::Class<AdFormatSetting>& type) {
    type.Field("_format", &AdFormatSetting::_format)
        .Field("_reloadIfLoadedFail", &AdFormatSetting::_reloadIfLoadedFail)
        .Field("_reloadAfterShow", &AdFormatSetting::_reloadAfterShow)
        .Field("_maxReloadAttempts", &AdFormatSetting::_maxReloadAttempts)
        .Field("_maxWaitToReloadTime", &AdFormatSetting::_maxWaitToReloadTime)
        .Field("_preloadCapacity", &AdFormatSetting::_preloadCapacity)
        .Field("_adExpiredHours", &AdFormatSetting::_adExpiredHours)
        .Field("_loadTimeoutSeconds", &AdFormatSetting::_loadTimeoutSeconds)
        .Field("_runCallbackOnMainThread", &AdFormatSetting::_runCallbackOnMainThread)
        .Field("_extras", &AdFormatSetting::_extras);
}

AdFormatSetting::AdFormatSetting(const Values& values)
    : _format(values.format),
      _reloadIfLoadedFail(values.reloadIfLoadedFail),
      _reloadAfterShow(values.reloadAfterShow),
      _maxReloadAttempts(values.maxReloadAttempts),
      _maxWaitToReloadTime(values.maxWaitToReloadTime),
      _preloadCapacity(values.preloadCapacity),
      _adExpiredHours(values.adExpiredHours),
      _loadTimeoutSeconds(values.loadTimeoutSeconds),
      _runCallbackOnMainThread(values.runCallbackOnMainThread),
      _extras(values.extras) {}

std::optional<std::string> AdFormatSetting::GetExtra(const std::string& key) const {
    // The map is created before parsing, so empty or malformed text leaves an empty map and is not
    // parsed again.
    if (!_extrasDict) {
        _extrasDict.emplace();
        engine::Json json;
        std::string error;
        if (!_extras.empty() && engine::ParseJson(_extras, json, error) && json.is_object()) {
            // Values that are not text are skipped: {"a":"x","b":3} yields x for a and nothing for
            // b.
            for (const auto& [name, value] : json.items())
                if (value.is_string()) (*_extrasDict)[name] = value.get<std::string>();
        }
    }
    const auto found = _extrasDict->find(key);
    if (found == _extrasDict->end()) return std::nullopt;
    return found->second;
}

}  // namespace game::TrevikGames::TrevikAds
