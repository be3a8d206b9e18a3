#pragma once

#include <map>
#include <optional>
#include <string>

#include "ads/core/types/ad_enums.h"
#include "engine/content/data_asset.h"
#include "engine/registry/registry.h"

namespace game::TrevikGames::TrevikAds {

/// How one format's port behaves: an authored data asset per format and network. An unset field keeps the default
/// below.
class AdFormatSetting : public engine::DataAsset {
public:
    static void Describe(engine::Class<AdFormatSetting>& type);

    /// The fields by name, for code that builds a setting (the defaults are the authored defaults).
    struct Values {
        AdFormat format = AdFormat::None;
        bool reloadIfLoadedFail = true;  // a failed load may start the reload chain
        bool reloadAfterShow = true;     // a closed ad is followed by the next load
        int maxReloadAttempts = 5;       // highest attempt whose failure still schedules a reload
        float maxWaitToReloadTime = 30;  // seconds, cap of the back-off
        int preloadCapacity = 1;         // most ads cached before loads are refused
        float adExpiredHours = 4;
        float loadTimeoutSeconds = 10;        // of an awaited load in flight; 0 or less: none
        bool runCallbackOnMainThread = true;  // paid callbacks posted to the frame loop
        std::string extras;                   // a JSON object of text values
    };

    AdFormatSetting() = default;
    explicit AdFormatSetting(const Values& values);

    AdFormat Format() const { return _format; }
    bool ReloadIfLoadedFail() const { return _reloadIfLoadedFail; }
    bool ReloadAfterShow() const { return _reloadAfterShow; }
    int MaxReloadAttempts() const { return _maxReloadAttempts; }
    float MaxWaitToReloadTime() const { return _maxWaitToReloadTime; }
    int PreloadCapacity() const { return _preloadCapacity; }
    float AdExpiredHours() const { return _adExpiredHours; }
    float LoadTimeoutSeconds() const { return _loadTimeoutSeconds; }
    bool RunCallbackOnMainThread() const { return _runCallbackOnMainThread; }

    /// The extra of that key, none when absent. The extras are parsed on first use (a text that is no JSON object
    /// of texts gives none at all). Main thread only.
    std::optional<std::string> GetExtra(const std::string& key) const;

private:
    AdFormat _format = AdFormat::None;
    bool _reloadIfLoadedFail = true;
    bool _reloadAfterShow = true;
    int _maxReloadAttempts = 5;
    float _maxWaitToReloadTime = 30;
    int _preloadCapacity = 1;
    float _adExpiredHours = 4;
    float _loadTimeoutSeconds = 10;
    bool _runCallbackOnMainThread = true;
    std::string _extras;
    mutable std::optional<std::map<std::string, std::string>> _extrasDict;
};

}  // namespace game::TrevikGames::TrevikAds
