/*
 * Hands out the run's one settings record by reference, from engine::PerRun.
 */
#include "ads/networks/bridges/plugin_ad_settings.h"

#include "engine/core/run.h"

namespace game {

PluginAdSettings& PluginAdSettings::Current() {
    return engine::PerRun<PluginAdSettings>();
}

}  // namespace game
