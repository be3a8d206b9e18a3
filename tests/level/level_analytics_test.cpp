// The level's analytics: durations, parameter orders, exits and returns, items and shortcuts.
#include "level/analytics/level_analytics.h"

#include <gtest/gtest.h>

#include <variant>

#include "ads/core/types/ads_manager_callbacks.h"
#include "foundation/bus/services_dispatch.h"
#include "gameplay/level/gameplay_service.h"
#include "gameplay/profile/user.h"
#include "level/level_run.h"
#include "level/session/session_data.h"

namespace {

using game::LevelAnalytics;
using game::LevelFacts;
using level_test::LevelRun;

// The keys come back in the order the event sends them, so comparing the result with a list checks
// order and completeness at once, not just presence.
std::vector<std::string> Names(const LevelAnalytics::Parameters& parameters) {
    std::vector<std::string> names;
    for (const auto& p : parameters)
        names.push_back(p.Key());
    return names;
}

std::vector<std::string> Names(const sdk::EventParameters& parameters) {
    std::vector<std::string> names;
    for (const auto& p : parameters)
        names.push_back(p.name);
    return names;
}

// `T` must be the exact type the builder stored: std::get throws on any other, so a duration is
// read as float and an index as int32_t. A missing name records a failure before returning T{}, so
// a test expecting 0 or "" cannot pass by accident.
template <class T>
T ValueOf(const LevelAnalytics::Parameters& parameters, const std::string& name) {
    for (const auto& p : parameters)
        if (p.Key() == name) return std::get<T>(p.Value());
    ADD_FAILURE() << "no parameter " << name;
    return T{};
}

// Null when no parameter has the name. The result points into `parameters` and is good only as
// long as that event stays where it is.
const sdk::firebase::Parameter* Find(const sdk::EventParameters& parameters, const std::string& name) {
    for (const auto& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

// One revive adds 20 s to the planned 60 s, so total_duration_end is 80000 while
// total_duration_start stays 60000. With 70 s played, the remaining time is the clock's 5.5 s, not
// 80 - 70 = 10 s.
TEST(LevelAnalytics, DurationsOfARevivedLevelInMilliseconds) {
    // Phases summing to 60 s, revived once, 70 s of clock played, 5.5 s left in the running phase.
    LevelFacts facts;
    facts.totalSeconds = 60.0f;
    facts.revive = 1;
    facts.playTime = 70.0f;
    facts.remainingTime = 5.5f;
    const auto end = LevelAnalytics::LevelEnd(facts, false, "caught");
    EXPECT_FLOAT_EQ(ValueOf<float>(end, "total_duration_start"), 60000.0f);
    EXPECT_FLOAT_EQ(ValueOf<float>(end, "total_duration_end"), 80000.0f);
    EXPECT_FLOAT_EQ(ValueOf<float>(end, "play_duration"), 70000.0f);
    EXPECT_FLOAT_EQ(ValueOf<float>(end, "remain_duration"), 5500.0f) << "past the plan: the clock's remaining time";
    // The same facts are reused with remainingTime still at 5.5, so the 15000 below can only come
    // from the plan: 60 - 45 = 15 s.
    facts.revive = 0;
    facts.playTime = 45.0f;
    const auto early = LevelAnalytics::LevelEnd(facts, true, "caught");
    EXPECT_FLOAT_EQ(ValueOf<float>(early, "total_duration_end"), 60000.0f);
    EXPECT_FLOAT_EQ(ValueOf<float>(early, "remain_duration"), 15000.0f) << "within the plan: what is left of it";
    // "caught" was passed in here too: a win drops the reason and sends it empty.
    EXPECT_EQ(ValueOf<std::string>(early, "lose_by"), "");
    EXPECT_EQ(ValueOf<std::string>(early, "result"), "win");
}

// The orders differ between events: LevelEnd puts play_type before loop_by, LevelStart and
// LevelExit the other way round, and LevelReopen has no play_type. A shared parameter list in one
// fixed order would break this test.
TEST(LevelAnalytics, EventsSendTheirParametersInTheirOwnOrders) {
    LevelFacts facts;
    // Level 31 played with the data of level 1 stands for a second round through the levels, which
    // is when loop_by gets a value other than 0.
    facts.level = 31;
    facts.levelId = 1;
    facts.playIndex = 3;
    EXPECT_EQ(Names(LevelAnalytics::LevelStart(facts)),
              (std::vector<std::string>{"level", "level_id", "loop_by", "play_type", "play_index", "lose_index", "mode",
                                        "total_duration_start"}));
    EXPECT_EQ(
        Names(LevelAnalytics::LevelEnd(facts, true, "")),
        (std::vector<std::string>{"level", "level_id", "play_type", "loop_by", "play_index", "lose_index", "mode",
                                  "total_duration_start", "total_duration_end", "remain_duration", "play_duration",
                                  "revive", "last_position", "popular_position", "result", "lose_by"}));
    EXPECT_EQ(Names(LevelAnalytics::LevelExit(facts, 1)),
              (std::vector<std::string>{"level", "level_id", "loop_by", "play_type", "play_index", "lose_index", "mode",
                                        "exit_index", "total_duration_start", "total_duration_end", "remain_duration",
                                        "play_duration", "revive", "last_position", "popular_position"}));
    EXPECT_EQ(Names(LevelAnalytics::LevelReopen(facts)),
              (std::vector<std::string>{"level", "level_id", "loop_by", "play_index", "lose_index", "mode",
                                        "total_duration_start"}));
    const auto start = LevelAnalytics::LevelStart(facts);
    EXPECT_EQ(ValueOf<int32_t>(start, "loop_by"), 1) << "a later play-through names the data's own number";
    // lose_index is one less than play_index: the third play follows two that were not won, so 3
    // gives 2.
    EXPECT_EQ(ValueOf<int32_t>(start, "lose_index"), 2);
    // Once the level number and the data's number agree, loop_by falls back to 0.
    facts.levelId = 31;
    EXPECT_EQ(ValueOf<int32_t>(LevelAnalytics::LevelStart(facts), "loop_by"), 0);
    // Cells are joined by a bare comma, with a space only inside the brackets; an empty list gives
    // an empty text.
    EXPECT_EQ(LevelAnalytics::CellsText({{3, 4}, {10, 0}}), "(3, 4),(10, 0)");
    EXPECT_EQ(LevelAnalytics::CellsText({}), "");
}

TEST(LevelAnalytics, ALevelReportsItsStartAndItsEnd) {
    LevelRun t;
    // Set before the level opens, because level_start reports it as play_type.
    game::GameplayController::from() = "home";
    ASSERT_TRUE(t.Open());
    t.Seconds(2.5);
    // Event() returns a pointer into the vector of recorded events, which may move when another is
    // added. So `start` is read to the end before the Result message causes new events.
    const sdk::EventParameters* start = t.Event("level_start");
    ASSERT_TRUE(start);
    EXPECT_EQ(std::get<std::string>(Find(*start, "play_type")->value), "home");
    EXPECT_EQ(std::get<std::string>(Find(*start, "mode")->value), "Hide");
    EXPECT_DOUBLE_EQ(std::get<double>(Find(*start, "total_duration_start")->value), 60000.0);
    EXPECT_EQ(std::get<int64_t>(Find(*start, "play_index")->value), 1);
    EXPECT_EQ(std::get<int64_t>(Find(*start, "lose_index")->value), 0);

    // The message is not marked as won, so the level ends as a loss and lose_by is filled in.
    game::GameplayService lose = game::GameplayService::Make(game::GameplayService::Result);
    game::ServicesDispatch::Execute(lose);
    t.Seconds(0.2);
    const sdk::EventParameters* end = t.Event("level_end");
    ASSERT_TRUE(end);
    EXPECT_EQ(std::get<std::string>(Find(*end, "result")->value), "lose");
    EXPECT_EQ(std::get<std::string>(Find(*end, "lose_by")->value), "caught");
    // The stage number is part of this event's name. The item counts follow the total in a fixed
    // order, which Names() checks.
    const sdk::EventParameters* stage = t.Event("gameplay_lose_stage_1");
    ASSERT_TRUE(stage);
    EXPECT_EQ(Names(*stage), (std::vector<std::string>{"play_time_sec", "portal_used", "jump_pad_used",
                                                       "item_used_total", "item_count_coca", "item_count_hamburger",
                                                       "item_count_special", "revive_used"}));
}

// Pausing the run stands for the player leaving the app and unpausing for the return: one pair
// gives one level_exit and one level_reopen.
TEST(LevelAnalytics, ExitsAreCountedButThoseAroundAnAdAreNot) {
    LevelRun t;
    ASSERT_TRUE(t.Open());
    t.Seconds(2.5);
    // Looks the event up afresh on each call, since Event() gives the latest one and earlier
    // pointers may no longer hold.
    auto exitIndex = [&] { return std::get<int64_t>(Find(*t.Event("level_exit"), "exit_index")->value); };
    for (int i = 1; i <= 2; ++i) {
        t.run.SetPaused(true);
        t.run.SetPaused(false);
        ASSERT_EQ(t.Count("fb:level_exit"), i);
        EXPECT_EQ(exitIndex(), i);
        EXPECT_EQ(t.Count("fb:level_reopen"), i);
    }
    // An interstitial began: its pause and return are not the player leaving.
    game::TrevikGames::TrevikAds::TrevikAdsManagerCallbacks::Interstitial().OnInterstitialDisplayBeginEvent.Raise(
        nullptr, nullptr);
    // The display event raised above excuses this one pause and its return, so both counts stay at
    // 2.
    t.run.SetPaused(true);
    t.run.SetPaused(false);
    EXPECT_EQ(t.Count("fb:level_exit"), 2);
    EXPECT_EQ(t.Count("fb:level_reopen"), 2);
    // The excuse is used up: this pause counts again. Its index is 3, not 4, so an excused pause
    // leaves no gap in the numbering.
    t.run.SetPaused(true);
    EXPECT_EQ(t.Count("fb:level_exit"), 3);
    EXPECT_EQ(exitIndex(), 3);
}

// Two jump pads and one worm hole make three resource_spend events. "Cage" goes through the same
// message but is no shortcut, so it changes neither counter and sends nothing.
TEST(LevelAnalytics, ShortcutsCountUpEachTime) {
    LevelRun t;
    auto* level = t.Open();
    ASSERT_TRUE(level);
    t.Seconds(2.5);
    for (const char* type : {"JumpPad", "JumpPad", "WormHole", "Cage"}) {
        game::InteractObjService message;
        message.name = game::InteractObjService::Perform;
        message.type = type;
        game::ServicesDispatch::Execute(message);
    }
    EXPECT_EQ(level->Session()->jump_pad_used, 2);
    EXPECT_EQ(level->Session()->portal_used, 1);
    EXPECT_EQ(t.Count("fb:resource_spend"), 3);
    // The last event belongs to the worm hole, as the cage after it sent none. The amount is 1 per
    // use, not the running total.
    const sdk::EventParameters* last = t.Event("resource_spend");
    ASSERT_TRUE(last);
    EXPECT_EQ(std::get<std::string>(Find(*last, "resource_name")->value), "worm_hole");
    EXPECT_EQ(std::get<int64_t>(Find(*last, "resource_amount")->value), 1);
}

}  // namespace
