#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Decoded sound: 16-bit samples, interleaved when stereo. Immutable once made; shared by every source that plays
/// it. A clip read from a file may let go of its samples once the mixer has its own copy, and decodes the file
/// again if they are asked for; one made from samples keeps them.
class SoundClip {
public:
    SoundClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);
    /// The same, remembering the file the samples came from.
    SoundClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples, std::filesystem::path file);

    /// Reads a WAV or OGG Vorbis file. Returns null and sets `error` to one readable line on failure.
    static std::shared_ptr<SoundClip> Load(const std::filesystem::path& file, std::string& error);
    /// A mono clip from samples in -1..1 (tests and tools).
    static std::shared_ptr<SoundClip> FromFloats(std::string name, int sampleRate, const std::vector<float>& mono);

    const std::string& Name() const { return _name; }
    int SampleRate() const { return _sampleRate; }
    int Channels() const { return _channels; }
    int64_t Frames() const { return _frames; }
    /// Seconds at pitch 1.
    float Length() const { return static_cast<float>(Frames()) / static_cast<float>(_sampleRate); }
    /// The samples, decoded from the file again if they were let go (empty if that now fails). Main thread only.
    const std::vector<int16_t>& Samples() const;
    /// Lets go of the samples of a clip read from a file; a clip made from samples keeps them.
    void ReleaseSamples() const;
    bool HoldsSamples() const { return !_samples.empty(); }

private:
    std::string _name;
    int _sampleRate;
    int _channels;
    int64_t _frames;
    std::filesystem::path _file;  // empty for a clip made from samples
    mutable std::vector<int16_t> _samples;
};

}  // namespace engine
