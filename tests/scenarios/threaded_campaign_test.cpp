#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "ingest_server.h"
#include "played.h"

// The campaign with the outside world on its own threads, as in the game: the vendor stand-ins answer from their
// worker threads on the wall clock, and uploads go over HTTP from the client's worker to a loopback server. Under
// ThreadSanitizer a race anywhere on the way makes the game's run fail.
namespace {

using Json = nlohmann::ordered_json;
using scenario::Errors;
using scenario::IngestServer;
using scenario::Played;
using scenario::PlayScenario;
using scenario::ReleaseAssets;
using scenario::TempFolder;

int Count(const Played& played, const char* kind, const char* member, const std::string& value) {
    int count = 0;
    for (const Json& line : played.trace)
        count += line["kind"] == kind && line.value(member, "") == value;
    return count;
}

TEST(ThreadedCampaign, LevelsAdsAnalyticsAndRemoteValuesWithTheServicesOnTheirOwnThreads) {
    const TempFolder folder;
    const ReleaseAssets assets(folder);
    IngestServer ingest;
    // Three wins through every screen between them, then each screen Home leads to; an interstitial after every
    // level, with no time between them.
    const Json scenario = {
        {"remote",
         {{"time_between_inter_sec", "0"}, {"show_ad_stage_played", "0"}, {"show_inter_after_fullscreen_ad", "0"}}},
        {"steps",
         {{{"campaign", 3}},
          {{"tap", "Home"}},
          {{"wait_screen", "Home"}, {"timeout", 60}},
          {{"wait", 1}},
          {{"tap", "Shop"}},
          {{"wait_screen", "Shop"}, {"timeout", 30}},
          {{"tap", "Back"}},
          {{"wait_screen", "Home"}, {"timeout", 30}},
          {{"tap", "Setting"}},
          {{"wait_screen", "Setting"}, {"timeout", 30}},
          {{"tap", "Close"}},
          {{"wait_screen", "Home"}, {"timeout", 30}},
          {{"wait", 2}}}}};
    const Played played =
        PlayScenario(folder, scenario, "campaign", {"--answers", "worker", "--ingest", ingest.Url("/push")});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    const std::vector<std::string> errors = Errors(played);
    EXPECT_TRUE(errors.empty()) << errors.size() << " errors, the first: " << errors.front();
    EXPECT_EQ(Count(played, "firebase", "name", "gameplay_win"), 3);

    // Ads were loaded and shown: the banner, and interstitials between the screens.
    std::set<std::string> displayed;
    for (const Json& line : played.trace)
        if (line["kind"] == "ad" && line["event"] == "displayed") displayed.insert(line["format"].get<std::string>());
    EXPECT_TRUE(displayed.contains("Interstitial")) << Json(displayed).dump();
    EXPECT_GE(displayed.size(), 2u) << Json(displayed).dump();

    // The remote values were fetched and applied, and the uploads reached the server.
    EXPECT_EQ(Count(played, "log", "text", "Fetch async done"), 1);
    std::set<std::string> uploaded;
    for (const std::string& body : ingest.Bodies())
        uploaded.insert(Json::parse(body).value("event_name", ""));
    EXPECT_TRUE(uploaded.contains("level_end")) << Json(uploaded).dump();
}

}  // namespace
