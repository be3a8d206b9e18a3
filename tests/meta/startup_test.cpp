#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ads/core/manager/trevik_ads_manager.h"
#include "engine/haptics/haptics.h"
#include "engine/prefs/preferences.h"
#include "engine/prefs/temp_folder.h"
#include "foundation/constants/const.h"
#include "gameplay/profile/user.h"
#include "level/session/gameplay_controller.h"
#include "meta/startup/main_controller.h"
#include "presentation/audio/audio_control.h"
#include "presentation/theme/theme_engine.h"
#include "sdk/local/facebook_stand_in.h"
#include "startup_run.h"

namespace {

using game::AudioControl;
using game::MainController;
namespace View = game::Vx::View;

// Compares whole names at any depth of the stack, so a screen covered by another still counts.
bool OnStack(const std::string& screen) {
    for (const std::string& name : View::Manager::StackNames())
        if (name == screen) return true;
    return false;
}

// Null both when there is no audio control yet and when the clip has no music entry, so callers
// can't tell the two apart.
const AudioControl::AudioData* Music(const std::string& clip) {
    AudioControl* audio = AudioControl::Instance();
    return audio ? audio->FindEntry(AudioControl::EntryName(clip, AudioControl::Category::Bgm)) : nullptr;
}

// 0.125 and 0.375 are exact in binary, so they give true halves: 12.5 goes down to 12 and 37.5 up
// to 38, the even neighbour each time. Plain rounding up would give 13 for the first.
TEST(LoadingPercent, RoundsHalvesToTheEvenNeighbour) {
    const struct {
        float value;
        const char* text;
    } cases[] = {{0.0f, "0%"}, {0.125f, "12%"}, {0.375f, "38%"}, {0.5f, "50%"}, {0.7f, "70%"}, {1.0f, "100%"}};
    for (const auto& c : cases)
        EXPECT_EQ(game::LoadingPercentText(c.value), c.text) << c.value;
}

TEST(Startup, FirstLaunchStartsEveryServiceAndHandsOverToTheLevelOnlyWhenItHasLoaded) {
    meta_test::StartupRun t;
    t.Launch();
    // The scene arrives a frame after Launch(), so Main is null at first; one second is ample.
    ASSERT_TRUE(t.Until([&] { return t.Main() != nullptr; }, 1.0));
    // Until the level says it has loaded, start-up holds the framework's clear shield and immediate changes.
    ASSERT_TRUE(t.Until([] { return OnStack("Gameplay"); }));
    // Has to be read while Main still exists: the alpha is 0 during start-up and 0.8 once it has
    // ended, as checked below.
    EXPECT_EQ(View::Manager::ShieldColor().a, 0.0f);
    ASSERT_TRUE(t.Main());
    ASSERT_TRUE(t.Until([&] { return t.Main() == nullptr; }));

    EXPECT_EQ(t.run.Prefs()->GetInt("OPEN_COUNT"), 1);
    EXPECT_EQ(View::Manager::ShieldColor().a, 0.8f);
    EXPECT_EQ(View::Manager::SceneFadeDuration(), 0.0f);
    EXPECT_EQ(View::Manager::LoadingSceneName(), "Loading");
    EXPECT_FALSE(OnStack("Loading"));  // registered, not loaded
    auto* ads = game::TrevikGames::TrevikAds::TrevikAdsManager::Instance();
    ASSERT_TRUE(ads);
    EXPECT_EQ(ads->InitializeSuccess(), true);
    EXPECT_TRUE(t.run.Catalogue().Initialized());
    EXPECT_TRUE(t.run.Catalogue().Find("Skeleton_Beast"));  // hunter skins are keyed there
    EXPECT_EQ(game::Const::MaxStageId(), 30);               // the shipped catalogue labels thirty stage scenes
    EXPECT_EQ(sdk::FacebookStandIn::Current().inits, 1);
    EXPECT_EQ(sdk::FacebookStandIn::Current().activations, 1);

    // The opening analytics, once each; graphics only on the first launch, with its six parameters in order.
    EXPECT_EQ(t.Count("Main_Show"), 1);
    EXPECT_EQ(t.Count("Main_Session_Start"), 1);
    // Asserted before the parameters are fetched, because Params() returns null for an event that
    // was never sent.
    ASSERT_EQ(t.Count("graphics_info"), 1);
    // This refers into the run's own list of events. No frame may run while it is in use, since a
    // new event can move the list's elements.
    const sdk::EventParameters& gpu = *t.Params("graphics_info");
    // Ends the test on a wrong size, so the loop below can't index past the end.
    ASSERT_EQ(gpu.size(), 6u);
    const char* names[] = {"gpu_name", "gpu_vendor", "graphics_api", "supports_compute", "vram_size", "os"};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(gpu[i].name, names[i]);
    ASSERT_TRUE(t.Params("Main_Session_Start"));
    // std::get throws if the parameter holds another type, so this checks that the value is sent
    // as a 64-bit integer and not as text, besides its being 1.
    EXPECT_EQ(std::get<std::int64_t>((*t.Params("Main_Session_Start"))[0].value), 1);
    for (const char* property : {"current_level_display=1", "current_level_id=1", "current_mode=Hide", "win_streak_n=0",
                                 "lose_streak_n=0", "connection_type=wifi"})
        EXPECT_NE(std::find(t.properties.begin(), t.properties.end(), property), t.properties.end()) << property;
    EXPECT_EQ(t.log.Count(engine::LogLevel::Error), 0) << t.Errors();
}

TEST(Startup, SilentAnalyticsCostThirtyOneWaitsAndFailedAdsStillGoOn) {
    meta_test::StartupRun t(false);  // no ad network to start: the ads manager answers false
    // The analytics never answer, so start-up has to give up waiting by its own bound.
    sdk::StandIns::Current().firebase.ready = sdk::Outcome::Silent;
    t.Launch();
    ASSERT_TRUE(t.Until([&] { return t.Main() != nullptr; }, 1.0));
    // Kept for the wait count read further down; the assert on Main() before that read makes sure
    // the object still exists.
    MainController* main = t.Main();
    const double start = t.run.GetClock().RealTime();
    ASSERT_TRUE(t.Until([&] { return OnStack("Gameplay"); }));
    // 31 waits in 3.1 s make 0.1 s a wait. The bound is a lower one because the rest of start-up
    // takes time too.
    EXPECT_GE(t.run.GetClock().RealTime() - start, 3.1);
    ASSERT_TRUE(t.Main());
    EXPECT_EQ(main->FirebaseWaits(), 31);
    EXPECT_EQ(game::TrevikGames::TrevikAds::TrevikAdsManager::Instance()->InitializeSuccess(), false);
    EXPECT_EQ(t.Count("Main_Show"), 0);
    ASSERT_TRUE(t.Until([&] { return t.Main() == nullptr; }));
}

TEST(Startup, ReadinessAfterStartUpHasEndedStillSendsTheOpeningAnalytics) {
    meta_test::StartupRun t;
    sdk::StandIns::Current().firebase.answerSeconds = 8.0;  // well past the bounded wait and the hand-over
    t.Launch();
    ASSERT_TRUE(t.Until([&] { return t.Main() != nullptr; }, 1.0));
    // Main is gone before the answer at 8 s, so what arrives later can't depend on that object
    // being alive.
    ASSERT_TRUE(t.Until([&] { return t.Main() == nullptr; }));
    EXPECT_EQ(t.Count("Main_Show"), 0);
    ASSERT_TRUE(t.Until([&] { return t.Count("Main_Show") == 1; }, 10.0));
    // Still one each: the late answer sends the opening events once, not again on top of an
    // earlier try.
    EXPECT_EQ(t.Count("Main_Session_Start"), 1);
    EXPECT_EQ(t.Count("graphics_info"), 1);
}

TEST(Startup, ReadiesTheStageMusicPausedOnlyForModesWithMusic) {
    const struct {
        int stageId;
        const char* clip;                                           // null: none
    } cases[] = {{1, "BGM phase 2"}, {5, nullptr}, {99, nullptr}};  // stage 1 hides, 5 collects, 99 is unknown
    for (const auto& c : cases) {
        meta_test::StartupRun t;
        // Set and saved before Launch(), because the stage decides which music start-up readies.
        game::User::SetStageId(c.stageId);
        game::User::Save();
        t.Launch();
        ASSERT_TRUE(t.Until([] { return View::Manager::StackNames().size() > 0; })) << c.stageId;
        if (c.clip) {
            const AudioControl::AudioData* music = Music(c.clip);
            ASSERT_TRUE(music) << c.stageId;
            EXPECT_FLOAT_EQ(music->volume, 0.3f);
            EXPECT_EQ(music->group, "DefaultBgm");
            // Loaded but paused: the level finds it ready, and nothing is heard during start-up.
            EXPECT_EQ(music->state, AudioControl::State::Pause);
        } else {
            EXPECT_FALSE(Music("BGM phase 2"));
            EXPECT_FALSE(Music("BGM phase 2_old"));
        }
        // A stage the catalogue lacks is logged and skipped: the start goes on to the level all the same.
        EXPECT_EQ(t.log.Contains("Stage 99 is not in the catalogue: no music is readied", engine::LogLevel::Warning),
                  c.stageId == 99)
            << c.stageId;
        EXPECT_TRUE(OnStack("Gameplay")) << c.stageId;
    }
}

TEST(Startup, SavedSwitchesApplyAtLaunchWithoutAnEvent) {
    meta_test::StartupRun t;
    // Any count above 0 makes this a later launch. The three switches are mixed, off, on, off, so
    // that one value applied to all of them would be caught.
    t.run.Prefs()->SetInt("OPEN_COUNT", 3);
    game::User::SetItem(game::User::Bgm, 0);
    game::User::SetItem(game::User::Sfx, 1);
    game::User::SetItem(game::User::Haptic, 0);
    game::User::Save();
    t.Launch();
    ASSERT_TRUE(t.Until([&] { return t.Main() != nullptr; }, 1.0));
    t.Frames(2);
    EXPECT_EQ(AudioControl::BgmVolume(), 0.0f);
    EXPECT_EQ(AudioControl::SfxVolume(), 1.0f);
    EXPECT_FALSE(engine::Haptics::Enabled());
    // Waiting for an opening event first shows that events do get through, so finding no "Home_"
    // event below means something.
    ASSERT_TRUE(t.Until([&] { return t.Count("Main_Show") == 1; }));
    // rfind with position 0 matches only at the start of the name, so npos means the name doesn't
    // begin with "Home_".
    for (const auto& e : t.events)
        EXPECT_EQ(e.name.rfind("Home_", 0), std::string::npos) << e.name;
}

TEST(Startup, LaterLaunchesTakeTheCachedThemeWhenItIsOneOfOursAndOpenHome) {
    const struct {
        const char* cached;  // the cached "theme_game_setting"
        const char* theme;
    } cases[] = {
        {R"({"theme_id": "halloween"})", "halloween"},
        {R"({"theme_id": "../Themes/xmas"})", "default"},  // a path is no theme id
        {R"({"theme_id": "xmas/"})", "default"},
        {"not an object", "default"},
        {R"({"theme_id": 7})", "default"},
    };
    for (const auto& c : cases) {
        meta_test::StartupRun t;
        t.run.Prefs()->SetInt("OPEN_COUNT", 1);
        // "Data" holds JSON as a string inside the outer JSON, so dump() escapes it and the game
        // has to parse it a second time. The outer document is valid in all the cases; only the
        // inner text is malformed, of the wrong type or not a plain id, and each of those must
        // fall back to "default".
        nlohmann::ordered_json cache = {
            {"configData", {{"theme_game_setting", {{"Key", "theme_game_setting"}, {"Data", c.cached}}}}}};
        t.run.Prefs()->SetString("REMOTE_CONFIG_CACHE", cache.dump());
        t.Launch();
        ASSERT_TRUE(t.Until([&] { return t.Main() != nullptr; }, 1.0)) << c.cached;
        // One frame after Main appears the theme must already be chosen, well before Home opens.
        t.Frames(1);
        auto* theme = game::Ostrany::OstraFlexTheme::ThemeEngine::Instance();
        ASSERT_TRUE(theme);
        EXPECT_EQ(theme->CurrentTheme(), c.theme) << c.cached;
        // A later launch opens Home, and not the level.
        ASSERT_TRUE(t.Until([&] { return OnStack("Home"); }, 10.0)) << c.cached;
        EXPECT_FALSE(OnStack("Gameplay"));
        // The launch adds one to the 1 saved above.
        EXPECT_EQ(t.run.Prefs()->GetInt("OPEN_COUNT"), 2);
        // Home says "GameLoaded" once it has started: start-up ends there.
        ASSERT_TRUE(t.Until([&] { return t.Main() == nullptr; })) << c.cached;
        EXPECT_EQ(View::Manager::ShieldColor().a, 0.8f);
    }
}

// The count comes from the catalogue's entries: two added stage scenes give 2, while none at all
// gives 30 and not 0.
TEST(Startup, CountsTheStageScenesOfTheCatalogueAndKeepsThirtyWhenThereAreNone) {
    // A catalogue of no stage scenes of its own, read before the start-up would read the shipped one.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("nightlatch-catalogue-" + std::to_string(::getpid()) + ".json");
    // The unnamed stream is destroyed at the end of this statement, so the file is written out and
    // closed before the catalogue reads it.
    std::ofstream(file) << R"({"entries": []})";
    for (const int stages : {0, 2}) {
        meta_test::StartupRun t;
        // Must come before Launch(), so that start-up finds a catalogue already initialised and
        // keeps these entries.
        t.run.Catalogue().Initialize(file.string());
        t.Frames(1);
        for (int i = 1; i <= stages; ++i)
            t.run.Catalogue().AddEntry(
                {"Stage_" + std::to_string(i), "scenes/default/Stage_" + std::to_string(i), "scene", {"SceneDefault"}});
        t.Launch();
        ASSERT_TRUE(t.Until([] { return OnStack("Gameplay"); }));
        EXPECT_EQ(game::Const::MaxStageId(), stages ? stages : 30);
    }
    std::filesystem::remove(file);
}

TEST(Startup, AMissingCatalogueIsLoggedAndTheGameStaysOnAWorkingScreen) {
    // The game's assets copied without one file, named by NL_ASSETS while the run lives.
    const struct {
        const char* removed;
        const char* logged;  // part of an error line
        bool plays;          // the level still plays; else home opens
    } cases[] = {
        // Without the stage catalogue no level can start: the level screen says why and hands over to home.
        {"resources/StageConfig_SO.json", "The level cannot start: the stage catalogue did not load", false},
        // The asset catalogue only names figures and counts stage scenes: the level plays without them.
        {"catalogue.json", "The asset catalogue did not load", true},
    };
    const char* shipped = std::getenv("NL_ASSETS");
    const std::string previous = shipped ? shipped : "";
    for (const auto& c : cases) {
        // Declared outside the inner block, so the folder outlives the run that reads its assets
        // from it.
        test::TempFolder folder;
        const std::filesystem::path copy = std::filesystem::path(folder.Path()) / "assets";
        std::filesystem::copy(shipped ? shipped : "assets", copy, std::filesystem::copy_options::recursive);
        // remove() returns false when there is no such file, so a wrong path in the table stops
        // the test here, before the environment has been changed.
        ASSERT_TRUE(std::filesystem::remove(copy / c.removed)) << c.removed;
        ::setenv("NL_ASSETS", copy.c_str(), 1);
        {
            // The run lives in its own block so that it is destroyed before NL_ASSETS is put back.
            meta_test::StartupRun t;
            t.Launch();
            const auto playing = [] {
                // The cast gives null while another screen, or none, is the main one, so the
                // predicate stays false until the level itself is there and playing.
                auto* level = dynamic_cast<game::GameplayController*>(View::Manager::MainController());
                return level && level->State() == game::E_GameState::Playing;
            };
            const auto home = [] { return View::Manager::StackNames() == std::vector<std::string>{"Home"}; };
            if (c.plays) {
                EXPECT_TRUE(t.Until(playing)) << c.removed << "\n" << t.Errors();
            } else {
                // Home must be the only screen left, and AtRest() waits for the hand-over to
                // finish as well.
                EXPECT_TRUE(t.Until([&] { return home() && View::Manager::AtRest(); })) << c.removed << "\n"
                                                                                        << t.Errors();
            }
            const std::string errors = t.Errors();
            EXPECT_NE(errors.find(c.logged), std::string::npos) << c.removed << "\n" << errors;
            // The missing file has to be reported by its own message and must not surface as a
            // failed task.
            EXPECT_EQ(errors.find("Task failed"), std::string::npos) << c.removed << "\n" << errors;
        }
        // An unset variable was stored as an empty string, so empty means unset again. The checks
        // in the block above are EXPECTs, which don't return on failure, so a failed one still
        // reaches this point and the next case starts from the old value.
        if (previous.empty()) {
            ::unsetenv("NL_ASSETS");
        } else {
            ::setenv("NL_ASSETS", previous.c_str(), 1);
        }
    }
}

}  // namespace
