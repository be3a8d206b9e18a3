#include "foundation/constants/const.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/run.h"
#include "foundation/constants/json_write_settings.h"

namespace game {
namespace {

TEST(Const, KeysLayersAndPerRunStageCount) {
    EXPECT_EQ(Const::CharCollectKey("a"), "a_xmas");
    EXPECT_STREQ(Const::EndSatanTrial, "EndtSatanTrial");
    EXPECT_EQ(Const::WallMask, 1 << GameLayers::NameToLayer("Wall"));
    EXPECT_EQ(Const::PlayerLayer, GameLayers::NameToLayer("Player"));
    {
        engine::Run run;
        EXPECT_EQ(Const::MaxStageId(), 30);
        Const::SetMaxStageId(42);
        EXPECT_EQ(Const::MaxStageId(), 42);
    }
    engine::Run next;
    EXPECT_EQ(Const::MaxStageId(), 30);
}

TEST(VectorSerializeSetting, VectorsKeepOnlyTheirComponents) {
    nlohmann::ordered_json profile;
    profile["spawn"] = glm::vec3(1, 2, 3);
    profile["spawn"]["magnitude"] = 3.7;  // as a type with such a member would write it
    profile["list"] = nlohmann::ordered_json::array({{{"normalized", 1}, {"x", 0}}});
    EXPECT_EQ(VectorSerializeSetting::Write(profile, -1), R"({"spawn":{"x":1.0,"y":2.0,"z":3.0},"list":[{"x":0}]})");
    glm::vec3 back = profile["spawn"].get<glm::vec3>();
    EXPECT_EQ(back, glm::vec3(1, 2, 3));
}

}  // namespace
}  // namespace game
