/*
 * Turns the state of a running level into analytics events and sends them. Static builders take a
 * LevelFacts or a SessionData and return a parameter list. The GameplayController methods read the
 * profile, session, timeline and grid tracker afresh for an event, then log the built list. Level
 * start, end, exit, reopen and resource events go to MetricbinWrapper, the win and loss counters
 * to FirebaseManager. The end reports have to run while the profile still names the finished
 * stage, so before a win advances it.
 */
#include "level/analytics/level_analytics.h"

#include <fmt/format.h>

#include "analytics/firebase/firebase_manager.h"
#include "analytics/metricbin/metricbin_wrapper.h"
#include "analytics/metricbin/tracking_helper.h"
#include "engine/core/log.h"
#include "foundation/util/enum_table.h"
#include "gameplay/level/gameplay_service.h"
#include "gameplay/profile/user.h"
#include "level/session/gameplay_controller.h"
#include "level/session/session_data.h"

namespace game {

using TrevikGames::Tracking::MetricbinWrapper;
using TrevikGames::Tracking::ParameterData;

// --- Parameter lists ---------------------------------------------------------------------------------------------

float LevelAnalytics::TotalDurationEnd(const LevelFacts& facts) {
    // The plan grows by 20 seconds when revive is exactly 1, the value OnReviveAccepted stores. A
    // plan of 100 seconds gives 120000 after a revive and 100000 without one.
    return facts.revive == 1 ? (facts.totalSeconds + 20.0f) * 1000.0f : facts.totalSeconds * 1000.0f;
}

// Milliseconds left of the planned total, with a fallback for play that has outlasted the plan.
float LevelAnalytics::RemainDuration(const LevelFacts& facts) {
    // With 60 planned seconds and 45 played this sends 15000. With 70 played the difference is
    // -10, so the clock's own remaining time is sent instead: 12 seconds there give 12000. A
    // difference of exactly 0 takes the fallback too.
    const float left = facts.totalSeconds - facts.playTime;
    return left > 0.0f ? left * 1000.0f : facts.remainingTime * 1000.0f;
}

std::string LevelAnalytics::CellText(glm::ivec2 cell) {
    return fmt::format("({}, {})", cell.x, cell.y);
}

// The cells (1, 2) and (3, 4) become "(1, 2),(3, 4)": the blank inside a cell comes from CellText,
// while the separator between cells has none.
std::string LevelAnalytics::CellsText(const std::vector<glm::ivec2>& cells) {
    std::string text;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i) text += ',';
        text += CellText(cells[i]);
    }
    return text;
}

// loop_by separates a first pass from a repeat: level 20 on data 20 sends 0, level 120 on data 20
// sends 20. play_index counts the current try, so lose_index is the number of tries before it: the
// third try sends 3 and 2.
LevelAnalytics::Parameters LevelAnalytics::LevelStart(const LevelFacts& f) {
    return {{"level", f.level},
            {"level_id", f.levelId},
            {"loop_by", LoopBy(f.level, f.levelId)},
            {"play_type", f.playType},
            {"play_index", f.playIndex},
            {"lose_index", f.playIndex - 1},
            {"mode", f.mode},
            {"total_duration_start", TotalDurationStart(f)}};
}

// Here play_type stands before loop_by, the reverse of LevelStart and LevelExit. The order is part
// of what is sent, so the lists must not be aligned with one another or built from a shared prefix
// without keeping this.
LevelAnalytics::Parameters LevelAnalytics::LevelEnd(const LevelFacts& f, bool isWin, const std::string& loseBy) {
    return {{"level", f.level},
            {"level_id", f.levelId},
            {"play_type", f.playType},
            {"loop_by", LoopBy(f.level, f.levelId)},
            {"play_index", f.playIndex},
            {"lose_index", f.playIndex - 1},
            {"mode", f.mode},
            {"total_duration_start", TotalDurationStart(f)},
            {"total_duration_end", TotalDurationEnd(f)},
            {"remain_duration", RemainDuration(f)},
            {"play_duration", PlayDuration(f)},
            {"revive", f.revive},
            {"last_position", f.lastPosition},
            {"popular_position", f.popularPosition},
            {"result", isWin ? "win" : "lose"},
            {"lose_by", isWin ? std::string() : loseBy}};
}

// Has the same durations and positions as LevelEnd, but exit_index takes the place of a result,
// since the level is still undecided.
LevelAnalytics::Parameters LevelAnalytics::LevelExit(const LevelFacts& f, int exitIndex) {
    return {{"level", f.level},
            {"level_id", f.levelId},
            {"loop_by", LoopBy(f.level, f.levelId)},
            {"play_type", f.playType},
            {"play_index", f.playIndex},
            {"lose_index", f.playIndex - 1},
            {"mode", f.mode},
            {"exit_index", exitIndex},
            {"total_duration_start", TotalDurationStart(f)},
            {"total_duration_end", TotalDurationEnd(f)},
            {"remain_duration", RemainDuration(f)},
            {"play_duration", PlayDuration(f)},
            {"revive", f.revive},
            {"last_position", f.lastPosition},
            {"popular_position", f.popularPosition}};
}

// Leaves out play_type and the played and remaining times that LevelExit sends.
LevelAnalytics::Parameters LevelAnalytics::LevelReopen(const LevelFacts& f) {
    return {{"level", f.level},
            {"level_id", f.levelId},
            {"loop_by", LoopBy(f.level, f.levelId)},
            {"play_index", f.playIndex},
            {"lose_index", f.playIndex - 1},
            {"mode", f.mode},
            {"total_duration_start", TotalDurationStart(f)}};
}

LevelAnalytics::Parameters LevelAnalytics::ResourceSpend(const std::string& type, const std::string& name, int amount,
                                                         const std::string& reason, int level) {
    return {{"resource_type", type},
            {"resource_name", name},
            {"resource_amount", amount},
            {"reason", reason},
            {"level", level}};
}

// The braces around the counters select Firebase's integer parameter type and make the compiler
// reject a narrowing conversion. Seconds and the win rate go out as doubles.
std::vector<sdk::firebase::Parameter> LevelAnalytics::WinStage(const SessionData& s) {
    // The number of tries feeds two parameters: play_time carries the count itself, not a
    // duration, and first_win_rate its inverse. A win on the fourth try sends 4 and 0.25. With no
    // save or no tries the rate is 0, which avoids a division by zero.
    const int tries = s.save ? s.save->tryAttemp : 0;
    return {{"play_time_sec", static_cast<double>(s.play_time_sec)},
            {"portal_used", int64_t{s.portal_used}},
            {"jump_pad_used", int64_t{s.jump_pad_used}},
            {"item_used_total", int64_t{s.item_used_total}},
            {"item_count_coca", int64_t{s.item_count_coca}},
            {"item_count_hamburger", int64_t{s.item_count_hamburger}},
            {"item_count_special", int64_t{s.item_count_special}},
            {"first_win_rate", tries != 0 ? 1.0 / tries : 0.0},
            {"play_time", int64_t{tries}},
            {"revive_used", int64_t{s.revive_used}},
            {"skip_used", int64_t{s.skip_used}}};
}

// The revive count is read from the stage save here, whereas WinStage takes the session's own
// field. Without a save it is 0.
std::vector<sdk::firebase::Parameter> LevelAnalytics::LoseStage(const SessionData& s) {
    return {{"play_time_sec", static_cast<double>(s.play_time_sec)},
            {"portal_used", int64_t{s.portal_used}},
            {"jump_pad_used", int64_t{s.jump_pad_used}},
            {"item_used_total", int64_t{s.item_used_total}},
            {"item_count_coca", int64_t{s.item_count_coca}},
            {"item_count_hamburger", int64_t{s.item_count_hamburger}},
            {"item_count_special", int64_t{s.item_count_special}},
            {"revive_used", int64_t{s.save ? s.save->revive : 0}}};
}

// --- The level screen's reports ----------------------------------------------------------------------------------

LevelFacts GameplayController::Facts() const {
    // Parts that are absent leave their defaults, so the facts can be gathered while the level is
    // not fully set up. Without stage data the mode is reported as Hide and the data number as 0.
    LevelFacts facts;
    facts.level = User::StageDisplay();
    facts.levelId = _data ? _data->NumberStageDisplay() : 0;
    facts.playType = From();
    facts.playIndex = _session && _session->save ? _session->save->tryAttemp : 0;
    facts.mode = std::string(EnumName(_data ? _data->Mode() : E_Mode::Hide));
    // The planned total is the sum over the phases: 30, 60 and 30 seconds give 120.
    if (const StageSetup* setup = _stageSetup.Get())
        for (const auto& [phase, seconds] : setup->PhaseGame())
            facts.totalSeconds += seconds;
    if (const Timeline* timeline = _timeline.Get()) {
        facts.playTime = timeline->PlayTime();
        facts.remainingTime = timeline->RemainingTime();
    }
    facts.revive = _session ? _session->revive_used : 0;
    FillPositions(facts);
    return facts;
}

// Without a tracker both texts stay empty. Without a player the cell keeps its start value, so the
// last position reads "(0, 0)".
void GameplayController::FillPositions(LevelFacts& facts) const {
    const GridBlockTracker* tracker = _gridBlockTracker.Get();
    if (!tracker) return;
    glm::ivec2 cell(0);
    if (const Player* player = _player.Get()) tracker->TryGetBlockId(player->GetObject().WorldPosition(), cell);
    facts.lastPosition = LevelAnalytics::CellText(cell);
    std::vector<glm::ivec2> popular;
    // Asks for at most ten blocks and keeps the order in which the tracker returns them.
    for (const BlockInfo& block : tracker->GetTopBlocks(10))
        popular.push_back(block.Id);
    facts.popularPosition = LevelAnalytics::CellsText(popular);
}

// Needs both _data and _session to be set, as neither is checked here. The user properties are
// written first, so they already describe this level when level_start is logged.
void GameplayController::ReportLevelStart() {
    const std::string mode(EnumName(_data->Mode()));
    MetricbinWrapper::SetUserProperties("current_level_display", std::to_string(User::StageDisplay()));
    MetricbinWrapper::SetUserProperties("current_level_id", std::to_string(User::StageId()));
    MetricbinWrapper::SetUserProperties("current_mode", mode);
    MetricbinWrapper::SetUserProperties("win_streak_n", std::to_string(_session->winStreak));
    MetricbinWrapper::SetUserProperties("lose_streak_n", std::to_string(_session->loseStreak));
    MetricbinWrapper::LogEvent("level_start", LevelAnalytics::LevelStart(Facts()));
}

// The facts are gathered once, so the mode in the event and the cause of loss derived from it
// cannot differ.
void GameplayController::ReportLevelEnd(bool isWin) {
    const LevelFacts facts = Facts();
    MetricbinWrapper::LogEvent("level_end", LevelAnalytics::LevelEnd(facts, isWin, LevelAnalytics::LoseBy(facts.mode)));
}

// Sends two events: a common one with the stage as a parameter, and one with the stage in its
// name, such as "gameplay_win_stage_12", that carries the session's counters. ShowResult calls
// this before it advances the stage id; called later, both would name the next stage.
void GameplayController::ReportWin() {
    FirebaseManager::LogEvent("gameplay_win", "stage_id", std::to_string(User::StageId()));
    FirebaseManager::LogEvent(fmt::format("gameplay_win_stage_{}", User::StageId()),
                              LevelAnalytics::WinStage(*_session));
}

void GameplayController::ReportLoss() {
    FirebaseManager::LogEvent("gameplay_lose", "stage_id", std::to_string(User::StageId()));
    FirebaseManager::LogEvent(fmt::format("gameplay_lose_stage_{}", User::StageId()),
                              LevelAnalytics::LoseStage(*_session));
}

void GameplayController::ReportItem(const std::string& resourceName, int amount, bool watchedAd) {
    MetricbinWrapper::LogEvent(
        "resource_spend", LevelAnalytics::ResourceSpend("item", resourceName, amount, watchedAd ? "watch_ads" : "free",
                                                        User::StageDisplay()));
}

// Counts a jump pad or worm hole at the moment it is performed. Other messages and other object
// types change nothing and send nothing.
void GameplayController::OnInteract(InteractObjService& message) {
    if (message.name != InteractObjService::Perform || !_session) return;
    const char* resource = nullptr;
    int amount = 0;
    if (message.type == "JumpPad") {
        resource = "jump_pad";
        // The amount is the running count of this session, not 1 per use: the third jump sends 3.
        amount = ++_session->jump_pad_used;
    } else if (message.type == "WormHole") {
        resource = "worm_hole";
        amount = ++_session->portal_used;
    } else {
        return;
    }
    MetricbinWrapper::LogEvent(
        "resource_spend", LevelAnalytics::ResourceSpend("shortcut", resource, amount, "free", User::StageDisplay()));
}

void GameplayController::OnPause(bool paused) {
    // The pause and return around an ad are not the player leaving.
    if (_showAd) {
        // The flag survives the pause and is cleared on the return. An ad's pause and resume are
        // therefore both skipped, and the next pause counts as an exit again.
        if (!paused) _showAd = false;
        return;
    }
    // After the result the level is over, so leaving the app then is no exit from it.
    if (State() == E_GameState::Result || !_session || !_data) return;
    if (paused) {
        TrackingHelper::ScreenExit(*this);
        // Counted before the event is built, so the first exit is sent as index 1. A reopen does
        // not change the count.
        _session->exitCount += 1;
        MetricbinWrapper::LogEvent("level_exit", LevelAnalytics::LevelExit(Facts(), _session->exitCount));
    } else {
        MetricbinWrapper::LogEvent("level_reopen", LevelAnalytics::LevelReopen(Facts()));
    }
}

}  // namespace game
