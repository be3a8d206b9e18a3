/*
 * Plays music, effects and voice through three sound sources and keeps effect and voice clips in a
 * cache by name. The volumes live in per-run statics rather than in the component, so they can be
 * read and set before an instance exists; the music and effect setters store the value first, then
 * apply it through Instance, which may create the component. OnCreate claims the instance slot,
 * OnStart applies the music and effect volumes, and OnDestroy marks the slot retired so that
 * Instance creates nothing afterwards. Music is loaded outside the cache and tracked by the name
 * it was requested under.
 */
#include "presentation/audio/audio_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/content/scene_builder.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/run.h"
#include "engine/registry/registry.h"
#include "presentation/audio/clip_resource.h"

namespace game {
namespace {

constexpr const char* kResource = "resources/AudioManager";
constexpr float kUnread = -1.0f;  // a volume not yet read from its preference
// Floor for the logarithm in VolumeToDecibels: volume 0 becomes 20 × ln(0.001), about -138.2 dB,
// instead of minus infinity.
constexpr float kQuietest = 0.001f;

struct AudioManagerStatics {
    engine::Handle<AudioManager> instance;
    bool retired = false;  // the run's instance was destroyed: the run is ending, so nothing is made again
    float bgmVolume = kUnread;
    float sfxVolume = kUnread;
    float voiceVolume = kUnread;
    // Scale given to the latest PlayBgm that reached the source, kept so that a later volume
    // change does not lose it.
    float bgmVolumeScale = 1.0f;
};

AudioManagerStatics& Statics() {
    return engine::PerRun<AudioManagerStatics>();
}

// Fills the volume on first use and returns the kept value from then on. Without preferences the
// fallback itself is kept, so they are not asked again. Since -1 marks an unread volume, a setter
// given exactly -1 would cause a fresh read.
float& Read(float& volume, const char* key, float fallback) {
    if (volume == kUnread) {
        const engine::Preferences* prefs = engine::Run::Current().Prefs();
        volume = prefs ? prefs->GetFloat(key, fallback) : fallback;
    }
    return volume;
}

// Null when the handle is unset or its emitter is gone, so callers test the result before each
// use.
engine::SoundSource* SourceOf(const engine::Handle<engine::SoundEmitter>& emitter) {
    return emitter ? &emitter->Source() : nullptr;
}

}  // namespace

// A live instance is returned even when the run is quitting; the retired and quit checks only
// prevent a new one. Callers must accept null, which also comes back outside a run.
AudioManager* AudioManager::Instance() {
    engine::Run* run = engine::Run::TryCurrent();
    if (!run) return nullptr;
    AudioManagerStatics& statics = Statics();
    if (AudioManager* live = statics.instance.Get()) return live;
    if (statics.retired || run->QuitRequested()) return nullptr;
    engine::Object* copy = engine::Instantiate(kResource);
    AudioManager* made = copy ? copy->GetComponent<AudioManager>() : nullptr;
    // A copy without the component is destroyed, or each later call would leave another useless
    // object in the world.
    if (copy && !made) {
        engine::Log::Error("\"{}\" has no AudioManager", kResource);
        run->GetWorld().Destroy(*copy);
    }
    return made;
}

void AudioManager::OnCreate() {
    AudioManagerStatics& statics = Statics();
    // A second copy removes itself and leaves before touching the slot, so the first instance
    // stays in charge.
    if (statics.instance && statics.instance.Get() != this) {
        engine::Run::Current().GetWorld().Destroy(GetObject());
        return;
    }
    statics.instance = this;
    engine::Run::Current().GetWorld().DontDestroyOnLoad(GetObject().Root());
}

void AudioManager::OnDestroy() {
    AudioManagerStatics& statics = Statics();
    // The comparison matters: a duplicate removed by OnCreate also ends up here, and it must not
    // retire the slot of the instance that stays.
    if (statics.instance.Get() == this) statics.retired = true;
}

void AudioManager::OnStart() {
    // Keeps a rejected duplicate from applying volumes to its own sources.
    if (Statics().instance.Get() != this) return;
    ApplyBgmVolume();
    ApplySfxVolume();
}

float AudioManager::VolumeToDecibels(float volume) {
    // Natural logarithm: half the volume is about -13.9 dB here, not the -6 dB a base-10 level would give.
    return 20.0f * std::log(std::max(volume, kQuietest));
}

float AudioManager::BgmVolume() {
    return Read(Statics().bgmVolume, PREF_BGM_VOLUME, DefaultBgmVolume);
}

void AudioManager::SetBgmVolume(float volume) {
    Statics().bgmVolume = volume;
    if (AudioManager* manager = Instance()) manager->ApplyBgmVolume();
}

float AudioManager::SfxVolume() {
    return Read(Statics().sfxVolume, PREF_SFX_VOLUME, DefaultSfxVolume);
}

void AudioManager::SetSfxVolume(float volume) {
    Statics().sfxVolume = volume;
    if (AudioManager* manager = Instance()) manager->ApplySfxVolume();
}

float AudioManager::VoiceVolume() {
    return Read(Statics().voiceVolume, PREF_VOICE_VOLUME, DefaultVoiceVolume);
}

void AudioManager::SetVoiceVolume(float volume) {
    Statics().voiceVolume = volume;
}

// Goes through the getters rather than the statics, so a volume nobody has asked for yet is read
// first and the -1 marker is never written out.
void AudioManager::Save() {
    engine::Preferences* prefs = engine::Run::Current().Prefs();
    if (!prefs) return;
    prefs->SetFloat(PREF_BGM_VOLUME, BgmVolume());
    prefs->SetFloat(PREF_SFX_VOLUME, SfxVolume());
    prefs->SetFloat(PREF_VOICE_VOLUME, VoiceVolume());
    prefs->Save();
}

// The scale reaches the source but not the mixer. With volume 0.5 and scale 0.8 the source is set
// to 0.4, while the mixer level comes from 0.5 alone, about -13.9 dB.
void AudioManager::ApplyBgmVolume() {
    const float volume = BgmVolume();
    if (engine::SoundSource* source = BgmSource()) source->SetVolume(volume * Statics().bgmVolumeScale);
    if (AudioMixer* mixer = Mixer()) mixer->SetFloat("BGM", VolumeToDecibels(volume));
}

void AudioManager::ApplySfxVolume() {
    const float volume = SfxVolume();
    if (engine::SoundSource* source = SfxSource()) source->SetVolume(volume);
    if (AudioMixer* mixer = Mixer()) mixer->SetFloat("SFX", VolumeToDecibels(volume));
}

engine::SoundSource* AudioManager::BgmSource() const {
    return SourceOf(_bgmSource);
}
engine::SoundSource* AudioManager::SfxSource() const {
    return SourceOf(_sfxSource);
}
engine::SoundSource* AudioManager::VoiceSource() const {
    return SourceOf(_voiceSource);
}

// Cache -------------------------------------------------------------------------------------------------------------

void AudioManager::CacheClip(const std::shared_ptr<const engine::SoundClip>& clip, const std::string& name) {
    // The first clip stored under a name stays; a later one is ignored until the name is cleared.
    // Null is refused so that a null from CachedClip can only mean "not cached".
    if (clip) _audioDict.try_emplace(name, clip);
}

void AudioManager::CacheClip(const std::string& path, const std::string& name) {
    // The key is the name without its folder, so effect and voice names must differ: once "hit" is
    // cached from the effect folder, a voice request for "hit" gets that same clip.
    if (_audioDict.contains(name)) return;
    const std::string joined = path + "/" + name;
    auto clip = LoadClipResource(joined);
    // A failure is not remembered, so the next request for the name tries the load and logs again.
    if (!clip) {
        engine::Log::Error("audioclip not found " + joined);
        return;
    }
    _audioDict.emplace(name, std::move(clip));
}

void AudioManager::CacheSfx(const std::string& name) {
    CacheClip(_sfxPath, name);
}

void AudioManager::CacheSfx(const std::vector<std::string>& names) {
    for (const std::string& name : names)
        CacheSfx(name);
}

void AudioManager::ClearCacheClip(const std::string& name, bool unloadClip) {
    // The sound system keeps decoded clips for the run; unloading lets go of this cache's hold on them.
    _audioDict.erase(name);
}

void AudioManager::ClearCacheClip() {
    _audioDict.clear();
}

std::shared_ptr<const engine::SoundClip> AudioManager::CachedClip(std::string_view name) const {
    // The map is keyed by std::string and has no string_view lookup, hence the temporary. The
    // caller gets a shared pointer of its own, which stays valid if the cache is cleared.
    const auto found = _audioDict.find(std::string(name));
    return found == _audioDict.end() ? nullptr : found->second;
}

float AudioManager::GetLength(std::string_view name) const {
    const auto clip = CachedClip(name);
    return clip ? clip->Length() : 0.0f;
}

// Effects -----------------------------------------------------------------------------------------------------------

void AudioManager::PlayButtonTapSfx() {
    PlaySfx(_buttonTapSfx, 1.0f, true, false);
}

void AudioManager::PlaySfx(std::string_view name, float volumeScale, bool oneShot, bool isLoop) {
    const std::string key(name);
    // Loads on the first request and is a plain lookup afterwards. Calling CacheSfx ahead of time
    // moves that load away from the moment of play.
    CacheSfx(key);
    auto clip = CachedClip(key);
    engine::SoundSource* source = SfxSource();
    if (!clip || !source) return;
    // A one-shot leaves the source's clip, loop flag and volume alone, so isLoop has no effect on
    // this path.
    if (oneShot) {
        source->PlayOneShot(clip, volumeScale);
        return;
    }
    source->SetClip(std::move(clip));
    source->SetLoop(isLoop);
    // Here the scale is folded into the source volume: 0.5 with scale 0.8 gives 0.4.
    source->SetVolume(SfxVolume() * volumeScale);
    source->Play();
}

void AudioManager::PlaySfx(const std::shared_ptr<const engine::SoundClip>& clip, float volumeScale) {
    if (engine::SoundSource* source = SfxSource(); source && clip) source->PlayOneShot(clip, volumeScale);
}

void AudioManager::PlaySfx(const std::vector<std::string>& names, float volumeScale) {
    if (names.empty()) {
        engine::Log::Warning("[AudioManager] PlaySfx was given no effect names");
        return;
    }
    // The upper bound passed is the size itself, so this relies on Range leaving it out: three
    // names must give 0, 1 or 2. The empty list has to be turned away first, as it has no valid
    // index.
    PlaySfx(names[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(names.size())))], volumeScale);
}

void AudioManager::PlaySfx(const std::vector<std::shared_ptr<const engine::SoundClip>>& clips, float volumeScale) {
    if (clips.empty()) {
        engine::Log::Warning("[AudioManager] PlaySfx was given no clips");
        return;
    }
    PlaySfx(clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))], volumeScale);
}

void AudioManager::StopSfx() {
    if (engine::SoundSource* source = SfxSource()) source->Stop();
}

void AudioManager::SetPauseSfx(bool paused) {
    _pauseSfx = paused;
    if (engine::SoundSource* source = SfxSource()) paused ? source->Pause() : source->Resume();
}

// Voice -------------------------------------------------------------------------------------------------------------

float AudioManager::PlayVoice(const std::shared_ptr<const engine::SoundClip>& clip, float volumeScale) {
    engine::SoundSource* source = VoiceSource();
    if (!clip || !source) return 0.0f;
    const float length = clip->Length();
    // Set at every play because SetVoiceVolume only stores its value and does not touch the
    // source.
    source->SetVolume(VoiceVolume());
    source->PlayOneShot(clip, volumeScale);
    return length;
}

void AudioManager::PlayVoice(std::string_view name, float volumeScale, bool playOneShot) {
    const std::string key(name);
    CacheClip(_voicePath, key);
    auto clip = CachedClip(key);
    if (!clip) return;
    // The one-shot path hands the scale to the shot; the other path multiplies it into the source
    // volume and replaces the source's clip.
    if (playOneShot) {
        PlayVoice(clip, volumeScale);
        return;
    }
    engine::SoundSource* source = VoiceSource();
    if (!source) return;
    source->SetClip(std::move(clip));
    source->SetVolume(VoiceVolume() * volumeScale);
    source->Play();
}

void AudioManager::SetVoicePitch(float pitch) {
    if (engine::SoundSource* source = VoiceSource()) source->SetPitch(pitch);
}

// Music -------------------------------------------------------------------------------------------------------------

void AudioManager::PlayBgm(const std::shared_ptr<const engine::SoundClip>& clip, float volumeScale) {
    engine::SoundSource* source = BgmSource();
    if (!clip || !source) return;
    Statics().bgmVolumeScale = volumeScale;
    source->SetVolume(BgmVolume() * volumeScale);
    // For the clip already on the source, the clip and its recorded name are left as they are, and
    // just the volume and Play are applied.
    if (source->Clip() != clip) {
        source->Stop();
        source->SetClip(clip);
        _bgmClipName = clip->Name();
    }
    source->Play();
}

void AudioManager::PlayBgm(std::string_view name, float volumeScale) {
    engine::SoundSource* source = BgmSource();
    if (!source) return;
    // A repeated request for the current music returns here without loading, so running music is
    // not cut and the new volumeScale is not used. The clip check rules out a match on the name
    // alone.
    if (source->Clip() && _bgmClipName == name) {
        if (!source->IsPlaying()) source->Play();
        return;
    }
    // Runs before the load, so when the new clip is missing the old music has already stopped and
    // its name is cleared.
    StopBgm(true);
    const std::string joined = _bgmPath + "/" + std::string(name);
    auto clip = LoadClipResource(joined);
    if (!clip) {
        engine::Log::Error("audioclip not found " + joined);
        return;
    }
    PlayBgm(clip, volumeScale);
    // Must follow the call above, which records the clip's own name. The comparison at the top of
    // this method needs the requested name, and the two may differ.
    _bgmClipName = std::string(name);
}

void AudioManager::StopBgm(bool clearClip) {
    engine::SoundSource* source = BgmSource();
    if (!source) return;
    source->Stop();
    // Without clearClip the clip and its name stay, so asking PlayBgm for the same name restarts
    // it without a load.
    if (!clearClip) return;
    source->SetClip(std::shared_ptr<const engine::SoundClip>());
    _bgmClipName.clear();
}

void AudioManager::SetPauseBgm(bool paused) {
    // Recorded even when there is no source, so PauseBgm reports the last request rather than the
    // state of the source.
    _pauseBgm = paused;
    if (engine::SoundSource* source = BgmSource()) paused ? source->Pause() : source->Resume();
}

// The quoted names are what the registry is given; a member can be renamed here as long as its
// string stays the same.
void AudioManager::Describe(engine::Class<AudioManager>& type) {
    type.Field("m_AudioMixer", &AudioManager::_audioMixer)
        .Field("m_BgmPath", &AudioManager::_bgmPath)
        .Field("m_SfxPath", &AudioManager::_sfxPath)
        .Field("m_VoicePath", &AudioManager::_voicePath)
        .Field("m_ButtonTapSfx", &AudioManager::_buttonTapSfx)
        .Field("m_BgmSource", &AudioManager::_bgmSource)
        .Field("m_SfxSource", &AudioManager::_sfxSource)
        .Field("m_VoiceSource", &AudioManager::_voiceSource)
        .Operation("PlayButtonTapSfx", &AudioManager::PlayButtonTapSfx);
}

}  // namespace game
