/*
 * Ties one sound source to a component's life: OnCreate makes it from the authored fields,
 * enabling may start it, disabling stops it and destruction frees it.
 */
#include "engine/audio/sound_emitter.h"

#include "engine/registry/registry.h"

namespace engine {

void SoundEmitter::Describe(Class<SoundEmitter>& type) {
    type.Field("_clipName", &SoundEmitter::_clipName)
        .Field("_group", &SoundEmitter::_group)
        .Field("_playOnEnable", &SoundEmitter::_playOnEnable)
        .Field("_volume", &SoundEmitter::_volume)
        .Field("_pitch", &SoundEmitter::_pitch)
        .Field("_loop", &SoundEmitter::_loop);
}

void SoundEmitter::SetClipName(std::string name) {
    _clipName = std::move(name);
    // Before creation only the name is stored; OnCreate hands it over.
    if (_source) _source.SetClip(_clipName);
}

void SoundEmitter::OnCreate() {
    _source = SoundSource::Create(_group);
    _source.SetVolume(_volume);
    _source.SetPitch(_pitch);
    _source.SetLoop(_loop);
    if (!_clipName.empty()) _source.SetClip(_clipName);
}

void SoundEmitter::OnEnable() {
    if (_playOnEnable) _source.Play();
}

void SoundEmitter::OnDisable() {
    _source.Stop();
}

void SoundEmitter::OnDestroy() {
    // Move-assigning an empty handle releases the old source at once, without waiting for the
    // component's destructor.
    _source = SoundSource();
}

}  // namespace engine
