#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/core/types/ad_enums.h"

namespace game::TrevikGames::TrevikAds {

/// One placement's entry of "ads_placement_config_3".
struct AdDataConfig {
    std::string PlacementId;
    /// Whether the placement may show (its show rule passes only when true).
    bool Show = false;
    /// Whose adapter serves it; the manager falls back when that network has none.
    AdsNetwork Network = AdsNetwork::None;
    std::optional<std::map<std::string, std::string>> Extras;

    bool TryGetExtra(const std::string& key, std::string& value) const;
};

/// The list as read: a JSON null element stays as a none, for the readers to skip.
using AdDataConfigList = std::vector<std::optional<AdDataConfig>>;

/// Reads a JSON array of placement entries with the reader's defaults: member names in any letter case, others
/// ignored, a missing member leaves the field's default; "Network" as a number or a name. False (the source is
/// passed over) for text that is no array, null included, or an element of the wrong shape.
bool ReadAdDataConfigList(const std::string& text, AdDataConfigList& list);

}  // namespace game::TrevikGames::TrevikAds
