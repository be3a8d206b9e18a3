/*
 * Connects the switches and the consent button of the settings screen to audio, haptics, analytics
 * and the profile. OnStart copies the stored positions into the toggles and only then subscribes,
 * after which each change runs its own handler: apply, log, store. The handlers change the profile
 * without saving it; Close does the saving.
 */
#include "meta/setting/setting_controller.h"

#include "ads/core/consent/consent_handle.h"
#include "analytics/firebase/firebase_manager.h"
#include "engine/core/object.h"
#include "engine/haptics/haptics.h"
#include "engine/registry/registry.h"
#include "gameplay/profile/user.h"
#include "meta/common/screen_leave.h"
#include "presentation/audio/audio_control.h"
#include "presentation/loading/loading_overlay.h"

namespace game {
namespace {

using TrevikGames::Core::LoadingOverlay;
using TrevikGames::TrevikAds::ConsentHandle;

// Only an amount of exactly 1 reads as on; 0 or 2 both read as off.
bool Stored(const char* item) {
    return User::GetItemAmount(item) == 1;
}

}  // namespace

void SettingController::OnStart() {
    if (engine::Button* consent = _btnConsent.Get()) {
        consent->GetObject().SetActive(ConsentHandle::IsUserInGDPRGeography());
        // The listener holds a handle rather than a bare this, so a click that arrives after the
        // screen is gone finds null and does nothing.
        const engine::Handle<SettingController> self(this);
        _listeners.push_back(consent->clicked.Subscribe([self] {
            if (SettingController* setting = self.Get()) setting->OnConsentTap();
        }));
    }
    // The positions first, without notifying: opening the screen changes nothing and logs nothing.
    const struct {
        // Each row ties a toggle to its profile item and its handler. Both loops below walk the
        // same rows, so a new switch needs one more row, and a mismatched row would show one
        // setting while changing another.
        engine::Handle<engine::Toggle> toggle;
        const char* item;
        void (SettingController::*listener)(bool);
    } switches[] = {{_bgmToggle, User::Bgm, &SettingController::OnBgmToggle},
                    {_sfxToggle, User::Sfx, &SettingController::OnSfxToggle},
                    {_vibToggle, User::Haptic, &SettingController::OnVibrationToggle}};
    for (const auto& entry : switches)
        if (engine::Toggle* toggle = entry.toggle.Get()) toggle->SetIsOn(Stored(entry.item), false);
    const engine::Handle<SettingController> self(this);
    for (const auto& entry : switches) {
        engine::Toggle* toggle = entry.toggle.Get();
        if (!toggle) continue;
        // The member pointer is copied into the lambda because entry refers to a local array that
        // ends with OnStart.
        _listeners.push_back(toggle->changed.Subscribe([self, listener = entry.listener](bool isOn) {
            if (SettingController* setting = self.Get()) (setting->*listener)(isOn);
        }));
    }
}

void SettingController::OnBgmToggle(bool isOn) {
    AudioControl::SetBgmVolume(isOn ? 1.0f : 0.0f);
    // The volume is set even when there is no AudioControl instance; only the pause needs one.
    // Switching on passes false, which resumes the music.
    if (AudioControl* audio = AudioControl::Instance()) audio->TogglePauseBgm(!isOn);
    FirebaseManager::LogEvent(isOn ? "Home_Music_On" : "Home_Music_Off");
    User::SetItem(User::Bgm, isOn ? 1 : 0);
}

void SettingController::OnSfxToggle(bool isOn) {
    AudioControl::SetSfxVolume(isOn ? 1.0f : 0.0f);
    FirebaseManager::LogEvent(isOn ? "Home_Sfx_On" : "Home_Sfx_Off");
    User::SetItem(User::Sfx, isOn ? 1 : 0);
}

void SettingController::OnVibrationToggle(bool isOn) {
    engine::Haptics::SetEnabled(isOn);
    FirebaseManager::LogEvent(isOn ? "Home_Haptic_On" : "Home_Haptic_Off");
    User::SetItem(User::Haptic, isOn ? 1 : 0);
}

void SettingController::OnConsentTap() {
    // The overlay goes up before the form is requested, and within this class only the form's
    // callback lowers it again, whatever the answer was.
    LoadingOverlay::ToggleLoading(true);
    // The form's answer comes on the frame loop, after this screen may have gone: it only lowers the overlay.
    ConsentHandle::ShowConsentForm([](bool) { LoadingOverlay::ToggleLoading(false); });
}

void SettingController::Close() {
    // A refusal skips the save as well as the close. When leaving is allowed, the profile is saved
    // before the screen starts to close.
    if (!ScreenLeave::CanLeave(this)) return;
    User::Save();
    ScreenLeave::Close(*this);
}

void SettingController::Describe(engine::Class<SettingController>& type) {
    // The registered field names have no leading underscore, unlike the members, so the two
    // spellings cannot be swapped.
    type.Field("btnConsent", &SettingController::_btnConsent)
        .Field("bgmToggle", &SettingController::_bgmToggle)
        .Field("sfxToggle", &SettingController::_sfxToggle)
        .Field("vibToggle", &SettingController::_vibToggle)
        .Operation("Close", &SettingController::Close)
        .Operation("OnConsentTap", &SettingController::OnConsentTap)
        .Operation("OnBgmToggle", &SettingController::OnBgmToggle)
        .Operation("OnSfxToggle", &SettingController::OnSfxToggle)
        .Operation("OnVibrationToggle", &SettingController::OnVibrationToggle);
}

}  // namespace game
