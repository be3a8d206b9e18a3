#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "analytics/metricbin/parameter_data.h"
#include "sdk/firebase.h"

namespace game {

struct SessionData;

/// What the level's analytics events say about the level, gathered when an event is built.
struct LevelFacts {
    int level = 0;    // the shown level number, before a win's advance
    int levelId = 0;  // the number in the stage data's name
    std::string playType;
    int playIndex = 0;           // this try included
    std::string mode;            // "Hide", "Collect" or "Hunter"
    float totalSeconds = 0.0f;   // the planned phases together
    float playTime = 0.0f;       // seconds of clock time played
    float remainingTime = 0.0f;  // seconds left in the clock's current phase
    int revive = 0;
    std::string lastPosition;     // "(x, y)"
    std::string popularPosition;  // cells joined by ","
};

/// The level's analytics events as parameter lists, in the order each event sends them (the wire names and
/// orders are the ingest service's, spellings included).
class LevelAnalytics {
public:
    using Parameters = std::vector<TrevikGames::Tracking::ParameterData>;

    /// 0 when the data's number is the shown level, else the data's number (a later play-through).
    static int LoopBy(int level, int levelId) { return levelId == level ? 0 : levelId; }
    /// Milliseconds.
    static float TotalDurationStart(const LevelFacts& facts) { return facts.totalSeconds * 1000.0f; }
    static float TotalDurationEnd(const LevelFacts& facts);
    static float RemainDuration(const LevelFacts& facts);
    static float PlayDuration(const LevelFacts& facts) { return facts.playTime * 1000.0f; }
    /// A grid cell as "(x, y)".
    static std::string CellText(glm::ivec2 cell);
    /// Cells in their order, joined by "," without blanks; empty for none.
    static std::string CellsText(const std::vector<glm::ivec2>& cells);

    static Parameters LevelStart(const LevelFacts& facts);
    /// `loseBy` is empty on a win.
    static Parameters LevelEnd(const LevelFacts& facts, bool isWin, const std::string& loseBy);
    static Parameters LevelExit(const LevelFacts& facts, int exitIndex);
    static Parameters LevelReopen(const LevelFacts& facts);
    /// "resource_spend" of a picked item ("coca", "humburger", "radar", "special") or a shortcut ("jump_pad",
    /// "worm_hole").
    static Parameters ResourceSpend(const std::string& type, const std::string& name, int amount,
                                    const std::string& reason, int level);
    /// The cause of a loss by mode: "caught" in Hide levels, "time_out" in the others.
    static std::string LoseBy(const std::string& mode) { return mode == "Hide" ? "caught" : "time_out"; }

    /// Firebase's per-stage counters of a win and of a loss.
    static std::vector<sdk::firebase::Parameter> WinStage(const SessionData& session);
    static std::vector<sdk::firebase::Parameter> LoseStage(const SessionData& session);
};

}  // namespace game
