#pragma once

#include "gameplay/stage/stage_types.h"

namespace game {

/// The open argument of the "Result" screen: how the level went. The result screen aliases it as its own
/// `ResultController::SceneData`.
struct ResultSceneData {
    E_Mode mode = E_Mode::Hide;
    bool isWin = false;
    bool playSkinPieceAnim = false;
};

}  // namespace game
