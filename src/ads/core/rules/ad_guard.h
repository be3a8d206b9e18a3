#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ads/core/rules/ad_rule.h"

namespace game::TrevikGames::TrevikAds {

/// The permission gate of the ads: may this load or show go ahead? Two independent tables of rules, load and show,
/// each keyed by rule key in first-insertion order (replacing a key keeps its place). A question runs the checks of
/// the enabled rules that apply, in table order; a false or throwing check blocks.
///
/// One registry for the process, behind one reader-writer lock (not re-entrant). A question holds it only to copy
/// the enabled rules, so checks run unlocked and may ask the gate again; questions may come from any thread. Rules
/// are added from the main thread; the tables empty themselves when the run that filled them ends.
class AdGuard {
public:
    enum class RuleDomain : int32_t { Load = 0, Show = 1, Both = 2 };

    class AdBatchReport {
    public:
        AdBatchReport(bool allAllowed, bool anyAllowed, std::vector<std::string> blockedPlacements,
                      std::map<std::string, AdReport> reportByPlacement)
            : AllAllowed(allAllowed),
              AnyAllowed(anyAllowed),
              BlockedPlacements(std::move(blockedPlacements)),
              ReportByPlacement(std::move(reportByPlacement)) {}
        const bool AllAllowed;
        const bool AnyAllowed;
        /// In list order; an id listed twice is here twice.
        const std::vector<std::string> BlockedPlacements;
        /// The blocked ids' reports (the last one of an id listed twice).
        const std::map<std::string, AdReport> ReportByPlacement;
    };

    using RulePredicate = std::function<bool(const AdRule&)>;

    // Yes-or-no questions: stop at the first failure.
    static bool CanLoadAd(const std::string& placementId);
    static bool CanLoadAd(AdFormat format);
    static bool CanShowAd(const std::string& placementId);
    static bool CanShowAd(AdFormat format);

    // Reports. A placement-only question never applies a format rule and the other way round; a rule with both
    // applies only to a question that names both.
    static AdReport CanLoadWithReport(const std::string& placementId, bool collectAllFailures = false,
                                      bool includeMatchedKeys = false);
    static AdReport CanLoadWithReport(const std::string& placementId, std::optional<AdFormat> format,
                                      bool collectAllFailures = false, bool includeMatchedKeys = false);
    static AdReport CanShowWithReport(const std::string& placementId, bool collectAllFailures = false,
                                      bool includeMatchedKeys = false);
    static AdReport CanShowWithReport(const std::string& placementId, std::optional<AdFormat> format,
                                      bool collectAllFailures = false, bool includeMatchedKeys = false);

    /// Builds a rule (its construction errors reach the caller before any table is touched), stores it under its
    /// key and returns the stored instance, so that callers may chain SetGroup and SetPlacement onto it.
    static AdRulePtr AddLoadRule(std::string key, AdRule::Check predicate, const std::vector<AdFormat>& formats = {});
    static AdRulePtr AddShowRule(std::string key, AdRule::Check predicate, const std::vector<AdFormat>& formats = {});
    /// Throws ArgumentNullError("rule") for a null rule.
    static void AddOrReplaceLoadRule(AdRulePtr rule);
    static void AddOrReplaceShowRule(AdRulePtr rule);
    static bool RemoveLoadRule(const std::string& key);
    static bool RemoveShowRule(const std::string& key);
    static void ClearAll();
    static bool HasLoadRule(const std::string& key);
    static bool HasShowRule(const std::string& key);
    /// Every rule, enabled or not, in table order.
    static std::vector<AdRulePtr> SnapshotLoadRules();
    static std::vector<AdRulePtr> SnapshotShowRules();
    /// The rules of a domain (Both: load, then show) that are enabled (or any, with includeDisabled) and pass the
    /// predicate. The predicate runs under the read lock and must not ask the gate. Throws
    /// ArgumentNullError("predicate") without one.
    static std::vector<AdRulePtr> SearchRules(const RulePredicate& predicate, RuleDomain domain,
                                              bool includeDisabled = false);
    /// The enabled rules that apply to the question, in table order.
    static std::vector<AdRulePtr> FindLoadRules(const std::string& placementId, std::optional<AdFormat> format);
    static std::vector<AdRulePtr> FindShowRules(const std::string& placementId, std::optional<AdFormat> format);

    /// Takes the placement out of every rule that lists it: a rule left with nothing is removed, another is
    /// replaced in place by a copy without it (priority 0, no description). Answers the rules changed or removed.
    static int DetachPlacementFromLoad(const std::string& placementId);
    static int DetachPlacementFromShow(const std::string& placementId);
    static int DetachPlacementFromAll(const std::string& placementId);
    static int DetachFormatFromLoad(AdFormat format);
    static int DetachFormatFromShow(AdFormat format);
    static int DetachFormatFromAll(AdFormat format);

    // Batches over the show rules. Null and empty ids are skipped.
    static bool CanShowAllPlacements(const std::vector<std::string>* placementIds, std::optional<AdFormat> format,
                                     bool collectAllFailures = false);
    /// Stops at the first allowed id. When none is allowed the whole list is asked again as an all-placements
    /// batch, so every check of it runs twice.
    static bool CanShowAnyPlacement(const std::vector<std::string>* placementIds, std::optional<AdFormat> format,
                                    bool collectAllFailures = false);
    static AdBatchReport CanShowPlacementsWithReport(const std::vector<std::string>* placementIds,
                                                     std::optional<AdFormat> format,
                                                     bool collectAllFailuresPerPlacement = false,
                                                     bool includeMatchedKeysPerPlacement = false);
};

}  // namespace game::TrevikGames::TrevikAds
