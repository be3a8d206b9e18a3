/*
 * Forwards a handle's calls to the audio core, which holds the real source state under an id. The
 * handle keeps only a weak reference and that id, and looks both up again on each call, so once
 * the core is gone setters do nothing and getters return defaults. Property setters write to the
 * slot and then call ApplyParams to pass the change on. Fades are only recorded in the slot here;
 * a cross-fade stores its clip switch there too, to run when the fade-out ends.
 */
#include "engine/audio/sound_source.h"

#include <algorithm>
#include <utility>

#include "engine/audio/audio_core.h"
#include "engine/audio/audio_system.h"

namespace engine {

SoundSource SoundSource::Create(SoundGroup group) {
    AudioSystem& system = AudioSystem::Get();
    return SoundSource(system.WeakCore(), system.Core().CreateSource(group));
}

// The id is taken along with the core reference, so the moved-from handle has nothing left to
// destroy.
SoundSource::SoundSource(SoundSource&& other) noexcept
    : _core(std::move(other._core)), _id(std::exchange(other._id, {})) {
    other._core.reset();
}

SoundSource& SoundSource::operator=(SoundSource&& other) noexcept {
    // Without this test, assigning a handle to itself would destroy its own source in Release.
    if (this != &other) {
        Release();
        _core = std::move(other._core);
        other._core.reset();
        _id = std::exchange(other._id, {});
    }
    return *this;
}

SoundSource::~SoundSource() {
    Release();
}

// Clearing both members makes a second call harmless. When the core has already gone, there is no
// source left to destroy.
void SoundSource::Release() {
    if (detail::AudioCore* core = Core()) core->DestroySource(_id);
    _core.reset();
    _id = {};
}

// The core outlives every call made through it here: the run owns it and calls come on the main thread.
detail::AudioCore* SoundSource::Core() const {
    return _core.lock().get();
}

detail::SourceSlot* SoundSource::Slot() const {
    detail::AudioCore* core = Core();
    return core ? core->Find(_id) : nullptr;
}

void SoundSource::SetClip(std::shared_ptr<const SoundClip> clip) {
    if (detail::AudioCore* core = Core()) core->SetClip(_id, std::move(clip));
}

void SoundSource::SetClip(std::string_view name) {
    // The clip is looked up through the same core that owns the source, not through the current
    // run's audio system.
    if (detail::AudioCore* core = Core()) core->SetClip(_id, core->LoadClip(name));
}

std::shared_ptr<const SoundClip> SoundSource::Clip() const {
    const detail::SourceSlot* slot = Slot();
    return slot ? slot->clip : nullptr;
}

void SoundSource::Play() {
    if (detail::AudioCore* core = Core()) core->Play(_id);
}

void SoundSource::Pause() {
    if (detail::AudioCore* core = Core()) core->Pause(_id);
}

void SoundSource::Resume() {
    if (detail::AudioCore* core = Core()) core->Resume(_id);
}

void SoundSource::Stop() {
    if (detail::AudioCore* core = Core()) core->Stop(_id);
}

void SoundSource::PlayOneShot(const std::shared_ptr<const SoundClip>& clip, float volumeScale) {
    if (detail::AudioCore* core = Core()) core->PlayOneShot(_id, clip, volumeScale);
}

void SoundSource::PlayOneShot(std::string_view clipName, float volumeScale) {
    if (detail::AudioCore* core = Core()) core->PlayOneShot(_id, core->LoadClip(clipName), volumeScale);
}

bool SoundSource::IsPlaying() const {
    detail::AudioCore* core = Core();
    return core && core->State(_id) == detail::AlState::Playing;
}

bool SoundSource::IsPaused() const {
    detail::AudioCore* core = Core();
    return core && core->State(_id) == detail::AlState::Paused;
}

int SoundSource::OneShotsPlaying() const {
    detail::AudioCore* core = Core();
    return core ? core->OneShotsOf(_id) : 0;
}

float SoundSource::Time() const {
    detail::AudioCore* core = Core();
    return core ? core->Offset(_id) : 0.0f;
}

void SoundSource::SetTime(float seconds) {
    if (detail::AudioCore* core = Core()) core->SetOffset(_id, seconds);
}

float SoundSource::Volume() const {
    const detail::SourceSlot* slot = Slot();
    return slot ? slot->volume : 0.0f;
}

void SoundSource::SetVolume(float volume) {
    if (detail::SourceSlot* slot = Slot()) {
        slot->volume = std::clamp(volume, 0.0f, 1.0f);
        // Clears a running fade so that it cannot overwrite the volume just set. This also drops a
        // cross-fade's pending clip switch, leaving the old clip in place.
        slot->fade = {};
        Core()->ApplyParams(_id);
    }
}

float SoundSource::Pitch() const {
    const detail::SourceSlot* slot = Slot();
    return slot ? slot->pitch : 1.0f;
}

void SoundSource::SetPitch(float pitch) {
    if (detail::SourceSlot* slot = Slot()) {
        slot->pitch = pitch;
        Core()->ApplyParams(_id);
    }
}

bool SoundSource::Loop() const {
    const detail::SourceSlot* slot = Slot();
    return slot && slot->loop;
}

void SoundSource::SetLoop(bool loop) {
    if (detail::SourceSlot* slot = Slot()) {
        slot->loop = loop;
        Core()->ApplyParams(_id);
    }
}

SoundGroup SoundSource::Group() const {
    const detail::SourceSlot* slot = Slot();
    return slot ? slot->group : SoundGroup::Effects;
}

void SoundSource::SetGroup(SoundGroup group) {
    if (detail::SourceSlot* slot = Slot()) {
        slot->group = group;
        Core()->ApplyParams(_id);
    }
}

// The ramp starts from the volume held now, so a new fade can take over halfway through another
// without a jump. From 0.8, a fade to 0.2 over 3 seconds falls by 0.2 a second. Replacing the fade
// also discards a clip switch that was waiting in it.
void SoundSource::FadeTo(float volume, float seconds) {
    detail::SourceSlot* slot = Slot();
    if (!slot) return;
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (seconds <= 0.0f) {
        slot->fade = {};
        slot->volume = volume;
        Core()->ApplyParams(_id);
        return;
    }
    slot->fade = {true, slot->volume, volume, 0.0f, seconds, nullptr};
}

void SoundSource::CrossFadeTo(const std::shared_ptr<const SoundClip>& clip, float seconds, float volume) {
    detail::SourceSlot* slot = Slot();
    if (!slot) return;
    volume = std::clamp(volume, 0.0f, 1.0f);
    // Captures the weak core and the id instead of this, since the handle may be moved or
    // destroyed before the fade-out ends; the source is then looked up afresh. The captured clip
    // pointer keeps the clip alive meanwhile.
    auto switchClip = [core = _core, id = _id, clip, seconds, volume]() {
        auto locked = core.lock();
        detail::SourceSlot* target = locked ? locked->Find(id) : nullptr;
        if (!target) return;
        locked->SetClip(id, clip);
        target->loop = true;
        // Set before Play, so the new clip does not start at the old volume when a fade-in
        // follows.
        target->volume = seconds > 0.0f ? 0.0f : volume;
        locked->Play(id);
        if (seconds > 0.0f) target->fade = {true, 0.0f, volume, 0.0f, seconds / 2.0f, nullptr};
    };
    // A paused or stopped source has nothing to fade out, so it switches at once and, given a
    // time, still fades in over half of it.
    const bool sounding = IsPlaying() && slot->clip;
    if (seconds <= 0.0f || !sounding) {
        slot->fade = {};
        switchClip();
        return;
    }
    // With 4 seconds and a current volume of 0.8, this falls to 0 in 2 seconds; switchClip then
    // starts the new clip and rises to the target in 2 more.
    slot->fade = {true, slot->volume, 0.0f, 0.0f, seconds / 2.0f, std::move(switchClip)};
}

}  // namespace engine
