/*
 * Works out the result screen's choices from the arguments alone, keeping no state, so each can be
 * called in any order.
 */
#include "meta/result/result_rules.h"

#include <algorithm>

#include "foundation/util/enum_table.h"

namespace game {

std::string ResultRules::Key(const ResultSceneData& data) {
    return std::string(EnumName(data.mode)) + (data.isWin ? " Win" : " Lose");
}

float ResultRules::NativeAdLift(float screenWidth, float screenHeight) {
    constexpr float RefWidth = 1080.0f, RefHeight = 2160.0f, MaxHeight = 2600.0f;
    constexpr float MinLift = 100.0f, NativeAdMaxOffset = 350.0f;
    // Keeps the division below from a zero width.
    if (screenWidth <= 0.0f) return MinLift;
    const float height = screenHeight / screenWidth * RefWidth;
    // 1080 by 2380 gives t = 220 / 440 = 0.5 and a lift of 225.
    const float t = std::clamp((height - RefHeight) / (MaxHeight - RefHeight), 0.0f, 1.0f);
    return MinLift + (NativeAdMaxOffset - MinLift) * t;
}

bool ResultRules::UsesLoseNoBonus(bool isWin, int stageId, bool boosterPackOn, int stageDisplay) {
    if (isWin) return false;
    return stageId < 3 || (boosterPackOn && stageDisplay == 7);
}

int ResultRules::LevelShown(bool isWin, int stageId, int newGame, int maxStageId) {
    // Winning stage 5 leaves stageId at 6, so 5 shows; with newGame 1 and maxStageId 100 it is
    // 105.
    return (isWin ? stageId - 1 : stageId) + newGame * maxStageId;
}

}  // namespace game
