/*
 * Checks random draws, range tests, string hashes, matrices, the splitting of flag enums and the
 * search for a point on a mesh. Random results are judged by properties that hold for any seed,
 * such as each block being a permutation, while the rest are compared with exact values. The enum
 * and its name table stand in for the game's own flag types, and a recording lambda stands in for
 * the mesh.
 */
#include "foundation/util/ostra_utilities.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/run.h"
#include "foundation/util/enum_utils.h"
#include "foundation/util/game_utils.h"

namespace game {

// Both is 2 | 4, a composite of two other members. None is a real bit here, not zero, so the value
// 0 contains no member.
enum class Pickup { None = 1, Hamburger = 2, Coca = 4, Both = 6, Radar = 8 };
template <>
struct EnumTable<Pickup> {
    // The specialisation must stay outside the unnamed namespace below, since a template can be
    // specialised only in a namespace that encloses it.
    static constexpr EnumEntry<Pickup> kEntries[] = {{"None", Pickup::None},
                                                     {"Hamburger", Pickup::Hamburger},
                                                     {"Coca", Pickup::Coca},
                                                     {"Both", Pickup::Both},
                                                     {"Radar", Pickup::Radar}};
};

namespace {

TEST(OstraUtilities, NonRepeatingDrawComesInPermutationBlocks) {
    engine::Run run;
    const std::vector<int> three{1, 2, 3};
    // Seven draws from three elements are two full permutations and the first element of a third,
    // so an element can't return before its block is used up.
    const auto drawn = OstraUtilities::GetRandomNonRepeating(three, 7);
    ASSERT_EQ(drawn.size(), 7u);
    EXPECT_EQ(std::set<int>(drawn.begin(), drawn.begin() + 3), (std::set<int>{1, 2, 3}));
    EXPECT_EQ(std::set<int>(drawn.begin() + 3, drawn.begin() + 6), (std::set<int>{1, 2, 3}));
    EXPECT_TRUE(OstraUtilities::GetRandomNonRepeating(three, 0).empty());
    try {
        OstraUtilities::GetRandomNonRepeating(std::vector<int>{}, 1);
        // Reached when nothing was thrown. The try block is used because the message is checked as
        // well as the type.
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Collection cannot be null or empty");
    }
}

TEST(OstraUtilities, RandomElementComesFromTheCollectionAndEmptyRaises) {
    engine::Run run;
    const std::vector<int> list{4, 5};
    for (int i = 0; i < 20; ++i) {
        const int picked = OstraUtilities::GetRandomElement(list);
        EXPECT_TRUE(picked == 4 || picked == 5);
    }
    EXPECT_THROW(OstraUtilities::GetRandomElement(std::vector<int>{}), Lumatra::Utils::EmptyCollectionError);
}

TEST(OstraUtilities, RangesHashesAndText) {
    // A float equal to the lower bound is outside the range, but an int equal to it is inside.
    EXPECT_FALSE(OstraUtilities::InRange(1.0f, 1.0f, 2.0f));
    EXPECT_TRUE(OstraUtilities::InRange(1, 1, 2));
    EXPECT_EQ(OstraUtilities::StringToHash(""), 0);
    EXPECT_EQ(OstraUtilities::StringToHash("ab"), 97 * 31 + 98);
    EXPECT_EQ(OstraUtilities::StringToHash("\xC3\xA9"), 0xE9);                          // one UTF-16 unit
    EXPECT_EQ(OstraUtilities::StringToHash("\xF0\x9F\x98\x80"), 0xD83D * 31 + 0xDE00);  // two
    EXPECT_EQ(OstraUtilities::StringToHash(std::string(20, 'z')), 1718487168);          // wraps past 2^32
    // The number is read in base 256, one character per byte: 16706 is 65 and 66, or "AB". It
    // doesn't undo StringToHash, which multiplies by 31 and gives 2081 for "AB".
    EXPECT_EQ(OstraUtilities::HashToString(65 * 256 + 66), "AB");
    EXPECT_EQ(OstraUtilities::HashToString(0), "");
    EXPECT_EQ(OstraUtilities::HashToString(-5), "");
    EXPECT_EQ(OstraUtilities::FormatString(2.5f), "2.50");
    EXPECT_FLOAT_EQ(OstraUtilities::InverseLerpColor(engine::Color(0, 0, 0, 0), engine::Color(1, 0, 0, 0),
                                                     engine::Color(0.25f, 0, 0, 0)),
                    0.25f);

    std::map<int, std::string> saves;
    OstraUtilities::AddOrReplace(saves, 1, std::string("a"));
    OstraUtilities::AddOrReplace(saves, 1, std::string("b"));
    EXPECT_EQ(saves.at(1), "b");
}

TEST(OstraUtilities, TrsMatrixMovesTurnsAndScales) {
    const glm::mat4 m = OstraUtilities::Get_TRS_Matrix({1, 2, 3}, {0, 0, 90}, {2, 2, 2});
    // Scale comes first, then rotation, then the move: (1, 0, 0) becomes (2, 0, 0), turns to (0,
    // 2, 0) and lands on (1, 4, 3).
    const glm::vec4 p = m * glm::vec4(1, 0, 0, 1);
    EXPECT_NEAR(p.x, 1, 1e-5f);
    EXPECT_NEAR(p.y, 4, 1e-5f);
    EXPECT_NEAR(p.z, 3, 1e-5f);
}

TEST(EnumUtils, SplitFlagsAscendingWithContainedComposites) {
    EXPECT_TRUE(EnumUtils::SplitFlags(static_cast<Pickup>(0)).empty());
    // 14 holds both bits of Both, so the composite is listed beside its parts. None is left out
    // because bit 1 isn't set.
    EXPECT_EQ(EnumUtils::SplitFlags(static_cast<Pickup>(2 | 4 | 8)),
              (std::vector<Pickup>{Pickup::Hamburger, Pickup::Coca, Pickup::Both, Pickup::Radar}));
}

TEST(GameUtils, SamplePointWidensTheRangeAndFallsBackToTheSource) {
    std::vector<float> asked;
    // Notes every range it is asked for and puts the accepted range in x, so the result shows
    // which attempt succeeded. The threshold of 10.9 lies between the steps 10.5 and 11, clear of
    // rounding.
    const GameUtils::MeshSampler mesh = [&](glm::vec3, float range, int) -> std::optional<glm::vec3> {
        asked.push_back(range);
        if (range < 10.9f) return std::nullopt;
        return glm::vec3(range, 0, 0);
    };
    EXPECT_EQ(GameUtils::SamplePoint(mesh, {0, 0, 0}, 10, 0.5f, 20, -1), glm::vec3(11, 0, 0));
    EXPECT_EQ(asked, (std::vector<float>{10, 10.5f, 11}));

    asked.clear();
    const auto rejectAll = [](glm::vec3) { return false; };
    EXPECT_EQ(GameUtils::SamplePoint(mesh, {1, 2, 3}, 10, 0.5f, 20, -1, rejectAll), glm::vec3(1, 2, 3));
    EXPECT_TRUE(asked.empty());  // rejected source: the mesh is never asked
    // A fifth argument of 0 leaves no room to widen from 10 to the 10.9 the mesh needs, so the
    // source comes back.
    EXPECT_EQ(GameUtils::SamplePoint(mesh, {1, 2, 3}, 10, 0.5f, 0, -1), glm::vec3(1, 2, 3));
}

}  // namespace
}  // namespace game
