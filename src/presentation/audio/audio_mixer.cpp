/*
 * Looks a parameter name up in the exposed map and reads or sets the level of its group in the
 * audio system's mixer, which holds the level itself.
 */
#include "presentation/audio/audio_mixer.h"

#include "engine/audio/audio_system.h"
#include "engine/registry/registry.h"

namespace game {

const engine::SoundGroup* AudioMixer::Find(std::string_view name) const {
    for (const auto& [key, group] : exposed)
        if (key == name) return &group;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) const {
    const engine::SoundGroup* group = Find(name);
    if (!group) return false;
    engine::AudioSystem::Get().GetMixer().SetLevel(*group, decibels);
    return true;
}

// For an unknown name, decibels keeps whatever the caller put in it, so test the result first.
bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    const engine::SoundGroup* group = Find(name);
    if (!group) return false;
    decibels = engine::AudioSystem::Get().GetMixer().Level(*group);
    return true;
}

void AudioMixer::Describe(engine::Class<AudioMixer>& type) {
    type.Field("exposed", &AudioMixer::exposed);
}

}  // namespace game
