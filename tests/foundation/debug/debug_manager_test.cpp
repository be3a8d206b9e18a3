/*
 * Checks the build and mode flags that gate debug features, and the two users of those flags: the
 * switch that shows or hides an object, and the logger that files errors. The debug mode lives
 * behind static calls but belongs to the current engine::Run, so a test makes its Run first and
 * sets the flags afterwards. ErrorLogger is likewise initialised only once a run exists with its
 * data folder and calendar set. The file tests then read the log back as text and compare whole
 * fragments of it.
 */
#include "foundation/debug/debug_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/object.h"
#include "engine/core/run.h"
#include "foundation/debug/build_flags.h"
#include "foundation/debug/error_logger.h"
#include "foundation/debug/trevik_debug.h"

namespace game {
namespace {

TEST(DebugManager, CheckDebugFlagTable) {
    // The order here is the column order of `expected` below; move one and the other must move
    // with it.
    const DebugModeFlag flags[] = {DebugModeFlag::NotSet, DebugModeFlag::Release,   DebugModeFlag::DevBuild,
                                   DebugModeFlag::Always, DebugModeFlag::DebugMode, DebugModeFlag::DebugMode_DevBuild};
    // Release follows a build that is not debug, DevBuild a debug build, DebugMode the mode alone,
    // and DebugMode_DevBuild needs both. With build false and mode true, Release, Always and
    // DebugMode pass and the other three fail.
    const struct {
        bool debugBuild, debugMode;
        bool expected[6];
    } cases[] = {
        {false, true, {false, true, false, true, true, false}},
        {true, false, {false, false, true, true, false, false}},
        {true, true, {false, false, true, true, true, true}},
        {false, false, {false, true, false, true, false, false}},
    };
    for (const auto& c : cases) {
        // A fresh run for each row keeps one row's mode from leaking into the next; the flags have
        // to be set after it, because a new run starts with debug mode off.
        engine::Run run;
        BuildFlags::SetDebugBuild(c.debugBuild);
        DebugManager::SetDebugModeActive(c.debugMode);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(DebugManager::CheckDebugFlag(flags[i]), c.expected[i])
                << "flag " << static_cast<int>(flags[i]) << " build " << c.debugBuild << " mode " << c.debugMode;
    }
}

TEST(DebugManager, ModeStartsOffAndEveryWriteIsHeard) {
    {
        // This run ends with the mode on, so the check after it shows that the setting dies with
        // its run.
        engine::Run run;
        DebugManager::SetDebugModeActive(true);
    }
    engine::Run run;
    EXPECT_FALSE(DebugManager::DebugModeActive());
    std::vector<bool> heard;
    auto listening = DebugManager::AddDebugModeListener([&](bool v) { heard.push_back(v); });
    // The mode is already off, yet both writes must reach the listener: notification is per write,
    // not per change.
    DebugManager::SetDebugModeActive(false);
    DebugManager::SetDebugModeActive(false);
    EXPECT_EQ(heard, (std::vector<bool>{false, false}));
    listening.Dispose();
    // The listener is disposed by now, so this write must leave the count at the two values heard
    // before.
    DebugManager::SetDebugModeActive(true);
    EXPECT_EQ(heard.size(), 2u);
}

TEST(DebugManager, OneManagerPerRunSurvivingLoads) {
    engine::Run run;
    engine::Object& first = run.GetWorld().CreateObject("DebugManager");
    first.AddComponent<DebugManager>();
    engine::Object& second = run.GetWorld().CreateObject("Another");
    second.AddComponent<DebugManager>();
    // The checks look at the state after one whole frame, when both managers have had their chance
    // to become the instance.
    run.Frame(1.0 / 60);
    EXPECT_EQ(&DebugManager::instance()->GetObject(), &first);
    EXPECT_TRUE(first.GetScene().IsPersistent());
    // The losing object must not be carried across loads either, so it may not appear among the
    // persistent scene's roots.
    EXPECT_EQ(run.GetWorld().PersistentScene().FindRoot("Another"), nullptr);
}

TEST(DebugSwitchActive, ShowsByModeAndFollowsChangesWhenAsked) {
    const struct {
        bool debugBuild;
        DebugSwitchActive::Modes mode;
        bool modeOn;
        bool visible;
    } cases[] = {
        {false, DebugSwitchActive::Modes::ShowOnlyInDebugMode, true, false},  // release hides it even in debug mode
        {true, DebugSwitchActive::Modes::ShowOnlyInDebugMode, true, true},
        {true, DebugSwitchActive::Modes::ShowOnlyInDebugMode, false, false},
        {true, DebugSwitchActive::Modes::ShowInDebugBuild, false, true},
        {false, DebugSwitchActive::Modes::ShowInDebugBuild, true, false},
    };
    for (const auto& c : cases) {
        engine::Run run;
        BuildFlags::SetDebugBuild(c.debugBuild);
        DebugManager::SetDebugModeActive(c.modeOn);
        // Made detached so that `mode` can be set before the switch enters the scene, which is
        // when it decides; no frame runs before the visibility is checked.
        engine::Object& object = run.GetWorld().CreateDetached("panel");
        auto& sw = object.AddComponent<DebugSwitchActive>();
        sw.mode = c.mode;
        run.GetWorld().AddToScene(object, run.GetWorld().ActiveScene());
        EXPECT_EQ(object.ActiveSelf(), c.visible) << static_cast<int>(c.mode) << c.debugBuild << c.modeOn;
    }

    engine::Run run;
    BuildFlags::SetDebugBuild(true);
    engine::Object& object = run.GetWorld().CreateDetached("panel");
    object.AddComponent<DebugSwitchActive>().listenToDebugModeChange = true;
    run.GetWorld().AddToScene(object, run.GetWorld().ActiveScene());
    // Debug mode is off in a new run, so the switch hides its own object. The next write must
    // still reach it, which means that listening cannot depend on the object being active.
    EXPECT_FALSE(object.ActiveSelf());
    DebugManager::SetDebugModeActive(true);
    EXPECT_TRUE(object.ActiveSelf());
    run.GetWorld().DestroyNow(object);
    DebugManager::SetDebugModeActive(false);  // the destroyed switch no longer listens
}

// Gives each test an empty folder of its own, named after the test, for the logger to write in.
// `folder` is declared last but is initialised before the constructor body uses it.
struct ErrorLog : ::testing::Test {
    ErrorLog() {
        // Clears what an interrupted earlier run may have left, since old entries would satisfy
        // the searches.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    ~ErrorLog() override { std::filesystem::remove_all(folder); }
    // Returns an empty string if the log was never created, so a check that some text is absent
    // means something only beside one that finds an entry.
    std::string ReadLog() {
        std::ifstream file(folder / "log_20261218.txt");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        (std::string("nl_error_log_test_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(ErrorLog, DefaultSettingFilesErrorsAndToastsOnlyInDebugBuilds) {
    // Both passes use the same folder, and the log is read only after the second one.
    for (const bool debugBuild : {false, true}) {
        engine::RunOptions options;
        options.dataDir = folder;
        engine::Run run(options);
        // Pins the calendar so that the logger's file name is the one ReadLog opens, whatever the
        // day the test runs.
        run.GetClock().SetCalendar(std::chrono::sys_days{std::chrono::year{2026} / 12 / 18} + std::chrono::hours{12});
        BuildFlags::SetDebugBuild(debugBuild);
        ErrorLogger::Initialize();
        engine::LogCapture log;
        engine::Log::Warning("only a warning");
        engine::Log::Error("first failure");
        engine::Log::Error("second failure");
        EXPECT_TRUE(log.Contains("Message logged to " + (folder / "log_20261218.txt").string()));
        // No toast resource in the test assets: a debug build's toast reports that, a release build shows none.
        EXPECT_EQ(log.Contains("[No message prefab found] first failure", engine::LogLevel::Error), debugBuild);
    }
    const std::string text = ReadLog();
    EXPECT_EQ(text.find("only a warning"), std::string::npos);
    // With no trace the heading is followed directly by the blank lines that close the entry.
    EXPECT_NE(text.find(": first failure\nLog type: Error.\nStack trace:\n\n\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Z: second failure"), std::string::npos);
    EXPECT_EQ(text.find("Message logged to"), std::string::npos);  // never files its own report
}

TEST_F(ErrorLog, IncludingLogTypeDoesNotLoopOnItsOwnReport) {
    engine::RunOptions options;
    options.dataDir = folder;
    engine::Run run(options);
    run.GetClock().SetCalendar(std::chrono::sys_days{std::chrono::year{2026} / 12 / 18});
    // By the flag table above, Always passes in every build and mode and NotSet in none, so the
    // outcome does not depend on the build flag. Accepting LogType::Log is the risky case: a
    // report filed as a message would bring forth another report, without end.
    ErrorLogger::LogSetting setting({LogType::Log}, DebugModeFlag::Always, DebugModeFlag::NotSet);
    ErrorLogger::Initialize(setting);
    engine::Log::Info("hello");
    const std::string text = ReadLog();
    EXPECT_NE(text.find(": hello\nLog type: Log."), std::string::npos) << text;
    EXPECT_EQ(text.find("Message logged to"), std::string::npos);
}

TEST_F(ErrorLog, EntriesCarryAStackTraceWhenAskedAndNothingIsFiledAfterQuitting) {
    engine::RunOptions options;
    options.dataDir = folder;
    engine::Run run(options);
    run.GetClock().SetCalendar(std::chrono::sys_days{std::chrono::year{2026} / 12 / 18});
    ErrorLogger::Initialize();
    engine::Log::Error("untraced");
    // Turned on between the two errors, so that one log holds an entry of each kind.
    TrevikGames::Utils::Debug::SetStackTrace(LogType::Error, TrevikGames::Utils::StackTraceLogType::Full);
    engine::Log::Error("traced");
    run.Quit();
    engine::Log::Error("after quitting");
    const std::string text = ReadLog();
    EXPECT_NE(text.find(": untraced\nLog type: Error.\nStack trace:\n\n"), std::string::npos) << text;
    const size_t traced = text.find(": traced\nLog type: Error.\nStack trace:\n");
    ASSERT_NE(traced, std::string::npos) << text;
    // Position just past the heading, where the trace begins. In an entry without a trace the
    // blank line starts right here, a distance of 0, so a distance above 20 shows that there is
    // text between.
    const size_t frames = traced + std::string(": traced\nLog type: Error.\nStack trace:\n").size();
    EXPECT_GT(text.find("\n\n", frames) - frames, 20u);  // some frames, one a line, before the entry ends
    EXPECT_EQ(text.find("after quitting"), std::string::npos);
}

}  // namespace
}  // namespace game
