#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Decoded sound: 16-bit samples, interleaved when stereo, kept in memory for the life of the clip (the files are
/// short effects and one music bed). Immutable once made; shared by every source that plays it.
class SoundClip {
public:
    SoundClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);

    /// Reads a WAV or OGG Vorbis file. Returns null and sets `error` to one readable line on failure.
    static std::shared_ptr<SoundClip> Load(const std::filesystem::path& file, std::string& error);
    /// A mono clip from samples in -1..1 (tests and tools).
    static std::shared_ptr<SoundClip> FromFloats(std::string name, int sampleRate, const std::vector<float>& mono);

    const std::string& Name() const { return _name; }
    int SampleRate() const { return _sampleRate; }
    int Channels() const { return _channels; }
    int64_t Frames() const { return static_cast<int64_t>(_samples.size()) / _channels; }
    /// Seconds at pitch 1.
    float Length() const { return static_cast<float>(Frames()) / static_cast<float>(_sampleRate); }
    const std::vector<int16_t>& Samples() const { return _samples; }

private:
    std::string _name;
    int _sampleRate;
    int _channels;
    std::vector<int16_t> _samples;
};

}  // namespace engine
