#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/core/types/ad_enums.h"

namespace game::TrevikGames::TrevikAds {

/// One permission rule: a named check that applies to every request (global), to listed placements, to listed
/// formats, or, when it lists both, only to a question that names a listed placement and a listed format. Rules are
/// shared, live objects: a change made through the instance a table holds counts at the next question.
///
/// Threads: Enabled may be switched from any thread; the other setters belong to the thread that owns the rule
/// (the main thread in this game) and must not race a question that reads them.
class AdRule {
public:
    using Check = std::function<bool()>;

    /// Throws ArgumentError("key is null/empty") for an empty key, then ArgumentNullError("check") without a check.
    AdRule(std::string key, Check check, const std::vector<AdFormat>& formats = {});

    const std::string& Key() const { return _key; }
    const Check& CheckFn() const { return _check; }
    /// Empty until set.
    const std::string& Group() const { return _group; }
    bool Enabled() const { return _enabled.load(std::memory_order_relaxed); }
    /// Kept for callers' own use: evaluation never sorts or weighs by it.
    int Priority() const { return _priority; }
    const std::string& Description() const { return _description; }
    /// In the order first added.
    const std::vector<std::string>& AffectsPlacements() const { return _placements; }
    const std::vector<AdFormat>& AffectsFormats() const { return _formats; }
    /// Neither placements nor formats: applies to every question.
    bool Global() const { return _placements.empty() && _formats.empty(); }

    AdRule& SetGroup(std::string group);
    /// Adds each format; nothing is ever removed.
    AdRule& SetFormat(const std::vector<AdFormat>& formats);
    /// Adds each id that is not empty.
    AdRule& SetPlacement(const std::vector<std::string>& placementIds);
    AdRule& SetEnabled(bool enabled);
    AdRule& SetPriority(int priority);
    AdRule& SetDescription(std::string description);

    /// Whether the rule applies to a question about `placementId` (empty: none) and `format`.
    bool Match(const std::string& placementId, std::optional<AdFormat> format) const;
    bool Match(const std::string& placementId) const { return Match(placementId, std::nullopt); }

private:
    std::string _key;
    Check _check;
    std::string _group;
    std::atomic<bool> _enabled{true};
    int _priority = 0;
    std::string _description;
    std::vector<std::string> _placements;  // a set, in insertion order
    std::vector<AdFormat> _formats;
};

using AdRulePtr = std::shared_ptr<AdRule>;

enum class AdDecisionState : int32_t { AllowedByDefault = 0, AllowedByRules = 1, Blocked = 2 };

/// The answer to one question, immutable.
class AdReport {
public:
    AdReport(AdDecisionState state, std::string placementId, std::optional<AdFormat> format,
             std::vector<std::string> failedKeys, std::vector<std::string> matchedKeys)
        : State(state),
          PlacementId(std::move(placementId)),
          Format(format),
          FailedKeys(std::move(failedKeys)),
          MatchedKeys(std::move(matchedKeys)) {}

    const AdDecisionState State;
    const std::string PlacementId;  // as asked
    const std::optional<AdFormat> Format;
    /// In evaluation order; one key when evaluation stopped at the first failure; empty unless blocked.
    const std::vector<std::string> FailedKeys;
    /// Empty unless asked for; up to where evaluation stopped.
    const std::vector<std::string> MatchedKeys;

    bool Allowed() const { return State != AdDecisionState::Blocked; }
};

}  // namespace game::TrevikGames::TrevikAds
