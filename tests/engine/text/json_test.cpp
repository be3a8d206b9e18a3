/*
 * Checks JSON helpers built on nlohmann::json: parsing that reports failure through a bool and a
 * message, member lookup that ignores case, and compact or indented writing. Members keep their
 * authored order, which both the lookup's tie-break and the exact output strings rely on.
 */
#include "engine/text/json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using engine::Json;

TEST(JsonText, ParsesOrReportsWhereItFailed) {
    Json value;
    std::string error;
    ASSERT_TRUE(engine::ParseJson(R"({"b": 1, "a": [true, null, "x"]})", value, error));
    EXPECT_EQ(error, "");
    EXPECT_EQ(value.begin().key(), "b");  // authored order is kept
    EXPECT_EQ(value["a"][2], "x");

    // value still holds the object parsed above, so the null check shows that a failed parse
    // clears its output. The library's own exception prefix must not reach the message.
    for (const char* bad : {"{\"a\": tru}", "", "[1, 2", "{} extra", "\"\\x\""}) {
        EXPECT_FALSE(engine::ParseJson(bad, value, error)) << bad;
        EXPECT_TRUE(value.is_null());
        EXPECT_NE(error.find("parse error"), std::string::npos) << error;
        EXPECT_EQ(error.find("[json.exception"), std::string::npos) << error;
    }
    engine::ParseJson("{\n  \"a\": x}", value, error);
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
}

TEST(JsonText, FindsMembersWithoutRegardToCase) {
    const Json object = Json::parse(R"({"StageId": 1, "stageid": 2, "Level": 3})");
    EXPECT_EQ(*engine::FindMemberIgnoreCase(object, "stageid"), 2);  // the exact match wins
    EXPECT_EQ(*engine::FindMemberIgnoreCase(object, "STAGEID"), 1);  // then the first in order
    EXPECT_EQ(*engine::FindMemberIgnoreCase(object, "level"), 3);
    EXPECT_EQ(engine::FindMemberIgnoreCase(object, "lev"), nullptr);
    // Something that is not an object has no members, so the lookup gives null and does not throw.
    EXPECT_EQ(engine::FindMemberIgnoreCase(Json::array({1}), "level"), nullptr);
}

// A value that is exactly a float gets the float's digits, 0.283, and not the longer ones of the
// widened double. Whole floats keep ".0" so that they read back as floats, and infinity, which
// JSON cannot express, becomes null.
TEST(JsonText, WritesFloatsByTheirShortestText) {
    Json value = Json::object();
    value["volume"] = 0.283f;
    value["whole"] = 1.0f;
    value["precise"] = 0.1;  // a double no float holds keeps its own shortest text
    value["count"] = 3;
    value["big"] = 1e300;
    value["bad"] = std::numeric_limits<double>::infinity();
    value["name"] = "Ünïcode \"quoted\"";
    value["empty"] = Json::object();
    value["list"] = Json::array({0.5f, -2});
    const std::string compact = engine::WriteJson(value);
    EXPECT_EQ(compact, R"({"volume":0.283,"whole":1.0,"precise":0.1,"count":3,"big":1e+300,"bad":null,)"
                       R"("name":"Ünïcode \"quoted\"","empty":{},"list":[0.5,-2]})");
    Json back = Json::parse(compact);
    EXPECT_EQ(back["volume"].get<float>(), 0.283f);
    EXPECT_TRUE(back["whole"].is_number_float());

    const Json nested = Json::parse(R"({"a": {"b": [1, {}], "c": []}})");
    EXPECT_EQ(engine::WriteJson(nested, 2), nested.dump(2));  // the same layout as the library's own indenting
    EXPECT_EQ(engine::WriteJson(nested), nested.dump());
}

TEST(JsonText, ReplacesBadUtf8InsteadOfThrowing) {
    // The literal is split because a hex escape takes in every hex digit that follows, and b is
    // one.
    const Json value = std::string(
        "a\xff"
        "b");
    // The bad byte turns into U+FFFD, which is EF BF BD in UTF-8, and its neighbours survive.
    EXPECT_EQ(engine::WriteJson(value),
              "\"a\xEF\xBF\xBD"
              "b\"");
}
