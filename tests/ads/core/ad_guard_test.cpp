/*
 * Checks how the ad guard decides whether an ad may show or load. Tests fill the static rule
 * tables through AddShowRule and AddLoadRule, adjust the returned live rules, then ask by
 * placement, by format or by both and read the answer or its report. The tables belong to the
 * current engine run, so the fixture's own run gives each test empty ones. Rules are kept in the
 * order they were added, which is why many expectations compare whole key lists.
 */
#include "ads/core/rules/ad_guard.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ads/core/types/ad_errors.h"
#include "engine/core/run.h"

namespace {

namespace ads = game::TrevikGames::TrevikAds;
using ads::AdDecisionState;
using ads::AdFormat;
using ads::AdGuard;
using Keys = std::vector<std::string>;

// Keeps the order of the snapshot, so one comparison checks both which rules remain and where they
// stand.
std::vector<std::string> KeysOf(const std::vector<ads::AdRulePtr>& rules) {
    std::vector<std::string> keys;
    for (const auto& rule : rules)
        keys.push_back(rule->Key());
    return keys;
}

struct Guard : ::testing::Test {
    engine::Run run;  // the tables empty with it
};

TEST_F(Guard, EmptyTablesAllowEverything) {
    EXPECT_TRUE(AdGuard::CanShowAd(AdFormat::Interstitial));
    EXPECT_TRUE(AdGuard::CanLoadAd("Common_Inter"));
    // The first flag asks for all failures instead of stopping at the first; the second asks for
    // the keys of the rules that applied.
    const ads::AdReport report = AdGuard::CanShowWithReport("Common_Inter", AdFormat::Interstitial, true, true);
    EXPECT_EQ(report.State, AdDecisionState::AllowedByDefault);
    EXPECT_TRUE(report.FailedKeys.empty());
    EXPECT_TRUE(report.MatchedKeys.empty());
}

TEST_F(Guard, ARuleWithAPlacementAndAFormatAppliesOnlyToAQuestionNamingBoth) {
    // AddShowRule returns the rule already in the table, so the placement set afterwards still
    // counts.
    AdGuard::AddShowRule("inter.show.both", [] { return false; }, {AdFormat::Interstitial})
        ->SetPlacement({"Common_Inter"});
    // The rule would block if it were asked. These two questions each name only half of what it
    // needs, so it is skipped and they are allowed.
    EXPECT_TRUE(AdGuard::CanShowAd(AdFormat::Interstitial));
    EXPECT_TRUE(AdGuard::CanShowAd("Common_Inter"));
    const ads::AdReport report = AdGuard::CanShowWithReport("Common_Inter", AdFormat::Interstitial);
    EXPECT_EQ(report.State, AdDecisionState::Blocked);
    EXPECT_EQ(report.FailedKeys, Keys{"inter.show.both"});
    EXPECT_EQ(report.PlacementId, "Common_Inter");
    EXPECT_EQ(report.Format, AdFormat::Interstitial);
    // Both parts are named here, but the placement is a different one, so the rule still does not
    // apply.
    EXPECT_TRUE(AdGuard::CanShowWithReport("Other", AdFormat::Interstitial).Allowed());
}

TEST_F(Guard, AThrowingCheckBlocksAndStopsUnlessAllFailuresAreCollected) {
    // Counts calls of B's check, which shows whether evaluation went past A.
    int bChecks = 0;
    AdGuard::AddShowRule("A", []() -> bool { throw std::runtime_error("broken"); });
    AdGuard::AddShowRule("B", [&] {
        ++bChecks;
        return false;
    });
    // A's exception does not reach the caller; it is reported as a failed key. With the first flag
    // false the walk ends there, so B is neither asked nor listed as matched.
    const ads::AdReport first = AdGuard::CanShowWithReport("p", AdFormat::Banner, false, true);
    EXPECT_EQ(first.FailedKeys, Keys{"A"});
    EXPECT_EQ(first.MatchedKeys, Keys{"A"});
    EXPECT_EQ(bChecks, 0);
    // Collecting all failures carries on past the throwing check, so B is asked for the first time
    // and the count becomes 1.
    const ads::AdReport all = AdGuard::CanShowWithReport("p", AdFormat::Banner, true, true);
    EXPECT_EQ(all.FailedKeys, (Keys{"A", "B"}));
    EXPECT_EQ(all.MatchedKeys, (Keys{"A", "B"}));
    EXPECT_EQ(bChecks, 1);

    // Replacing A keeps its place, and the old instance is no longer asked.
    const ads::AdRulePtr oldA = AdGuard::SnapshotShowRules().at(0);
    AdGuard::AddShowRule("A", [] { return false; });
    EXPECT_EQ(KeysOf(AdGuard::SnapshotShowRules()), (Keys{"A", "B"}));
    EXPECT_NE(AdGuard::SnapshotShowRules().at(0), oldA);
    // This overload takes no format, so `true` is the flag that collects all failures. The new A
    // fails by returning false instead of throwing.
    EXPECT_EQ(AdGuard::CanShowWithReport("p", true).FailedKeys, (Keys{"A", "B"}));
}

TEST_F(Guard, RulesAreLiveObjectsSwitchedThroughTheInstancesTheTablesHold) {
    AdGuard::AddShowRule("inter.show.timer rule", [] { return false; }, {AdFormat::Interstitial})
        ->SetGroup("inter.show.timer");
    AdGuard::AddShowRule("global.show.ok", [] { return true; });
    // The search hands back the instances in the table, not copies, so SetEnabled below changes
    // what the guard answers.
    const auto timers = AdGuard::SearchRules([](const ads::AdRule& rule) { return rule.Group() == "inter.show.timer"; },
                                             AdGuard::RuleDomain::Show);
    ASSERT_EQ(timers.size(), 1u);
    timers[0]->SetEnabled(false);
    const ads::AdReport report = AdGuard::CanShowWithReport("", AdFormat::Interstitial, false, true);
    // One enabled rule applied and passed, which is a different state from the AllowedByDefault of
    // an empty table.
    EXPECT_EQ(report.State, AdDecisionState::AllowedByRules);
    EXPECT_EQ(report.MatchedKeys, Keys{"global.show.ok"});  // the disabled rule is not listed
    // A search leaves out disabled rules unless its last argument is true: 1 rule without it, 2
    // with it.
    EXPECT_TRUE(AdGuard::SearchRules([](const ads::AdRule&) { return true; }, AdGuard::RuleDomain::Show).size() == 1);
    EXPECT_EQ(AdGuard::SearchRules([](const ads::AdRule&) { return true; }, AdGuard::RuleDomain::Show, true).size(),
              2u);
    timers[0]->SetEnabled(true);
    EXPECT_FALSE(AdGuard::CanShowAd(AdFormat::Interstitial));
    // A global rule answers every question, naming a placement, a format or neither.
    AdGuard::AddLoadRule("global.load.no", [] { return false; });
    // An empty placement still gets an answer from global rules; it does not count as allowed just
    // because it is blank.
    EXPECT_FALSE(AdGuard::CanLoadAd(""));
    EXPECT_FALSE(AdGuard::CanLoadAd("x"));
    EXPECT_FALSE(AdGuard::CanLoadAd(AdFormat::Rewarded));
}

TEST_F(Guard, BatchesSkipBlankIdsAndTheAnyBatchStopsAtTheFirstAllowedPlacement) {
    std::vector<std::string> asked;
    AdGuard::AddShowRule("placements.show.blocked", [] { return false; })->SetPlacement({"x"});
    AdGuard::AddShowRule("placements.show.ok", [&] {
        asked.push_back("y");
        return true;
    })->SetPlacement({"y"});
    const std::vector<std::string> blanks{"", ""};
    // Once the blanks are skipped nothing is left to ask, so "any" is false and "all" is true. A
    // null list gives the same answers.
    EXPECT_FALSE(AdGuard::CanShowAnyPlacement(&blanks, std::nullopt));
    EXPECT_TRUE(AdGuard::CanShowAllPlacements(&blanks, std::nullopt));
    EXPECT_TRUE(AdGuard::CanShowAllPlacements(nullptr, std::nullopt));
    EXPECT_FALSE(AdGuard::CanShowAnyPlacement(nullptr, std::nullopt));

    // The first "y" is allowed, so neither "x" nor the second "y" is asked and the check runs
    // once.
    const std::vector<std::string> list{"y", "x", "y"};
    EXPECT_TRUE(AdGuard::CanShowAnyPlacement(&list, std::nullopt));
    EXPECT_EQ(asked.size(), 1u);  // stopped at the first

    const std::vector<std::string> twice{"x", "", "y", "x"};
    const auto batch = AdGuard::CanShowPlacementsWithReport(&twice, std::nullopt);
    EXPECT_FALSE(batch.AllAllowed);
    EXPECT_TRUE(batch.AnyAllowed);
    // Blocked placements are listed once per occurrence, so "x" appears twice, while the reports
    // are keyed by placement and hold it once. The allowed "y" gets no report, and the blank is
    // ignored.
    EXPECT_EQ(batch.BlockedPlacements, (Keys{"x", "x"}));
    EXPECT_EQ(batch.ReportByPlacement.size(), 1u);
    EXPECT_EQ(batch.ReportByPlacement.at("x").FailedKeys, Keys{"placements.show.blocked"});
}

TEST_F(Guard, DetachingThePlacementOfARuleRemovesItOrLeavesAFormatRuleInItsPlace) {
    // This rule has only a placement. Without it the rule would become global and block
    // everything, so detaching removes it.
    AdGuard::AddShowRule("first", [] { return false; })->SetPlacement({"p"});
    AdGuard::AddShowRule("second", [] { return false; }, {AdFormat::Interstitial})
        ->SetPlacement({"p"})
        .SetGroup("g")
        .SetPriority(7)
        .SetDescription("d");
    AdGuard::AddShowRule("third", [] { return true; });
    EXPECT_TRUE(AdGuard::CanShowAd(AdFormat::Interstitial));  // both needed: a format question skips it

    // Counts both the removed rule and the one turned into a format rule.
    EXPECT_EQ(AdGuard::DetachPlacementFromShow("p"), 2);
    EXPECT_EQ(KeysOf(AdGuard::SnapshotShowRules()), (Keys{"second", "third"}));
    const ads::AdRulePtr second = AdGuard::SnapshotShowRules().at(0);
    // The rule left in place carries over its key, format and group, but priority and description
    // are back at their defaults: 7 becomes 0 and "d" becomes empty.
    EXPECT_EQ(second->Group(), "g");
    EXPECT_EQ(second->Priority(), 0);
    EXPECT_TRUE(second->Description().empty());
    EXPECT_FALSE(AdGuard::CanShowAd(AdFormat::Interstitial));  // now a format rule
    // An empty id matches no rule, so nothing is detached.
    EXPECT_EQ(AdGuard::DetachPlacementFromAll(""), 0);
    // "second" has only its format left by now, so losing it removes the rule altogether.
    EXPECT_EQ(AdGuard::DetachFormatFromAll(AdFormat::Interstitial), 1);
    EXPECT_EQ(KeysOf(AdGuard::SnapshotShowRules()), Keys{"third"});
}

TEST_F(Guard, BadArgumentsAreRefusedBeforeAnyTableChanges) {
    try {
        AdGuard::AddLoadRule("", [] { return true; });
        // Reached only if the call did not throw; without this line a missing exception would let
        // the test pass.
        ADD_FAILURE() << "an empty key was accepted";
    } catch (const ads::ArgumentError& error) {
        EXPECT_STREQ(error.what(), "key is null/empty");
    }
    try {
        AdGuard::AddLoadRule("k", nullptr);
        ADD_FAILURE() << "a missing check was accepted";
    } catch (const ads::ArgumentNullError& error) {
        EXPECT_EQ(error.ParamName, "check");
    }
    EXPECT_THROW(AdGuard::SearchRules(nullptr, AdGuard::RuleDomain::Both), ads::ArgumentNullError);
    EXPECT_THROW(AdGuard::AddOrReplaceShowRule(nullptr), ads::ArgumentNullError);
    // Neither refused AddLoadRule call left an entry behind.
    EXPECT_TRUE(AdGuard::SnapshotLoadRules().empty());
    // A rule built only with blank placements stays global.
    const auto rule = AdGuard::AddShowRule("blank", [] { return false; });
    rule->SetPlacement({"", ""});
    EXPECT_TRUE(rule->Global());
    EXPECT_TRUE(AdGuard::HasShowRule("blank"));
    EXPECT_TRUE(AdGuard::RemoveShowRule("blank"));
    EXPECT_FALSE(AdGuard::HasShowRule("blank"));
}

// Uses plain TEST because it needs two runs one after the other, where the fixture would hold one
// open throughout.
TEST(GuardAcrossRuns, TheTablesEmptyWhenTheRunThatFilledThemEnds) {
    {
        engine::Run run;
        AdGuard::AddShowRule("global.show.no", [] { return false; });
        EXPECT_FALSE(AdGuard::CanShowAd(AdFormat::Banner));
    }
    // Created after the inner scope has ended the first run. Banner was blocked there and is
    // allowed here without any rule having been removed by hand.
    engine::Run next;
    EXPECT_TRUE(AdGuard::CanShowAd(AdFormat::Banner));
    EXPECT_TRUE(AdGuard::SnapshotShowRules().empty());
}

}  // namespace
