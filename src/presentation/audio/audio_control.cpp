/*
 * Plays sounds through a pool of entries, each with its own emitter object. A pooled play finds
 * the clip, then takes a live entry, a cross-fade, a free entry or a new one, in that order. Fades
 * are tweens bound to the emitter; the step due at a fade's end is kept in the entry as pending,
 * so KillTweens can settle it when the fade is cut short. OnUpdate frees entries that stay idle
 * and trims the pool. Volumes and the service handle live in per-run statics, so volumes can be
 * read without a service.
 */
#include "presentation/audio/audio_control.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/registry/registry.h"
#include "engine/task/routine.h"
#include "engine/time/clock.h"

namespace game {
namespace {

// Volumes are not stored: each run starts at full volume.
struct AudioStatics {
    engine::Handle<AudioControl> instance;
    bool retired = false;  // the run's service was destroyed: the run is ending, so nothing is made again
    float sfxVolume = 1.0f;
    float bgmVolume = 1.0f;
    // Raised from AudioData::Play and from PlayOneShot, so pooled and one-shot sounds are both
    // reported.
    engine::Event<const std::string&> played;
};

AudioStatics& Statics() {
    return engine::PerRun<AudioStatics>();
}

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

float Now() {
    return engine::Run::Current().GetClock().Time();
}

// The engine's approximate float equality, applied to zero.
bool IsZero(float value) {
    // The relative bound is a millionth of the value itself and so never exceeds it; the denormal
    // bound decides. Zero counts as zero, while a volume of 0.001 does not and still plays.
    const float magnitude = std::fabs(value);
    return magnitude < std::max(1e-6f * magnitude, 8.0f * std::numeric_limits<float>::denorm_min());
}

const char* CategoryName(AudioControl::Category category) {
    return category == AudioControl::Category::Bgm ? "Bgm" : "Sfx";
}

float CategoryVolume(AudioControl::Category category) {
    return category == AudioControl::Category::Bgm ? Statics().bgmVolume : Statics().sfxVolume;
}

// A free entry keeps its old name, clip and group until it is reused, so a search that must not
// match such leftovers tests this first.
bool Live(const AudioControl::AudioData& entry) {
    return entry.state != AudioControl::State::Free;
}

// A linear fade of the entry's source volume, dying with the source's component.
void Fade(AudioControl::AudioData& entry, float to, float seconds, std::function<void()> done = {}) {
    // Without an emitter no tween is made and done is not called.
    engine::SoundEmitter* emitter = entry.audioSource.Get();
    if (!emitter) return;
    const engine::Handle<engine::SoundEmitter> weak = entry.audioSource;
    engine::Tween tween =
        engine::TweenTo(std::function<float()>([weak] { return weak ? weak->Source().Volume() : 0.0f; }),
                        std::function<void(float)>([weak](float volume) {
                            if (weak) weak->Source().SetVolume(volume);
                        }),
                        to, seconds);
    // The target is what lets AudioData::KillTweens find this fade again; a fade without it would
    // go on writing the volume after a stop or a restart.
    tween.SetEase(engine::Ease::Linear).SetTarget(engine::Handle<engine::Component>(emitter));
    if (done) tween.OnComplete(std::move(done));
}

}  // namespace

void SoundClipAsset::Describe(engine::Class<SoundClipAsset>& type) {
    type.Field("name", &SoundClipAsset::name).Field("file", &SoundClipAsset::file);
}

// Entries ----------------------------------------------------------------------------------------------------------

engine::SoundSource* AudioControl::AudioData::Source() const {
    engine::SoundEmitter* emitter = audioSource.Get();
    return emitter ? &emitter->Source() : nullptr;
}

void AudioControl::AudioData::SetupAudioSource() {
    engine::SoundSource* source = Source();
    if (!source) return;
    if (source->Clip() != clip) source->SetClip(clip);
    source->SetLoop(loop);
    source->SetPitch(pitch);
    // The two volumes are clamped separately and multiplied: 0.5 for the category and 0.8 for the
    // entry give 0.4, and an entry volume of 1.5 counts as 1. The entry's own value is left
    // unscaled, so a later category change can be worked out afresh.
    source->SetVolume(Clamp01(CategoryVolume(category)) * Clamp01(volume));
}

void AudioControl::AudioData::Play() {
    const float now = Now();
    // The initial lastPlayTime of minus infinity lets the first play through whatever the
    // interval. With an interval of 0.2, a start at 5.0 makes one at 5.1 return here, while one at
    // 5.3 sounds.
    if (now - lastPlayTime < interval) return;  // dropped, not deferred
    engine::SoundSource* source = Source();
    if (!source) return;
    state = State::Playing;
    lastPlayTime = now;
    source->Play();
    // The wait below compares this number with the entry's current one. If play 1 is followed by
    // play 2 before its clip has run out, the first wait finds 2, not 1, and leaves the entry
    // alone.
    const uint32_t play = ++_plays;
    Statics().played.Raise(clipName);
    if (loop || !clip) return;
    // The wait belongs to this play alone: a later play of the entry is not ended by it.
    std::weak_ptr<AudioData> weak = _self;
    engine::CallLater(
        *audioSource.Get(),
        [weak, play] {
            auto entry = weak.lock();
            if (entry && entry->_plays == play && entry->state == State::Playing) entry->state = State::Idle;
        },
        clip->Length());
}

void AudioControl::AudioData::RunPending(bool fully) {
    // The pending step is cleared before it is carried out, so it runs at most once even if
    // something called from here comes back to this entry.
    const Pending pending = std::exchange(_pending, Pending::None);
    if (pending == Pending::Stop && fully) {
        if (engine::SoundSource* source = Source()) source->Stop();
        state = State::Idle;
        lastActiveTime = Now();
        // The fade-out has left the source at or near zero, so the normal volume is put back for
        // the next start.
        SetupAudioSource();
    } else if (pending == Pending::Switch) {
        // The switch is taken over even when not finishing fully, because CrossFade has already
        // renamed the entry: without it the new name would stand for the old clip. Only a full
        // finish also starts it. A pending stop that is not finished fully is simply dropped.
        clip = std::move(_switchClip);
        clipName = std::move(_switchClipName);
        loop = true;
        volume = _switchVolume;
        pitch = _switchPitch;
        SetupAudioSource();
        if (fully) Play();
    }
    _switchClip.reset();
    _switchClipName.clear();
}

void AudioControl::AudioData::KillTweens(bool finishPending) {
    // The tweens go first, so that no running fade overwrites the volume RunPending may set.
    if (engine::SoundEmitter* emitter = audioSource.Get())
        engine::KillTweens(engine::Handle<engine::Component>(emitter));
    RunPending(finishPending);
}

void AudioControl::AudioData::UpdateParams(float newVolume, float newPitch, bool newLoop) {
    volume = newVolume;
    pitch = newPitch;
    loop = newLoop;
    SetupAudioSource();
}

void AudioControl::AudioData::Stop() {
    if (engine::SoundSource* source = Source()) source->Stop();
}

void AudioControl::AudioData::Pause() {
    if (engine::SoundSource* source = Source()) source->Pause();
}

void AudioControl::AudioData::UnPause() {
    if (engine::SoundSource* source = Source()) source->Resume();
}

// The service --------------------------------------------------------------------------------------------------------

void AudioControl::Describe(engine::Class<AudioControl>& type) {
    type.Operation("StopAll", &AudioControl::StopAll);
}

AudioControl* AudioControl::Instance() {
    engine::Run* run = engine::Run::TryCurrent();
    if (!run) return nullptr;
    AudioStatics& statics = Statics();
    if (AudioControl* live = statics.instance.Get()) return live;
    // Making a service while the run is shutting down would leave a new object behind in a world
    // that is ending, so callers have to accept null.
    if (statics.retired || run->QuitRequested()) return nullptr;
    engine::Object& object = run->GetWorld().CreateObject("AudioControl_AutoCreated");
    return &object.AddComponent<AudioControl>();
}

float AudioControl::SfxVolume() {
    return Statics().sfxVolume;
}

void AudioControl::SetSfxVolume(float volume) {
    // The value is stored before the service is asked for, so it holds even when Instance returns
    // null, and RefreshVolumes already reads the new one.
    Statics().sfxVolume = Clamp01(volume);
    if (AudioControl* control = Instance()) control->RefreshVolumes(Category::Sfx);
}

float AudioControl::BgmVolume() {
    return Statics().bgmVolume;
}

void AudioControl::SetBgmVolume(float volume) {
    Statics().bgmVolume = Clamp01(volume);
    if (AudioControl* control = Instance()) control->RefreshVolumes(Category::Bgm);
}

engine::Event<const std::string&>& AudioControl::Played() {
    return Statics().played;
}

std::string AudioControl::EntryName(std::string_view clipName, Category category) {
    // The clip "Theme" played as music becomes "Theme_Bgm" and as an effect "Theme_Sfx", so one
    // clip can have an entry in each category.
    return fmt::format("{}_{}", clipName, CategoryName(category));
}

void AudioControl::OnCreate() {
    AudioStatics& statics = Statics();
    if (statics.instance && statics.instance.Get() != this) {
        engine::Log::Warning("[AudioControl] A second sound service was removed; the first one stays");
        // The rejected service leaves _isInstance false, so its own OnDestroy does not mark the
        // run's service as retired.
        engine::Run::Current().GetWorld().Destroy(*this);
        return;
    }
    statics.instance = engine::Handle<AudioControl>(this);
    _isInstance = true;
    LoadClip();
    CreateMain();
    // The root is kept, not just this object, since a parent that went away with its scene would
    // take the service along.
    engine::Run::Current().GetWorld().DontDestroyOnLoad(GetObject().Root());
}

void AudioControl::OnDestroy() {
    for (const auto& entry : _pool) {
        entry->KillTweens();
        if (engine::SoundEmitter* emitter = entry->audioSource.Get())
            engine::Run::Current().GetWorld().Destroy(emitter->GetObject());
    }
    // Dropping the entries makes the weak pointers held by fades and waits expire, so callbacks
    // that arrive later do nothing.
    _pool.clear();
    if (_isInstance) Statics().retired = true;
}

void AudioControl::LoadClip() {
    if (!_allAudioClips.empty()) return;
    for (const auto& asset : engine::LoadDataAssets<SoundClipAsset>("resources/Sounds")) {
        if (!asset) continue;
        // An asset whose file yields no clip is left out of the table, so playing its name later
        // ends in the "not found" warning.
        if (auto clip = engine::AudioSystem::Get().Clip(asset->file)) AddClip(asset->name, clip);
    }
}

void AudioControl::AddClip(std::string name, const std::shared_ptr<const engine::SoundClip>& clip) {
    if (clip) _allAudioClips.try_emplace(std::move(name), clip);
}

std::shared_ptr<const engine::SoundClip> AudioControl::FindClip(std::string_view name) const {
    const auto found = _allAudioClips.find(std::string(name));
    return found == _allAudioClips.end() ? nullptr : found->second;
}

AudioControl::AudioData& AudioControl::NewEntry(const std::string& name) {
    engine::Object& child = engine::Run::Current().GetWorld().CreateObject("Audio_" + name, &GetObject());
    auto entry = std::make_shared<AudioData>();
    // The entry refers to itself weakly, so fade and wait callbacks can check that it still exists
    // without keeping it alive.
    entry->_self = entry;
    entry->audioSource = engine::Handle<engine::SoundEmitter>(&child.AddComponent<engine::SoundEmitter>());
    entry->name = name;
    entry->lastActiveTime = Now();
    _pool.push_back(entry);
    // The reference stays valid when the pool grows, because the vector holds shared pointers and
    // the entry itself does not move. It ends when OnUpdate or OnDestroy removes the entry.
    return *entry;
}

AudioControl::AudioData& AudioControl::CreateMain() {
    engine::Object& child = engine::Run::Current().GetWorld().CreateObject("Audio_main", &GetObject());
    auto entry = std::make_shared<AudioData>();
    entry->_self = entry;
    entry->audioSource = engine::Handle<engine::SoundEmitter>(&child.AddComponent<engine::SoundEmitter>());
    entry->name = std::string(MainAudio);
    entry->group = std::string(GroupDefaultSfx);
    entry->lastActiveTime = Now();
    _pool.push_back(entry);
    return *entry;
}

AudioControl::AudioData* AudioControl::FindEntry(std::string_view name) const {
    for (const auto& entry : _pool)
        if (entry->name == name) return entry.get();
    return nullptr;
}

AudioControl::AudioData* AudioControl::FirstLiveWithClip(std::string_view clipName) const {
    // The match is on the clip now loaded, not on the entry's name, and ignores the category: with
    // the same clip in both categories the earlier entry in the pool is taken. In the first half
    // of a cross-fade this is still the old clip.
    for (const auto& entry : _pool)
        if (Live(*entry) && entry->clip && entry->clipName == clipName) return entry.get();
    return nullptr;
}

void AudioControl::PlayOneShot(std::string_view sfxName, float volume) {
    if (IsZero(SfxVolume())) return;
    const auto clip = FindClip(sfxName);
    if (!clip) {
        engine::Log::Warning("[AudioControl] SFX '{}' not found.", sfxName);
        return;
    }
    AudioData* main = FindEntry(MainAudio);
    if (!main || !main->Source()) {
        engine::Log::Warning("[AudioControl] Main audio channel missing, recreating.");
        // The dead entry must go before a new one is made, or FindEntry would keep returning it,
        // as it takes the first match.
        std::erase_if(_pool, [](const auto& entry) { return entry->name == MainAudio; });
        main = &CreateMain();
    }
    // The effects volume goes into the scale of this one sound: 0.5 asked for at an effects volume
    // of 0.8 gives 0.4. Later volume changes are not applied to Main by RefreshVolumes.
    main->Source()->PlayOneShot(clip, Clamp01(volume) * SfxVolume());
    Statics().played.Raise(std::string(sfxName));
}

void AudioControl::PlaySfx(std::string_view clipName, float volume, float pitch, bool loop, float fadeTime,
                           std::string_view group) {
    Play(clipName, Category::Sfx, volume, pitch, loop, fadeTime, group);
}

void AudioControl::PlayBgm(std::string_view clipName, float volume, float pitch, float fadeTime,
                           std::string_view group) {
    Play(clipName, Category::Bgm, volume, pitch, true, fadeTime, group);
}

void AudioControl::Play(std::string_view clipName, Category category, float volume, float pitch, bool loop,
                        float fadeTime, std::string_view group) {
    // A request at zero volume is dropped and not remembered: turning the volume up later does not
    // start music asked for while it was off.
    if (IsZero(CategoryVolume(category))) return;
    auto clip = FindClip(clipName);
    if (!clip) {
        engine::Log::Warning("[AudioControl] Clip '{}' not found.", clipName);
        return;
    }
    const std::string name = EntryName(clipName, category);
    AudioData* existing = nullptr;
    for (const auto& entry : _pool)
        if (Live(*entry) && entry->name == name) existing = entry.get();
    // No live entry has this name, so the group decides for music: one entry with the same clip
    // under another name is reused, and one with a different clip cross-fades. With none, the code
    // goes on to take an entry.
    if (!existing && category == Category::Bgm) {
        std::vector<AudioData*> music;
        for (const auto& entry : _pool)
            if (Live(*entry) && entry->category == Category::Bgm && entry->group == group) music.push_back(entry.get());
        if (music.size() > 1) {
            engine::Log::Error("[AudioControl] Bgm group '{}' has more than one audio source.", group);
        } else if (music.size() == 1 && music[0]->clip == clip) {
            existing = music[0];
        } else if (music.size() == 1) {
            CrossFade(*music[0], std::move(clip), clipName, volume, pitch, fadeTime);
            return;
        }
    }
    // Volume, pitch and loop change in place on a sound that is already playing, without
    // restarting it; fadeTime matters here only if the entry has to start again.
    if (existing) {
        existing->lastActiveTime = Now();
        existing->volume = volume;
        existing->pitch = pitch;
        existing->loop = loop;
        existing->SetupAudioSource();
        engine::SoundSource* source = existing->Source();
        // An entry marked Playing or Pause whose source was stopped (a pause while idle, a clip that ended during
        // a pause) is silent: it starts again as an idle one would.
        const bool stopped = !source || (!source->IsPlaying() && !source->IsPaused());
        if (existing->state == State::Idle || stopped) {
            Start(*existing, fadeTime);
        } else if (existing->state == State::Pause) {
            source->Resume();
            existing->state = State::Playing;
        }
        return;
    }
    AudioData* entry = nullptr;
    for (const auto& candidate : _pool)
        if (candidate->state == State::Free) {
            entry = candidate.get();
            break;
        }
    if (entry) {
        // An emitter object that was moved elsewhere comes back under the service, so that it
        // shares the service's lifetime across scene loads.
        if (engine::SoundEmitter* emitter = entry->audioSource.Get())
            if (emitter->GetObject().Parent() != &GetObject()) emitter->GetObject().SetParent(&GetObject());
        // A reused entry forgets its earlier clip's limits.
        entry->interval = 0.0f;
        entry->lastPlayTime = -std::numeric_limits<float>::infinity();
        entry->name = name;
    } else {
        entry = &NewEntry(name);
    }
    entry->state = State::Playing;
    entry->lastActiveTime = Now();
    entry->clip = std::move(clip);
    entry->clipName = std::string(clipName);
    entry->category = category;
    entry->group = std::string(group);
    entry->volume = volume;
    entry->pitch = pitch;
    entry->loop = loop;
    // Category, volume and clip must be set by now, since the effective volume is worked out from
    // them; clipName must be set before Start, as Play reports it to the listeners.
    entry->SetupAudioSource();
    Start(*entry, fadeTime);
}

void AudioControl::Start(AudioData& entry, float fadeTime) {
    // The old fade is cancelled before the source's volume is read, so it cannot pull against the
    // new one.
    entry.KillTweens();
    engine::SoundSource* source = entry.Source();
    if (fadeTime > 0.0f && source) {
        // Callers run SetupAudioSource first, so the source's volume is already the one to reach.
        // With 0.4 set up and a fade of 2 seconds, it drops to 0 and climbs to 0.4 over those 2
        // seconds.
        const float target = source->Volume();
        source->SetVolume(0.0f);
        entry.Play();
        Fade(entry, target, fadeTime);
    } else {
        entry.Play();
    }
}

void AudioControl::CrossFade(AudioData& entry, std::shared_ptr<const engine::SoundClip> clip, std::string_view clipName,
                             float volume, float pitch, float fadeTime) {
    // This must come before the new pending switch is stored, because KillTweens settles and
    // clears whatever is pending.
    entry.KillTweens();
    const float target = Clamp01(BgmVolume()) * Clamp01(volume);
    fadeTime = std::max(fadeTime, 0.0f);
    // The entry answers to the new name at once, keeping its group and category.
    entry.name = EntryName(clipName, Category::Bgm);
    // Marked as playing for the whole fade, so OnUpdate cannot free the entry before the switch.
    entry.state = State::Playing;
    entry.lastActiveTime = Now();
    entry._pending = AudioData::Pending::Switch;
    entry._switchClip = std::move(clip);
    entry._switchClipName = std::string(clipName);
    entry._switchVolume = volume;
    entry._switchPitch = pitch;
    if (fadeTime <= 0.0f) {
        entry.RunPending(true);
        return;
    }
    std::weak_ptr<AudioData> weak = entry._self;
    // Each half takes half the time: a fade of 2 seconds goes down for 1, switches the clip at
    // silence and comes up for 1.
    Fade(entry, 0.0f, fadeTime / 2.0f, [weak, target, fadeTime] {
        auto held = weak.lock();
        // If another call has settled or replaced the pending step meanwhile, this fade no longer
        // has a say.
        if (!held || held->_pending != AudioData::Pending::Switch) return;
        held->RunPending(true);
        // RunPending has just set the full volume for the new clip, so it goes back to zero before
        // the fade in.
        if (engine::SoundSource* source = held->Source()) source->SetVolume(0.0f);
        Fade(*held, target, fadeTime / 2.0f);
    });
}

void AudioControl::PauseClip(std::string_view clipName) {
    if (AudioData* entry = FirstLiveWithClip(clipName)) {
        entry->Pause();
        entry->state = State::Pause;
    }
}

void AudioControl::PauseGroup(std::string_view group) {
    for (const auto& entry : _pool)
        if (Live(*entry) && entry->group == group) {
            entry->Pause();
            entry->state = State::Pause;
        }
}

void AudioControl::ResumeGroup(std::string_view group) {
    for (const auto& entry : _pool)
        if (Live(*entry) && entry->group == group && entry->state == State::Pause) {
            entry->UnPause();
            entry->state = State::Playing;
        }
}

void AudioControl::TogglePauseBgm(bool isOn) {
    TogglePauseCategory(Category::Bgm, isOn);
}

void AudioControl::TogglePauseSfx(bool isOn) {
    TogglePauseCategory(Category::Sfx, isOn);
}

void AudioControl::TogglePauseCategory(Category category, bool isOn) {
    for (const auto& entry : _pool) {
        if (!Live(*entry) || entry->category != category) continue;
        // Idle entries are passed over, so resuming the category does not mark as playing
        // something that was silent before the pause.
        if (isOn && entry->state == State::Playing) {
            entry->Pause();
            entry->state = State::Pause;
        } else if (!isOn && entry->state == State::Pause) {
            entry->UnPause();
            entry->state = State::Playing;
        }
    }
}

void AudioControl::StopEntry(AudioData& entry) {
    // A stop in the first half of a cross-fade leaves the entry idle with the new clip loaded, in
    // keeping with its new name.
    entry.KillTweens();
    entry.Stop();
    entry.state = State::Idle;
    // The 30 seconds until OnUpdate may free the entry count from here.
    entry.lastActiveTime = Now();
}

void AudioControl::StopClip(std::string_view clipName) {
    if (AudioData* entry = FirstLiveWithClip(clipName)) StopEntry(*entry);
}

void AudioControl::StopClip(std::string_view clipName, float fadeTime) {
    AudioData* entry = FirstLiveWithClip(clipName);
    if (!entry) return;
    // An earlier fade and its pending step are dropped first, so a second faded stop starts over
    // from the current volume.
    entry->KillTweens();
    entry->_pending = AudioData::Pending::Stop;
    std::weak_ptr<AudioData> weak = entry->_self;
    const auto finish = [weak] {
        // The check makes the fade's end harmless when a new start has cleared the stop in the
        // meantime; otherwise it would silence the new play.
        if (auto held = weak.lock(); held && held->_pending == AudioData::Pending::Stop) held->RunPending(true);
    };
    if (fadeTime <= 0.0f) {
        finish();
        return;
    }
    Fade(*entry, 0.0f, fadeTime, finish);
}

void AudioControl::StopGroup(std::string_view group) {
    for (const auto& entry : _pool)
        if (Live(*entry) && entry->group == group) StopEntry(*entry);
}

void AudioControl::StopAll() {
    for (const auto& entry : _pool)
        if (entry->state != State::Idle) StopEntry(*entry);
}

void AudioControl::SetVolumeForClip(std::string_view name, float volume) {
    // The name is the entry's full one, such as "Theme_Bgm"; the overload with a category builds
    // it from the clip name. An unknown name is ignored.
    if (AudioData* entry = FindEntry(name)) {
        entry->volume = Clamp01(volume);
        entry->SetupAudioSource();
    }
}

void AudioControl::SetVolumeForClip(std::string_view clipName, Category category, float volume) {
    SetVolumeForClip(EntryName(clipName, category), volume);
}

void AudioControl::CreateAudioData(std::string_view clipName, Category category, float volume, float pitch, bool loop,
                                   std::string_view group) {
    auto clip = FindClip(clipName);
    if (!clip) {
        engine::Log::Warning("[AudioControl] Clip '{}' not found.", clipName);
        return;
    }
    const std::string name = EntryName(clipName, category);
    for (const auto& entry : _pool)
        if (Live(*entry) && entry->name == name) {
            engine::Log::Warning("[AudioControl] Audio data '{}' already exists.", name);
            return;
        }
    // This adds an entry even when a free one could be reused, so the pool may grow past PoolSize
    // until OnUpdate trims it. The entry starts Idle, and unless it is used within 30 seconds it
    // becomes free.
    AudioData& entry = NewEntry(name);
    entry.state = State::Idle;
    entry.clip = std::move(clip);
    entry.clipName = std::string(clipName);
    entry.category = category;
    entry.volume = volume;
    entry.pitch = pitch;
    entry.loop = loop;
    entry.group = std::string(group);
    entry.SetupAudioSource();
}

void AudioControl::SetIntervalForClip(std::string_view clipName, Category category, float interval) {
    // The entry must already exist, through an earlier play or CreateAudioData. The interval is
    // lost when the entry is freed and reused, as Play then sets it back to 0.
    if (AudioData* entry = FindEntry(EntryName(clipName, category))) entry->interval = interval;
}

void AudioControl::RefreshVolumes(Category category) {
    for (const auto& entry : _pool) {
        // Main is left out because PlayOneShot already puts the effects volume into each sound.
        if (!Live(*entry) || entry->category != category || entry->name == MainAudio) continue;
        // A fade's pending stop or switch happens now, or a faded stop would never stop.
        entry->KillTweens(true);
        entry->SetupAudioSource();
    }
}

void AudioControl::OnUpdate() {
    const float now = Now();
    // Main is exempt, since it stays Idle while one-shots sound and must not be handed to another
    // clip.
    for (const auto& entry : _pool)
        if (entry->state == State::Idle && entry->name != MainAudio &&
            now - entry->lastActiveTime > AudioData::DeactiveLimit)
            entry->state = State::Free;
    if (_pool.size() <= static_cast<size_t>(PoolSize)) return;
    // Walking from the back keeps the lower indices valid after an erase. With 12 entries and free
    // ones at 3, 7 and 11, it removes 11 and 7, reaches ten and leaves 3 for reuse. Entries in use
    // are kept, so the pool can stay above ten.
    for (size_t i = _pool.size(); i-- > 0 && _pool.size() > static_cast<size_t>(PoolSize);) {
        if (_pool[i]->state != State::Free) continue;
        _pool[i]->KillTweens();
        if (engine::SoundEmitter* emitter = _pool[i]->audioSource.Get())
            engine::Run::Current().GetWorld().Destroy(emitter->GetObject());
        _pool.erase(_pool.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace game
