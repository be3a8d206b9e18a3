/*
 * Checks the shared constants, including the highest stage, which is stored per engine run, and
 * two filters applied when JSON is written. One filter strips computed members from vectors, and
 * the other drops members that the class description does not list. The latter depends on the
 * classes being registered in the current run first.
 */
#include "foundation/constants/const.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/run.h"
#include "engine/registry/registry.h"
#include "engine/text/json.h"
#include "foundation/constants/json_write_settings.h"

namespace game {
namespace {

TEST(Const, KeysLayersAndPerRunStageCount) {
    EXPECT_EQ(Const::CharCollectKey("a"), "a_xmas");
    EXPECT_STREQ(Const::EndSatanTrial, "EndtSatanTrial");
    // A mask has the bit of its layer set, while PlayerLayer is the plain layer number: a layer 3
    // would have the mask 8.
    EXPECT_EQ(Const::WallMask, 1 << GameLayers::NameToLayer("Wall"));
    EXPECT_EQ(Const::PlayerLayer, GameLayers::NameToLayer("Player"));
    {
        // Ends with this scope, and the 42 goes with it; the next run starts from 30 again.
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
    // One object inside an array, to show that the filter goes down into lists and also cleans an
    // object that has x alone.
    profile["list"] = nlohmann::ordered_json::array({{{"normalized", 1}, {"x", 0}}});
    // An indent of -1 gives JSON on one line.
    EXPECT_EQ(VectorSerializeSetting::Write(profile, -1), R"({"spawn":{"x":1.0,"y":2.0,"z":3.0},"list":[{"x":0}]})");
    glm::vec3 back = profile["spawn"].get<glm::vec3>();
    EXPECT_EQ(back, glm::vec3(1, 2, 3));
}

struct Marker {
    static void Describe(engine::Class<Marker>& type) { type.Field("id", &Marker::id); }
    int id = 0;
};
struct Door : Marker {
    // Naming the base is what makes id count as a field of Door.
    static void Describe(engine::Class<Door>& type) { type.Base<Marker>().Field("open", &Door::open); }
    bool open = false;
};

// Only described fields are written, a base's too; computed members go, and the type tag stays.
TEST(IgnorePropertiesResolver, KeepsTheFieldsOfTheClassAndItsBases) {
    engine::Run run;
    run.GetRegistry().Register<Marker>("test::Marker");
    run.GetRegistry().Register<Door>("test::Door");
    const engine::ClassInfo* door = run.GetRegistry().FindClass<Door>();
    // Must stop the test here, since the pointer is dereferenced below.
    ASSERT_NE(door, nullptr);
    // Dropped are isLocked, nested, and Id, which differs from the described id in letter case.
    auto document = nlohmann::ordered_json::parse(
        R"({"$type": "test::Door", "id": 4, "open": true, "isLocked": false, "Id": 4, "nested": {"any": 1}})");
    IgnorePropertiesResolver().Apply(*door, document);
    EXPECT_EQ(engine::WriteJson(document), R"({"$type":"test::Door","id":4,"open":true})");

    auto marker = nlohmann::ordered_json::parse(R"({"id": 1, "open": true})");
    IgnorePropertiesResolver().Apply(*run.GetRegistry().FindClass<Marker>(), marker);
    EXPECT_EQ(engine::WriteJson(marker), R"({"id":1})");  // a derived class's field is no field of its base
}

}  // namespace
}  // namespace game
