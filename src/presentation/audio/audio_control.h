#pragma once

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_emitter.h"
#include "engine/content/data_asset.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/tween/tween.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

/// Names a clip for the sound service: one file per clip in the resources folder "Sounds", read at start.
class SoundClipAsset : public engine::DataAsset {
public:
    static void Describe(engine::Class<SoundClipAsset>& type);
    std::string name;  // what the game calls it: "Button click"
    std::string file;  // the sound file: "sounds/button_click"
};

/// The game's one sound service, alive for the whole run. One-shot effects share the "Main" channel; music and
/// longer effects play on pooled entries addressed by clip name and category, grouped so a whole group can be
/// paused, resumed or stopped. Each group holds one music entry, which cross-fades to a new clip. Idle entries are
/// freed after 30 s and the pool is trimmed back towards ten. Main thread only.
class AudioControl : public engine::Component {
public:
    enum class Category { Sfx = 0, Bgm = 1 };
    enum class State { Idle = 0, Playing = 1, Pause = 2, Free = 3 };
    static constexpr int PoolSize = 10;
    static constexpr std::string_view GroupDefaultSfx = "DefaultSfx";
    static constexpr std::string_view GroupDefaultBgm = "DefaultBgm";
    static constexpr std::string_view MainAudio = "Main";

    /// One pooled entry and its source, on its own child object.
    class AudioData {
    public:
        static constexpr float DeactiveLimit = 30.0f;  // seconds idle before the entry may be reused

        std::string name;  // "<clip>_<category>", or "Main"
        engine::Handle<engine::SoundEmitter> audioSource;
        std::shared_ptr<const engine::SoundClip> clip;
        std::string clipName;  // the clip's name in the table (its file may be named otherwise)
        State state = State::Idle;
        float volume = 1.0f;  // before the category's volume
        float pitch = 1.0f;
        bool loop = false;
        Category category = Category::Sfx;
        float lastActiveTime = 0.0f;  // scaled seconds
        std::string group;
        float interval = 0.0f;  // least seconds between two starts
        float lastPlayTime = -std::numeric_limits<float>::infinity();

        /// Clip (only when it differs, so playing music is not restarted), loop, pitch and the effective volume.
        void SetupAudioSource();
        /// Starts the source unless the interval forbids it; a clip that does not loop marks the entry Idle once
        /// its length has passed, unless a later play or a state change came first.
        void Play();
        /// Cancels running fades. A fade's pending step (the stop after a fade-out, the switch of a cross-fade) runs
        /// at once when `finishPending`; otherwise only a pending switch's clip is taken, silently.
        void KillTweens(bool finishPending = false);
        void UpdateParams(float newVolume, float newPitch, bool newLoop);
        void Stop();
        void Pause();
        void UnPause();

        engine::SoundSource* Source() const;

    private:
        friend class AudioControl;
        enum class Pending { None, Stop, Switch };
        void RunPending(bool fully);
        Pending _pending = Pending::None;
        std::shared_ptr<const engine::SoundClip> _switchClip;
        std::string _switchClipName;
        float _switchVolume = 1.0f;
        float _switchPitch = 1.0f;
        uint32_t _plays = 0;  // which play a clip-length wait belongs to
        std::weak_ptr<AudioData> _self;
    };

    static void Describe(engine::Class<AudioControl>& type);

    /// The live service; when there is none one is made on a new object "AudioControl_AutoCreated", except once
    /// the run's service has been destroyed (the run is ending): then null.
    static AudioControl* Instance();

    static float SfxVolume();
    static void SetSfxVolume(float volume);
    static float BgmVolume();
    static void SetBgmVolume(float volume);

    /// Every clip that starts sounding, by the game's clip name (the trace and tests listen).
    static engine::Event<const std::string&>& Played();

    void PlayOneShot(std::string_view sfxName, float volume = 1.0f);
    void PlaySfx(std::string_view clipName, float volume = 1.0f, float pitch = 1.0f, bool loop = false,
                 float fadeTime = 0.0f, std::string_view group = GroupDefaultSfx);
    void PlayBgm(std::string_view clipName, float volume = 1.0f, float pitch = 1.0f, float fadeTime = 0.0f,
                 std::string_view group = GroupDefaultBgm);
    void PauseClip(std::string_view clipName);
    void PauseGroup(std::string_view group);
    void ResumeGroup(std::string_view group);
    void TogglePauseBgm(bool isOn);
    void TogglePauseSfx(bool isOn);
    void StopClip(std::string_view clipName);
    void StopClip(std::string_view clipName, float fadeTime);
    void StopGroup(std::string_view group);
    void StopAll();
    void SetVolumeForClip(std::string_view name, float volume);
    void SetVolumeForClip(std::string_view clipName, Category category, float volume);
    void CreateAudioData(std::string_view clipName, Category category, float volume, float pitch, bool loop,
                         std::string_view group);
    void SetIntervalForClip(std::string_view clipName, Category category, float interval);
    /// Fills the clip table from "resources/Sounds" when it is empty.
    void LoadClip();
    /// Adds a clip under a name unless the name is taken (the first one stays).
    void AddClip(std::string name, const std::shared_ptr<const engine::SoundClip>& clip);

    const std::vector<std::shared_ptr<AudioData>>& Pool() const { return _pool; }
    /// The entry of that name, any state, or null.
    AudioData* FindEntry(std::string_view name) const;
    static std::string EntryName(std::string_view clipName, Category category);

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void TogglePauseCategory(Category category, bool isOn);  // pauses what plays, or resumes what was paused
    void Play(std::string_view clipName, Category category, float volume, float pitch, bool loop, float fadeTime,
              std::string_view group);
    void Start(AudioData& entry, float fadeTime);
    void CrossFade(AudioData& entry, std::shared_ptr<const engine::SoundClip> clip, std::string_view clipName,
                   float volume, float pitch, float fadeTime);
    AudioData& CreateMain();
    AudioData& NewEntry(const std::string& name);
    AudioData* FirstLiveWithClip(std::string_view clipName) const;
    void StopEntry(AudioData& entry);
    void RefreshVolumes(Category category);
    std::shared_ptr<const engine::SoundClip> FindClip(std::string_view name) const;

    std::unordered_map<std::string, std::shared_ptr<const engine::SoundClip>> _allAudioClips;
    std::vector<std::shared_ptr<AudioData>> _pool;
    bool _isInstance = false;
};

}  // namespace game
