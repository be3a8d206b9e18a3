/*
 * Checks the logging helpers, the date patterns and the Observer message bus. The helpers write
 * through the engine log, so a LogCapture made before the calls collects the entries for
 * comparison by index, text and level. Platform and file location come from the options a run is
 * built with, so each case builds its own run. Observer delivers by message type, in the order of
 * subscribing, and treats equal handlers as one when removing.
 */
#include "foundation/debug/trevik_debug.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/run.h"
#include "foundation/debug/observer.h"
#include "foundation/util/date_text.h"

namespace game::TrevikGames::Utils {
namespace {

TEST(TrevikDebug, FormsOfTheConsoleLine) {
    engine::Run run;
    engine::LogCapture log;
    Debug::LogKV("a", "5");
    // A null action is reported as a warning that carries the tag, and does not throw.
    Debug::Profile("tag", nullptr);
    // Only the last part of the path reaches the line, so /some/folder is dropped.
    Debug::LogCaller("hi", "/some/folder/file.cpp", 12, "Member");
    Debug::LogSuccess("ok");
    const auto entries = log.Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].text, "<color=#00CED1>a</color>: 5");
    EXPECT_EQ(entries[1].text, "tag: action is null");
    EXPECT_EQ(entries[1].level, engine::LogLevel::Warning);
    EXPECT_EQ(entries[2].text, "[file.cpp:12::Member] hi");
    EXPECT_EQ(entries[3].text, "<color=#35C46A>ok</color>");
}

TEST(TrevikDebug, ReportsTheRunsPlatformAndroidUnlessToldOtherwise) {
    const struct {
        std::optional<engine::Platform> given;
        RuntimePlatform reported;
        bool mobile;
    } cases[] = {
        {std::nullopt, RuntimePlatform::Android, true},
        {engine::Platform::Linux, RuntimePlatform::LinuxPlayer, false},
        {engine::Platform::IPhone, RuntimePlatform::IPhonePlayer, true},
    };
    for (const auto& c : cases) {
        engine::RunOptions options;
        // Left untouched for the first row, which therefore tests the default of RunOptions.
        if (c.given) options.platform = *c.given;
        engine::Run run(options);
        EXPECT_EQ(Debug::Platform(), c.reported);
        EXPECT_EQ(Debug::IsMobilePlatform(), c.mobile);
        EXPECT_EQ(engine::PlatformFromName(engine::PlatformName(options.platform)), options.platform);
    }
    // An unknown name gives an empty optional instead of falling back to a default platform.
    EXPECT_EQ(engine::PlatformFromName("Windows"), std::nullopt);
}

TEST(TrevikDebug, LogToFileAppendsAndReportsAFailureAsAWarning) {
    const auto folder =
        std::filesystem::temp_directory_path() /
        (std::string("nl_trevik_debug_test_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        engine::RunOptions options;
        options.dataDir = folder;
        engine::Run run(options);
        Debug::LogToFile("first");
        std::ifstream file(folder / "TrevikGames.log");
        std::string line;
        std::getline(file, line);
        EXPECT_TRUE(line.ends_with(" first")) << line;
        // The text before the first space is the time stamp, and it must parse back as a date and
        // time.
        EXPECT_TRUE(engine::ParseRoundTrip(line.substr(0, line.find(' '))).has_value()) << line;
    }
    {
        engine::RunOptions options;
        // Neither folder exists, so the file cannot be opened. The failure has to end as exactly
        // one warning and never reach the caller as an exception.
        options.dataDir = folder / "missing" / "deeper";
        engine::Run run(options);
        engine::LogCapture log;
        Debug::LogToFile("lost");
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains("LogToFile failed: ", engine::LogLevel::Warning));
    }
    std::filesystem::remove_all(folder);
}

TEST(DateText, CustomPatterns) {
    engine::CalendarTime t;
    // The fraction is cut, not rounded: 1234567 ticks are 0.1234567 s and "fff" keeps 123. Quoted
    // text such as 'at' is copied as it stands, and its letters are not read as pattern letters.
    t.year = 2026, t.month = 12, t.day = 18, t.hour = 8, t.minute = 5, t.second = 9, t.ticks = 1234567;
    EXPECT_EQ(FormatDateTime(t, "HH:mm:ss.fff"), "08:05:09.123");
    EXPECT_EQ(FormatDateTime(t, "yyyyMMdd"), "20261218");
    EXPECT_EQ(FormatDateTime(t, "'at' h tt"), "at 8 AM");
}

struct Ping {
    int value;
};

TEST(Observer, DeliveryOnceAndRemovalByHandler) {
    engine::Run run;
    std::vector<int> heard;
    // Kept in a variable because Unsubscribe needs the same handler again to find it.
    Observer::Handler<Ping> twice = [&](const Ping& p) { heard.push_back(p.value); };
    // The returned subscription is dropped here and the handler still hears messages, so letting
    // go of it does not unsubscribe.
    Observer::Subscribe<Ping>(twice);
    Observer::Subscribe<Ping>(twice);
    Observer::SubscribeOnce<Ping>([&](const Ping& p) { heard.push_back(100 + p.value); });
    // Placed before the last handler on purpose: delivery must carry on past the exception, which
    // the final -1 below proves.
    Observer::Subscribe<Ping>([](const Ping&) { throw std::runtime_error("ignored"); });
    Observer::Subscribe<Ping>([&](const Ping& p) { heard.push_back(-p.value); });

    EXPECT_NO_THROW(Observer::Publish(Ping{1}));
    EXPECT_EQ(heard, (std::vector<int>{1, 1, 101, -1}));
    heard.clear();
    // One call removes both subscriptions of `twice`. The once-only handler left after the first
    // message, so the throwing and the negating handlers remain, a count of 2.
    Observer::Unsubscribe(twice);
    Observer::Publish(Ping{2});
    EXPECT_EQ(heard, (std::vector<int>{-2}));
    EXPECT_EQ(Observer::GetHandlerCount<Ping>(), 2u);
    EXPECT_THROW(Observer::Subscribe<Ping>(nullptr), std::invalid_argument);
    Observer::Clear<Ping>();
    EXPECT_EQ(Observer::GetHandlerCount<Ping>(), 0u);
}

TEST(Observer, DisposingOneSubscriptionRemovesTheHandlersOtherSubscriptionsToo) {
    engine::Run run;
    Observer::Handler<Ping> handler = [](const Ping&) {};
    auto first = Observer::Subscribe<Ping>(handler);
    Observer::Subscribe<Ping>(handler);
    // The handler was subscribed twice; disposing the first subscription takes the second with it,
    // leaving 0.
    first->Dispose();
    EXPECT_TRUE(first->IsDisposed());
    EXPECT_EQ(Observer::GetHandlerCount<Ping>(), 0u);
}

TEST(ThreadedObserver, PublishesFromWorkerThreads) {
    engine::Run run;
    std::atomic<int> count = 0;
    Observer::Subscribe<Ping>([&](const Ping& p) { count += p.value; });
    std::vector<std::thread> threads;
    threads.reserve(4);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 100; ++i)
                Observer::Publish(Ping{1});
        });
    // Changes the handler list while the workers publish. The counting handler must still get
    // every message: 4 threads times 100 messages of value 1 make 400.
    for (int i = 0; i < 50; ++i)
        Observer::Subscribe<Ping>([](const Ping&) {})->Dispose();
    // The total is final only once all the workers have ended.
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(count.load(), 400);
}

}  // namespace
}  // namespace game::TrevikGames::Utils
