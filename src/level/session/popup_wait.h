#pragma once

#include <any>
#include <string>

#include "engine/task/task.h"

namespace game {

/// Stacks the screen `sceneName` with `data` and completes once it has hidden again, or at once when its scene
/// could not be loaded (the stack comes to rest without it), so a missing popup never holds a level up.
engine::Task<> AddAndWaitHidden(std::string sceneName, std::any data = {});

}  // namespace game
