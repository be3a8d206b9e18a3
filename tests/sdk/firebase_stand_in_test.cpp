#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "sdk/firebase.h"
#include "sdk_run.h"

namespace {

using sdk::firebase::FetchResult;
using sdk::firebase::RemoteConfig;
using sdk::firebase::TaskEnd;
using sdk_test::SdkRun;

// Fetches and activates, by the run's clock; the fetch's result.
FetchResult FetchAndActivate(SdkRun& run) {
    std::optional<FetchResult> fetched;
    RemoteConfig::DefaultInstance().Fetch(0, [&](const FetchResult& result) { fetched = result; });
    // SdkRun sets the answer delay to zero, so a few frames are enough for the callback to run.
    run.Frames(3);
    EXPECT_TRUE(fetched.has_value());
    // Activation follows a successful fetch only, so after a failed one the config still holds no
    // values.
    if (fetched && fetched->end == TaskEnd::Succeeded) {
        bool activated = false;
        RemoteConfig::DefaultInstance().Activate([&](TaskEnd) { activated = true; });
        run.Frames(3);
        EXPECT_TRUE(activated);
    }
    // A fetch that never answered gives a default result, after the expectation above has already
    // failed.
    return fetched.value_or(FetchResult{});
}

TEST(FirebaseStandIn, RemoteValuesAreTheShippedFileWithTheGivenFileAndOverridesLaidOver) {
    SdkRun run(R"({"a": "shipped", "b": "shipped", "c": "shipped", "json": {"x": 1}, "flag": true})");
    const auto given = run.Assets() / "given.json";
    std::ofstream(given) << R"({"b": "given", "c": null, "d": 7})";
    sdk::StandIns::Current().remoteFile = given;
    // An override with no value removes its key. Traced through: the shipped five lose c and gain
    // d from the given file, then a is removed and d replaced, which leaves b, d, json and flag,
    // the four counted below.
    sdk::StandIns::Current().remoteOverrides = {{"d", "override"}, {"a", std::nullopt}};
    EXPECT_EQ(FetchAndActivate(run).end, TaskEnd::Succeeded);

    const RemoteConfig& config = RemoteConfig::DefaultInstance();
    EXPECT_EQ(config.GetValue("a"), "");  // removed by an override
    EXPECT_EQ(config.GetValue("b"), "given");
    EXPECT_EQ(config.GetValue("c"), "");  // removed by the given file
    EXPECT_EQ(config.GetValue("d"), "override");
    EXPECT_EQ(config.GetValue("json"), R"({"x":1})");  // an object is its JSON text
    EXPECT_EQ(config.GetValue("flag"), "true");
    EXPECT_EQ(config.AllValues().size(), 4u);
}

TEST(FirebaseStandIn, AnUnreadableRemoteFileIsAFailedFetchNamingIt) {
    const struct {
        const char* file;
        const char* text;  // null: the file is not there
        const char* says;
    } cases[] = {
        {"missing.json", nullptr, "cannot read the remote values file"},
        {"broken.json", "{\"a\": ", "is not a JSON object"},
        {"list.json", "[1, 2]", "is not a JSON object"},
    };
    for (const auto& c : cases) {
        SdkRun run(R"({"a": "shipped"})");
        const auto path = run.Assets() / c.file;
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the fetch reads it.
        if (c.text) std::ofstream(path) << c.text;
        sdk::StandIns::Current().remoteFile = path;
        const FetchResult result = FetchAndActivate(run);
        EXPECT_EQ(result.end, TaskEnd::Faulted) << c.file;
        EXPECT_NE(result.message.find(c.says), std::string::npos) << result.message;
        EXPECT_NE(result.message.find(c.file), std::string::npos) << result.message;
        EXPECT_EQ(RemoteConfig::DefaultInstance().GetValue("a"), "");  // nothing was activated
    }
}

TEST(FirebaseStandIn, ScriptedOutcomesAnswerOkFailOrNever) {
    const struct {
        sdk::Outcome ready;
        std::optional<sdk::firebase::DependencyStatus> heard;
    } cases[] = {
        {sdk::Outcome::Ok, sdk::firebase::DependencyStatus::Available},
        {sdk::Outcome::Fail, sdk::firebase::DependencyStatus::UnavailableOther},
        {sdk::Outcome::Silent, std::nullopt},
    };
    for (const auto& c : cases) {
        SdkRun run("{}");
        sdk::StandIns::Current().firebase.ready = c.ready;
        // Half a second is 30 frames at 1/60: after 20 nothing may have come, after 40 the answer
        // is due.
        sdk::StandIns::Current().firebase.answerSeconds = 0.5;
        std::optional<sdk::firebase::DependencyStatus> heard;
        sdk::firebase::CheckAndFixDependencies([&](sdk::firebase::DependencyStatus status) { heard = status; });
        run.Frames(20);
        EXPECT_FALSE(heard.has_value());  // half a second later, not before
        run.Frames(20);
        EXPECT_EQ(heard, c.heard);
    }
}

}  // namespace
