#pragma once

#include <functional>
#include <string>

namespace game {

/// Where the gameplay's named one-shot sounds go ("Count Down", "ClockTick4"): the run's audio control, unless a
/// player was set for the run (tools and tests listen this way). Without either they are not played.
class LevelSound {
public:
    using Player = std::function<void(const std::string& sound, float volume)>;
    static void SetPlayer(Player player);
    static void PlayOneShot(const std::string& sound, float volume = 1.0f);
};

}  // namespace game
