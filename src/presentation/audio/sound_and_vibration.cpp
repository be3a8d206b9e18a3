/*
 * Plays effects, looping music and haptics under three on/off settings stored in the preferences
 * as one JSON string. OnCreate claims the per-run instance, builds the sources as children and on
 * its own object, and loads the settings last. PlaySound takes turns through a queue of effect
 * sources, PlaySoundFx uses one separate source, and PlayMusic runs a routine that fades the old
 * clip out and the new one in. Each Switch method changes its setting, raises its event and saves.
 */
#include "presentation/audio/sound_and_vibration.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/run.h"
#include "engine/task/waits.h"
#include "engine/text/json.h"
#include "presentation/audio/clip_resource.h"

namespace game {
namespace {

struct SoundAndVibrationStatics {
    engine::Handle<SoundAndVibration> instance;
};

SoundAndVibrationStatics& Statics() {
    return engine::PerRun<SoundAndVibrationStatics>();
}

engine::SoundSource* SourceOf(const engine::Handle<engine::SoundEmitter>& emitter) {
    return emitter ? &emitter->Source() : nullptr;
}

engine::Handle<engine::SoundEmitter> AddSource(engine::Object& object, engine::SoundGroup group, bool loop) {
    auto& emitter = object.AddComponent<engine::SoundEmitter>(std::string(), group, false);
    emitter.Source().SetLoop(loop);
    return engine::Handle<engine::SoundEmitter>(&emitter);
}

}  // namespace

// The member names here must match those in FromJson, which treats an unknown name as absent and
// falls back to the default.
std::string UserSettingData::ToJson() const {
    engine::Json json = engine::Json::object();
    json["IsSoundOn"] = IsSoundOn;
    json["IsVibrationOn"] = IsVibrationOn;
    json["IsMusicOn"] = IsMusicOn;
    return engine::WriteJson(json);
}

bool UserSettingData::FromJson(const std::string& json, UserSettingData& data, std::string& error) {
    engine::Json root;
    if (!engine::ParseJson(json, root, error)) return false;
    if (!root.is_object()) {
        error = "not an object";
        return false;
    }
    // Values are gathered here and copied to data only when all of them are valid. For
    // {"IsSoundOn": false, "IsMusicOn": 1} the first is accepted, the second fails, and data keeps
    // both of its old values.
    UserSettingData read;
    for (auto [member, target] :
         {std::pair{"IsSoundOn", &read.IsSoundOn}, std::pair{"IsVibrationOn", &read.IsVibrationOn},
          std::pair{"IsMusicOn", &read.IsMusicOn}}) {
        const auto found = root.find(member);
        if (found == root.end()) continue;  // a member it lacks keeps its default
        if (!found->is_boolean()) {
            error = std::string("\"") + member + "\" is not true or false";
            return false;
        }
        *target = found->get<bool>();
    }
    data = read;
    return true;
}

SoundAndVibration* SoundAndVibration::Instance() {
    engine::Run* run = engine::Run::TryCurrent();
    if (!run) return nullptr;
    if (SoundAndVibration* live = Statics().instance.Get()) return live;
    return &run->GetWorld().CreateObject("SoundAndVibration_AutoCreated").AddComponent<SoundAndVibration>();
}

void SoundAndVibration::OnCreate() {
    SoundAndVibrationStatics& statics = Statics();
    // A duplicate leaves before any source is made or setting loaded, so the first instance keeps
    // its queue and its settings.
    if (statics.instance && statics.instance.Get() != this) {
        engine::Log::Warning("[SoundAndVibration] A second one was removed; the first one stays");
        engine::Run::Current().GetWorld().Destroy(*this);
        return;
    }
    statics.instance = this;
    _isInstance = true;
    engine::World& world = engine::Run::Current().GetWorld();
    world.DontDestroyOnLoad(GetObject().Root());
    // _maxAudioSource sets how many PlaySound clips can sound at once; at 0 the queue is empty and
    // PlaySound returns without playing.
    for (int i = 0; i < _maxAudioSource; ++i) {
        engine::Object& child = world.CreateObject("audio_source_" + std::to_string(i), &GetObject());
        _soundAudioSources.push_back(AddSource(child, engine::SoundGroup::Effects, false));
    }
    _currentMusicAudioSource =
        AddSource(world.CreateObject("music_audio_source", &GetObject()), engine::SoundGroup::Music, true);
    // An effect source that is already assigned is kept; otherwise one is added to this object.
    if (!_curSoundAudioSource) _curSoundAudioSource = AddSource(GetObject(), engine::SoundGroup::Effects, false);
    LoadSetting();
}

void SoundAndVibration::LoadSetting() {
    engine::Preferences* prefs = engine::Run::Current().Prefs();
    const std::string stored = prefs ? prefs->GetString(SETTING_SAVE_ID) : std::string();
    // With nothing stored, the current settings are written out at once. With no preferences
    // either, SaveSetting does nothing and the defaults apply for the run.
    if (stored.empty()) {
        SaveSetting();
        return;
    }
    std::string error;
    // A failed read leaves _userSetting as it was, and the stored text remains until the next
    // SaveSetting.
    if (!UserSettingData::FromJson(stored, _userSetting, error))
        engine::Log::Error("[SoundAndVibration] \"{}\" cannot be read ({}); everything stays on", SETTING_SAVE_ID,
                           error);
}

void SoundAndVibration::SaveSetting() {
    if (engine::Preferences* prefs = engine::Run::Current().Prefs())
        prefs->SetString(SETTING_SAVE_ID, _userSetting.ToJson());
}

std::shared_ptr<const engine::SoundClip> SoundAndVibration::FindClip(std::string_view name) {
    const std::string key(name);
    if (const auto cached = _catchedAudioClips.find(key); cached != _catchedAudioClips.end()) return cached->second;
    // Path and name are joined without a separator, so a folder in _resourceAudioClipPath must end
    // with its own slash.
    std::shared_ptr<const engine::SoundClip> clip = LoadClipResource(_resourceAudioClipPath + key);
    if (!clip) engine::Log::Error("Cant Find Audio in Resource, check Resource folder");
    return clip;
}

engine::SoundSource* SoundAndVibration::MusicSource() const {
    return SourceOf(_currentMusicAudioSource);
}

engine::SoundSource* SoundAndVibration::EffectSource() const {
    return SourceOf(_curSoundAudioSource);
}

void SoundAndVibration::PlaySound(std::string_view name, float volume, float randomPitchRange) {
    // Tested before FindClip, so with sound off nothing is loaded and a missing clip is not
    // logged.
    if (!_userSetting.IsSoundOn) return;
    if (auto clip = FindClip(name)) PlaySound(std::move(clip), volume, randomPitchRange);
}

void SoundAndVibration::PlaySound(std::shared_ptr<const engine::SoundClip> clip, float volume, float randomPitchRange) {
    if (!_userSetting.IsSoundOn || _soundAudioSources.empty()) return;
    // The front source is used and goes to the back of the queue, so the one used longest ago is
    // always next. With three sources, a fourth sound takes over the first one, even if it is
    // still playing.
    engine::Handle<engine::SoundEmitter> next = _soundAudioSources.front();
    _soundAudioSources.pop_front();
    if (engine::SoundSource* source = SourceOf(next)) {
        source->SetClip(std::move(clip));
        source->SetVolume(volume);
        // A range of 0.1 picks a pitch between 0.9 and 1.1.
        if (randomPitchRange > 0.0f)
            source->SetPitch(1.0f + engine::Random::Range(-randomPitchRange, randomPitchRange));
        source->Play();
    }
    _soundAudioSources.push_back(next);
}

// There is one source for this path, so a new effect replaces the one before it; sounds from
// PlaySound are on other sources and carry on.
void SoundAndVibration::PlaySoundFx(std::shared_ptr<const engine::SoundClip> clip, float volume, bool isLoop) {
    if (!_userSetting.IsSoundOn) return;
    engine::SoundSource* source = EffectSource();
    if (!source) return;
    source->SetClip(std::move(clip));
    source->SetVolume(volume);
    source->SetLoop(isLoop);
    source->Play();
}

void SoundAndVibration::StopSound(std::shared_ptr<const engine::SoundClip> clip) {
    engine::SoundSource* source = EffectSource();
    if (!source) return;
    source->SetClip(std::move(clip));
    source->Stop();
}

void SoundAndVibration::StopSound(std::string_view name) {
    // Searches the PlaySound queue from the least recently used source and stops the first match
    // only. Clearing its clip lets another call with the same name reach the next source playing
    // it.
    for (const auto& queued : _soundAudioSources) {
        engine::SoundSource* source = SourceOf(queued);
        if (!source || !source->Clip() || source->Clip()->Name() != name) continue;
        source->Stop();
        source->SetClip(std::shared_ptr<const engine::SoundClip>());
        return;
    }
}

void SoundAndVibration::PlayMusic(std::string_view name) {
    if (auto clip = FindClip(name)) PlayMusic(std::move(clip), 1.0f);
}

void SoundAndVibration::PlayMusic(std::shared_ptr<const engine::SoundClip> clip, float volume) {
    if (!clip || !MusicSource()) return;
    // A switch still in progress is stopped first, or it would wake later and put its older clip
    // over this one. A null clip returns earlier and leaves that switch running.
    engine::StopRoutine(_musicSwitch);
    _musicSwitch = engine::StartRoutine(*this, &SoundAndVibration::Co_SwitchMusic, std::move(clip), volume);
}

// The clip is taken by value because the routine outlives the call that started it. A full switch
// lasts two fades, one out and one in.
engine::Task<> SoundAndVibration::Co_SwitchMusic(std::shared_ptr<const engine::SoundClip> clip, float volume) {
    if (engine::SoundSource* source = MusicSource()) source->FadeTo(0.0f, kMusicFadeSeconds);
    co_await engine::DelayUnscaled(kMusicFadeSeconds);
    // Looked up again because the source may have been destroyed during the wait.
    engine::SoundSource* source = MusicSource();
    if (!source) co_return;
    source->SetClip(std::move(clip));
    source->SetVolume(0.0f);
    // With music off the clip is still set and its volume raised, so SwitchMusicSetting(true) can
    // start it later.
    if (_userSetting.IsMusicOn) source->Play();
    source->FadeTo(volume, kMusicFadeSeconds);
}

void SoundAndVibration::StopMusic() {
    if (engine::SoundSource* source = MusicSource()) source->Stop();
}

void SoundAndVibration::SwitchAudioSetting(bool value) {
    // Set before the event is raised, so a listener that reads the setting sees the new value.
    _userSetting.IsSoundOn = value;
    _onSoundToggled.Raise(value);
    if (engine::SoundSource* source = EffectSource()) value ? source->Play() : source->Pause();
    SaveSetting();
}

void SoundAndVibration::SwitchMusicSetting(bool value) {
    _userSetting.IsMusicOn = value;
    _onMusicToggled.Raise(value);
    if (engine::SoundSource* source = MusicSource()) value ? source->Play() : source->Pause();
    SaveSetting();
}

void SoundAndVibration::SwitchVibrationSetting(bool value) {
    _userSetting.IsVibrationOn = value;
    _onVibrationToggled.Raise(value);
    SaveSetting();
}

void SoundAndVibration::Vibrate(engine::HapticPreset preset) {
    if (!_userSetting.IsVibrationOn || !_isVibrationReady) return;
    // Cleared before the wait begins; calls made until Co_ReadyVibration sets it again are
    // dropped, not queued.
    _isVibrationReady = false;
    engine::Haptics::Play(preset);
    // Owned by this component so that the routine does not resume and write to _isVibrationReady
    // after the component is gone.
    Co_ReadyVibration().OwnedBy(engine::Handle<engine::Component>(this)).Forget();
}

engine::Task<> SoundAndVibration::Co_ReadyVibration() {
    co_await engine::Delay(_vibrationResetTime);
    _isVibrationReady = true;
}

}  // namespace game
