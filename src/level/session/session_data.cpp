/*
 * Builds the debug text from one level's statistics, except the stage id and group, which are read
 * from User at the time of the call.
 */
#include "level/session/session_data.h"

#include <fmt/format.h>

#include "engine/text/format.h"

namespace game {
namespace {

// The overlay's ".00" pattern: two decimals and no zero before the point (0.5 shows ".50", 1 shows "1.00").
std::string NoLeadingZero(double value) {
    std::string text = engine::Fixed(value, 2);
    // Only the zero goes, the sign stays: "0.33" becomes ".33" and "-0.50" becomes "-.50".
    if (text.starts_with("0.")) return text.substr(1);
    if (text.starts_with("-0.")) return "-" + text.substr(2);
    return text;
}

}  // namespace

std::string SessionData::ToString() const {
    // A missing save counts as 0 tries, and 0 tries gives rate 0 instead of a division by zero; 4
    // tries give 0.25, shown as ".25".
    const int tries = save ? save->tryAttemp : 0;
    const double firstWinRate = tries != 0 ? 1.0 / tries : 0.0;
    std::string text = fmt::format("Stage Id : {}\nGroup : {}\nScene display : {}", User::StageId(), User::Group(),
                                   stageDisplay ? stageDisplay->NumberStageDisplay() : 0);
    text += fmt::format("\nDistance To Enemy : {}\nEnemy state : {}\nEnemy speed : {}",
                        engine::Fixed(distance2Enemy, 2), enemyState, engine::ShortestText(enemySpeed));
    text +=
        fmt::format("\nTime :  {}\nFirst win rate :  {}", engine::Fixed(play_time_sec, 3), NoLeadingZero(firstWinRate));
    text += fmt::format("\nWin Streak : {}\nLose Streak : {}", winStreak, loseStreak);
    return text;
}

}  // namespace game
