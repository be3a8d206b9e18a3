#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/event.h"

namespace engine {

/// The short vibration patterns a phone offers. This platform has no vibration motor: a preset played is logged
/// and handed to listeners (the playtest trace), which is how tests and players see it.
enum class HapticPreset { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, Rigid, Soft };

/// The run's haptics. Main thread only.
class Haptics {
public:
    /// Plays a preset: one log line "haptic <name>" and every listener, unless haptics are switched off.
    static void Play(HapticPreset preset);
    /// Listeners of the current run, called with each preset played.
    [[nodiscard]] static Subscription Listen(std::function<void(HapticPreset)> listener);
    static void SetEnabled(bool enabled);
    static bool Enabled();

    /// The preset's trace name: "selection", "success", "warning", "failure", "light_impact", "medium_impact",
    /// "heavy_impact", "rigid", "soft".
    static std::string_view Name(HapticPreset preset);
    static std::optional<HapticPreset> Find(std::string_view name);
};

}  // namespace engine
