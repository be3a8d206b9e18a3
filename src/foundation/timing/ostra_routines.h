#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/task/routine.h"
#include "engine/task/task.h"
#include "foundation/util/ostra_utilities.h"

namespace game::TrevikGames::Utils {

/// Per-frame interpolation and delayed calls as routines of a component (they end with it).
class CoroutineExtension {
public:
    /// Reports progress 0..1 by scaled time: the first step at once, then one a frame; the frame that reaches
    /// the duration reports 1 and the next reports 1 again. A duration of 0 or less reports 1 at once.
    static engine::RoutineHandle CoroutineLerp01(engine::Component& component, std::function<void(float)> onUpdate,
                                                 float duration);
    /// The same, reporting from + t * (to - from).
    static engine::RoutineHandle CoroutineLerp(engine::Component& component, float from, float to,
                                               std::function<void(float)> onUpdate, float duration);
    /// Waits `delay` seconds of scaled time, then calls `onComplete` when it is given.
    static engine::RoutineHandle CoroutineDelay(engine::Component& component, std::function<void()> onComplete,
                                                float delay);
};

}  // namespace game::TrevikGames::Utils
