#include "engine/audio/sound_clip.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>

namespace engine {

SoundClip::SoundClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : _name(std::move(name)), _sampleRate(sampleRate), _channels(channels), _samples(std::move(samples)) {}

std::shared_ptr<SoundClip> SoundClip::Load(const std::filesystem::path& file, std::string& error) {
    SF_INFO info{};
    SNDFILE* handle = sf_open(file.c_str(), SFM_READ, &info);
    if (!handle) {
        error = fmt::format("cannot read '{}': {}", file.string(), sf_strerror(nullptr));
        return nullptr;
    }
    std::shared_ptr<SoundClip> clip;
    if (info.channels < 1 || info.channels > 2) {
        error = fmt::format("'{}' has {} channels; sounds are mono or stereo", file.string(), info.channels);
    } else if (info.frames <= 0 || info.samplerate <= 0) {
        error = fmt::format("'{}' holds no sound", file.string());
    } else {
        // Vorbis decodes to floats that can overshoot 1 a little; clip them instead of wrapping.
        sf_command(handle, SFC_SET_CLIPPING, nullptr, SF_TRUE);
        std::vector<int16_t> samples(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
        const sf_count_t read = sf_readf_short(handle, samples.data(), info.frames);
        samples.resize(static_cast<size_t>(std::max<sf_count_t>(read, 0)) * static_cast<size_t>(info.channels));
        if (samples.empty()) {
            error = fmt::format("'{}' could not be decoded", file.string());
        } else {
            clip =
                std::make_shared<SoundClip>(file.stem().string(), info.samplerate, info.channels, std::move(samples));
        }
    }
    sf_close(handle);
    return clip;
}

std::shared_ptr<SoundClip> SoundClip::FromFloats(std::string name, int sampleRate, const std::vector<float>& mono) {
    std::vector<int16_t> samples(mono.size());
    std::transform(mono.begin(), mono.end(), samples.begin(), [](float value) {
        return static_cast<int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
    });
    return std::make_shared<SoundClip>(std::move(name), sampleRate, 1, std::move(samples));
}

}  // namespace engine
