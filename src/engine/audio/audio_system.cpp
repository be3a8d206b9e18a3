/*
 * Passes device, clip, mixer, pause and update calls on to the audio core it holds. One-shots
 * started here, by name or by clip, share a single effects source that is made when first needed.
 * That source must go before the core, which fixes the order of teardown.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/audio_core.h"
#include "engine/audio/sound_source.h"
#include "engine/core/run.h"

namespace engine {

struct AudioSystem::Shared {
    SoundSource effects;  // made on the first system one-shot
};

AudioSystem::AudioSystem() : _shared(std::make_unique<Shared>()) {
    Run* run = Run::TryCurrent();
    // Outside a run, clip names are looked up under "assets" in the working directory.
    _core = std::make_shared<detail::AudioCore>(run ? run->Options().assetDir : std::filesystem::path("assets"));
}

AudioSystem::~AudioSystem() {
    _shared.reset();  // its source goes before the device
}

AudioSystem& AudioSystem::Get() {
    return PerRun<AudioSystem>();
}

AudioSystem* AudioSystem::TryGet() {
    Run* run = Run::TryCurrent();
    return run ? run->Statics().Find<AudioSystem>() : nullptr;
}

bool AudioSystem::OpenLoopback(int sampleRate) {
    return _core->OpenLoopback(sampleRate);
}

void AudioSystem::OpenSilent() {
    _core->OpenSilent();
}

std::vector<float> AudioSystem::Render(int frames) {
    return _core->RenderLoopback(frames);
}

// False until a device has been opened. The silent one counts, since sources still run their
// length on it.
bool AudioSystem::HasDevice() const {
    using Kind = detail::AudioCore::DeviceKind;
    const Kind kind = _core->Kind();
    return kind == Kind::Speakers || kind == Kind::Loopback || kind == Kind::Silent;
}

std::shared_ptr<const SoundClip> AudioSystem::Clip(std::string_view name) {
    return _core->LoadClip(name);
}

Mixer& AudioSystem::GetMixer() {
    return _core->GetMixer();
}

void AudioSystem::PlayOneShot(std::string_view clipName, float volume) {
    PlayOneShot(Clip(clipName), volume);
}

void AudioSystem::PlayOneShot(std::shared_ptr<const SoundClip> clip, float volume) {
    // A name that failed to load arrives here as null and ends before the shared source is made.
    if (!clip) return;
    if (!_shared->effects) _shared->effects = SoundSource::Create(SoundGroup::Effects);
    _shared->effects.PlayOneShot(std::move(clip), volume);
}

void AudioSystem::SetAppPaused(bool paused) {
    _core->SetAppPaused(paused);
}

void AudioSystem::Update(float unscaledSeconds) {
    _core->Update(unscaledSeconds);
}

int AudioSystem::VoicesSounding() const {
    return _core->VoicesSounding();
}

}  // namespace engine
