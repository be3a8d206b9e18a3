/*
 * Checks small helpers for collections, angles, text, colours and layers, mostly at their edges:
 * an index out of range, a missing key, an empty list, a zero vector, an empty mask. Several
 * helpers recover by returning a substitute and logging an error, so those tests read both the
 * result and a LogCapture. An empty GetRandom is different: it throws.
 */
#include "foundation/util/common_functions.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"

namespace game::Lumatra::Utils {
namespace {

TEST(CommonFunctions, IndexAccessClampsAndReports) {
    engine::Run run;
    const std::vector<int> list{10, 20, 30};
    const struct {
        int index;
        bool showError;
        int expected;
        bool logged;
    } cases[] = {{1, true, 20, false}, {5, true, 30, true}, {-1, true, 10, true}, {5, false, 30, false}};
    for (const auto& c : cases) {
        engine::LogCapture log;
        EXPECT_EQ(CommonFunctions::GetIndexOrHighest(list, c.index, c.showError), c.expected) << c.index;
        EXPECT_EQ(log.Contains(fmt::format("Error: array out of bound, index {}", c.index), engine::LogLevel::Error),
                  c.logged)
            << c.index;
    }
    engine::LogCapture log;
    // An empty list has no nearest element, so the fourth argument is returned instead.
    EXPECT_EQ(CommonFunctions::GetIndexOrHighest(std::vector<int>{}, 0, true, 7), 7);
    EXPECT_EQ(CommonFunctions::GetArrayStartAtOne(list, 1), 10);
    // Position n is read as index n - 1. Position 0 becomes index -1, which is clamped to the
    // first element and logged under the shifted number.
    EXPECT_EQ(CommonFunctions::GetArrayStartAtOne(list, 0), 10);
    EXPECT_TRUE(log.Contains("index -1"));
}

TEST(CommonFunctions, MissingDictionaryKeyGivesTheDefault) {
    engine::Run run;
    const std::map<std::string, int> dict{{"a", 1}};
    engine::LogCapture log;
    // Passing false silences the error; without that argument a missing key is logged. The result
    // is 0 either way, so a caller can't tell it from a stored 0.
    EXPECT_EQ(CommonFunctions::GetDict(dict, std::string("b"), false), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(CommonFunctions::GetDict(dict, std::string("b")), 0);
    EXPECT_TRUE(log.Contains("Error: dictionary does not contain index b"));
}

TEST(CommonFunctions, ShuffleKeepsTheElementsAndEmptyGetRandomRaises) {
    engine::Run run;
    std::vector<int> list{1, 2, 3, 4, 5, 6};
    CommonFunctions::Shuffle(list);
    // A multiset ignores order but counts duplicates, so every permutation passes while a lost or
    // doubled element fails.
    EXPECT_EQ(std::multiset<int>(list.begin(), list.end()), (std::multiset<int>{1, 2, 3, 4, 5, 6}));
    const auto shuffled = CommonFunctions::Shuffle(std::map<int, int>{{1, 1}, {2, 2}, {3, 3}});
    EXPECT_EQ(shuffled.size(), 3u);
    EXPECT_THROW(CommonFunctions::GetRandom(std::vector<int>{}), EmptyCollectionError);
}

TEST(CommonFunctions, Angle360PicksTheSideFromPlusX) {
    // The unsigned angle is kept when `to` lies right of the y axis or on it, and is taken from
    // 360 when `to` points left. Thus (0, 1) to (-1, 0) is 360 - 90 = 270. An angle of 0 on the
    // left side comes out as 360, so the result can reach 360 itself.
    const struct {
        glm::vec2 from, to;
        float degrees;
    } cases[] = {
        {{0, 1}, {-1, 0}, 270},  {{0, 1}, {1, 0}, 90},
        {{0, 1}, {0, 0}, 0},     {{0, 0}, {-1, 0}, 360},  // only `from` is zero and `to` points to -x
        {{-1, 0}, {-1, 0}, 360},                          // same direction, yet on the far side of +x
    };
    for (const auto& c : cases)
        EXPECT_NEAR(CommonFunctions::GetAngle360(c.from, c.to), c.degrees, 1e-3f) << c.to.x << "," << c.to.y;
}

TEST(CommonFunctions, TextColoursAndLayers) {
    EXPECT_EQ(CommonFunctions::HighlightText("[run] and [hide]", "red"),
              "<color=red>run</color> and <color=red>hide</color>");
    EXPECT_EQ(CommonFunctions::SetAlpha(engine::Color(1, 0, 0, 1), 0.5f), engine::Color(1, 0, 0, 0.5f));
    EXPECT_EQ(CommonFunctions::SetColorKeepAlpha(engine::Color(1, 1, 1, 0.2f), engine::Color(0, 1, 0, 1)),
              engine::Color(0, 1, 0, 0.2f));
    EXPECT_EQ(CommonFunctions::YToZ({2, 3}), glm::vec3(2, 0, 3));
    // The mask is 8 + 32 = 40, with bits 3 and 5 set; the lowest one wins.
    EXPECT_EQ(CommonFunctions::LayerMaskToLayer((1 << 3) | (1 << 5)), 3);

    engine::Run run;
    engine::LogCapture log;
    // 0 is also a valid layer number, so the logged error is what marks the empty mask.
    EXPECT_EQ(CommonFunctions::LayerMaskToLayer(0), 0);
    EXPECT_TRUE(log.Contains("Invalid LayerMask.", engine::LogLevel::Error));

    engine::Object& parent = run.GetWorld().CreateObject("parent");
    engine::Object& child = run.GetWorld().CreateObject("child", &parent);
    child.SetLayer(31);
    // Layer 31 is the sign bit and makes the mask negative as an int32_t, so the test must look at
    // the bit and not ask for a value above 0.
    EXPECT_TRUE(CommonFunctions::IsInLayerMask(child, static_cast<int32_t>(1u << 31)));
    // The child leaves its parent and moves to the persistent scene by itself.
    CommonFunctions::SetRootThenDontDestroy(child);
    EXPECT_EQ(child.Parent(), nullptr);
    EXPECT_TRUE(child.GetScene().IsPersistent());
}

}  // namespace
}  // namespace game::Lumatra::Utils
