#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_emitter.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/registry/asset_ref.h"
#include "presentation/audio/audio_mixer.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

/// An older sound service beside AudioControl that the game does not use: music, effects and voice on three
/// sources, with stored volumes that also set the mixer's "BGM" and "SFX" levels. Clips come from three folders
/// of the resources and are kept in a cache by name. One instance for the run, made from the resource
/// "AudioManager" when first asked for.
class AudioManager : public engine::Component {
public:
    static constexpr float DefaultBgmVolume = 1.0f;
    static constexpr float DefaultSfxVolume = 1.0f;
    static constexpr float DefaultVoiceVolume = 1.0f;
    static constexpr float DefaultBgmVolumeScale = 1.0f;
    static constexpr float DefaultSfxVolumeScale = 1.0f;
    static constexpr float DefaultVoiceVolumeScale = 1.0f;
    static constexpr const char* PREF_SFX_VOLUME = "SFX_VOLUME";
    static constexpr const char* PREF_BGM_VOLUME = "BGM_VOLUME";
    static constexpr const char* PREF_VOICE_VOLUME = "VOICE_VOLUME";

    /// The live one, made from the resource when there is none (null when that fails, logged).
    static AudioManager* Instance();

    /// Volumes 0..1, read from the stored preferences the first time (1 when none is stored). Setting the music
    /// or effect volume applies it to its source and sets the mixer level to 20 × ln(max(volume, 0.001)) dB;
    /// setting the voice volume only keeps it. Save writes all three.
    static float BgmVolume();
    static void SetBgmVolume(float volume);
    static float SfxVolume();
    static void SetSfxVolume(float volume);
    static float VoiceVolume();
    static void SetVoiceVolume(float volume);
    static void Save();
    /// The mixer level, in decibels, of a volume.
    static float VolumeToDecibels(float volume);

    void PlayButtonTapSfx();
    /// Plays an effect from the effect folder, once over the rest or as the effect source's own clip.
    void PlaySfx(std::string_view name, float volumeScale = 1.0f, bool oneShot = true, bool isLoop = false);
    void PlaySfx(const std::shared_ptr<const engine::SoundClip>& clip, float volumeScale = 1.0f);
    /// One of them, at random.
    void PlaySfx(const std::vector<std::string>& names, float volumeScale = 1.0f);
    void PlaySfx(const std::vector<std::shared_ptr<const engine::SoundClip>>& clips, float volumeScale = 1.0f);
    void StopSfx();
    /// Seconds of a cached clip; 0 when it is not cached.
    float GetLength(std::string_view name) const;

    /// Plays once and gives the clip's length in seconds.
    float PlayVoice(const std::shared_ptr<const engine::SoundClip>& clip, float volumeScale = 1.0f);
    void PlayVoice(std::string_view name, float volumeScale = 1.0f, bool playOneShot = true);
    void SetVoicePitch(float pitch);

    void PlayBgm(const std::shared_ptr<const engine::SoundClip>& clip, float volumeScale = 1.0f);
    /// The same clip is started again only when it is not playing; another one replaces it.
    void PlayBgm(std::string_view name, float volumeScale = 1.0f);
    void StopBgm(bool clearClip = false);
    bool PauseBgm() const { return _pauseBgm; }
    void SetPauseBgm(bool paused);
    bool PauseSfx() const { return _pauseSfx; }
    void SetPauseSfx(bool paused);

    void CacheClip(const std::shared_ptr<const engine::SoundClip>& clip, const std::string& name);
    /// Loads `path`/`name` unless `name` is cached already.
    void CacheClip(const std::string& path, const std::string& name);
    void CacheSfx(const std::string& name);
    void CacheSfx(const std::vector<std::string>& names);
    void ClearCacheClip(const std::string& name, bool unloadClip = false);
    void ClearCacheClip();
    /// Does nothing.
    void Fadeout() {}

    std::shared_ptr<const engine::SoundClip> CachedClip(std::string_view name) const;
    engine::SoundSource* BgmSource() const;
    engine::SoundSource* SfxSource() const;
    engine::SoundSource* VoiceSource() const;
    AudioMixer* Mixer() const { return _audioMixer.Peek(); }

    static void Describe(engine::Class<AudioManager>& type);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void ApplyBgmVolume();
    void ApplySfxVolume();

    engine::AssetRef<AudioMixer> _audioMixer;
    std::string _bgmPath = "Sounds/Bgm";
    std::string _sfxPath = "Sounds/Sfx";
    std::string _voicePath = "Sounds/Voice";
    std::string _buttonTapSfx = "sfx_button_tap";
    engine::Handle<engine::SoundEmitter> _bgmSource;
    engine::Handle<engine::SoundEmitter> _sfxSource;
    engine::Handle<engine::SoundEmitter> _voiceSource;
    std::unordered_map<std::string, std::shared_ptr<const engine::SoundClip>> _audioDict;
    std::string _bgmClipName;  // the name the music clip was asked for by
    bool _pauseBgm = false;
    bool _pauseSfx = false;
};

}  // namespace game
