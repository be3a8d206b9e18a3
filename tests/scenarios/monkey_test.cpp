#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "played.h"

// The short form of the long random run: from launch, a stretch of random taps, drags, stick, back keys, time away,
// network changes and services that fail, go silent or answer late; then, with the world healthy again, the bot must
// still win a level from wherever the game was left. A crash, a sanitizer report or a screen the bot cannot leave
// fails the run.
namespace {

using Json = nlohmann::ordered_json;
using scenario::Played;
using scenario::PlayScenario;
using scenario::TempFolder;

std::vector<Json> MonkeyLines(const Played& played) {
    std::vector<Json> lines;
    for (const Json& line : played.trace)
        if (line["kind"] == "monkey") lines.push_back(line);
    return lines;
}

// One seed a test, so that they run side by side.
class MonkeySeed : public testing::TestWithParam<int> {};

TEST_P(MonkeySeed, AfterAStretchOfRandomPlayTheBotStillWinsALevel) {
    constexpr double kStretch = 30.0;
    const TempFolder folder;
    const Played played = PlayScenario(
        folder, Json{{"seed", GetParam()}, {"steps", {{{"monkey", kStretch}}, {{"campaign", 1}}}}}, "monkey", {});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    const std::vector<Json> moves = MonkeyLines(played);
    ASSERT_GE(moves.size(), 5u);
    EXPECT_EQ(moves.back()["do"], "heal");
    // The monkey's time is the step's: the first move at launch, the healing when the stretch is over (a tap or
    // a drag under way then ends first, a few frames on).
    EXPECT_NEAR(moves.back()["t"].get<double>() - moves.front()["t"].get<double>(), kStretch, 0.1);
    std::set<std::string> kinds;
    for (const Json& move : moves)
        kinds.insert(move["do"].get<std::string>());
    EXPECT_TRUE(kinds.count("tap") && kinds.count("stick")) << Json(kinds).dump();
}

// Seed 1 pushes the stick while the first level is still loading.
INSTANTIATE_TEST_SUITE_P(Seeds, MonkeySeed, testing::Values(1, 2, 3, 4));

TEST(Monkey, TheSameSeedPlaysTheSameMovesAndAnotherSeedOthers) {
    const TempFolder folder;
    const auto moves = [&](int seed, const char* name) {
        const Played played = PlayScenario(folder, Json{{"seed", seed}, {"steps", {{{"monkey", 10}}}}}, name, {});
        EXPECT_EQ(played.exitCode, 0) << played.err;
        return MonkeyLines(played);
    };
    const std::vector<Json> first = moves(11, "first"), again = moves(11, "again"), other = moves(12, "other");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(Json(first).dump(), Json(again).dump());
    EXPECT_NE(Json(first).dump(), Json(other).dump());
}

TEST(Monkey, AScenarioRefusesAMonkeyWithoutAPositiveTime) {
    const TempFolder folder;
    for (const Json& seconds : {Json(0), Json(-5), Json("long"), Json(nullptr)}) {
        const Played played = PlayScenario(folder, Json{{"steps", {{{"monkey", seconds}}}}}, "bad", {});
        EXPECT_EQ(played.exitCode, 2) << seconds.dump();
        EXPECT_NE(played.err.find("\"monkey\" takes a number of seconds above zero"), std::string::npos) << played.err;
    }
}

// Faults the long run found, each in the few steps that show it.

TEST(MonkeyFaults, ADeclineWhileTheReviveAdIsOnItsWayEndsTheLevelOnceTheAdBringsNoRevive) {
    // The revive's ad never shows: the ads give up on it after a few seconds. The decline tapped meanwhile used to
    // leave the offer on screen for good, taking no more answers.
    const TempFolder folder;
    const Played played = PlayScenario(folder,
                                       Json{{"ads", {{"Interstitial", {{{"show", "silent"}}}}}},
                                            {"steps",
                                             {{{"wait_screen", "Gameplay"}},
                                              {{"wait", 1}},
                                              {{"walk_to", "Enemy"}},
                                              {{"wait_screen", "IngamePopup"}, {"timeout", 20}},
                                              {{"tap", "Accept"}},
                                              {{"wait", 1}},
                                              {{"tap", "Decline"}},
                                              {{"wait_screen", "Result"}, {"timeout", 20}}}}},
                                       "decline", {});
    EXPECT_EQ(played.exitCode, 0) << played.err;
}

}  // namespace
