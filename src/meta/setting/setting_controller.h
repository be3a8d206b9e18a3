#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/widgets/selectable.h"
#include "engine/ui/widgets/toggle.h"
#include "presentation/screens/controller.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

/// The settings popup, scene "Setting", stacked from Home: music, sound effects and vibration switches that take
/// their positions from the profile and apply each change at once (stored in the profile), and a privacy button
/// for players whose region asks for the consent form. Its Close button saves and closes; the back key closes
/// without saving (the changes wait in the profile for its next save).
class SettingController : public Vx::View::Controller {
public:
    static constexpr const char* SETTING_SCENE_NAME = "Setting";

    static void Describe(engine::Class<SettingController>& type);

    std::string SceneName() const override { return SETTING_SCENE_NAME; }

    void OnBgmToggle(bool isOn);
    void OnSfxToggle(bool isOn);
    void OnVibrationToggle(bool isOn);
    void Close();
    void OnConsentTap();

protected:
    void OnStart() override;

private:
    engine::Handle<engine::Button> _btnConsent;
    engine::Handle<engine::Toggle> _bgmToggle;
    engine::Handle<engine::Toggle> _sfxToggle;
    engine::Handle<engine::Toggle> _vibToggle;

    std::vector<engine::Subscription> _listeners;
};

}  // namespace game
