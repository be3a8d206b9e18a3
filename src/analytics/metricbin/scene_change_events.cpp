/*
 * Hands out the screen events by reference from the run's own storage.
 */
#include "analytics/metricbin/scene_change_events.h"

#include "engine/core/run.h"

namespace game::Lumatra::ScenesManager {

SceneEvents& SceneEvents::Current() {
    return engine::PerRun<SceneEvents>();
}

}  // namespace game::Lumatra::ScenesManager
