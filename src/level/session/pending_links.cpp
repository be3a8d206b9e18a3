/*
 * Completes the revive and level-end steps without an ad: the revive is answered as unrewarded,
 * the ending goes straight to HandOff.
 */
#include "level/session/gameplay_controller.h"

namespace game {

void GameplayController::ShowReviveAd() {
    OnReviveAdAnswered(false);
}

void GameplayController::FillPositions(LevelFacts& facts) const {
    (void)facts;
}

void GameplayController::ShowLevelEndInterstitial(int finishedLevel, bool showCollectPiece, bool isWin) {
    (void)finishedLevel;
    HandOff(showCollectPiece, isWin);
}

}  // namespace game
