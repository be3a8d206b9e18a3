#pragma once

#include <memory>
#include <string>

#include "gameplay/profile/user.h"
#include "gameplay/stage/stage_data.h"
#include "gameplay/stage/stage_types.h"

namespace game {

/// The statistics of one played level: made when the level screen opens, owned by it. `save` is the profile's own
/// record of this level (shared, not copied), so a revive's extra try is the profile's too.
struct SessionData {
    E_Mode mode = E_Mode::Hide;
    E_Difficulty difficulty = E_Difficulty::Normal;
    float play_time_sec = 0.0f;  // seconds of scaled time since the screen opened, in every state
    bool canUseRevive = false;   // the revive offer was made; no second one
    std::shared_ptr<StageSave> save;
    int portal_used = 0;
    int skin_piece = 0;
    int jump_pad_used = 0;
    int item_used_total = 0;  // every "ApplyEffect", known item name or not
    int item_count_coca = 0;
    int item_count_hamburger = 0;
    int item_count_special = 0;
    int item_count_radar = 0;
    int revive_used = 0;  // 1 once the revive offer was accepted (set before its ad)
    int skip_used = 0;
    std::shared_ptr<StageData> stageDisplay;
    std::string enemyType, enemyState;  // debug readings
    float distance2Enemy = 0.0f;
    float enemySpeed = 0.0f;
    int exitCount = 0;  // app pauses during the level
    int winStreak = 0;
    int loseStreak = 0;

    /// The debug overlay's text: stage, group and shown number, the hunter's readings, time, first-win rate and
    /// streaks, one per line.
    std::string ToString() const;
};

}  // namespace game
