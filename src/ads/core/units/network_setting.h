#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/core/types/ad_enums.h"
#include "engine/content/data_asset.h"
#include "engine/registry/ordered_map.h"
#include "engine/registry/registry.h"
#include "foundation/config/config_source.h"

namespace game::TrevikGames::TrevikAds {

/// The ad-unit lists of one network: per format, unit ids in waterfall order. Read from "ads_unit_data".
struct AdsUnitData {
    bool Enable = false;  // written true; no reader looks at it
    engine::OrderedMap<AdFormat, std::vector<std::string>> AdsUnitIds;

    /// The format's list, or an empty one.
    std::vector<std::string> GetAdUnitIds(AdFormat format) const;
};

/// "ads_unit_data" as JSON text. Formats by name; a null or missing list is an empty one, a null id an empty one.
std::string WriteAdsUnitData(const AdsUnitData& data);
/// False when the text is no JSON object (null included).
bool ReadAdsUnitData(const std::string& text, AdsUnitData& data);

/// One network's authored unit ids and placements, and the lowest configuration source of its unit-id domain: it
/// answers "ads_unit_data" with one id per format. Main thread only (its derived data is built on first use).
class NetworkSetting : public engine::DataAsset, public Core::IConfigSource {
public:
    static void Describe(engine::Class<NetworkSetting>& type);

    struct AdsIDsData {
        static void Describe(engine::Class<AdsIDsData>& type);
        TrevikAds::AdFormat AdFormat = TrevikAds::AdFormat::None;
        std::string AndroidAdID;
        std::string iOSAdID;
        std::vector<std::string> AdsPlacementIDs;
        /// The id of the platform the game runs on: Android's there, the iOS one everywhere else.
        const std::string& GetAdId() const;
    };

    NetworkSetting() = default;
    NetworkSetting(std::string configKey, AdsNetwork network, std::vector<AdsIDsData> formats, std::string sdkKey = {});

    AdsNetwork GetAdsNetwork() const { return _adsNetwork; }
    const std::string& SdkKey() const { return _sdkKey; }
    const std::vector<AdsIDsData>& AdsFormatIDs() const { return _adsFormatIDs; }

    int Priority() const override { return 0; }
    /// The configuration key once, or nothing when it is empty.
    std::vector<std::string> Keys() const override;
    /// The asset's "ads_unit_data" for its key; false for any other key or when there is no text.
    bool TryGetRaw(const std::string& key, std::string& raw) const override;
    /// The placement's format; false (None) for an empty or unknown placement.
    bool TryResolveFormatFromPlacement(const std::string& placementId, TrevikAds::AdFormat& format) const;

private:
    void EnsureCache() const;

    std::string _configKey = "ads_unit_data";
    AdsNetwork _adsNetwork = AdsNetwork::None;
    std::string _sdkKey;
    std::vector<AdsIDsData> _adsFormatIDs;
    mutable bool _built = false;
    mutable engine::OrderedMap<std::string, AdFormat> _placementToFormat;
    mutable std::string _raw;
};

}  // namespace game::TrevikGames::TrevikAds
