#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/haptics/haptics.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

/// A button's feedback: its click sound, a haptic preset, and a "button_click" analytics event carrying whichever
/// of its names are set (none set: no event, for buttons whose screen logs the click itself).
class ButtonAudio : public engine::Component {
public:
    static void Describe(engine::Class<ButtonAudio>& type);
    ButtonAudio() = default;
    ButtonAudio(std::string sfx, engine::HapticPreset preset, std::string buttonName, std::string screenName,
                std::string skinName)
        : _sfx(std::move(sfx)),
          _preset(preset),
          _buttonName(std::move(buttonName)),
          _screenName(std::move(screenName)),
          _skinName(std::move(skinName)) {}

    void Play();

protected:
    void OnStart() override;

private:
    std::string _sfx;  // empty: "Button click"
    engine::HapticPreset _preset = engine::HapticPreset::Selection;
    std::string _buttonName;
    std::string _screenName;
    std::string _skinName;
    engine::Subscription _click;
};

}  // namespace game
