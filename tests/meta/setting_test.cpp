/*
 * Runs the settings popup over Home and follows each switch to the places it reaches: the audio or
 * haptics state, the profile in memory, the logged events and the stored text. The tests open the
 * popup with OpenSetting and then work it by taps or the back key. The profile in memory and the
 * stored one are checked apart, since a tap changes the first at once while the second is written
 * on Close.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/haptics/haptics.h"
#include "engine/ui/widgets/toggle.h"
#include "gameplay/profile/user.h"
#include "meta/setting/setting_controller.h"
#include "presentation/audio/audio_control.h"
#include "presentation/loading/loading_overlay.h"
#include "services_run.h"

namespace {

using game::AudioControl;
using game::SettingController;
using game::User;
using game::Vx::View::Manager;
using meta_test::ServicesRun;

// Null when no object has that name or it carries no Toggle. The tests dereference the result
// directly, so the popup must be open first.
engine::Toggle* Switch(ServicesRun& run, const std::string& name) {
    engine::Object* object = run.Find(name);
    return object ? object->GetComponent<engine::Toggle>() : nullptr;
}

bool OpenSetting(ServicesRun& run) {
    Manager::Load("Home");
    if (!run.Settle()) return false;
    Manager::Add(SettingController::SETTING_SCENE_NAME);
    return run.Settle();
}

// Reads the profile as the preferences hold it, not as User has it in memory. The frame run first
// gives a save asked for just before time to reach the preferences.
std::string Stored(ServicesRun& run) {
    run.Frames(1);
    return run.run.Prefs()->GetString(User::USER_DATA);
}

TEST(Setting, TheSwitchesShowTheProfileAndOpeningChangesAndLogsNothing) {
    ServicesRun run;
    // Set before the popup opens, so Sfx is the one switch expected off while the other two show
    // what a new profile holds.
    User::SetItem(User::Sfx, 0);
    ASSERT_TRUE(OpenSetting(run));
    EXPECT_TRUE(Switch(run, "MusicToggle")->IsOn());
    EXPECT_FALSE(Switch(run, "SoundToggle")->IsOn());
    EXPECT_TRUE(Switch(run, "VibrationToggle")->IsOn());
    for (const char* event : {"Home_Sfx_Off", "Home_Sfx_On", "Home_Music_On", "Home_Haptic_On"})
        EXPECT_EQ(run.Count(event), 0) << event;
    EXPECT_EQ(AudioControl::SfxVolume(), 1.0f) << "the stored items set only the positions";
    EXPECT_FALSE(run.Visible("Privacy")) << "outside the consent region";
}

TEST(Setting, EachSwitchAppliesAtOnceLogsAndStoresInTheProfile) {
    const struct {
        const char* toggle;
        const char* item;
        const char* off;
        const char* on;
    } cases[] = {
        {"MusicToggle", User::Bgm, "Home_Music_Off", "Home_Music_On"},
        {"SoundToggle", User::Sfx, "Home_Sfx_Off", "Home_Sfx_On"},
        {"VibrationToggle", User::Haptic, "Home_Haptic_Off", "Home_Haptic_On"},
    };
    for (const auto& c : cases) {
        ServicesRun run;
        ASSERT_TRUE(OpenSetting(run));
        const auto applied = [&] {
            // This compares pointers, not text, which works because the table above was filled
            // from the same User constants.
            if (c.item == User::Bgm) return AudioControl::BgmVolume() == 1.0f;
            if (c.item == User::Sfx) return AudioControl::SfxVolume() == 1.0f;
            return engine::Haptics::Enabled();
        };
        // A new profile starts with the switch on, so the first tap is the off case and the second
        // brings the 1 back.
        ASSERT_TRUE(run.Tap(c.toggle));
        EXPECT_FALSE(applied()) << c.toggle;
        EXPECT_EQ(User::GetItemAmount(c.item), 0) << c.toggle;
        EXPECT_EQ(run.Count(c.off), 1) << c.toggle;
        ASSERT_TRUE(run.Tap(c.toggle));
        EXPECT_TRUE(applied()) << c.toggle;
        EXPECT_EQ(User::GetItemAmount(c.item), 1) << c.toggle;
        EXPECT_EQ(run.Count(c.on), 1) << c.toggle;
    }
}

TEST(Setting, MusicTurnedOffAndOnAgainPlaysOnAtFullVolume) {
    ServicesRun run;
    ASSERT_TRUE(OpenSetting(run));
    AudioControl* audio = AudioControl::Instance();
    // The entry is found once and read after both taps, so the very entry that paused must be the
    // one that plays on.
    const auto* music = audio->FindEntry(AudioControl::EntryName("Hunter", AudioControl::Category::Bgm));
    ASSERT_TRUE(music) << "Home's music";
    ASSERT_TRUE(run.Tap("MusicToggle"));
    run.Frames(5);
    EXPECT_EQ(music->state, AudioControl::State::Pause);
    EXPECT_EQ(AudioControl::BgmVolume(), 0.0f);
    ASSERT_TRUE(run.Tap("MusicToggle"));
    run.Frames(5);
    EXPECT_EQ(music->state, AudioControl::State::Playing);
    EXPECT_EQ(AudioControl::BgmVolume(), 1.0f);
}

TEST(Setting, CloseSavesAndTheBackKeyClosesWithoutSaving) {
    ServicesRun run;
    ASSERT_TRUE(OpenSetting(run));
    ASSERT_TRUE(run.Tap("SoundToggle"));
    run.run.GetInput().PressBack();
    ASSERT_TRUE(run.Settle());
    EXPECT_EQ(Manager::StackNames(), std::vector<std::string>{"Home"});
    EXPECT_EQ(Stored(run).find("\"Sfx\": 0"), std::string::npos) << "the back key does not save";
    EXPECT_EQ(User::GetItemAmount(User::Sfx), 0) << "the change waits in the profile";

    // Reopening shows the unsaved 0 from the profile, and Close then stores it without another tap
    // on the switch.
    Manager::Add(SettingController::SETTING_SCENE_NAME);
    ASSERT_TRUE(run.Settle());
    EXPECT_FALSE(Switch(run, "SoundToggle")->IsOn());
    ASSERT_TRUE(run.Tap("Close"));
    ASSERT_TRUE(run.Settle());
    EXPECT_EQ(Manager::StackNames(), std::vector<std::string>{"Home"});
    EXPECT_NE(Stored(run).find("\"Sfx\": 0"), std::string::npos);
}

TEST(Setting, WithVibrationOffAButtonsFeedbackIsSilent) {
    ServicesRun run;
    ASSERT_TRUE(OpenSetting(run));
    ASSERT_TRUE(run.Tap("VibrationToggle"));
    int played = 0;
    // Listening starts after the toggle's own tap, so only the feedback of Close can be counted.
    const engine::Subscription haptics = engine::Haptics::Listen([&](engine::HapticPreset) { ++played; });
    ASSERT_TRUE(run.Tap("Close")) << "its click feedback";
    EXPECT_EQ(played, 0);
}

TEST(Setting, InTheConsentRegionThePrivacyButtonOpensTheFormBehindTheOverlay) {
    ServicesRun run;
    // Set before StartAds, so the ads start-up already runs with the consent options required.
    sdk::StandIns::Current().consent.privacyOptionsRequired = true;
    run.StartAds();
    ASSERT_TRUE(OpenSetting(run));
    ASSERT_TRUE(run.Visible("Privacy"));
    using game::TrevikGames::Core::LoadingOverlay;
    ASSERT_TRUE(run.Tap("Privacy"));
    ASSERT_TRUE(LoadingOverlay::Instance() && LoadingOverlay::Instance()->IsShown()) << "while the form is asked for";
    ASSERT_TRUE(run.Until([] { return !LoadingOverlay::Instance()->IsShown(); })) << "the form's answer lowers it";
    EXPECT_EQ(sdk::StandIns::Current().consent.privacyFormsShown, 1);
}

}  // namespace
