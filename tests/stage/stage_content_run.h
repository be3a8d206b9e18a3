#pragma once

#include <filesystem>

#include "gameplay/gameplay_run.h"
#include "stage/stage_classes.h"

namespace test {

/// A gameplay run with the stage layer's classes registered too.
struct StageContentRun : GameplayRun {
    explicit StageContentRun(std::filesystem::path assets = GameAssets()) : GameplayRun(std::move(assets)) {
        game::RegisterStageClasses(run.GetRegistry());
    }
};

}  // namespace test
