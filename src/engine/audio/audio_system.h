#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/audio/sound_clip.h"

namespace engine {

namespace detail {
class AudioCore;
}

/// The run's sound: the device, the clip cache, the mixer and the sources. Made on first use (`AudioSystem::Get()`);
/// the device opens when the first source is made. With no device the game plays on in silence: sources still
/// start and end on time. Main thread only; nothing here waits on the device.
class AudioSystem {
public:
    /// One-shots that can sound at once across all sources; the next one takes the oldest one's voice.
    static constexpr size_t kOneShotVoices = 24;

    AudioSystem();
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// The current run's sound.
    static AudioSystem& Get();
    /// The current run's sound when something has used it, else null (the frame loop asks without making it).
    static AudioSystem* TryGet();

    /// Renders to memory instead of speakers, `sampleRate` frames a second (tests). Must come before any source is
    /// made; returns false when the library cannot.
    bool OpenLoopback(int sampleRate);
    /// Plays to no speakers, keeping time as if it did (headless runs). Must come before any source is made.
    void OpenSilent();
    /// The next `frames` frames of the loopback device's mix, in -1..1, mono (left and right averaged).
    std::vector<float> Render(int frames);
    /// True once a device (speakers, loopback or the silent one) is open.
    bool HasDevice() const;

    /// A clip by name from the asset folder: "sounds/<name>.ogg" or ".wav", or a path with or without its
    /// extension. Cached; a missing one is reported once, as one error line, and gives null (silence).
    std::shared_ptr<const SoundClip> Clip(std::string_view name);

    Mixer& GetMixer();

    /// One-shots on the system's own effects source ("the one shared channel"); overlap freely.
    void PlayOneShot(std::string_view clipName, float volume = 1.0f);
    void PlayOneShot(std::shared_ptr<const SoundClip> clip, float volume = 1.0f);

    /// The app went to the background: everything sounding is held, and goes on when the app comes back.
    void SetAppPaused(bool paused);
    /// Frame step 5: fades, freed voices, and the silent device's clock. Seconds are unscaled.
    void Update(float unscaledSeconds);

    /// One-shot voices sounding now, across every source.
    int VoicesSounding() const;

    detail::AudioCore& Core() { return *_core; }
    std::weak_ptr<detail::AudioCore> WeakCore() const { return _core; }

private:
    std::shared_ptr<detail::AudioCore> _core;
    struct Shared;
    std::unique_ptr<Shared> _shared;
};

}  // namespace engine
