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

void RegisterAudioClasses(engine::Registry& registry) {
    using engine::HapticPreset;
    // The engine does not name its haptic presets for files yet; button feedback is the first to author them.
    if (!registry.FindEnum(typeid(HapticPreset)))
        registry.RegisterEnum<HapticPreset>("engine::HapticPreset", {{"Selection", HapticPreset::Selection},
                                                                     {"Success", HapticPreset::Success},
                                                                     {"Warning", HapticPreset::Warning},
                                                                     {"Failure", HapticPreset::Failure},
                                                                     {"LightImpact", HapticPreset::LightImpact},
                                                                     {"MediumImpact", HapticPreset::MediumImpact},
                                                                     {"HeavyImpact", HapticPreset::HeavyImpact},
                                                                     {"Rigid", HapticPreset::Rigid},
                                                                     {"Soft", HapticPreset::Soft}});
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
