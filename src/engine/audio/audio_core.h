#pragma once

// Internal to the sound code: the device, the sources and the one-shot voices behind AudioSystem and SoundSource.
// Holds OpenAL names as plain integers so that no OpenAL header leaks through it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_core_fwd.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sound_clip.h"

namespace engine::detail {

/// A linear volume ramp in unscaled seconds; `then` runs once when it ends.
struct Fade {
    bool active = false;
    float from = 0.0f;
    float to = 0.0f;
    float elapsed = 0.0f;
    float duration = 0.0f;
    std::function<void()> then;
};

struct SourceSlot {
    uint32_t generation = 1;
    bool used = false;
    unsigned al = 0;
    std::shared_ptr<const SoundClip> clip;
    SoundGroup group = SoundGroup::Effects;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool held = false;  // paused by the app, resumes with it
    Fade fade;
};

/// A pooled OpenAL source playing one one-shot for an owner source.
struct Voice {
    unsigned al = 0;
    SourceId owner;
    float scale = 1.0f;
    bool held = false;
    uint64_t serial = 0;  // start order, to steal the oldest when the pool is full
    std::shared_ptr<const SoundClip> clip;
};

enum class AlState { Initial, Playing, Paused, Stopped };

class AudioCore {
public:
    static constexpr size_t kVoices = AudioSystem::kOneShotVoices;

    explicit AudioCore(std::filesystem::path assetDir);
    ~AudioCore();
    AudioCore(const AudioCore&) = delete;
    AudioCore& operator=(const AudioCore&) = delete;

    // Device. Opened on first need; a loopback device must be asked for before that.
    enum class DeviceKind { Closed, Speakers, Loopback, Silent, None };
    DeviceKind Kind() const { return _kind; }
    bool OpenLoopback(int sampleRate);
    void EnsureDevice();
    void OpenSilent();
    std::vector<float> RenderLoopback(int frames);

    std::shared_ptr<const SoundClip> LoadClip(std::string_view name);

    SourceId CreateSource(SoundGroup group);
    void DestroySource(SourceId id);
    SourceSlot* Find(SourceId id);

    // Source operations; all are harmless on a stale id.
    void SetClip(SourceId id, std::shared_ptr<const SoundClip> clip);
    void Play(SourceId id);
    void Pause(SourceId id);
    void Resume(SourceId id);
    void Stop(SourceId id);
    void PlayOneShot(SourceId id, const std::shared_ptr<const SoundClip>& clip, float scale);
    void ApplyParams(SourceId id);
    AlState State(SourceId id);
    float Offset(SourceId id);
    void SetOffset(SourceId id, float seconds);
    int OneShotsOf(SourceId id);

    void SetAppPaused(bool paused);
    bool AppPaused() const { return _appPaused; }
    void Update(float unscaledSeconds);
    void ApplyAllGains();

    Mixer& GetMixer() { return _mixer; }
    int VoicesSounding();

private:
    bool OpenSpeakers();
    bool OpenContext(void* device, const int* attributes);
    void Close();
    unsigned BufferFor(const std::shared_ptr<const SoundClip>& clip);
    unsigned NewAlSource();
    float GainOf(const SourceSlot& slot, float scale) const;
    void StopVoicesOf(SourceId id);
    static AlState StateOf(unsigned al);
    static bool Same(SourceId a, SourceId b) { return a.index == b.index && a.generation == b.generation; }

    std::filesystem::path _assetDir;
    DeviceKind _kind = DeviceKind::Closed;
    void* _device = nullptr;
    void* _context = nullptr;
    void* _previousContext = nullptr;
    int _silentRate = 0;  // the silent device renders into nothing at this rate, to keep time moving
    bool _appPaused = false;
    Mixer _mixer;
    std::vector<SourceSlot> _sources;
    std::vector<uint32_t> _freeSources;
    std::vector<Voice> _voices;
    uint64_t _serial = 0;
    std::unordered_map<const SoundClip*, std::pair<std::shared_ptr<const SoundClip>, unsigned>> _buffers;
    std::unordered_map<std::string, std::shared_ptr<const SoundClip>> _clips;  // by name; null for a missing one
};

}  // namespace engine::detail
