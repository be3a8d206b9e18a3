#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "played.h"
#include "sdk/local/stand_ins.h"

// The keys and tokens the game is configured with, and the ones the services hand it, never reach its log or the
// trace of what it did, through a whole campaign with ads and uploads.
namespace {

using Json = nlohmann::ordered_json;
using scenario::Played;
using scenario::ReadAll;
using scenario::ReleaseAssets;
using scenario::TempFolder;
namespace fs = std::filesystem;

void Rewrite(const fs::path& file, const std::function<void(Json&)>& change) {
    Json json = Json::parse(ReadAll(file));
    change(json);
    std::ofstream(file, std::ios::trunc) << json.dump(1);
}

struct Secret {
    std::string what, value;
};

}  // namespace

TEST(Secrets, NoKeyOrTokenAppearsInTheLogOrTraceOfACampaign) {
    const TempFolder folder;
    const ReleaseAssets assets(folder);
    const fs::path shipped = folder.Path() / "assets";
    const std::vector<Secret> secrets = {
        {"event upload key", "ingest-key-7c41d09e5b"},
        {"attribution dev key", "af-dev-key-3e99a1f0c2"},
        {"AdMob app key", "admob-app-key-51bd7f06"},
        {"MAX SDK key", "max-sdk-key-a8c2e4419d"},
        {"installation token", "eyJhbGciOi.installation-payload-6f3a.sig-0b7d52"},
        {"messaging token", sdk::FirebaseScript{}.messagingToken},
    };
    Rewrite(shipped / "settings" / "default.json", [&](Json& settings) {
        settings["services"]["ingest_api_key"] = secrets[0].value;
        settings["services"]["appsflyer_dev_key"] = secrets[1].value;
    });
    Rewrite(shipped / "resources" / "ads" / "AdmobNetworkSetting.json",
            [&](Json& network) { network["_sdkKey"] = secrets[2].value; });
    Rewrite(shipped / "resources" / "ads" / "MaxNetworkSetting.json",
            [&](Json& network) { network["_sdkKey"] = secrets[3].value; });
    ASSERT_FALSE(secrets[5].value.empty());

    const Json scenario = {{"firebase", {{"token", secrets[4].value}}},
                           {"steps",
                            {{{"campaign", 6}},
                             {{"tap", "Home"}},
                             {{"wait_screen", "Home"}, {"timeout", 30}},
                             {{"background", 5}},
                             {{"wait", 2}},
                             {{"tap", "Play"}},
                             {{"play", "win"}}}}};
    const Played played =
        scenario::PlayScenario(folder, scenario, "campaign", {"--data-dir", (folder.Path() / "data").string()});
    ASSERT_EQ(played.exitCode, 0) << played.err;

    // The keys and the token were taken up (an empty key is logged), uploads went out and ads were shown.
    const std::string tokenTail = secrets[4].value.substr(secrets[4].value.find('.') + 1);
    int uploads = 0, ads = 0, withPseudoId = 0;
    for (const Json& line : played.trace) {
        uploads += line["kind"] == "http";
        ads += line["kind"] == "ad";
        withPseudoId += line["kind"] == "http" && line["body"].value("user_pseudo_id", "") == tokenTail;
    }
    EXPECT_GT(uploads, 0);
    EXPECT_GT(ads, 0);
    EXPECT_GT(withPseudoId, 0) << "the installation token did not reach the uploads";
    EXPECT_EQ(scenario::Errors(played), std::vector<std::string>{});
    for (const Json& line : played.trace)
        if (line["kind"] == "log") EXPECT_EQ(line["text"].get<std::string>().find("key is empty"), std::string::npos);

    const std::string out = ReadAll(folder.Path() / "campaign.out");
    for (const Secret& secret : secrets) {
        EXPECT_EQ(out.find(secret.value), std::string::npos) << "the " << secret.what << " is in the trace";
        EXPECT_EQ(played.err.find(secret.value), std::string::npos) << "the " << secret.what << " is on stderr";
    }
    // The part of the installation token that serves as the player's pseudonymous id goes up with the events, but
    // the log never shows it.
    for (const Json& line : played.trace)
        if (line["kind"] == "log")
            EXPECT_EQ(line["text"].get<std::string>().find(tokenTail), std::string::npos) << line.dump();
}
