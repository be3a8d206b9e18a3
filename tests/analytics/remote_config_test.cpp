#include <gtest/gtest.h>

#include <optional>

#include "analytics/firebase/cache_remote_config.h"
#include "analytics/firebase/firebase_manager.h"
#include "analytics/firebase/firebase_remote_config_helper.h"
#include "analytics_run.h"
#include "engine/window/clipboard.h"

namespace {

using analytics_test::AnalyticsRun;
using analytics_test::RunSetup;
using game::CacheSetting;
using game::FirebaseManager;
using game::FirebaseRemoteConfigHelper;
using game::Lumatra::FirebaseManagerNS::CacheRemoteConfig;

constexpr const char* kNotInitialized = "Firebase Remote has not initialized successfully.";

// The two components the Main scene holds, and the fetch outcome once it is known.
struct Services {
    // The callback captures this, so the object must stay in place and outlive the fetch. The
    // cache setting is written before any frame runs, so the helper starts with it.
    explicit Services(AnalyticsRun& run, CacheSetting cache = CacheSetting::No) {
        run.Spawn<FirebaseManager>("FirebaseManager");
        helper = &run.Spawn<FirebaseRemoteConfigHelper>("FirebaseRemoteConfigHelper");
        helper->_cacheConfig = cache;
        FirebaseRemoteConfigHelper::CheckAndHandleFetchConfig(
            [this](engine::Component*, bool success) { outcome = success; });
    }
    FirebaseRemoteConfigHelper* helper;
    std::optional<bool> outcome;
};

// Wraps entries in the exact text form of the stored cache. It serves both as input and as the
// expected result, so the tests depend on this form byte for byte.
std::string StoredCache(const std::string& entries) {
    return R"({"configData":{)" + entries + "}}";
}

TEST(RemoteConfig, FetchedValuesConvertAsTheServiceDoes) {
    AnalyticsRun run({.remoteValues = R"({"big": "4294967297", "half": "12.5", "caps": "True", "word": "abc"})"});
    Services services(run);
    ASSERT_TRUE(run.FramesUntil([&] { return services.outcome.has_value(); }));
    ASSERT_EQ(services.outcome, true);

    engine::LogCapture log;
    EXPECT_EQ(FirebaseRemoteConfigHelper::GetInt("big", 7), 1);  // the low 32 bits of 2^32 + 1
    // "12.5" is not a whole number, so GetInt logs an error and returns the default 7 without
    // cutting it to 12; GetFloat reads the same text as 12.5.
    EXPECT_EQ(FirebaseRemoteConfigHelper::GetInt("half", 7), 7);
    EXPECT_TRUE(
        log.Contains("Cant Get Remote Config Value For Key: half Return Default Value", engine::LogLevel::Error));
    EXPECT_FLOAT_EQ(FirebaseRemoteConfigHelper::GetFloat("half", 0.0f), 12.5f);
    // Fetched values accept "True" in this spelling; the cache does not, as the next test shows.
    EXPECT_TRUE(FirebaseRemoteConfigHelper::GetBool("caps", false));
    EXPECT_TRUE(FirebaseRemoteConfigHelper::GetBool("word", true));  // does not convert: the default
    // After a good fetch a missing key reads false or empty, whatever the default; numbers take the default.
    EXPECT_FALSE(FirebaseRemoteConfigHelper::GetBool("missing", true));
    EXPECT_EQ(FirebaseRemoteConfigHelper::GetString("missing", "x"), "");
    EXPECT_EQ(FirebaseRemoteConfigHelper::GetInt("missing", 9), 9);
    EXPECT_FLOAT_EQ(FirebaseRemoteConfigHelper::GetFloat("missing", 2.5f), 2.5f);
    EXPECT_FALSE(log.Contains(kNotInitialized));
}

TEST(RemoteConfig, BeforeTheFetchGettersAnswerFromTheCacheOnlyWhenItIsOn) {
    const auto stored = [](engine::Preferences& prefs) {
        prefs.SetString(CacheRemoteConfig::PREF_KEY,
                        StoredCache(R"("caps":{"Key":"caps","Data":"True"},"n":{"Key":"n","Data":"42"},)"
                                    R"("t":{"Key":"t","Data":"true"})"));
    };
    const struct {
        CacheSetting cache;
        int n;
        // The expected answers. With the cache on, n is 42 and t is true; with it off, the
        // defaults 5 and false come back although the same text is stored.
        bool caps, t;
    } cases[] = {
        {CacheSetting::Yes, 42, false, true},  // "True" is not exactly "true": the default
        {CacheSetting::No, 5, false, false},
    };
    for (const auto& c : cases) {
        AnalyticsRun run({.storedBefore = stored});
        // Silent readiness keeps the fetch from taking place, so the getters are asked in the
        // state before it.
        run.StandIns().firebase.ready = sdk::Outcome::Silent;
        Services services(run, c.cache);
        engine::LogCapture log;
        EXPECT_EQ(FirebaseRemoteConfigHelper::GetInt("n", 5), c.n);
        EXPECT_EQ(FirebaseRemoteConfigHelper::GetBool("caps", false), c.caps);
        EXPECT_EQ(FirebaseRemoteConfigHelper::GetBool("t", false), c.t);
        // The line is logged in both cases, even when the cache supplies the value.
        EXPECT_TRUE(log.Contains(kNotInitialized)) << int(c.cache);
    }
}

TEST(RemoteConfig, AFaultedOrCancelledActivationIsAFailureAndLeavesTheCache) {
    const std::string cache = StoredCache(R"("k":{"Key":"k","Data":"cached"})");
    for (const auto end : {sdk::firebase::TaskEnd::Faulted, sdk::firebase::TaskEnd::Cancelled}) {
        AnalyticsRun run({.remoteValues = R"({"k": "fetched"})", .storedBefore = [&](engine::Preferences& prefs) {
                              prefs.SetString(CacheRemoteConfig::PREF_KEY, cache);
                          }});
        // The fetch itself goes through and the step after it fails, so "fetched" was delivered
        // but must not become visible.
        run.StandIns().firebase.activation = end;
        Services services(run, CacheSetting::Yes);
        ASSERT_TRUE(run.FramesUntil([&] { return services.outcome.has_value(); }));
        EXPECT_EQ(services.outcome, false) << int(end);
        EXPECT_FALSE(FirebaseRemoteConfigHelper::HasInitialized(false));
        // Neither "fetched" nor "default": after a failure the cached value still answers.
        EXPECT_EQ(FirebaseRemoteConfigHelper::GetString("k", "default"), "cached");
        // The stored text must be untouched, since a failed activation may not overwrite the last
        // good cache.
        EXPECT_EQ(run.Run().Prefs()->GetString(CacheRemoteConfig::PREF_KEY), cache);
    }
}

TEST(RemoteConfig, AGoodFetchReplacesTheCache) {
    AnalyticsRun run({.remoteValues = R"({"k": "fetched"})", .storedBefore = [](engine::Preferences& prefs) {
                          prefs.SetString(CacheRemoteConfig::PREF_KEY,
                                          StoredCache(R"("old":{"Key":"old","Data":"1"})"));
                      }});
    Services services(run, CacheSetting::Yes);
    ASSERT_TRUE(run.FramesUntil([&] { return services.outcome.has_value(); }));
    EXPECT_EQ(services.outcome, true);
    // The entry "old" is gone, so the cache is written anew from the fetched values and not merged
    // with them.
    EXPECT_EQ(run.Run().Prefs()->GetString(CacheRemoteConfig::PREF_KEY),
              StoredCache(R"("k":{"Key":"k","Data":"fetched"})"));
}

TEST(RemoteConfig, AnUnreadableStoredCacheCountsAsAbsentAndIsSeeded) {
    // The seed comes from the resource file and repeats the key theme, which pins down how
    // duplicates are settled.
    const char* seed = R"({"$type": "game::Lumatra::FirebaseManagerNS::FirebaseManagerConfig",
        "configValues": [{"Key": "theme", "Data": "xmas"}, {"Key": "theme", "Data": "second"}]})";
    // Broken at three depths: text that is not JSON, configData that is a number and not an
    // object, and an entry without its Data. Each one counts as no cache at all.
    for (const char* stored : {"{not json", R"({"configData": 5})", R"({"configData":{"a":{"Key":"a"}}})"}) {
        AnalyticsRun run({.managerConfig = seed, .storedBefore = [&](engine::Preferences& prefs) {
                              prefs.SetString(CacheRemoteConfig::PREF_KEY, stored);
                          }});
        run.StandIns().firebase.ready = sdk::Outcome::Silent;
        Services services(run, CacheSetting::Yes);
        EXPECT_EQ(FirebaseRemoteConfigHelper::GetString("theme", "default"), "xmas") << stored;  // first one wins
    }
}

TEST(RemoteConfig, TheInstallationTokenIsMaskedInTheLogAndCopiedWholeToTheClipboard) {
    AnalyticsRun run;
    run.StandIns().firebase.tokenValue = "secret-installation.token-value";
    // A known earlier text, so the later comparison can pass only if the helper really wrote to
    // the clipboard.
    engine::Clipboard::SetText("before");
    engine::LogCapture log;
    run.Spawn<FirebaseManager>("FirebaseManager");
    auto& helper = run.Spawn<FirebaseRemoteConfigHelper>("Helper");
    helper.showFirebaseInstanceId = true;
    // The token arrives some frames after the spawn; the two extra frames leave room for what the
    // helper does with it afterwards.
    ASSERT_TRUE(run.FramesUntil([&] { return !helper.firebaseInstanceId.empty(); }));
    run.Frames(2);
    EXPECT_EQ(engine::Clipboard::GetText(), "secret-installation.token-value");
    EXPECT_TRUE(log.Contains("Firebase Installation ID: "));
    // The part after the dot may not appear in any line, while the clipboard gets the full token.
    for (const auto& entry : log.Entries())
        EXPECT_EQ(entry.text.find("token-value"), std::string::npos) << entry.text;
}

TEST(RemoteConfig, AFailedFetchReportsByItsErrorCode) {
    // The two reports exclude each other: code 1 sends an analytics event and no crash report,
    // code 3 the reverse.
    const struct {
        int code;
        bool event, crashReport;
    } cases[] = {{1, true, false}, {3, false, true}};
    for (const auto& c : cases) {
        AnalyticsRun run;
        run.StandIns().firebase.fetch = sdk::Outcome::Fail;
        run.StandIns().firebase.fetchErrorCode = c.code;
        std::vector<std::string> events, crashLines;
        auto heardEvents = run.StandIns().firebaseEvents.Subscribe(
            [&](const std::string& name, const sdk::EventParameters&) { events.push_back(name); });
        auto heardCrashes =
            run.StandIns().crashlytics.Subscribe([&](const std::string& text) { crashLines.push_back(text); });
        Services services(run);
        ASSERT_TRUE(run.FramesUntil([&] { return services.outcome.has_value(); }));
        EXPECT_EQ(services.outcome, false);
        // The event name ends in the error code, and the count also catches a failure that is
        // reported twice.
        EXPECT_EQ(std::count(events.begin(), events.end(), "FirebaseRCH_Fetch_ErrorCode_1"), c.event ? 1 : 0);
        EXPECT_EQ(!crashLines.empty(), c.crashReport) << c.code;
        bool called = false;
        // The lambda captures a local by reference, which works because it runs before the call
        // returns.
        FirebaseRemoteConfigHelper::CheckAndHandleFetchConfig([&](engine::Component*, bool ok) {
            called = true;
            EXPECT_FALSE(ok);
        });
        EXPECT_TRUE(called);  // the outcome is known: at once, within the call
    }
}

TEST(RemoteConfig, NotReadyLeavesEarlierFetchCallbacksUncalledAndAnswersLaterOnesFalse) {
    AnalyticsRun run;
    run.StandIns().firebase.ready = sdk::Outcome::Fail;
    Services services(run);
    bool known = false;
    // The fetch callback will stay silent, so a separate readiness callback tells the test when to
    // stop waiting. It sets known whatever its success argument says.
    FirebaseManager::CheckWaitForReady([&](engine::Component*, bool) { known = true; });
    ASSERT_TRUE(run.FramesUntil([&] { return known; }));
    // Half a second more, so a callback that was merely late would still be caught.
    run.Frames(30);
    EXPECT_FALSE(services.outcome.has_value());
    std::optional<bool> later;
    FirebaseRemoteConfigHelper::CheckAndHandleFetchConfig([&](engine::Component*, bool ok) { later = ok; });
    // Once readiness has failed, a new request is answered within the call, while the one
    // registered earlier is left without an answer.
    EXPECT_EQ(later, false);
}

// Held callbacks still run when the answer comes, but one that reached into an object gone by then touches
// nothing, and the objects of this layer that wait hold themselves by handle.
TEST(RemoteConfig, ALateReadinessAnswerReachesNoDestroyedObject) {
    AnalyticsRun run;
    run.Spawn<FirebaseManager>("FirebaseManager");
    auto& waiting = run.Spawn<FirebaseRemoteConfigHelper>("Helper");
    engine::Handle<engine::Object> screen(&run.Run().GetWorld().CreateObject("Screen"));
    int globalCalls = 0, screenCalls = 0;
    FirebaseManager::CheckWaitForReady([&](engine::Component*, bool) { ++globalCalls; });
    // The handle is captured by value and tests false once its object is destroyed, so the
    // callback can run late without touching the screen.
    FirebaseManager::CheckWaitForReady([&, screen](engine::Component*, bool) {
        if (screen) ++screenCalls;
    });
    // Both objects go while the answer is still pending; the manager that holds the callbacks
    // stays alive.
    run.Run().GetWorld().DestroyNow(*screen);
    run.Run().GetWorld().DestroyNow(waiting.GetObject());
    ASSERT_TRUE(run.FramesUntil([] { return FirebaseManager::FirebaseReady(); }));
    run.Frames(30);
    // Exactly one call: destroying other waiting objects neither drops nor repeats an unrelated
    // callback.
    EXPECT_EQ(globalCalls, 1);
    EXPECT_EQ(screenCalls, 0);
    EXPECT_FALSE(FirebaseRemoteConfigHelper::HasInitialized(false));  // the helper was gone: no fetch
}

}  // namespace
