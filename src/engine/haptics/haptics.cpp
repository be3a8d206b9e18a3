/*
 * Turns a played preset into a log line and a call to the listeners. The switch and the
 * subscriptions live in one per-run state object, which every method but the two name lookups goes
 * through.
 */
#include "engine/haptics/haptics.h"

#include <array>

#include "engine/core/log.h"
#include "engine/core/run.h"

namespace engine {
namespace {
struct HapticState {
    Event<HapticPreset> played;
    bool enabled = true;
};

// Indexed by the enum's value, so the order must match HapticPreset: index 4 is both LightImpact
// and "light_impact". Name and Find both rely on this.
constexpr std::array<std::string_view, 9> kNames = {
    "selection", "success", "warning", "failure", "light_impact", "medium_impact", "heavy_impact", "rigid", "soft"};
}  // namespace

void Haptics::Play(HapticPreset preset) {
    HapticState& state = PerRun<HapticState>();
    // A preset played while switched off is dropped, not kept for later.
    if (!state.enabled) return;
    Log::Info("haptic {}", Name(preset));
    state.played.Raise(preset);
}

Subscription Haptics::Listen(std::function<void(HapticPreset)> listener) {
    return PerRun<HapticState>().played.Subscribe(std::move(listener));
}

void Haptics::SetEnabled(bool enabled) {
    PerRun<HapticState>().enabled = enabled;
}

bool Haptics::Enabled() {
    return PerRun<HapticState>().enabled;
}

std::string_view Haptics::Name(HapticPreset preset) {
    const auto index = static_cast<size_t>(preset);
    return index < kNames.size() ? kNames[index] : "unknown";
}

std::optional<HapticPreset> Haptics::Find(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<HapticPreset>(i);
    return std::nullopt;
}

}  // namespace engine
