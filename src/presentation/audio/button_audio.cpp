/*
 * Connects a button's click to Play, which requests the sound, plays the haptic and logs the
 * click. OnStart subscribes when the same object has a Button; without one, Play can still be
 * called directly.
 */
#include "presentation/audio/button_audio.h"

#include <vector>

#include "engine/core/object.h"
#include "engine/registry/registry.h"
#include "engine/ui/widgets/selectable.h"
#include "presentation/audio/audio_control.h"
#include "presentation/audio/button_click_log.h"

namespace game {

void ButtonAudio::Describe(engine::Class<ButtonAudio>& type) {
    type.Field("_sfx", &ButtonAudio::_sfx)
        .Field("_preset", &ButtonAudio::_preset)
        .Field("_buttonName", &ButtonAudio::_buttonName)
        .Field("_screenName", &ButtonAudio::_screenName)
        .Field("_skinName", &ButtonAudio::_skinName)
        .Operation("Play", &ButtonAudio::Play);
}

void ButtonAudio::OnStart() {
    if (auto* button = GetObject().GetComponent<engine::Button>()) {
        // The callback holds a handle instead of this, so a click after the component is gone does
        // nothing.
        const engine::Handle<ButtonAudio> self(this);
        _click = button->clicked.Subscribe([self] {
            if (ButtonAudio* audio = self.Get()) audio->Play();
        });
    }
}

void ButtonAudio::Play() {
    if (AudioControl* audio = AudioControl::Instance()) audio->PlayOneShot(_sfx.empty() ? "Button click" : _sfx);
    engine::Haptics::Play(_preset);
    ButtonClickParameters parameters;
    // Empty names are left out: with just _screenName set, the event carries the single parameter
    // screen_name.
    if (!_buttonName.empty()) parameters.emplace_back("button_name", _buttonName);
    if (!_screenName.empty()) parameters.emplace_back("screen_name", _screenName);
    if (!_skinName.empty()) parameters.emplace_back("skin_name", _skinName);
    if (!parameters.empty()) LogButtonClick(parameters);
}

}  // namespace game
