/*
 * Checks the pooled sound service by playing made-up tones of known length and advancing time past
 * their ends, fades and idle limits. A play takes a pool entry named after the clip and its
 * category, such as "Hit_Sfx", and the entry moves between Playing, Pause, Idle and Free while its
 * source does the sounding. The Audio fixture supplies the service and records the names it
 * reports as played. Later tests cover the callers around it: button feedback, calls from authored
 * events and the service made on demand.
 */
#include "presentation/audio/audio_control.h"

#include <gtest/gtest.h>

#include "engine/audio/sound_clip.h"
#include "engine/core/object.h"
#include "engine/haptics/haptics.h"
#include "engine/ui/widgets/selectable.h"
#include "presentation/audio/button_audio.h"
#include "presentation/audio/button_click_log.h"
#include "presentation/audio/static_method_wrapper.h"
#include "presentation/presentation_fixture.h"

namespace {

using game::AudioControl;
using State = AudioControl::State;

// Fills the clip with a constant level at 8000 samples a second, so its length is exact: 0.5 s
// gives 4000 samples. The tests count on these lengths to know when a clip has ended.
std::shared_ptr<const engine::SoundClip> Tone(std::string name, float seconds) {
    return engine::SoundClip::FromFloats(std::move(name), 8000,
                                         std::vector<float>(static_cast<size_t>(seconds * 8000), 0.25f));
}

// The 4 s clips outlast the fades tested on them, while "Hit" at 0.5 s is for tests that need a
// quick end. Creating the service here means Instance finds this one and does not make its own.
struct Audio : presentation_test::PresentationTest {
    Audio() {
        audio = &world.CreateObject("Audio").AddComponent<AudioControl>();
        for (const char* name : {"Normal", "Hunter", "Horror scream"})
            audio->AddClip(name, Tone(name, 4.0f));
        audio->AddClip("Hit", Tone("Hit", 0.5f));
        played = AudioControl::Played().Subscribe([this](const std::string& name) { sounds.push_back(name); });
    }
    // Asks the source and not the entry's state, because the two can differ: an entry may be
    // marked Playing while nothing is heard. A missing entry or source counts as silent.
    bool Sounding(const std::string& entryName) const {
        const AudioControl::AudioData* entry = audio->FindEntry(entryName);
        return entry && entry->Source() && entry->Source()->IsPlaying();
    }

    AudioControl* audio = nullptr;
    std::vector<std::string> sounds;
    // Declared last and so destroyed first, before the list its callback writes to.
    engine::Subscription played;
};

TEST_F(Audio, MusicCrossFadesToANewClipOnItsOneEntry) {
    audio->PlayBgm("Normal");
    run.Advance(0.5);
    audio->PlayBgm("Hunter", 1.0f, 1.0f, 0.5f);
    // The entry takes the new name at once, while its clipName stays "Normal" until the fade
    // reaches silence. Lookups during a cross-fade must use the new name.
    const auto* entry = audio->FindEntry("Hunter_Bgm");
    ASSERT_TRUE(entry);
    EXPECT_EQ(audio->FindEntry("Normal_Bgm"), nullptr);
    run.Advance(0.15);  // fading out over the first 0.25 s
    EXPECT_EQ(entry->clipName, "Normal");
    // The 0.5 s fade is split in halves. After 0.15 s of the first half the volume is 1 - 0.15 /
    // 0.25 = 0.4.
    EXPECT_NEAR(entry->Source()->Volume(), 0.4f, 0.15f);
    run.Advance(0.15);  // switched at silence, fading in over the next 0.25 s
    EXPECT_EQ(entry->clipName, "Hunter");
    // 0.30 s in, the second half has run for 0.05 s, so the volume is 0.05 / 0.25 = 0.2.
    EXPECT_NEAR(entry->Source()->Volume(), 0.2f, 0.15f);
    run.Advance(0.3);
    EXPECT_FLOAT_EQ(entry->Source()->Volume(), 1.0f);
    EXPECT_TRUE(entry->Source()->IsPlaying());
    size_t music = 0;
    for (const auto& e : audio->Pool())
        music += e->category == AudioControl::Category::Bgm ? 1 : 0;
    EXPECT_EQ(music, 1u);
    const float time = entry->Source()->Time();
    audio->PlayBgm("Hunter", 0.5f);
    EXPECT_GE(entry->Source()->Time(), time) << "the same clip again does not restart";
    EXPECT_FLOAT_EQ(entry->Source()->Volume(), 0.5f);
}

TEST_F(Audio, TwelveFinishedEffectsAreFreedAndThePoolTrimmedToTen) {
    for (int i = 0; i < 12; ++i) {
        const std::string name = "Effect" + std::to_string(i);
        audio->AddClip(name, Tone(name, 0.3f));
        audio->PlaySfx(name);
    }
    // Twelve effects and the "Main" entry, which exists from the start at index 0.
    EXPECT_EQ(audio->Pool().size(), 13u);
    run.Advance(1.0);
    for (size_t i = 1; i < audio->Pool().size(); ++i)
        EXPECT_EQ(audio->Pool()[i]->state, State::Idle);
    // An entry that has been idle for 30 s is freed, and the pool is then cut back to ten.
    run.Advance(30.0);
    ASSERT_EQ(audio->Pool().size(), 10u);
    EXPECT_EQ(audio->Pool()[0]->name, "Main");
    for (size_t i = 1; i < 10; ++i)
        EXPECT_EQ(audio->Pool()[i]->state, State::Free);
    // Effect0 sits at index 1, so index 9 is Effect8. Entries are removed from the end, and a
    // freed one keeps its name until it is used again.
    EXPECT_EQ(audio->Pool()[9]->name, "Effect8_Sfx") << "the last three were removed";
}

// A finished effect is Idle with a stopped source; pausing its group marks it Pause without sound, and resuming
// marks it Playing: the entry is silent but not Idle. A later play must still sound.
TEST_F(Audio, AnEntryMarkedPausedOrPlayingWhileSilentStartsAgainOnItsNextPlay) {
    const struct {
        const char* what;
        std::function<void()> between;
    } cases[] = {
        {"paused while idle", [&] { audio->PauseGroup("DefaultSfx"); }},
        {"paused, then resumed while idle",
         [&] {
             audio->PauseGroup("DefaultSfx");
             audio->ResumeGroup("DefaultSfx");
         }},
        {"clip ended during a pause",
         [&] {
             audio->PlaySfx("Hit");
             audio->PauseGroup("DefaultSfx");
             // Stops the source behind the service's back, as when a clip runs out, so the entry
             // itself is not told to stop.
             audio->FindEntry("Hit_Sfx")->Source()->Stop();
             run.Advance(1.0);
         }},
    };
    for (const auto& c : cases) {
        audio->PlaySfx("Hit");
        run.Advance(1.0);
        // Each case must begin in silence, or the play after it would prove nothing.
        ASSERT_FALSE(Sounding("Hit_Sfx"));
        c.between();
        audio->PlaySfx("Hit");
        EXPECT_TRUE(Sounding("Hit_Sfx")) << c.what;
        EXPECT_EQ(audio->FindEntry("Hit_Sfx")->state, State::Playing) << c.what;
        // Silences the entry for the next case, which plays and finishes "Hit" again before it
        // makes its own change.
        audio->StopGroup("DefaultSfx");
    }
}

TEST_F(Audio, AnEarlierPlaysWaitDoesNotEndALaterPlay) {
    audio->PlaySfx("Hit");
    // The first play would end at 0.5 s. Stopped and replayed at 0.3 s, the clip now ends at 0.8
    // s, so it must still be playing at 0.6 s and be idle at 0.9 s. A wait left over from the
    // first play would mark it idle too early.
    run.Advance(0.3);
    audio->StopClip("Hit");
    audio->PlaySfx("Hit");
    run.Advance(0.3);  // past the first play's end
    EXPECT_EQ(audio->FindEntry("Hit_Sfx")->state, State::Playing);
    EXPECT_TRUE(Sounding("Hit_Sfx"));
    run.Advance(0.3);
    EXPECT_EQ(audio->FindEntry("Hit_Sfx")->state, State::Idle);
}

TEST_F(Audio, AReusedEntryForgetsTheIntervalOfItsEarlierClip) {
    audio->PlaySfx("Horror scream");
    audio->SetIntervalForClip("Horror scream", AudioControl::Category::Sfx, 3.0f);
    audio->PlaySfx("Horror scream");
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Horror scream"), 1) << "the interval drops a quick replay";
    // 4 s of clip and 30 s of idling make 34 s, which leaves 2 s to spare.
    run.Advance(36.0);  // ended, then idle for 30 s: freed
    ASSERT_EQ(audio->Pool()[1]->state, State::Free);
    // The two plays are 0.6 s apart, well inside the earlier 3 s interval. If the reused entry had
    // kept that interval, the second "Hit" would be dropped and the count would be 1.
    for (int i = 0; i < 2; ++i) {
        audio->PlaySfx("Hit");
        run.Advance(0.6);
    }
    EXPECT_EQ(audio->Pool()[1]->name, "Hit_Sfx");
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Hit"), 2);
}

TEST_F(Audio, AVolumeChangeCompletesAPendingFadedStopOrSwitch) {
    audio->PlaySfx("Horror scream", 1.0f, 1.0f, true);
    audio->StopClip("Horror scream", 2.0f);
    run.Advance(0.5);
    // The 2 s fade has 1.5 s left. Setting the volume replaces the fade, so whatever was due at
    // its end has to be done now; otherwise the scream would go on at the new volume.
    AudioControl::SetSfxVolume(0.5f);
    const auto* scream = audio->FindEntry("Horror scream_Sfx");
    EXPECT_EQ(scream->state, State::Idle);
    EXPECT_FALSE(Sounding("Horror scream_Sfx")) << "the faded stop still stops";

    audio->PlayBgm("Normal");
    audio->PlayBgm("Hunter", 1.0f, 1.0f, 2.0f);
    run.Advance(0.3);
    // At 0.3 s the switch to "Hunter" is still ahead, since it is due at silence, halfway through
    // the 2 s. The music must change clip at once and take the new volume of 0.8.
    AudioControl::SetBgmVolume(0.8f);
    const auto* music = audio->FindEntry("Hunter_Bgm");
    EXPECT_EQ(music->clipName, "Hunter") << "the cross-fade's switch happens at once";
    EXPECT_TRUE(Sounding("Hunter_Bgm"));
    EXPECT_FLOAT_EQ(music->Source()->Volume(), 0.8f);
}

TEST_F(Audio, AFinishedEffectSoundsAgainAfterItsGroupIsPausedAndResumed) {
    audio->PlaySfx("Hit");
    run.Advance(1.0);
    audio->PauseGroup("DefaultSfx");
    // Pausing the default group therefore reaches further than the effects that were played by
    // name.
    EXPECT_EQ(audio->FindEntry("Main")->state, State::Pause) << "the one-shot channel is in the default group";
    audio->ResumeGroup("DefaultSfx");
    audio->PlaySfx("Hit");
    EXPECT_TRUE(Sounding("Hit_Sfx"));
}

TEST_F(Audio, NothingStartsAtVolumeZeroAndMissingClipsWarn) {
    engine::LogCapture log;
    AudioControl::SetSfxVolume(0.0f);
    audio->PlaySfx("Hit");
    audio->PlayOneShot("Hit");
    EXPECT_EQ(audio->FindEntry("Hit_Sfx"), nullptr);
    // Raised again so that the next calls fail for the missing clip and not for the volume.
    AudioControl::SetSfxVolume(1.0f);
    audio->PlaySfx("Nothing");
    audio->PlayOneShot("Nothing");
    // The two ways of playing word their warnings differently: "Clip" for a pooled effect and
    // "SFX" for a one-shot.
    EXPECT_TRUE(log.Contains("[AudioControl] Clip 'Nothing' not found.", engine::LogLevel::Warning));
    EXPECT_TRUE(log.Contains("[AudioControl] SFX 'Nothing' not found.", engine::LogLevel::Warning));
    EXPECT_TRUE(sounds.empty());
}

TEST_F(Audio, ButtonFeedbackPlaysItsClickAndHapticAndLogsOnlyNamedClicks) {
    // Sounds, haptics and click events go into one list, so the comparison checks their order as
    // well as their presence.
    std::vector<std::string> trace;
    const engine::Subscription haptics = engine::Haptics::Listen(
        [&](engine::HapticPreset p) { trace.push_back(std::string(engine::Haptics::Name(p))); });
    const engine::Subscription events = game::ButtonClicks().Subscribe([&](const game::ButtonClickParameters& params) {
        std::string line = "button_click";
        for (const auto& p : params)
            line += " " + p.Key() + "=" + std::get<std::string>(p.Value());
        trace.push_back(line);
    });
    const engine::Subscription clicks =
        AudioControl::Played().Subscribe([&](const std::string& name) { trace.push_back(name); });
    const struct {
        const char* buttons[3];
        std::vector<std::string> trace;
    } cases[] = {
        {{"Play", "Home", "Witch"},
         {"Button click", "light_impact", "button_click button_name=Play screen_name=Home skin_name=Witch"}},
        {{"", "", ""}, {"Button click", "light_impact"}},
        {{"", "Shop", ""}, {"Button click", "light_impact", "button_click screen_name=Shop"}},
    };
    for (const auto& c : cases) {
        // Every case adds a further button to the same world, so only the trace of the current
        // click may remain.
        trace.clear();
        engine::Object& object = world.CreateObject("Button");
        auto& button = object.AddComponent<engine::Button>();
        object.AddComponent<game::ButtonAudio>("", engine::HapticPreset::LightImpact, c.buttons[0], c.buttons[1],
                                               c.buttons[2]);
        run.Advance(1.0 / 60);  // the feedback hooks the button at its first frame
        button.Click();
        EXPECT_EQ(trace, c.trace) << c.buttons[0] << "/" << c.buttons[1];
    }
}

TEST_F(Audio, TheFirstServiceWinsAndNoneIsMadeAgainOnceItIsGone) {
    engine::Object& second = world.CreateObject("Second");
    second.AddComponent<AudioControl>();
    run.Advance(1.0 / 60);
    EXPECT_EQ(AudioControl::Instance(), audio);
    // The pointer held by the fixture dangles from here on, so nothing may be called through it.
    world.DestroyNow(audio->GetObject());
    EXPECT_EQ(AudioControl::Instance(), nullptr) << "the run is ending: nothing is made at shutdown";
}

TEST_F(Audio, SoundCallsForAuthoredEventsReachTheService) {
    engine::LogCapture log;
    audio->AddClip("Click", Tone("Click", 0.2f));
    audio->AddClip("Door", Tone("Door", 0.2f));
    game::StaticMethodWrapper calls;
    // The name is the part before the first underscore: "Door_open_0.8" plays "Door". A key with
    // no underscore is logged as an error and plays nothing, which is why "Door" appears once in
    // the list below.
    calls.PlaySfxWithVolume("Click_0.5");
    calls.PlaySfxWithVolume("Door_open_0.8");
    calls.PlaySfxWithVolume("Door");
    calls.PlayLoopSfx("Hit");
    calls.PlayBgm("Normal");
    EXPECT_EQ(sounds, (std::vector<std::string>{"Click", "Door", "Hit", "Normal"}));
    EXPECT_TRUE(log.Contains("Sound key \"Door\" is not", engine::LogLevel::Error));
    EXPECT_TRUE(audio->FindEntry("Hit_Sfx")->loop);
    calls.StopClip("Hit");
    EXPECT_EQ(audio->FindEntry("Hit_Sfx")->state, State::Idle);
}

// Adds no service of its own, so the first call to Instance has to make one.
struct ShippedAudio : presentation_test::PresentationTest {};

TEST_F(ShippedAudio, TheServiceIsMadeOnDemandWithTheShippedClickAndScream) {
    engine::LogCapture log;
    AudioControl* audio = AudioControl::Instance();
    ASSERT_TRUE(audio);
    EXPECT_EQ(audio->GetObject().Name(), "AudioControl_AutoCreated");
    audio->PlayOneShot("Button click");
    audio->PlaySfx("Horror scream");
    // A clip that cannot be found logs a warning, so a count of zero shows that both names were
    // resolved.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_GT(audio->FindEntry("Horror scream_Sfx")->clip->Length(), 0.5f);
    EXPECT_EQ(AudioControl::Instance(), audio);
}

}  // namespace
