#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace engine {

/// Where a source's sound goes. Each group has its own level under the master level.
enum class SoundGroup : uint8_t { Music, Effects, Voice };

/// Mixer levels in decibels (0 dB is full level, -80 dB and below is silence) with a mute per group and for the
/// master. Levels above 0 dB boost, up to +12 dB. Changing a level reaches every sounding source at once.
class Mixer {
public:
    static constexpr float kSilentDecibels = -80.0f;
    static constexpr float kMaxDecibels = 12.0f;

    static float DecibelsToGain(float decibels);
    /// The level of a linear gain; 0 (or less) gives the silent level.
    static float GainToDecibels(float gain);
    static std::optional<SoundGroup> FindGroup(std::string_view name);  // "music", "effects", "voice"

    float Level(SoundGroup group) const { return _levels[Index(group)]; }
    void SetLevel(SoundGroup group, float decibels);
    bool Muted(SoundGroup group) const { return _muted[Index(group)]; }
    void SetMuted(SoundGroup group, bool muted);

    float MasterLevel() const { return _master; }
    void SetMasterLevel(float decibels);
    bool MasterMuted() const { return _masterMuted; }
    void SetMasterMuted(bool muted);

    /// Linear gain of a group after the master: what the group's sources are multiplied by.
    float Gain(SoundGroup group) const;

    /// Called after every change (the audio system re-applies source gains).
    void SetOnChange(std::function<void()> onChange) { _onChange = std::move(onChange); }

private:
    static size_t Index(SoundGroup group) { return static_cast<size_t>(group); }
    void Changed() {
        if (_onChange) _onChange();
    }

    std::array<float, 3> _levels{0.0f, 0.0f, 0.0f};
    std::array<bool, 3> _muted{false, false, false};
    float _master = 0.0f;
    bool _masterMuted = false;
    std::function<void()> _onChange;
};

}  // namespace engine
