#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_emitter.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/haptics/haptics.h"
#include "engine/task/routine.h"
#include "engine/task/task.h"

namespace game {

/// The player's sound, music and vibration switches, stored as the preference "USER_SETTING".
struct UserSettingData {
    bool IsSoundOn = true;
    bool IsVibrationOn = true;
    bool IsMusicOn = true;

    std::string ToJson() const;
    /// False, with `error` set, when the text is not such a record; `data` is then unchanged.
    static bool FromJson(const std::string& json, UserSettingData& data, std::string& error);
};

/// An older sound service beside AudioControl that the game does not use: effects in rotation over ten sources,
/// one looping music source with a short fade between tunes, a single effect source, and vibration, each switched
/// on or off by the stored settings. Clips are the resources "Audio/<name>". One instance for the run.
class SoundAndVibration : public engine::Component {
public:
    static constexpr const char* SETTING_SAVE_ID = "USER_SETTING";
    static constexpr int _maxAudioSource = 10;
    static constexpr const char* _resourceAudioClipPath = "Audio/";
    static constexpr float _vibrationResetTime = 0.01f;  // seconds before the next vibration may start
    static constexpr float kMusicFadeSeconds = 0.2f;     // each way, unscaled

    /// The live one; when there is none, one is made on a new object "SoundAndVibration_AutoCreated".
    static SoundAndVibration* Instance();

    /// The next of the rotating sources plays the clip; a pitch range above 0 gives it a random pitch around 1
    /// (and a source keeps the pitch it was last given).
    void PlaySound(std::string_view name, float volume = 1.0f, float randomPitchRange = 0.0f);
    void PlaySound(std::shared_ptr<const engine::SoundClip> clip, float volume = 1.0f, float randomPitchRange = 0.0f);
    /// The single effect source plays the clip.
    void PlaySoundFx(std::shared_ptr<const engine::SoundClip> clip, float volume = 1.0f, bool isLoop = false);
    /// Sets the clip on the single effect source and stops that source.
    void StopSound(std::shared_ptr<const engine::SoundClip> clip);
    /// Stops the first rotating source whose clip has that name (the clip file's), and clears its clip.
    void StopSound(std::string_view name);
    void PlayMusic(std::string_view name);
    /// Fades the music out, switches to the clip (playing it when music is on) and fades in to `volume`.
    void PlayMusic(std::shared_ptr<const engine::SoundClip> clip, float volume = 1.0f);
    void StopMusic();
    void SwitchAudioSetting(bool value);
    void SwitchMusicSetting(bool value);
    void SwitchVibrationSetting(bool value);
    void SaveSetting();
    const UserSettingData& GetUserSetting() const { return _userSetting; }
    /// Plays the haptic preset when vibration is on and the last one has had its moment.
    void Vibrate(engine::HapticPreset preset);

    /// A clip by name from "Audio/", or null (logged).
    std::shared_ptr<const engine::SoundClip> FindClip(std::string_view name);

    engine::Event<bool>& OnSoundToggled() { return _onSoundToggled; }
    engine::Event<bool>& OnMusicToggled() { return _onMusicToggled; }
    engine::Event<bool>& OnVibrationToggled() { return _onVibrationToggled; }

    /// The rotating sources, next first.
    const std::deque<engine::Handle<engine::SoundEmitter>>& SoundSources() const { return _soundAudioSources; }
    engine::SoundSource* MusicSource() const;
    engine::SoundSource* EffectSource() const;

protected:
    void OnCreate() override;

private:
    void LoadSetting();
    engine::Task<> Co_SwitchMusic(std::shared_ptr<const engine::SoundClip> clip, float volume);
    engine::Task<> Co_ReadyVibration();

    std::deque<engine::Handle<engine::SoundEmitter>> _soundAudioSources;
    engine::Handle<engine::SoundEmitter> _currentMusicAudioSource;
    engine::Handle<engine::SoundEmitter> _curSoundAudioSource;
    // Named after the clips it would hold; nothing fills it, so every lookup reads the resources.
    std::unordered_map<std::string, std::shared_ptr<const engine::SoundClip>> _catchedAudioClips;
    engine::Event<bool> _onSoundToggled;
    engine::Event<bool> _onMusicToggled;
    engine::Event<bool> _onVibrationToggled;
    UserSettingData _userSetting;
    bool _isVibrationReady = true;
    bool _isInstance = false;
    engine::RoutineHandle _musicSwitch;
};

}  // namespace game
