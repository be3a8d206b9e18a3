/*
 * Follows a stage from its file to the running level: choosing the variant, reading its name and
 * folder, placing its objects, applying its rules and counting towards a win. Stage data is loaded
 * by test group and stage number. A Setup message then makes the registered StageObjects take
 * their records by id, while StageSetup turns the common JSON into bounds, phases and key count.
 * Wins travel back as Result messages on the same GameplayService bus, so tests listen there.
 * Objects and components must exist before the message is sent.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/object.h"
#include "foundation/bus/services_dispatch.h"
#include "gameplay/enemy/crowd_member.h"
#include "gameplay/gameplay_run.h"
#include "gameplay/level/gameplay_service.h"
#include "gameplay/profile/user.h"
#include "gameplay/stage/stage_config_so.h"
#include "gameplay/stage/stage_object.h"
#include "gameplay/stage/stage_setup.h"

namespace game {
namespace {

using test::GameplayRun;

// Only group "b" at stage 1 leads to another variant here. The unknown group "c" and a blank group
// get the Normal default, and "b" at stage 2 still loads a stage instead of failing.
TEST(StageModel, TheTestGroupPicksAVariantOnlyWhenTheStageHasOne) {
    const struct {
        const char* group;
        int stage;
        E_Difficulty difficulty;  // the "b" variant of stage 1 is Hard
        E_Mode mode;
    } cases[] = {
        {"default", 1, E_Difficulty::Normal, E_Mode::Hide}, {"a", 1, E_Difficulty::Normal, E_Mode::Hide},
        {"b", 1, E_Difficulty::Hard, E_Mode::Hide},         {"c", 1, E_Difficulty::Normal, E_Mode::Hide},
        {"", 1, E_Difficulty::Normal, E_Mode::Hide},        {"b", 2, E_Difficulty::Normal, E_Mode::Hunter},
    };
    GameplayRun t;
    for (const auto& c : cases) {
        const auto data = StageConfig_SO::LoadStage(c.group, c.stage);
        ASSERT_NE(data, nullptr) << c.group;
        EXPECT_EQ(data->Difficulty(), c.difficulty) << c.group << " " << c.stage;
        EXPECT_EQ(data->Mode(), c.mode) << c.group << " " << c.stage;
        EXPECT_EQ(data->NumberStageDisplay(), c.stage);
    }
    // The fallback covers groups, not stages: a stage number that isn't configured gives null.
    EXPECT_EQ(StageConfig_SO::LoadStage("default", 99), nullptr);
    // This overload takes the stage and its variant in one string.
    EXPECT_EQ(StageConfig_SO::LoadStage("1b")->Difficulty(), E_Difficulty::Hard);
    EXPECT_EQ(StageConfig_SO::Instance().FindConfigById(2)->enemySkin.Get()->Name(), "Scarecrow");
}

// The name is split at underscores and the second part is read as a number. "Stage_12_b" gives 12,
// and a part that is absent or not numeric gives 0.
TEST(StageModel, TheDisplayedNumberIsTheFirstPartAfterStage) {
    const struct {
        const char* name;
        int number;
    } cases[] = {{"Stage_12", 12}, {"Stage_12_b", 12}, {"Stage_3_hard_x", 3}, {"Stage", 0}, {"Stage_x", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(StageData::NumberStageDisplay(c.name), c.number) << c.name;
}

// A stage folder of its own, to tell which file a group reads.
void WriteStage(const std::filesystem::path& root, const std::string& resource, const char* mode) {
    // The resource name has no extension and may contain folders, which are created first. The
    // mode is the only field written besides the type, so reading it back tells which file was
    // loaded.
    const auto file = root / (resource + ".json");
    std::filesystem::create_directories(file.parent_path());
    test::WriteText(file.string(), std::string(R"({"$type": "game::StageData", "_mode": ")") + mode + "\"}");
}

// The group becomes part of a folder name, so "x" reads Stage_x. A group with a slash, a backslash
// or dots must not be used as a path and reads Stage_default, as does "q", which has no folder.
TEST(StageModel, AGroupThatCouldLeaveTheStageFoldersReadsTheDefaultStage) {
    test::TempFolder assets;
    WriteStage(assets.Path(), "resources/Stage_default/Stage_1", "Hide");
    WriteStage(assets.Path(), "resources/Stage_x/Stage_1", "Collect");
    WriteStage(assets.Path(), "resources/Stage_x/y/Stage_1", "Hunter");  // what "x/y" would reach unchecked
    GameplayRun t(assets.Path());
    const struct {
        const char* group;
        E_Mode mode;
    } cases[] = {{"x", E_Mode::Collect}, {"x/y", E_Mode::Hide}, {"x\\y", E_Mode::Hide},
                 {"..", E_Mode::Hide},   {"q", E_Mode::Hide},   {"", E_Mode::Hide}};
    for (const auto& c : cases) {
        User::SetGroup(c.group);
        const auto data = StageData::LoadStage(1);
        ASSERT_NE(data, nullptr) << c.group;
        EXPECT_EQ(data->Mode(), c.mode) << c.group;
        EXPECT_EQ(User::Group(), c.group);  // the profile keeps what it was given
    }
    // Neither Stage_x nor Stage_default has a second stage, so there is nothing to fall back to.
    EXPECT_EQ(StageData::LoadStage("x", 2), nullptr);
}

/// A stage object with its own data, recording what it was given.
class DataObject : public StageObject, public ISetupData {
public:
    void SetupData(const std::string& json) override { received = json; }
    std::string ExportData() override { return received; }
    // The starting text sets an object that was never given data apart from one that was given an
    // empty string.
    std::string received = "(none)";
    // Sets an inherited flag that makes setup leave the transform alone; the data is still
    // delivered.
    void IgnoreTransform() { _ignoreSetupTransform = true; }
    // The id is the key under which setup looks for the object's record.
    void SetId(int id) { _id = id; }
};

// Three objects cover the three outcomes. Door takes both transform and data from its record, Pad
// ignores the transform but takes the data, and Lost has an id without a record.
TEST(StageModel, SetupPlacesEachObjectFromItsRecord) {
    GameplayRun t;
    engine::World& world = t.run.GetWorld();
    auto data = std::make_shared<StageData>();
    StageObjectInfo door{"Door", {3, 4, 0}, glm::quat(glm::radians(glm::vec3(0, 0, 90))), {2, 2, 1}, R"({"open":1})"};
    data->AddObjectInfo(1, door);
    // The rotation is written with w first, so {1, 0, 0, 0} means no rotation.
    data->AddObjectInfo(2, {"Pad", {1, 1, 0}, {1, 0, 0, 0}, {1, 1, 1}, "pad data"});
    {
        // The capture has its own scope, so the error expected here stays apart from the one used
        // for the setup messages.
        engine::LogCapture log;
        data->AddObjectInfo(1, door);
        EXPECT_TRUE(log.Contains("Stage Object Door has same key 1", engine::LogLevel::Error));
    }

    engine::Object& placed = world.CreateObject("Door");
    auto& doorObject = placed.AddComponent<DataObject>();
    doorObject.SetId(1);
    engine::Object& kept = world.CreateObject("Pad");
    kept.SetLocalPosition({9, 9, 0});
    auto& pad = kept.AddComponent<DataObject>();
    pad.SetId(2);
    pad.IgnoreTransform();
    engine::Object& lost = world.CreateObject("Lost");
    lost.SetLocalPosition({5, 5, 0});
    auto& lostObject = lost.AddComponent<DataObject>();
    lostObject.SetId(7);
    // Adding the component is enough to register an object, before any setup has run.
    ASSERT_EQ(StageObject::Manager().size(), 3u);

    engine::LogCapture log;
    GameplayService setup = GameplayService::Make(GameplayService::Setup);
    setup.stageData = data;
    // The objects are reached through the bus alone; nothing in the test calls them directly.
    ServicesDispatch::Execute(setup);

    EXPECT_EQ(placed.WorldPosition(), glm::vec3(3, 4, 0));
    EXPECT_NEAR(placed.WorldEuler().z, 90.0f, 1e-3f);
    EXPECT_EQ(placed.LocalScale(), glm::vec3(2, 2, 1));
    EXPECT_EQ(doorObject.received, R"({"open":1})");
    EXPECT_EQ(kept.WorldPosition(), glm::vec3(9, 9, 0));  // keeps its scene placement...
    EXPECT_EQ(pad.received, "pad data");                  // ...and still reads its data
    EXPECT_TRUE(log.Contains("Info 7, Lost not found!", engine::LogLevel::Error));
    // An object without a record is still set up, with an empty one: it moves from (5, 5, 0) to
    // the origin, and its data changes from "(none)" to an empty string.
    EXPECT_EQ(lost.WorldPosition(), glm::vec3(0, 0, 0));
    EXPECT_EQ(lostObject.received, "");

    EXPECT_EQ(StageObject::FindByName("Pad"), &pad);
    EXPECT_EQ(StageObject::FindByName<StageSetup>("Pad"), nullptr);  // found, but of another class

    // A destroyed object leaves the list and hears no more.
    const size_t listeners = ServicesDispatch::GetInstance<GameplayService>()->HandlerCount();
    world.DestroyNow(lost);
    EXPECT_EQ(StageObject::Manager().size(), 2u);
    EXPECT_EQ(ServicesDispatch::GetInstance<GameplayService>()->HandlerCount(), listeners - 1);
    EXPECT_EQ(StageObject::FindByName("Lost"), nullptr);
}

// A positive lightIntensity replaces the value of the curve's last key, so 0.7 ends the curve at
// 0.7. With 0 or no entry the authored 0.4 stays. A missing keyRequire reads as 0.
TEST(StageModel, RulesSetBoundsPhasesKeysAndTheLitIntensity) {
    const struct {
        const char* json;
        float lastKey;
        size_t phases;
        int keys;
    } cases[] = {
        {R"({"levelBound": {"x": -8, "y": -10, "z": 16, "w": 20}, "phaseGame": {"Prepare": 10, "Hide": 30,
            "Angry": 20}, "keyRequire": 3, "lightIntensity": 0})",
         0.4f, 3, 3},
        {R"({"phaseGame": {"Prepare": 10}, "lightIntensity": 0.7})", 0.7f, 1, 0},
        {R"({"keyRequire": 2})", 0.4f, 0, 2},  // no "phaseGame": an empty table
    };
    for (const auto& c : cases) {
        GameplayRun t;
        // The curve as a level screen authors it: dark up to its lit value.
        auto roots = test::BuildScene(t.run, R"({"objects": [{"name": "Level", "components": [
            {"class": "game::StageSetup", "fields": {"_lightCurve": [[0, 0], [1, 0.4]]}}]}]})");
        ASSERT_EQ(roots.size(), 1u);
        auto& setup = *roots[0]->GetComponent<StageSetup>();
        setup.SetupData(c.json);
        EXPECT_FLOAT_EQ(setup.LightCurve().Keys().back().value, c.lastKey) << c.json;
        EXPECT_EQ(setup.PhaseGame().Size(), c.phases) << c.json;
        EXPECT_EQ(setup.KeyRequire(), c.keys) << c.json;
    }
    // The bounds and phase times are checked on a component made without a scene, so it has no
    // authored light curve.
    GameplayRun t;
    auto& setup = t.run.GetWorld().CreateObject("Level").AddComponent<StageSetup>();
    setup.SetupData(cases[0].json);
    // In the JSON, z and w carry the third and fourth values of the Rect.
    EXPECT_EQ(setup.LevelBound(), (engine::Rect{-8, -10, 16, 20}));
    EXPECT_FLOAT_EQ(*setup.PhaseGame().Find(E_Phase::Hide), 30.0f);
}

// Hunter mode needs as many catches as there are crowd members, Collect mode needs keyRequire
// keys, and Hide mode never wins this way. Each counted message at or beyond the requirement sends
// Result again, so with 5 members 5 catches give one win and 6 give two. Messages of the other
// kind don't count, as nine catches in Collect mode show.
TEST(StageModel, TheWinCounterSendsResultAtTheRequirementAndAgainAfter) {
    const struct {
        E_Mode mode;
        const char* counted;
        int keyRequire;
        int members;
        int sends;
        int wins;  // "Result" messages after that many sends
    } cases[] = {
        {E_Mode::Hunter, GameplayService::CatchCrowdMember, 0, 5, 4, 0},
        {E_Mode::Hunter, GameplayService::CatchCrowdMember, 0, 5, 5, 1},
        {E_Mode::Hunter, GameplayService::CatchCrowdMember, 0, 5, 6, 2},
        {E_Mode::Collect, GameplayService::CollectKey, 0, 0, 1, 1},  // no key required: the first one wins
        {E_Mode::Collect, GameplayService::CollectKey, 3, 0, 2, 0},
        {E_Mode::Collect, GameplayService::CatchCrowdMember, 3, 0, 9, 0},
        {E_Mode::Hide, GameplayService::CollectKey, 0, 0, 3, 0},
    };
    for (const auto& c : cases) {
        GameplayRun t;
        for (int i = 0; i < c.members; ++i)
            t.run.GetWorld().CreateObject("Member").AddComponent<CrowdMember>();
        // A stage object that is not a crowd member. If it were counted, five catches would no
        // longer be enough.
        t.run.GetWorld().CreateObject("Other").AddComponent<StageObject>();
        auto data = std::make_shared<StageData>();
        data->SetMode(c.mode);
        data->SetCommon("{\"keyRequire\": " + std::to_string(c.keyRequire) + "}");
        auto& setup = t.run.GetWorld().CreateObject("Level").AddComponent<StageSetup>();
        setup.Setup(data);
        EXPECT_EQ(setup.Mode(), c.mode);

        int wins = 0;
        // The subscription is tied to the returned handle, which therefore has to be kept until
        // the sends are done. Only a Result with geneBool set is counted as a win.
        auto listen = ServicesDispatch::Add<GameplayService>([&](GameplayService& message) {
                          if (message.name == GameplayService::Result && message.geneBool) ++wins;
                      }).Scoped();
        for (int i = 0; i < c.sends; ++i) {
            // Handlers receive the message by non-const reference, so a new one is made for each
            // send.
            GameplayService message = GameplayService::Make(c.counted);
            ServicesDispatch::Execute(message);
        }
        EXPECT_EQ(wins, c.wins) << static_cast<int>(c.mode) << " " << c.counted << " x" << c.sends;
    }
}

}  // namespace
}  // namespace game
