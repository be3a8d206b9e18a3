// The device side of the sound code: opening speakers, a loopback device for tests or a silent one, clip files and
// OpenAL buffers. The source side is in audio_core.cpp.

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>

#include "engine/audio/audio_core.h"
#include "engine/core/log.h"

namespace engine::detail {
namespace {
constexpr int kSilentRate = 8000;  // nobody hears the silent device; a low rate keeps its mixing cheap

ALCdevice* Device(void* device) {
    return static_cast<ALCdevice*>(device);
}

// A name may not leave the asset folder, whatever text it was built from.
bool StaysInside(const std::filesystem::path& relative) {
    if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return false;
    const std::filesystem::path normal = relative.lexically_normal();
    return !normal.empty() && *normal.begin() != "..";
}
}  // namespace

AudioCore::AudioCore(std::filesystem::path assetDir) : _assetDir(std::move(assetDir)) {
    _mixer.SetOnChange([this] { ApplyAllGains(); });
}

AudioCore::~AudioCore() {
    Close();
}

bool AudioCore::OpenContext(void* device, const int* attributes) {
    ALCcontext* context = alcCreateContext(Device(device), attributes);
    if (!context) return false;
    _previousContext = alcGetCurrentContext();  // a run inside a run (tests) hands it back when it ends
    if (!alcMakeContextCurrent(context)) {
        alcDestroyContext(context);
        return false;
    }
    // A 2D game: every source sits on the listener, unattenuated and unpanned.
    alDistanceModel(AL_NONE);
    _device = device;
    _context = context;
    return true;
}

bool AudioCore::OpenSpeakers() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return false;
    const ALCint attributes[] = {ALC_HRTF_SOFT, ALC_FALSE, 0};
    if (OpenContext(device, attributes)) return true;
    alcCloseDevice(device);
    return false;
}

bool AudioCore::OpenLoopback(int sampleRate) {
    if (_kind != DeviceKind::Closed) {
        Log::Error("Sound: a loopback device must be opened before any sound is made");
        return false;
    }
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (!device) return false;
    // Float stereo without the limiter or head filters, so a test reads back exactly what was mixed.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_FALSE,
                                 0};
    if (!alcIsRenderFormatSupportedSOFT(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT) ||
        !OpenContext(device, attributes)) {
        alcCloseDevice(device);
        return false;
    }
    _kind = DeviceKind::Loopback;
    return true;
}

void AudioCore::EnsureDevice() {
    if (_kind != DeviceKind::Closed) return;
    if (OpenSpeakers()) {
        _kind = DeviceKind::Speakers;
        return;
    }
    OpenSilent();
    Log::Warning("Sound: no audio device; the game plays on in silence");
}

void AudioCore::OpenSilent() {
    if (_kind != DeviceKind::Closed) return;
    // Mix into nothing so that sources still start, run their length and end.
    _silentRate = kSilentRate;
    _kind = OpenLoopback(kSilentRate) ? DeviceKind::Silent : DeviceKind::None;
}

std::vector<float> AudioCore::RenderLoopback(int frames) {
    if (_kind != DeviceKind::Loopback || frames <= 0) return {};
    std::vector<float> stereo(static_cast<size_t>(frames) * 2);
    alcRenderSamplesSOFT(Device(_device), stereo.data(), frames);
    std::vector<float> mono(static_cast<size_t>(frames));
    for (size_t i = 0; i < mono.size(); ++i)
        mono[i] = 0.5f * (stereo[2 * i] + stereo[2 * i + 1]);
    return mono;
}

void AudioCore::Close() {
    if (!_context) {
        _kind = DeviceKind::Closed;
        return;
    }
    for (SourceSlot& slot : _sources)
        if (slot.al) {
            alSourceStop(slot.al);
            alDeleteSources(1, &slot.al);
            slot.al = 0;
        }
    for (Voice& voice : _voices) {
        alSourceStop(voice.al);
        alDeleteSources(1, &voice.al);
    }
    _voices.clear();
    for (auto& [key, entry] : _buffers)
        alDeleteBuffers(1, &entry.second);
    _buffers.clear();
    alcMakeContextCurrent(static_cast<ALCcontext*>(_previousContext));
    alcDestroyContext(static_cast<ALCcontext*>(_context));
    alcCloseDevice(Device(_device));
    _context = _device = nullptr;
    _kind = DeviceKind::Closed;
}

unsigned AudioCore::BufferFor(const std::shared_ptr<const SoundClip>& clip) {
    if (!clip || !_context) return 0;
    if (auto found = _buffers.find(clip.get()); found != _buffers.end()) return found->second.second;
    const std::vector<int16_t>& samples = clip->Samples();
    if (static_cast<int64_t>(samples.size()) != clip->Frames() * clip->Channels()) {
        Log::Error("Sound: clip '{}' could not be read again for the mixer", clip->Name());
        return 0;
    }
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    const ALenum format = clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    const auto bytes = static_cast<ALsizei>(samples.size() * sizeof(int16_t));
    alBufferData(buffer, format, samples.data(), bytes, clip->SampleRate());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        Log::Error("Sound: clip '{}' could not be handed to the mixer", clip->Name());
        return 0;
    }
    // The mixer copied the samples, so a clip that can read its file again lets go of its own. The entry holds
    // the clip, so that its address, the key, is not handed to another clip while the buffer lives.
    clip->ReleaseSamples();
    _buffers.emplace(clip.get(), std::make_pair(clip, buffer));
    return buffer;
}

unsigned AudioCore::NewAlSource() {
    if (!_context) return 0;
    ALuint source = 0;
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    alSourcef(source, AL_MAX_GAIN, Mixer::DecibelsToGain(Mixer::kMaxDecibels));
    alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);  // stereo music plays as recorded
    return source;
}

std::shared_ptr<const SoundClip> AudioCore::LoadClip(std::string_view name) {
    const std::string key(name);
    if (auto found = _clips.find(key); found != _clips.end()) return found->second;
    std::shared_ptr<const SoundClip> clip;
    const std::filesystem::path relative(key);
    if (!StaysInside(relative)) {
        Log::Error("Sound '{}' is not a name inside the asset folder; it stays silent", key);
    } else {
        std::string error;
        const std::filesystem::path base = _assetDir / relative;
        const std::filesystem::path candidates[] = {base, _assetDir / "sounds" / relative};
        for (const auto& path : candidates) {
            for (const char* extension : {"", ".ogg", ".wav"}) {
                std::filesystem::path file = path;
                file += extension;
                std::error_code code;
                if (!std::filesystem::is_regular_file(file, code)) continue;
                if (auto loaded = SoundClip::Load(file, error)) clip = std::move(loaded);
                break;
            }
            if (clip || !error.empty()) break;
        }
        if (!clip && error.empty())
            Log::Error("Sound '{}' is missing: no such file under {}/sounds; it stays silent", key, _assetDir.string());
        else if (!clip)
            Log::Error("Sound '{}' is broken ({}); it stays silent", key, error);
    }
    _clips.emplace(key, clip);  // a miss is remembered, so it is reported once
    return clip;
}

}  // namespace engine::detail
