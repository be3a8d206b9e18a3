#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/audio_core_fwd.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sound_clip.h"

namespace engine {

/// A plain handle to one sound source of the run's audio system: a clip with volume, pitch and loop, and any number
/// of overlapping one-shots. Move-only; the source is freed with the handle. Harmless once the run's sound is gone.
/// Volume is 0..1 before the mixer group's level; pitch 1 is the clip's own speed and also changes its pitch.
class SoundSource {
public:
    SoundSource() = default;
    /// A new source in `group` of the current run's audio system.
    static SoundSource Create(SoundGroup group = SoundGroup::Effects);
    SoundSource(SoundSource&& other) noexcept;
    SoundSource& operator=(SoundSource&& other) noexcept;
    SoundSource(const SoundSource&) = delete;
    SoundSource& operator=(const SoundSource&) = delete;
    ~SoundSource();

    explicit operator bool() const { return !_core.expired(); }

    /// Stops what plays and sets the clip; one-shots go on. A missing clip leaves the source silent.
    void SetClip(std::shared_ptr<const SoundClip> clip);
    void SetClip(std::string_view name);
    std::shared_ptr<const SoundClip> Clip() const;

    /// From the start (again, when already playing).
    void Play();
    /// Holds what is sounding, the one-shots too. Pausing a stopped source does nothing.
    void Pause();
    /// Goes on from where a pause held it. A stopped or never started source stays silent.
    void Resume();
    /// Ends the clip and every one-shot of this source, and cancels a fade.
    void Stop();
    /// Plays a clip once over whatever else this source plays, at the source's volume times `volumeScale`.
    void PlayOneShot(const std::shared_ptr<const SoundClip>& clip, float volumeScale = 1.0f);
    void PlayOneShot(std::string_view clipName, float volumeScale = 1.0f);

    bool IsPlaying() const;
    bool IsPaused() const;
    int OneShotsPlaying() const;
    /// Seconds into the clip.
    float Time() const;
    void SetTime(float seconds);

    float Volume() const;
    void SetVolume(float volume);
    float Pitch() const;
    void SetPitch(float pitch);
    bool Loop() const;
    void SetLoop(bool loop);
    SoundGroup Group() const;
    void SetGroup(SoundGroup group);

    /// Ramps the volume linearly to `volume` over `seconds` of unscaled time. A new fade or Stop cancels it.
    void FadeTo(float volume, float seconds);
    /// Music hand-over on one source: fades out over half of `seconds`, switches to `clip` looping, and fades in to
    /// `volume` over the other half. With no time it switches at once.
    void CrossFadeTo(const std::shared_ptr<const SoundClip>& clip, float seconds, float volume = 1.0f);

private:
    explicit SoundSource(std::weak_ptr<detail::AudioCore> core, detail::SourceId id)
        : _core(std::move(core)), _id(id) {}
    detail::AudioCore* Core() const;
    detail::SourceSlot* Slot() const;
    void Release();

    std::weak_ptr<detail::AudioCore> _core;
    detail::SourceId _id;
};

}  // namespace engine
