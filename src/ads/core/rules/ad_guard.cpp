/*
 * Answers whether an ad may load or show by running the registered rules that match the placement,
 * the format or both. Load and show share the same helpers, which pick their table by a bool: true
 * for load, false for show. The Can... questions all end in EvaluateReport, which works on a copy
 * of the enabled rules so that no lock is held while checks run. Changes to the tables take the
 * lock exclusively, and listings and searches take it shared.
 */
#include "ads/core/rules/ad_guard.h"

#include <algorithm>
#include <mutex>
#include <shared_mutex>

#include "ads/core/types/ad_errors.h"
#include "engine/core/run.h"

namespace game::TrevikGames::TrevikAds {

namespace {

using Table = std::vector<std::pair<std::string, AdRulePtr>>;  // first-insertion order

// One mutex covers both tables, so a change to the show rules also waits for readers of the load
// rules.
struct Tables {
    std::shared_mutex rw;
    Table load;
    Table show;
};

// Built on first use, which C++ makes thread-safe, and kept for the life of the process. Clearing
// empties the tables but leaves the mutex alone.
Tables& TheTables() {
    static Tables tables;
    return tables;
}

// Made in the run that adds rules; its end empties the tables, so a second run in the process starts clean and no
// check outlives what it reads.
struct RunScope {
    ~RunScope() { AdGuard::ClearAll(); }
};
// With no current run nothing is tied, and rules stay until they are removed or ClearAll is
// called.
void TieToRun() {
    if (engine::Run::TryCurrent()) engine::PerRun<RunScope>();
}

Table& TableOf(Tables& tables, bool load) {
    return load ? tables.load : tables.show;
}

void Store(bool load, AdRulePtr rule) {
    if (!rule) throw ArgumentNullError("rule");
    // Done before locking: the run scope's clean-up takes the same mutex, which one thread must
    // not lock twice.
    TieToRun();
    Tables& tables = TheTables();
    std::unique_lock lock(tables.rw);
    Table& table = TableOf(tables, load);
    for (auto& entry : table) {
        // Replacing keeps the position, and so the order of checks: with keys a, b, c, storing a
        // new b leaves it second. A pointer to the old b no longer reaches the table.
        if (entry.first == rule->Key()) {
            entry.second = std::move(rule);
            return;
        }
    }
    // Copies the key out while the pointer is still held, before it is moved into the table.
    const std::string key = rule->Key();
    table.emplace_back(key, std::move(rule));
}

// The copied pointers share ownership, so a rule removed by another thread stays alive until the
// question that picked it up is finished. That question still runs its check.
std::vector<AdRulePtr> EnabledRules(bool load) {
    Tables& tables = TheTables();
    std::shared_lock lock(tables.rw);
    std::vector<AdRulePtr> rules;
    for (const auto& [key, rule] : TableOf(tables, load))
        if (rule->Enabled()) rules.push_back(rule);
    return rules;
}

// Collects the keys of failed checks and, on request, of matched rules. Say rules a, b and c all
// match and b and c fail. Without collectAllFailures the answer comes at b, with failed {b} and
// matched {a, b}, and c's check never runs. With it, failed is {b, c} and matched {a, b, c}.
AdReport EvaluateReport(bool load, const std::string& placementId, std::optional<AdFormat> format,
                        bool collectAllFailures, bool includeMatchedKeys) {
    const std::vector<AdRulePtr> rules = EnabledRules(load);  // checks run outside the lock
    std::vector<std::string> failed, matched;
    bool applied = false;
    for (const AdRulePtr& rule : rules) {
        if (!rule->Match(placementId, format)) continue;
        if (includeMatchedKeys) matched.push_back(rule->Key());
        bool passed = false;
        try {
            passed = rule->CheckFn()();
        } catch (...) {
            passed = false;  // a throwing check blocks like a false one
        }
        // Set whether the check passed, failed or threw: what counts is that a rule applied.
        applied = true;
        if (!passed) {
            failed.push_back(rule->Key());
            if (!collectAllFailures)
                return AdReport(AdDecisionState::Blocked, placementId, format, std::move(failed), std::move(matched));
        }
    }
    // With no matching rule the ad is allowed by default, so an empty table allows everything. The
    // separate state lets a caller tell that from rules that ran and passed.
    const AdDecisionState state = !applied         ? AdDecisionState::AllowedByDefault
                                  : failed.empty() ? AdDecisionState::AllowedByRules
                                                   : AdDecisionState::Blocked;
    return AdReport(state, placementId, format, std::move(failed), std::move(matched));
}

bool Allowed(bool load, const std::string& placementId, std::optional<AdFormat> format) {
    return EvaluateReport(load, placementId, format, false, false).Allowed();
}

// Asks about each non-empty id under the show rules. For A, B, B with only B blocked, blocked is
// {B, B}, reports has one entry for B, AllAllowed is false and AnyAllowed is true.
AdGuard::AdBatchReport EvaluateManyAll(const std::vector<std::string>* placementIds, std::optional<AdFormat> format,
                                       bool collectAll, bool includeMatched) {
    // A null list blocks nothing and allows nothing: AllAllowed is true, AnyAllowed false. An
    // empty list, or one of empty ids only, ends the same way below.
    if (!placementIds) return {true, false, {}, {}};
    bool anyAllowed = false;
    std::vector<std::string> blocked;
    std::map<std::string, AdReport> reports;
    for (const std::string& id : *placementIds) {
        if (id.empty()) continue;
        AdReport report = EvaluateReport(false, id, format, collectAll, includeMatched);
        if (report.Allowed()) {
            anyAllowed = true;
            continue;
        }
        blocked.push_back(id);
        // emplace leaves an existing key untouched, so without the erase a repeated id would keep
        // its first report.
        reports.erase(id);
        reports.emplace(id, std::move(report));
    }
    const bool allAllowed = blocked.empty();
    return {allAllowed, anyAllowed, std::move(blocked), std::move(reports)};
}

AdGuard::AdBatchReport EvaluateManyAny(const std::vector<std::string>* placementIds, std::optional<AdFormat> format,
                                       bool collectAll, bool includeMatched) {
    if (!placementIds) return {true, false, {}, {}};
    for (const std::string& id : *placementIds) {
        if (id.empty()) continue;
        if (EvaluateReport(false, id, format, collectAll, includeMatched).Allowed()) return {true, true, {}, {}};
    }
    // The second pass gives the answer. A check whose result has changed since the first pass can
    // therefore still turn it into a yes.
    return EvaluateManyAll(placementIds, format, collectAll, includeMatched);
}

// Copies the pointers, not the rules: the list is fixed, but the rules in it are the stored ones.
std::vector<AdRulePtr> Snapshot(bool load) {
    Tables& tables = TheTables();
    std::shared_lock lock(tables.rw);
    std::vector<AdRulePtr> rules;
    for (const auto& [key, rule] : TableOf(tables, load))
        rules.push_back(rule);
    return rules;
}

bool Has(bool load, const std::string& key) {
    Tables& tables = TheTables();
    std::shared_lock lock(tables.rw);
    const Table& table = TableOf(tables, load);
    return std::any_of(table.begin(), table.end(), [&](const auto& entry) { return entry.first == key; });
}

bool Remove(bool load, const std::string& key) {
    Tables& tables = TheTables();
    std::unique_lock lock(tables.rw);
    Table& table = TableOf(tables, load);
    // Keys are searched one by one, since the tables are vectors kept in order; the cost grows
    // with the number of rules.
    const auto found = std::find_if(table.begin(), table.end(), [&](const auto& entry) { return entry.first == key; });
    if (found == table.end()) return false;
    table.erase(found);
    return true;
}

// Only matches rules and runs no check, so a rule listed here may pass or fail when the question
// is asked.
std::vector<AdRulePtr> Find(bool load, const std::string& placementId, std::optional<AdFormat> format) {
    Tables& tables = TheTables();
    std::shared_lock lock(tables.rw);
    std::vector<AdRulePtr> rules;
    for (const auto& [key, rule] : TableOf(tables, load))
        if (rule->Enabled() && rule->Match(placementId, format)) rules.push_back(rule);
    return rules;
}

// A copy of `rule` with other placements or formats; priority and description are not carried over.
AdRulePtr Rebuilt(const AdRule& rule, const std::vector<std::string>& placements,
                  const std::vector<AdFormat>& formats) {
    // Key, check, group and enabled state carry over, so a disabled rule stays disabled after a
    // detach.
    auto copy = std::make_shared<AdRule>(rule.Key(), rule.CheckFn(), formats);
    copy->SetGroup(rule.Group()).SetEnabled(rule.Enabled()).SetPlacement(placements);
    return copy;
}

// Shared walk for placements and formats: itemsOf picks the list to search, and rebuild returns
// the replacement rule, or null to drop it. The exclusive lock is held throughout, so readers see
// the table before or after the whole detach, never halfway.
template <class Item, class ItemsOf, class Rebuild>
int Detach(bool load, const Item& item, ItemsOf itemsOf, Rebuild rebuild) {
    Tables& tables = TheTables();
    std::unique_lock lock(tables.rw);
    Table& table = TableOf(tables, load);
    int changed = 0;
    for (size_t i = 0; i < table.size();) {
        const AdRule& rule = *table[i].second;
        const auto& items = itemsOf(rule);
        // Rules that report Global() are left as they are, and so are rules that do not list the
        // item. Disabled rules get no exemption.
        if (rule.Global() || std::find(items.begin(), items.end(), item) == items.end()) {
            ++i;
            continue;
        }
        // A copy, because items belongs to the stored rule, which may be in use by a running
        // question. std::erase takes out every repeat of the item.
        auto remaining = items;
        std::erase(remaining, item);
        ++changed;
        AdRulePtr replacement = rebuild(rule, remaining);
        if (!replacement) {
            // i stays put: the next rule has moved into this slot, and stepping on would skip it.
            table.erase(table.begin() + static_cast<ptrdiff_t>(i));
            continue;
        }
        // Puts a new object in the slot instead of editing the old one. Pointers handed out
        // earlier, such as by AddShowRule, still refer to the old rule, so changing that no longer
        // affects the table.
        table[i].second = std::move(replacement);
        ++i;
    }
    return changed;
}

int DetachPlacement(bool load, const std::string& placementId) {
    if (placementId.empty()) return 0;
    return Detach(
        load, placementId, [](const AdRule& rule) -> const auto& { return rule.AffectsPlacements(); },
        [](const AdRule& rule, const std::vector<std::string>& remaining) -> AdRulePtr {
            // Detaching A: a rule with placements {A, B} keeps {B}; one with {A} and no formats is
            // removed; one with {A} and a format stays as a rule for that format alone. Each
            // counts as 1.
            if (remaining.empty() && rule.AffectsFormats().empty()) return nullptr;
            return Rebuilt(rule, remaining, rule.AffectsFormats());
        });
}

int DetachFormat(bool load, AdFormat format) {
    return Detach(
        load, format, [](const AdRule& rule) -> const auto& { return rule.AffectsFormats(); },
        [](const AdRule& rule, const std::vector<AdFormat>& remaining) -> AdRulePtr {
            // The mirror case: a rule that loses its last format survives only if it still lists a
            // placement.
            if (remaining.empty() && rule.AffectsPlacements().empty()) return nullptr;
            return Rebuilt(rule, rule.AffectsPlacements(), remaining);
        });
}

}  // namespace

bool AdGuard::CanLoadAd(const std::string& placementId) {
    return Allowed(true, placementId, std::nullopt);
}
bool AdGuard::CanLoadAd(AdFormat format) {
    // The empty string stands for no placement, just as nullopt stands for no format in the
    // overload above.
    return Allowed(true, {}, format);
}
bool AdGuard::CanShowAd(const std::string& placementId) {
    return Allowed(false, placementId, std::nullopt);
}
bool AdGuard::CanShowAd(AdFormat format) {
    return Allowed(false, {}, format);
}

AdReport AdGuard::CanLoadWithReport(const std::string& placementId, bool collectAllFailures, bool includeMatchedKeys) {
    return EvaluateReport(true, placementId, std::nullopt, collectAllFailures, includeMatchedKeys);
}
AdReport AdGuard::CanLoadWithReport(const std::string& placementId, std::optional<AdFormat> format,
                                    bool collectAllFailures, bool includeMatchedKeys) {
    return EvaluateReport(true, placementId, format, collectAllFailures, includeMatchedKeys);
}
AdReport AdGuard::CanShowWithReport(const std::string& placementId, bool collectAllFailures, bool includeMatchedKeys) {
    return EvaluateReport(false, placementId, std::nullopt, collectAllFailures, includeMatchedKeys);
}
AdReport AdGuard::CanShowWithReport(const std::string& placementId, std::optional<AdFormat> format,
                                    bool collectAllFailures, bool includeMatchedKeys) {
    return EvaluateReport(false, placementId, format, collectAllFailures, includeMatchedKeys);
}

AdRulePtr AdGuard::AddLoadRule(std::string key, AdRule::Check predicate, const std::vector<AdFormat>& formats) {
    auto rule = std::make_shared<AdRule>(std::move(key), std::move(predicate), formats);
    // Store gets its own copy of the pointer, so the one returned is still valid and refers to the
    // same rule as the table.
    Store(true, rule);
    return rule;
}
AdRulePtr AdGuard::AddShowRule(std::string key, AdRule::Check predicate, const std::vector<AdFormat>& formats) {
    auto rule = std::make_shared<AdRule>(std::move(key), std::move(predicate), formats);
    Store(false, rule);
    return rule;
}
void AdGuard::AddOrReplaceLoadRule(AdRulePtr rule) {
    Store(true, std::move(rule));
}
void AdGuard::AddOrReplaceShowRule(AdRulePtr rule) {
    Store(false, std::move(rule));
}
bool AdGuard::RemoveLoadRule(const std::string& key) {
    return Remove(true, key);
}
bool AdGuard::RemoveShowRule(const std::string& key) {
    return Remove(false, key);
}

void AdGuard::ClearAll() {
    Table load, show;  // the rules (and what their checks hold) are freed outside the lock
    {
        // The inner block ends the lock before load and show are destroyed. A check's captured
        // state that called the gate from its destructor would otherwise lock the mutex a second
        // time.
        Tables& tables = TheTables();
        std::unique_lock lock(tables.rw);
        load.swap(tables.load);
        show.swap(tables.show);
    }
}

bool AdGuard::HasLoadRule(const std::string& key) {
    return Has(true, key);
}
bool AdGuard::HasShowRule(const std::string& key) {
    return Has(false, key);
}
std::vector<AdRulePtr> AdGuard::SnapshotLoadRules() {
    return Snapshot(true);
}
std::vector<AdRulePtr> AdGuard::SnapshotShowRules() {
    return Snapshot(false);
}

std::vector<AdRulePtr> AdGuard::SearchRules(const RulePredicate& predicate, RuleDomain domain, bool includeDisabled) {
    // Calling an empty std::function would throw bad_function_call in mid-search, so it is turned
    // away before the lock is taken.
    if (!predicate) throw ArgumentNullError("predicate");
    Tables& tables = TheTables();
    std::shared_lock lock(tables.rw);
    std::vector<AdRulePtr> found;
    auto visit = [&](const Table& table) {
        for (const auto& [key, rule] : table)
            if ((includeDisabled || rule->Enabled()) && predicate(*rule)) found.push_back(rule);
    };
    switch (domain) {
        case RuleDomain::Load:
            visit(tables.load);
            break;
        case RuleDomain::Show:
            visit(tables.show);
            break;
        case RuleDomain::Both:
            // Keys are unique within a table, not across the two, so a key stored in both can come
            // back twice.
            visit(tables.load);
            visit(tables.show);
            break;
    }
    return found;
}

std::vector<AdRulePtr> AdGuard::FindLoadRules(const std::string& placementId, std::optional<AdFormat> format) {
    return Find(true, placementId, format);
}
std::vector<AdRulePtr> AdGuard::FindShowRules(const std::string& placementId, std::optional<AdFormat> format) {
    return Find(false, placementId, format);
}

int AdGuard::DetachPlacementFromLoad(const std::string& placementId) {
    return DetachPlacement(true, placementId);
}
int AdGuard::DetachPlacementFromShow(const std::string& placementId) {
    return DetachPlacement(false, placementId);
}
int AdGuard::DetachPlacementFromAll(const std::string& placementId) {
    // The two detaches lock one after the other, not together, so another thread may see load done
    // and show not yet. The counts add up: 2 load rules and 1 show rule give 3, even if they share
    // a key.
    return DetachPlacement(true, placementId) + DetachPlacement(false, placementId);
}
int AdGuard::DetachFormatFromLoad(AdFormat format) {
    return DetachFormat(true, format);
}
int AdGuard::DetachFormatFromShow(AdFormat format) {
    return DetachFormat(false, format);
}
int AdGuard::DetachFormatFromAll(AdFormat format) {
    return DetachFormat(true, format) + DetachFormat(false, format);
}

bool AdGuard::CanShowAllPlacements(const std::vector<std::string>* placementIds, std::optional<AdFormat> format,
                                   bool collectAllFailures) {
    // Only the yes or no is used here, so collectAllFailures changes how many checks run and not
    // the answer.
    return EvaluateManyAll(placementIds, format, collectAllFailures, false).AllAllowed;
}
bool AdGuard::CanShowAnyPlacement(const std::vector<std::string>* placementIds, std::optional<AdFormat> format,
                                  bool collectAllFailures) {
    return EvaluateManyAny(placementIds, format, collectAllFailures, false).AnyAllowed;
}
AdGuard::AdBatchReport AdGuard::CanShowPlacementsWithReport(const std::vector<std::string>* placementIds,
                                                            std::optional<AdFormat> format,
                                                            bool collectAllFailuresPerPlacement,
                                                            bool includeMatchedKeysPerPlacement) {
    return EvaluateManyAll(placementIds, format, collectAllFailuresPerPlacement, includeMatchedKeysPerPlacement);
}

}  // namespace game::TrevikGames::TrevikAds
