/*
 * Registers the eight audio types of this folder under fixed names, in a single call.
 */
#include "presentation/audio/audio_classes.h"

#include "engine/registry/registry.h"
#include "presentation/audio/audio_control.h"
#include "presentation/audio/audio_manager.h"
#include "presentation/audio/audio_mixer.h"
#include "presentation/audio/button_audio.h"
#include "presentation/audio/sound_and_vibration.h"
#include "presentation/audio/static_method_wrapper.h"
#include "presentation/audio/toggle_active_object.h"

namespace game {

// Each name is a string of its own, not derived from the type, so renaming a class leaves its
// registered name as it was; whatever refers to a type by that name depends on the string staying
// the same.
void RegisterAudioClasses(engine::Registry& registry) {
    registry.Register<SoundClipAsset>("game::SoundClipAsset");
    registry.Register<AudioControl>("game::AudioControl");
    registry.Register<ButtonAudio>("game::ButtonAudio");
    registry.Register<ToggleActiveObject>("game::ToggleActiveObject");
    registry.Register<StaticMethodWrapper>("game::StaticMethodWrapper");
    registry.Register<AudioMixer>("game::AudioMixer");
    registry.Register<AudioManager>("game::AudioManager");
    registry.Register<SoundAndVibration>("game::SoundAndVibration");
}

}  // namespace game
