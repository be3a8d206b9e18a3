#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "played.h"

// The whole loop as a new player meets it: from empty preferences the game opens the first level, and the bot wins
// level after level through every screen between them, tapping what a player would. A second launch on the same
// data folder comes back to Home with that progress, the equipped skin and the switches as they were left.
namespace {

using Json = nlohmann::ordered_json;
using scenario::Errors;
using scenario::OfKind;
using scenario::Played;
using scenario::PlayScenario;
using scenario::ReleaseAssets;
using scenario::StoredProfile;
using scenario::TempFolder;
namespace fs = std::filesystem;

Played Play(const TempFolder& folder, const Json& scenario, const std::string& name, const fs::path& data) {
    return PlayScenario(folder, scenario, name, {"--data-dir", data.string()});
}

int CountEvent(const Played& played, const std::string& name) {
    int count = 0;
    for (const Json& line : OfKind(played, "firebase"))
        if (line["name"] == name) ++count;
    return count;
}

/// The screen names that came on top, in order, each once per time it came up.
std::vector<std::string> TopsInTurn(const Played& played) {
    std::vector<std::string> tops;
    for (const Json& line : OfKind(played, "screen"))
        if (!line["stack"].empty() && (tops.empty() || tops.back() != line["stack"].back().get<std::string>()))
            tops.push_back(line["stack"].back().get<std::string>());
    return tops;
}

bool Has(const Json& list, const std::string& text) {
    for (const Json& item : list)
        if (item == text) return true;
    return false;
}

TEST(Campaign, SevenLevelsInARowFromANewProfileThenASecondLaunchComesBackToHome) {
    const TempFolder folder;
    const ReleaseAssets assets(folder);
    const fs::path data = folder.Path() / "data";
    fs::create_directories(data);

    // First launch: seven wins, then home, the music switched off in the settings, and a skin equipped in the shop.
    const Played first = Play(folder,
                              Json{{"steps",
                                    {{{"campaign", 7}},
                                     {{"tap", "Home"}},
                                     {{"wait_screen", "Home"}, {"timeout", 30}},
                                     {{"wait", 1}},  // the curtain of the interstitial before Home lifts
                                     {{"tap", "Setting"}},
                                     {{"wait_screen", "Setting"}, {"timeout", 10}},
                                     {{"tap", "MusicToggle"}},
                                     {{"tap", "Close"}},
                                     {{"wait_screen", "Home"}, {"timeout", 10}},
                                     {{"tap", "Shop"}},
                                     {{"wait_screen", "Shop"}, {"timeout", 30}},
                                     {{"tap", "Skin_Cyan"}},
                                     {{"wait", 1}},
                                     {{"look", true}},
                                     {{"tap", "Back"}},
                                     {{"wait_screen", "Home"}, {"timeout", 30}}}}},
                              "first", data);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const std::vector<std::string> errors = Errors(first);
    EXPECT_TRUE(errors.empty()) << errors.size() << " errors, the first: " << errors.front();
    // Seven wins; a level lost on the way is replayed from its result screen.
    const int losses = CountEvent(first, "gameplay_lose");
    EXPECT_EQ(CountEvent(first, "gameplay_win"), 7);
    EXPECT_EQ(CountEvent(first, "gameplay_lose_retry_tap"), losses);
    for (int stage = 1; stage <= 7; ++stage)
        EXPECT_EQ(CountEvent(first, "gameplay_win_stage_" + std::to_string(stage)), 1) << "stage " << stage;
    // The first level opens straight after the loading bar; each later one after a result screen's Next.
    const std::vector<std::string> tops = TopsInTurn(first);
    ASSERT_FALSE(tops.empty());
    EXPECT_EQ(tops.front(), "Gameplay");
    int results = 0;
    for (const std::string& top : tops)
        results += top == "Result";
    EXPECT_EQ(results, 7 + losses);
    EXPECT_EQ(CountEvent(first, "gameplay_win_nextlevel_tap"), 6);
    const Json profile = StoredProfile(first);
    ASSERT_TRUE(profile.contains("ownItems")) << profile.dump();
    EXPECT_EQ(profile["ownItems"].value("Bgm", -1), 0);
    const int equipped = profile["ownItems"].value("EquipSkin", 0);
    EXPECT_NE(equipped, 0);
    const std::vector<Json> looks = OfKind(first, "look");
    ASSERT_EQ(looks.size(), 1u);
    ASSERT_FALSE(looks[0]["texts"].empty());
    const Json previewed = looks[0]["texts"][0];  // the name under the large figure

    // Second launch on the same data: Home, never the level, at the level reached, with the same skin and the music
    // still off (the switch shows it, and the music plays at nothing).
    const Played second = Play(folder,
                               Json{{"steps",
                                     {{{"wait_screen", "Home"}, {"timeout", 30}},
                                      {{"wait", 1}},
                                      {{"look", true}},
                                      {{"tap", "Setting"}},
                                      {{"wait_screen", "Setting"}, {"timeout", 10}},
                                      {{"look", true}},
                                      {{"tap", "Close"}},
                                      {{"wait_screen", "Home"}, {"timeout", 10}},
                                      {{"tap", "Shop"}},
                                      {{"wait_screen", "Shop"}, {"timeout", 30}},
                                      {{"wait", 1}},
                                      {{"look", true}}}}},
                               "second", data);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_TRUE(Errors(second).empty()) << Errors(second).front();
    const std::vector<std::string> secondTops = TopsInTurn(second);
    ASSERT_FALSE(secondTops.empty());
    EXPECT_EQ(secondTops.front(), "Home");
    for (const std::string& top : secondTops)
        EXPECT_NE(top, "Gameplay");
    const std::vector<Json> seen = OfKind(second, "look");
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(Has(seen[0]["texts"], "LEVEL 8")) << seen[0]["texts"].dump();
    EXPECT_EQ(seen[0]["sound"]["music"], 0.0);
    EXPECT_EQ(seen[0]["sound"]["effects"], 1.0);
    EXPECT_EQ(seen[1]["switches"], Json::parse(R"({"MusicToggle": false, "SoundToggle": true,
                                                   "VibrationToggle": true})"));
    ASSERT_FALSE(seen[2]["texts"].empty());
    EXPECT_EQ(seen[2]["texts"][0], previewed) << "the shop opens on the skin equipped last time";
    EXPECT_EQ(StoredProfile(second)["ownItems"].value("EquipSkin", 0), equipped);
}

}  // namespace
