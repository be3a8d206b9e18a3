// The source side of the sound code: sources, their pooled one-shot voices, fades and the app's pause.

#define AL_ALEXT_PROTOTYPES
#include "engine/audio/audio_core.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <utility>

#include "engine/core/hook_guard.h"

namespace engine::detail {
namespace {
constexpr float kMinPitch = 0.05f;  // OpenAL refuses zero; below this nothing is audible anyway
constexpr float kMaxPitch = 8.0f;
}  // namespace

// Name 0, a slot that got no OpenAL source, reads as Initial, so callers can ask without checking
// first.
AlState AudioCore::StateOf(unsigned al) {
    if (!al) return AlState::Initial;
    ALint state = AL_INITIAL;
    alGetSourcei(al, AL_SOURCE_STATE, &state);
    switch (state) {
        case AL_PLAYING:
            return AlState::Playing;
        case AL_PAUSED:
            return AlState::Paused;
        case AL_STOPPED:
            return AlState::Stopped;
        default:
            return AlState::Initial;
    }
}

// Reuses the slot freed last or grows the table. Growing can move the slots, so a pointer from
// Find must not be kept across this call. When no OpenAL source can be made, `al` stays 0 and the
// id is still valid, only silent.
SourceId AudioCore::CreateSource(SoundGroup group) {
    EnsureDevice();
    uint32_t index;
    if (!_freeSources.empty()) {
        index = _freeSources.back();
        _freeSources.pop_back();
    } else {
        index = static_cast<uint32_t>(_sources.size());
        _sources.emplace_back();
    }
    SourceSlot& slot = _sources[index];
    const uint32_t generation = slot.generation;
    slot = SourceSlot{};
    slot.generation = generation;
    slot.used = true;
    slot.group = group;
    slot.al = NewAlSource();
    return {index, generation};
}

void AudioCore::DestroySource(SourceId id) {
    SourceSlot* slot = Find(id);
    if (!slot) return;
    StopVoicesOf(id);
    if (slot->al) {
        alSourceStop(slot->al);
        alDeleteSources(1, &slot->al);
    }
    // The raised generation makes old ids stale. After {3, 1} is destroyed, the next source in
    // slot 3 is {3, 2}, and Find({3, 1}) returns null.
    const uint32_t generation = slot->generation + 1;
    *slot = SourceSlot{};
    slot->generation = generation;
    _freeSources.push_back(id.index);
}

SourceSlot* AudioCore::Find(SourceId id) {
    if (id.index >= _sources.size()) return nullptr;
    SourceSlot& slot = _sources[id.index];
    return slot.used && slot.generation == id.generation ? &slot : nullptr;
}

// Volume is held to 0 to 1, but `scale` only from below, so a one-shot may be louder than its
// owner. Volume 0.5, scale 1.5 and a group gain of 0.8 give 0.6.
float AudioCore::GainOf(const SourceSlot& slot, float scale) const {
    return std::clamp(slot.volume, 0.0f, 1.0f) * std::max(scale, 0.0f) * _mixer.Gain(slot.group);
}

void AudioCore::SetClip(SourceId id, std::shared_ptr<const SoundClip> clip) {
    SourceSlot* slot = Find(id);
    if (!slot) return;
    if (slot->al) {
        alSourceStop(slot->al);
        // OpenAL refuses to change the buffer of a playing or paused source, hence the stop above.
        // If the new clip yields no buffer, the source is left with none. One-shots already
        // started play on.
        alSourcei(slot->al, AL_BUFFER, 0);
        if (const unsigned buffer = BufferFor(clip)) alSourcei(slot->al, AL_BUFFER, static_cast<ALint>(buffer));
    }
    slot->held = false;
    slot->clip = std::move(clip);
}

// Copies the slot's values into OpenAL. Writing to the slot alone changes nothing audible until
// this runs.
void AudioCore::ApplyParams(SourceId id) {
    SourceSlot* slot = Find(id);
    if (!slot) return;
    const float pitch = std::clamp(slot->pitch, kMinPitch, kMaxPitch);
    if (slot->al) {
        alSourcef(slot->al, AL_GAIN, GainOf(*slot, 1.0f));
        alSourcef(slot->al, AL_PITCH, pitch);
        alSourcei(slot->al, AL_LOOPING, slot->loop ? AL_TRUE : AL_FALSE);
    }
    // One-shots follow later changes to their owner's volume and pitch, each keeping its own
    // scale. Looping is left out, as a one-shot plays through once.
    for (Voice& voice : _voices)
        if (Same(voice.owner, id)) {
            alSourcef(voice.al, AL_GAIN, GainOf(*slot, voice.scale));
            alSourcef(voice.al, AL_PITCH, pitch);
        }
}

// The mixer's change hook calls this, so a new group gain reaches sources that are already
// playing.
void AudioCore::ApplyAllGains() {
    for (uint32_t i = 0; i < _sources.size(); ++i)
        if (_sources[i].used) ApplyParams({i, _sources[i].generation});
}

void AudioCore::Play(SourceId id) {
    SourceSlot* slot = Find(id);
    if (!slot || !slot->clip || !slot->al) return;
    ApplyParams(id);
    alSourcePlay(slot->al);  // restarts one that is already playing
    slot->held = false;
    // Started and then paused at once, because SetAppPaused(false) only goes on with a held source
    // that is in the paused state.
    if (_appPaused) {
        alSourcePause(slot->al);
        slot->held = true;
    }
}

void AudioCore::Pause(SourceId id) {
    SourceSlot* slot = Find(id);
    if (!slot) return;
    // Only what is sounding is held; a held one becomes the caller's pause and stays paused with the app back.
    if (StateOf(slot->al) == AlState::Playing) alSourcePause(slot->al);
    slot->held = false;
    for (Voice& voice : _voices)
        if (Same(voice.owner, id)) {
            if (StateOf(voice.al) == AlState::Playing) alSourcePause(voice.al);
            voice.held = false;
        }
}

void AudioCore::Resume(SourceId id) {
    SourceSlot* slot = Find(id);
    if (!slot) return;
    // A stopped or never started source stays silent: only a paused one goes on.
    auto resume = [this](unsigned al, bool& held) {
        if (StateOf(al) != AlState::Paused) return;
        // With the app paused, the caller's resume only marks the source as held; it sounds when
        // the app comes back.
        if (_appPaused)
            held = true;
        else
            alSourcePlay(al);
    };
    resume(slot->al, slot->held);
    for (Voice& voice : _voices)
        if (Same(voice.owner, id)) resume(voice.al, voice.held);
}

void AudioCore::Stop(SourceId id) {
    SourceSlot* slot = Find(id);
    if (!slot) return;
    if (slot->al) alSourceStop(slot->al);
    slot->held = false;
    // Clearing the fade also drops its `then`, so a fade cut short here does not run its ending.
    slot->fade = Fade{};
    StopVoicesOf(id);
}

void AudioCore::StopVoicesOf(SourceId id) {
    for (Voice& voice : _voices)
        if (Same(voice.owner, id)) {
            alSourceStop(voice.al);
            voice.owner = {};
            voice.held = false;
        }
}

void AudioCore::PlayOneShot(SourceId id, const std::shared_ptr<const SoundClip>& clip, float scale) {
    SourceSlot* slot = Find(id);
    if (!slot || !clip || !_context) return;
    const unsigned buffer = BufferFor(clip);
    if (!buffer) return;
    Voice* voice = nullptr;
    // An idle voice is taken first, then a new one while the pool is below kVoices, and only then
    // a busy one. Paused voices, held ones included, do not count as idle.
    for (Voice& candidate : _voices) {
        const AlState state = StateOf(candidate.al);
        if (state == AlState::Initial || state == AlState::Stopped) {
            voice = &candidate;
            break;
        }
    }
    if (!voice && _voices.size() < kVoices) {
        if (const unsigned al = NewAlSource()) voice = &_voices.emplace_back(Voice{.al = al});
    }
    if (!voice) {
        // The pool is full: the oldest one-shot gives way to the new one.
        voice = &*std::min_element(_voices.begin(), _voices.end(),
                                   [](const Voice& a, const Voice& b) { return a.serial < b.serial; });
        // Needed before the new buffer is attached below, which OpenAL would refuse on a voice
        // still playing or paused.
        alSourceStop(voice->al);
    }
    voice->owner = id;
    voice->scale = scale;
    voice->serial = ++_serial;
    voice->clip = clip;
    voice->held = false;
    alSourcei(voice->al, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(voice->al, AL_LOOPING, AL_FALSE);
    alSourcef(voice->al, AL_GAIN, GainOf(*slot, scale));
    alSourcef(voice->al, AL_PITCH, std::clamp(slot->pitch, kMinPitch, kMaxPitch));
    alSourcePlay(voice->al);
    if (_appPaused) {
        alSourcePause(voice->al);
        voice->held = true;
    }
}

// A held source reports Playing, so the app's pause does not look to the caller like a pause or an
// ending.
AlState AudioCore::State(SourceId id) {
    SourceSlot* slot = Find(id);
    if (!slot) return AlState::Initial;
    return slot->held ? AlState::Playing : StateOf(slot->al);
}

float AudioCore::Offset(SourceId id) {
    SourceSlot* slot = Find(id);
    if (!slot || !slot->al) return 0.0f;
    ALfloat seconds = 0.0f;
    alGetSourcef(slot->al, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void AudioCore::SetOffset(SourceId id, float seconds) {
    SourceSlot* slot = Find(id);
    if (!slot || !slot->al || !slot->clip) return;
    alSourcef(slot->al, AL_SEC_OFFSET, std::clamp(seconds, 0.0f, slot->clip->Length()));
}

// Counts one-shots the caller has paused as well, unlike VoicesSounding, which leaves those out.
int AudioCore::OneShotsOf(SourceId id) {
    int count = 0;
    for (Voice& voice : _voices)
        if (Same(voice.owner, id) &&
            (voice.held || StateOf(voice.al) == AlState::Playing || StateOf(voice.al) == AlState::Paused))
            ++count;
    return count;
}

int AudioCore::VoicesSounding() {
    int count = 0;
    for (Voice& voice : _voices)
        if (voice.held || StateOf(voice.al) == AlState::Playing) ++count;
    return count;
}

void AudioCore::SetAppPaused(bool paused) {
    if (_appPaused == paused) return;
    _appPaused = paused;
    auto apply = [paused](unsigned al, bool& held) {
        // Only what is playing now gets marked as held, so a source the caller paused earlier
        // stays paused when the app returns.
        if (paused && StateOf(al) == AlState::Playing) {
            alSourcePause(al);
            held = true;
        } else if (!paused && held) {
            held = false;
            if (StateOf(al) == AlState::Paused) alSourcePlay(al);
        }
    };
    for (SourceSlot& slot : _sources)
        if (slot.used && slot.al) apply(slot.al, slot.held);
    for (Voice& voice : _voices)
        apply(voice.al, voice.held);
}

void AudioCore::Update(float unscaledSeconds) {
    std::vector<std::function<void()>> finished;
    for (uint32_t i = 0; i < _sources.size(); ++i) {
        SourceSlot& slot = _sources[i];
        if (!slot.used || !slot.fade.active) continue;
        Fade& fade = slot.fade;
        fade.elapsed += std::max(unscaledSeconds, 0.0f);
        // A fade without a duration reaches its end on the next update. From 1 to 0 over 2
        // seconds, 0.5 seconds in, t is 0.25 and the volume 0.75.
        const float t = fade.duration > 0.0f ? std::min(fade.elapsed / fade.duration, 1.0f) : 1.0f;
        slot.volume = fade.from + (fade.to - fade.from) * t;
        ApplyParams({i, slot.generation});
        if (t >= 1.0f) {
            fade.active = false;
            // The ending is moved out of the slot with the fade already inactive, so the callback
            // can start another fade on the same source without losing it.
            if (fade.then) finished.push_back(std::exchange(fade.then, nullptr));
        }
    }
    // Run after the loop: a callback may make sources and move the table.
    for (auto& then : finished)
        Guarded("A sound fade's ending", then);
    // A voice that has ended gives up its owner and its clip, but its OpenAL source stays in the
    // pool for the next one-shot. Paused voices are left alone.
    for (Voice& voice : _voices)
        if (voice.owner.index != UINT32_MAX && StateOf(voice.al) == AlState::Stopped) {
            voice.owner = {};
            voice.clip.reset();
        }
    if (_kind == DeviceKind::Silent && unscaledSeconds > 0.0f) {
        // Keep silent sources moving so that they end on time; a long frame is not worth mixing in full.
        const int frames = static_cast<int>(std::min(unscaledSeconds, 0.25f) * static_cast<float>(_silentRate));
        std::vector<float> scratch(static_cast<size_t>(frames) * 2);
        if (frames > 0) alcRenderSamplesSOFT(static_cast<ALCdevice*>(_device), scratch.data(), frames);
    }
}

}  // namespace engine::detail
