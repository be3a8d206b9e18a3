/*
 * Decodes sound files through libsndfile into 16-bit samples and wraps them in clips that can drop
 * and re-read them. Load and Samples share Decode, which fills its result only on success. Rate,
 * channels and frame count are set at construction, so they stay readable after ReleaseSamples and
 * a later decode is checked against them.
 */
#include "engine/audio/sound_clip.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct Decoded {
    int sampleRate = 0;
    int channels = 0;
    std::vector<int16_t> samples;
};

bool Decode(const std::filesystem::path& file, Decoded& decoded, std::string& error) {
    // Zeroed because libsndfile expects an empty format field when it opens a file for reading.
    SF_INFO info{};
    SNDFILE* handle = sf_open(file.c_str(), SFM_READ, &info);
    if (!handle) {
        error = fmt::format("cannot read '{}': {}", file.string(), sf_strerror(nullptr));
        return false;
    }
    if (info.channels < 1 || info.channels > 2) {
        error = fmt::format("'{}' has {} channels; sounds are mono or stereo", file.string(), info.channels);
    } else if (info.frames <= 0 || info.samplerate <= 0) {
        error = fmt::format("'{}' holds no sound", file.string());
    } else {
        // Vorbis decodes to floats that can overshoot 1 a little; clip them instead of wrapping.
        sf_command(handle, SFC_SET_CLIPPING, nullptr, SF_TRUE);
        std::vector<int16_t> samples(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
        const sf_count_t read = sf_readf_short(handle, samples.data(), info.frames);
        // Fewer frames may arrive than the header promised, so the buffer shrinks to what was
        // read: 900 stereo frames out of 1000 leave 1800 samples.
        samples.resize(static_cast<size_t>(std::max<sf_count_t>(read, 0)) * static_cast<size_t>(info.channels));
        if (samples.empty()) {
            error = fmt::format("'{}' could not be decoded", file.string());
        } else {
            decoded = {info.samplerate, info.channels, std::move(samples)};
        }
    }
    sf_close(handle);
    return !decoded.samples.empty();
}

}  // namespace

SoundClip::SoundClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : SoundClip(std::move(name), sampleRate, channels, std::move(samples), {}) {}

// The frame count is taken from the parameter before the last initialiser moves it away, which
// relies on _frames being declared before _samples. Six stereo samples make 3 frames.
SoundClip::SoundClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples,
                     std::filesystem::path file)
    : _name(std::move(name)),
      _sampleRate(sampleRate),
      _channels(channels),
      _frames(static_cast<int64_t>(samples.size()) / channels),
      _file(std::move(file)),
      _samples(std::move(samples)) {}

std::shared_ptr<SoundClip> SoundClip::Load(const std::filesystem::path& file, std::string& error) {
    Decoded decoded;
    if (!Decode(file, decoded, error)) return nullptr;
    return std::make_shared<SoundClip>(file.stem().string(), decoded.sampleRate, decoded.channels,
                                       std::move(decoded.samples), file);
}

// After a failed reload the samples stay empty, so the next call decodes again.
const std::vector<int16_t>& SoundClip::Samples() const {
    if (_samples.empty() && !_file.empty()) {
        // The file is read as it was; one changed since is taken only if it still matches what the clip says.
        Decoded decoded;
        std::string error;
        if (Decode(_file, decoded, error) && decoded.sampleRate == _sampleRate && decoded.channels == _channels &&
            static_cast<int64_t>(decoded.samples.size()) / _channels == _frames)
            _samples = std::move(decoded.samples);
    }
    return _samples;
}

void SoundClip::ReleaseSamples() const {
    if (_file.empty()) return;
    // clear() would keep the capacity; swapping with an empty temporary gives the memory back.
    std::vector<int16_t>().swap(_samples);
}

std::shared_ptr<SoundClip> SoundClip::FromFloats(std::string name, int sampleRate, const std::vector<float>& mono) {
    std::vector<int16_t> samples(mono.size());
    std::transform(mono.begin(), mono.end(), samples.begin(), [](float value) {
        // Scaling by 32767 keeps 1.0 within int16_t: -1 gives -32767, and 0.5 rounds to 16384.
        return static_cast<int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
    });
    return std::make_shared<SoundClip>(std::move(name), sampleRate, 1, std::move(samples));
}

}  // namespace engine
