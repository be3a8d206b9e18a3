#include <gtest/gtest.h>

#include <optional>

#include "analytics/firebase/firebase_manager.h"
#include "analytics/firebase/firebase_remote_config_helper.h"
#include "analytics/session/app_session.h"
#include "analytics/session/remove_config_generic.h"
#include "analytics_run.h"

namespace {

using analytics_test::AnalyticsRun;
using game::AppSession;
using game::FirebaseManager;
using game::FirebaseRemoteConfigHelper;
using game::RemoveConfigGeneric;

// The cases sit on both sides of the limit: a stored 4 becomes 5 and still sends Camp_session_5,
// while a stored 5 becomes 6 and sends nothing.
TEST(AppSession, TheFirstFiveLaunchesEachSendOneEvent) {
    const struct {
        std::optional<int> stored;
        int count;
        std::vector<std::string> events;
    } cases[] = {{std::nullopt, 1, {"Camp_session_1"}}, {4, 5, {"Camp_session_5"}}, {5, 6, {}}};
    for (const auto& c : cases) {
        // With nullopt the preference is not written at all, so that case is a first launch with
        // no stored count, not one with a stored 0.
        AnalyticsRun run({.storedBefore = [&](engine::Preferences& prefs) {
            if (c.stored) prefs.SetInt(AppSession::PREF_OPEN_COUNT, *c.stored);
        }});
        std::vector<std::string> events;
        // Subscribed before the manager is spawned, so an event sent early is heard too. The list
        // is declared first and so outlives the subscription that writes to it.
        auto heard = run.StandIns().firebaseEvents.Subscribe(
            [&](const std::string& name, const sdk::EventParameters&) { events.push_back(name); });
        run.Spawn<FirebaseManager>("FirebaseManager");
        AppSession::IncreaseSessionNumber();
        // The count is right at once, before a frame has run; the event gets 30 frames to come
        // out.
        EXPECT_EQ(AppSession::GetSessionNumber(), c.count);
        run.Frames(30);
        EXPECT_EQ(events, c.events) << c.count;
    }
}

// Start-up and the level read these unguarded: a remote text that is not what they expect gives the default.
TEST(RemoveConfigGeneric, AnyRemoteTextThatDoesNotFitGivesTheDefault) {
    AnalyticsRun run({.remoteValues = R"({
        "good": {"show": false, "theme_id": "xmas"},
        "not_object": "[1, 2]",
        "not_json": "{show",
        "wrong_type": {"show": "yes", "theme_id": 3}
    })"});
    run.Spawn<FirebaseManager>("FirebaseManager");
    run.Spawn<FirebaseRemoteConfigHelper>("Helper");
    ASSERT_TRUE(run.FramesUntil([] { return FirebaseRemoteConfigHelper::HasInitialized(false); }));
    const struct {
        const char* key1;
        const char* key2;
        bool show;
        const char* theme;
    } cases[] = {
        {"good", "show", false, "xmas"},       {"good", "", true, "default"},
        {"", "show", true, "default"},         {"missing", "show", true, "default"},
        {"good", "absent", true, "default"},   {"not_object", "show", true, "default"},
        {"not_json", "show", true, "default"}, {"wrong_type", "show", true, "default"},
    };
    for (const auto& c : cases) {
        // Each case is read as a bool and as a string. "show" is swapped for "theme_id" in the
        // second read, while "absent" and the empty key stay as they are. The stored false and
        // "xmas" differ from the defaults, so a default given by mistake would show.
        const std::string themeKey = std::string(c.key2) == "show" ? "theme_id" : c.key2;
        EXPECT_EQ(RemoveConfigGeneric::GetValue<bool>(c.key1, c.key2, true), c.show) << c.key1 << "/" << c.key2;
        EXPECT_EQ(RemoveConfigGeneric::GetValue<std::string>(c.key1, themeKey, "default"), c.theme)
            << c.key1 << "/" << themeKey;
    }
}

}  // namespace
