/*
 * Keeps decibel levels and mutes and combines them into one linear gain per group. Each setter
 * stores its value before calling Changed, so the callback already sees the new state through
 * Gain. Mutes are held apart from levels, so unmuting brings the old level back.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
float ClampLevel(float decibels) {
    // NaN needs its own test, because std::clamp would hand it back unchanged.
    if (std::isnan(decibels)) return Mixer::kSilentDecibels;
    return std::clamp(decibels, Mixer::kSilentDecibels, Mixer::kMaxDecibels);
}
}  // namespace

float Mixer::DecibelsToGain(float decibels) {
    if (decibels <= kSilentDecibels) return 0.0f;
    return std::pow(10.0f, std::min(decibels, kMaxDecibels) / 20.0f);
}

float Mixer::GainToDecibels(float gain) {
    if (!(gain > 0.0f)) return kSilentDecibels;
    return ClampLevel(20.0f * std::log10(gain));
}

std::optional<SoundGroup> Mixer::FindGroup(std::string_view name) {
    if (name == "music") return SoundGroup::Music;
    if (name == "effects") return SoundGroup::Effects;
    if (name == "voice") return SoundGroup::Voice;
    return std::nullopt;
}

void Mixer::SetLevel(SoundGroup group, float decibels) {
    _levels[Index(group)] = ClampLevel(decibels);
    Changed();
}

void Mixer::SetMuted(SoundGroup group, bool muted) {
    _muted[Index(group)] = muted;
    Changed();
}

void Mixer::SetMasterLevel(float decibels) {
    _master = ClampLevel(decibels);
    Changed();
}

void Mixer::SetMasterMuted(bool muted) {
    _masterMuted = muted;
    Changed();
}

// A master at -50 and a group at -40 add up to -90, which DecibelsToGain turns into exactly 0.
float Mixer::Gain(SoundGroup group) const {
    if (_masterMuted || _muted[Index(group)]) return 0.0f;
    // Levels add in decibels; the sum is clamped like a single level so a boosted group under a boosted master
    // cannot run away.
    return DecibelsToGain(std::min(_master + _levels[Index(group)], kMaxDecibels));
}

}  // namespace engine
