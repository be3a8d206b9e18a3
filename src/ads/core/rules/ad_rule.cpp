/*
 * Builds a permission rule through chained setters and decides which questions it applies to. The
 * constructor refuses an empty key or a missing check, then passes its formats through the same
 * adding path as later callers. Match reads the lists collected this way.
 */
#include "ads/core/rules/ad_rule.h"

#include <algorithm>

#include "ads/core/types/ad_errors.h"

namespace game::TrevikGames::TrevikAds {

AdRule::AdRule(std::string key, Check check, const std::vector<AdFormat>& formats) : _key(std::move(key)) {
    if (_key.empty()) throw ArgumentError("key is null/empty", "key");
    if (!check) throw ArgumentNullError("check");
    _check = std::move(check);
    SetFormat(formats);
}

AdRule& AdRule::SetGroup(std::string group) {
    _group = std::move(group);
    return *this;
}

AdRule& AdRule::SetFormat(const std::vector<AdFormat>& formats) {
    // A repeated format is skipped, so {Banner, Banner} leaves one entry and the order of first
    // adding holds.
    for (AdFormat format : formats)
        if (std::find(_formats.begin(), _formats.end(), format) == _formats.end()) _formats.push_back(format);
    return *this;
}

AdRule& AdRule::SetPlacement(const std::vector<std::string>& placementIds) {
    for (const std::string& id : placementIds)
        if (!id.empty() && std::find(_placements.begin(), _placements.end(), id) == _placements.end())
            _placements.push_back(id);
    return *this;
}

AdRule& AdRule::SetEnabled(bool enabled) {
    _enabled.store(enabled, std::memory_order_relaxed);
    return *this;
}

AdRule& AdRule::SetPriority(int priority) {
    _priority = priority;
    return *this;
}

AdRule& AdRule::SetDescription(std::string description) {
    _description = std::move(description);
    return *this;
}

bool AdRule::Match(const std::string& placementId, std::optional<AdFormat> format) const {
    if (Global()) return true;
    const bool placementHit =
        !placementId.empty() && std::find(_placements.begin(), _placements.end(), placementId) != _placements.end();
    const bool formatHit = format && std::find(_formats.begin(), _formats.end(), *format) != _formats.end();
    // With no formats listed the placement alone decides, and with no placements the format alone
    // does. With both listed, a question without a format fails even at a listed placement.
    if (_formats.empty()) return placementHit;
    if (_placements.empty()) return formatHit;
    return placementHit && formatHit;
}

}  // namespace game::TrevikGames::TrevikAds
