#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/haptics/haptics.h"
#include "engine/prefs/preferences.h"
#include "engine/prefs/temp_folder.h"
#include "presentation/audio/audio_manager.h"
#include "presentation/audio/sound_and_vibration.h"
#include "presentation/presentation_classes.h"

namespace {

using game::AudioManager;
using game::SoundAndVibration;

/// A run on the game's assets with stored preferences (what `earlier` left, if anything), this layer's classes,
/// sound going nowhere and the log captured.
struct DormantSound : ::testing::Test {
    void Start(const std::function<void(engine::Preferences&)>& earlier = {}) {
        engine::Log::SetEcho(false);
        engine::RunOptions options;
        if (const char* assets = std::getenv("NL_ASSETS")) options.assetDir = assets;
        options.dataDir = data.Path();
        run = std::make_unique<engine::Run>(options);
        std::string error;
        auto prefs = engine::Preferences::Open(data.Path(), &error);
        ASSERT_TRUE(prefs) << error;
        if (earlier) earlier(*prefs);
        run->AttachPreferences(std::move(prefs));
        game::RegisterPresentationClasses(run->GetRegistry());
        engine::AudioSystem::Get().OpenSilent();
        log = std::make_unique<engine::LogCapture>();
    }
    ~DormantSound() override {
        log.reset();
        run.reset();
        engine::Log::SetEcho(true);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            run->Frame(1.0 / 60.0);
    }
    engine::Preferences& Prefs() { return *run->Prefs(); }
    float MixerLevel(const char* parameter) {
        float decibels = 0.0f;
        EXPECT_TRUE(AudioManager::Instance()->Mixer()->GetFloat(parameter, decibels)) << parameter;
        return decibels;
    }

    test::TempFolder data;  // before the run, which keeps its preferences there
    std::unique_ptr<engine::Run> run;
    std::unique_ptr<engine::LogCapture> log;
};

// Music and effect volumes set the mixer's levels by the natural logarithm (20 × ln(volume) dB) and the volume of
// their source; the voice volume is only kept. Nothing is stored until Save, which writes all three.
TEST_F(DormantSound, VolumesSetTheMixerByTheNaturalLogarithm) {
    Start();
    AudioManager::SetBgmVolume(0.5f);
    AudioManager* manager = AudioManager::Instance();
    ASSERT_TRUE(manager);
    EXPECT_NEAR(MixerLevel("BGM"), -13.863f, 0.0005f);
    EXPECT_NEAR(engine::AudioSystem::Get().GetMixer().Level(engine::SoundGroup::Music), -13.863f, 0.0005f);
    EXPECT_FLOAT_EQ(manager->BgmSource()->Volume(), 0.5f);
    AudioManager::SetSfxVolume(0.25f);
    EXPECT_NEAR(MixerLevel("SFX"), -27.726f, 0.0005f);
    EXPECT_FLOAT_EQ(manager->SfxSource()->Volume(), 0.25f);
    EXPECT_NEAR(AudioManager::VolumeToDecibels(0.0f), 20.0f * std::log(0.001f), 1e-4f) << "floored at 0.001";
    AudioManager::SetVoiceVolume(0.75f);
    EXPECT_FLOAT_EQ(MixerLevel("VOICE"), 0.0f) << "the voice volume is only kept";

    EXPECT_FALSE(Prefs().HasKey(AudioManager::PREF_BGM_VOLUME));
    AudioManager::Save();
    EXPECT_FLOAT_EQ(Prefs().GetFloat("BGM_VOLUME"), 0.5f);
    EXPECT_FLOAT_EQ(Prefs().GetFloat("SFX_VOLUME"), 0.25f);
    EXPECT_FLOAT_EQ(Prefs().GetFloat("VOICE_VOLUME"), 0.75f);
    EXPECT_EQ(AudioManager::Instance(), manager) << "one instance";
}

// A later launch reads the stored volumes the first time they are asked for; the first frame applies them.
TEST_F(DormantSound, StoredVolumesApplyAtTheFirstFrame) {
    Start([](engine::Preferences& prefs) {
        prefs.SetFloat("BGM_VOLUME", 0.2f);
        prefs.SetFloat("SFX_VOLUME", 0.6f);
    });
    AudioManager* manager = AudioManager::Instance();
    ASSERT_TRUE(manager);
    Frames(1);
    EXPECT_FLOAT_EQ(manager->BgmSource()->Volume(), 0.2f);
    EXPECT_NEAR(MixerLevel("BGM"), 20.0f * std::log(0.2f), 1e-4f);
    EXPECT_NEAR(MixerLevel("SFX"), 20.0f * std::log(0.6f), 1e-4f);
    EXPECT_FLOAT_EQ(AudioManager::VoiceVolume(), 1.0f) << "none stored: the default";
}

// Effects come through the cache from the effect folder; a name that is not there is logged and plays nothing.
// Music by name restarts only what is not playing, and another name replaces it.
TEST_F(DormantSound, ClipsComeThroughTheCacheAndMusicIsNotRestarted) {
    Start();
    AudioManager* manager = AudioManager::Instance();
    manager->PlayButtonTapSfx();
    EXPECT_EQ(manager->SfxSource()->OneShotsPlaying(), 1);
    EXPECT_TRUE(manager->CachedClip("sfx_button_tap"));
    EXPECT_GT(manager->GetLength("sfx_button_tap"), 0.0f);
    manager->PlaySfx("no_such_effect");
    EXPECT_TRUE(log->Contains("audioclip not found Sounds/Sfx/no_such_effect", engine::LogLevel::Error));
    manager->PlaySfx(std::vector<std::string>{});
    EXPECT_TRUE(log->Contains("[AudioManager] PlaySfx was given no effect names", engine::LogLevel::Warning));
    manager->ClearCacheClip("sfx_button_tap");
    EXPECT_FALSE(manager->CachedClip("sfx_button_tap"));
    EXPECT_EQ(manager->GetLength("sfx_button_tap"), 0.0f);

    manager->PlayBgm("music_home");
    engine::SoundSource& music = *manager->BgmSource();
    ASSERT_TRUE(music.IsPlaying());
    run->Advance(0.5);
    const float into = music.Time();
    manager->PlayBgm("music_home");
    EXPECT_GE(music.Time(), into) << "playing: not started again";
    manager->StopBgm();
    manager->PlayBgm("music_home");
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_LT(music.Time(), into) << "stopped: started again";
    const auto home = music.Clip();
    manager->PlayBgm("music_hunt");
    EXPECT_NE(music.Clip(), home);
    manager->SetPauseBgm(true);
    EXPECT_TRUE(music.IsPaused());
    manager->SetPauseBgm(false);
    EXPECT_TRUE(music.IsPlaying());
    manager->StopBgm(true);
    EXPECT_FALSE(music.Clip());

    EXPECT_GT(manager->PlayVoice(engine::AudioSystem::Get().Clip("sounds/hider_laugh")), 0.5f);
    manager->SetVoicePitch(1.3f);
    EXPECT_FLOAT_EQ(manager->VoiceSource()->Pitch(), 1.3f);
}

// The older service makes its ten rotating sources, its looping music source and its own effect source, stores its
// switches the first time, and plays effects in rotation only while sound is on.
TEST_F(DormantSound, SoundAndVibrationRotatesTenSourcesWhileSoundIsOn) {
    Start();
    SoundAndVibration* sound = SoundAndVibration::Instance();
    ASSERT_TRUE(sound);
    engine::Object& object = sound->GetObject();
    EXPECT_EQ(object.Name(), "SoundAndVibration_AutoCreated");
    ASSERT_EQ(sound->SoundSources().size(), 10u);
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(object.FindChild("audio_source_" + std::to_string(i))) << i;
    ASSERT_TRUE(sound->MusicSource());
    EXPECT_TRUE(sound->MusicSource()->Loop());
    EXPECT_TRUE(object.GetComponent<engine::SoundEmitter>()) << "the single effect source on the object itself";
    EXPECT_EQ(Prefs().GetString("USER_SETTING"), R"({"IsSoundOn":true,"IsVibrationOn":true,"IsMusicOn":true})");

    engine::SoundEmitter* first = sound->SoundSources().front().Get();
    sound->PlaySound("heartbeat", 0.5f, 0.2f);
    EXPECT_TRUE(first->Source().IsPlaying());
    EXPECT_FLOAT_EQ(first->Source().Volume(), 0.5f);
    EXPECT_NEAR(first->Source().Pitch(), 1.0f, 0.2f);
    EXPECT_EQ(sound->SoundSources().back().Get(), first) << "to the back of the queue";
    const float pitch = first->Source().Pitch();
    for (int i = 0; i < 9; ++i)
        sound->PlaySound("pickup_chime");
    EXPECT_EQ(sound->SoundSources().front().Get(), first) << "round again after ten";
    sound->PlaySound("heartbeat");
    EXPECT_FLOAT_EQ(first->Source().Pitch(), pitch) << "no range: the source keeps the pitch it was given";
    sound->StopSound("heartbeat");
    EXPECT_FALSE(first->Source().IsPlaying());
    EXPECT_FALSE(first->Source().Clip());
    sound->PlaySound("no_such_clip");
    EXPECT_TRUE(log->Contains("Cant Find Audio in Resource, check Resource folder", engine::LogLevel::Error));

    bool heard = true;
    auto toggled = sound->OnSoundToggled().Subscribe([&](bool on) { heard = on; });
    sound->SwitchAudioSetting(false);
    EXPECT_FALSE(heard);
    EXPECT_EQ(Prefs().GetString("USER_SETTING"), R"({"IsSoundOn":false,"IsVibrationOn":true,"IsMusicOn":true})");
    engine::SoundEmitter* next = sound->SoundSources().front().Get();
    next->Source().Stop();
    sound->PlaySound("heartbeat");
    EXPECT_FALSE(next->Source().IsPlaying()) << "sound is off";
    EXPECT_EQ(sound->SoundSources().front().Get(), next);
}

// Music changes fade out and back in over 0.2 s each way; with music off the new clip is set but stays silent.
TEST_F(DormantSound, MusicFadesBetweenTunes) {
    Start();
    SoundAndVibration* sound = SoundAndVibration::Instance();
    sound->PlayMusic("music_home");
    engine::SoundSource& music = *sound->MusicSource();
    run->Advance(0.25);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(music.Clip()->Name(), "music_home");
    run->Advance(0.25);
    EXPECT_FLOAT_EQ(music.Volume(), 1.0f);
    sound->PlayMusic("music_hunt");
    run->Advance(0.1);
    EXPECT_NEAR(music.Volume(), 0.5f, 0.15f);
    EXPECT_EQ(music.Clip()->Name(), "music_home");
    run->Advance(0.4);
    EXPECT_EQ(music.Clip()->Name(), "music_hunt");

    sound->SwitchMusicSetting(false);
    EXPECT_TRUE(music.IsPaused());
    sound->PlayMusic("music_home");
    run->Advance(0.5);
    EXPECT_EQ(music.Clip()->Name(), "music_home");
    EXPECT_FALSE(music.IsPlaying());
}

// A stored setting that cannot be read is logged and everything stays on; vibration plays when it is on and the
// last one has had its hundredth of a second.
TEST_F(DormantSound, AnUnreadableSettingKeepsTheDefaultsAndVibrationWaitsItsTurn) {
    Start([](engine::Preferences& prefs) { prefs.SetString("USER_SETTING", R"({"IsSoundOn": "yes"})"); });
    std::vector<engine::HapticPreset> played;
    auto listening = engine::Haptics::Listen([&](engine::HapticPreset preset) { played.push_back(preset); });
    SoundAndVibration* sound = SoundAndVibration::Instance();
    EXPECT_TRUE(log->Contains("\"USER_SETTING\" cannot be read", engine::LogLevel::Error));
    EXPECT_TRUE(sound->GetUserSetting().IsSoundOn);

    sound->Vibrate(engine::HapticPreset::LightImpact);
    sound->Vibrate(engine::HapticPreset::HeavyImpact);  // too soon
    Frames(2);
    sound->Vibrate(engine::HapticPreset::Success);
    sound->SwitchVibrationSetting(false);
    Frames(2);
    sound->Vibrate(engine::HapticPreset::Failure);
    EXPECT_EQ(played,
              (std::vector<engine::HapticPreset>{engine::HapticPreset::LightImpact, engine::HapticPreset::Success}));
    EXPECT_FALSE(sound->GetUserSetting().IsVibrationOn);
}

}  // namespace
