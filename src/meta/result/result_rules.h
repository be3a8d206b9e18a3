#pragma once

#include <string>

#include "gameplay/stage/stage_types.h"
#include "level/end/result_scene_data.h"

namespace game {

/// The result screen's choices that need no scene.
struct ResultRules {
    /// The panel key of a result: the mode's name and " Win" or " Lose" ("Hunter Lose").
    static std::string Key(const ResultSceneData& data);

    /// Canvas units the content rises over a native ad at the bottom: 100 up to a height-to-width ratio of 2.0,
    /// rising evenly to 350 at 2600 / 1080 and staying there. A screen with no width gives the least lift.
    static float NativeAdLift(float screenWidth, float screenHeight);

    /// A loss shows the panel without the replay-with-item offer on the first two stages, and on level 7 while the
    /// level-7 pack is on (it offers the items instead). A win never does.
    static bool UsesLoseNoBonus(bool isWin, int stageId, bool boosterPackOn, int stageDisplay);

    /// The level number a panel shows: the stage just played (the stage id has already moved on after a win) in
    /// the player's count over every play-through.
    static int LevelShown(bool isWin, int stageId, int newGame, int maxStageId);

    /// The win that brings the stage id to `showAdStagePlayed` goes on without the interstitial; everything else
    /// asks for one first.
    static bool SkipsInterstitial(bool isWin, int stageId, int showAdStagePlayed) {
        return isWin && stageId == showAdStagePlayed;
    }
};

}  // namespace game
