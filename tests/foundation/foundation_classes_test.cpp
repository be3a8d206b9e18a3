/*
 * Checks the foundation classes as authored content uses them: built from JSON by registered class
 * name, found by name or id, and loaded as shared resources. A test builds its objects with Build,
 * which puts them in the active scene, and then looks them up through the static Find calls or the
 * component itself. Classes must be registered before any text that names them is built. The
 * singletons and the config handler read files the fixture writes, so nothing may access them
 * before those files exist.
 */
#include "foundation/foundation_classes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/data_asset.h"
#include "engine/content/scene_builder.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/registry/registry.h"
#include "foundation/bus/service_messages.h"
#include "foundation/bus/services_dispatch.h"
#include "foundation/bus/services_excuter.h"
#include "foundation/config/config_sources.h"
#include "foundation/config/game_config_handler.h"
#include "foundation/registry/ostra_container.h"
#include "foundation/registry/ostra_pool.h"
#include "foundation/registry/singleton_scriptable_object.h"
#include "foundation/sequence/callback_sequence_inspector.h"

namespace game {
namespace {

// Counts how often authored calls reach it. JSON names the operation by the string given in
// Describe, so renaming that string breaks the test content.
class Probe : public engine::Component {
public:
    static void Describe(engine::Class<Probe>& type) { type.Operation("Hit", &Probe::Hit); }
    void Hit() { ++hits; }
    int hits = 0;
};

// Its resource holds `stages`, while `initialized` is not a described field and so counts only the
// calls of OnInitialize.
class StageCatalogue : public engine::DataAsset, public SingletonScriptableObject<StageCatalogue> {
public:
    static void Describe(engine::Class<StageCatalogue>& type) { type.Field("stages", &StageCatalogue::stages); }
    int stages = 0;
    int initialized = 0;

protected:
    void OnInitialize() override { ++initialized; }
};

// A data asset whose resource a test writes only after the first access.
class LateCatalogue : public engine::DataAsset, public SingletonScriptableObject<LateCatalogue> {
public:
    static void Describe(engine::Class<LateCatalogue>& type) { type.Field("stages", &LateCatalogue::stages); }
    int stages = 0;
};

struct Block : OstraPool<Block> {
    int id = 0;
};

// Writes a small asset folder for each test and starts a run on it. `assets` must stay declared
// before `run`, whose options are built from it. The files are written in the constructor body,
// when the run already exists but nothing has loaded them.
struct FoundationContent : ::testing::Test {
    FoundationContent() {
        std::filesystem::create_directories(assets / "resources");
        std::ofstream(assets / "resources" / "StageCatalogue.json") << R"({"stages": 30})";
        std::ofstream(assets / "resources" / "GameConfig.json")
            << R"({"_entries": [{"_key": "speed", "_value": "5", "_remotePath": "speed_remote"}]})";
        RegisterFoundationClasses(run.GetRegistry());
        run.GetRegistry().Register<Probe>("test::Probe");
        run.GetRegistry().Register<StageCatalogue>("test::StageCatalogue");
        run.GetRegistry().Register<LateCatalogue>("test::LateCatalogue");
    }
    ~FoundationContent() override { std::filesystem::remove_all(assets); }
    // Builds the text's objects, moves the first root into the active scene and returns it. Any
    // further root would stay outside the scene, so the texts here have one each.
    engine::Object& Build(const char* text) {
        engine::BuiltRoots built = engine::BuildFromText(run.GetWorld(), text, "test.json");
        EXPECT_TRUE(built.Ok()) << built.error;
        run.GetWorld().AddToScene(*built.roots.at(0), run.GetWorld().ActiveScene());
        return *built.roots[0];
    }

    std::filesystem::path assets =
        std::filesystem::temp_directory_path() /
        (std::string("nl_foundation_content_test_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    engine::Run run{engine::RunOptions{assets, {}, 1}};
};

TEST_F(FoundationContent, AuthoredMessagesAreBuiltByClassNameAndSent) {
    std::vector<std::string> heard;
    ServicesDispatch::Add<DebugService>("Cheats", [&](DebugService& m) { heard.push_back(m.name); });
    // "$type" picks the message class to create for a sender. The second entry has no sender and
    // must be passed over without a message, so only "Fly" is heard.
    engine::Object& root = Build(R"({"objects": [{"name": "Button", "components": [{"class": "game::ServicesExcuter",
        "fields": {"_serviceInfo": [{"name": "Cheats", "sender": {"$type": "game::DebugService", "name": "Fly"}},
                                    {"name": "Cheats", "sender": null}]}}]}]})");
    root.GetComponent<ServicesExcuter>()->Excute();
    EXPECT_EQ(heard, std::vector<std::string>{"Fly"});
}

TEST_F(FoundationContent, SequenceFiresItsFirstStepInsidePlay) {
    // The steps start at 0, 0.5 and 1.5 s, since each waits for the durations before it. The last
    // has no callback, and the completion event would add a third hit once it ends.
    engine::Object& root = Build(R"({"objects": [{"name": "Seq", "id": "seq", "components": [
        {"class": "test::Probe"},
        {"class": "game::CallbackSequenceInspector", "fields": {"Name": "JumpScare", "_callbacks": [
            {"duration": 0.5, "callback": [{"target": "#seq", "class": "test::Probe", "operation": "Hit"}]},
            {"duration": 1.0, "callback": [{"target": "#seq", "class": "test::Probe", "operation": "Hit"}]},
            {"duration": 0}],
         "onComplete": {"calls": [{"target": "#seq", "class": "test::Probe", "operation": "Hit"}]}}}]}]})");
    auto* sequence = CallbackSequenceInspector::Find("JumpScare");
    ASSERT_NE(sequence, nullptr);
    EXPECT_FLOAT_EQ(sequence->Duration(), 1.5f);
    Probe& probe = *root.GetComponent<Probe>();
    sequence->Play();
    EXPECT_EQ(probe.hits, 1);
    // Time 0.55 s, just past the start of the second step.
    run.Advance(0.55);
    EXPECT_EQ(probe.hits, 2);
    run.Advance(0.5);
    // Time is now 1.05 s, before completion is due at 1.5 s. The long wait that follows would
    // expose a completion that Stop had failed to cancel.
    sequence->Stop();
    run.Advance(2);
    EXPECT_EQ(probe.hits, 2);  // no completion after Stop
}

// A duplicate name is refused, and destroying the refused object leaves the live owner's entry alone.
TEST_F(FoundationContent, DuplicateRegistrationDoesNotRemoveTheOwnersEntry) {
    engine::Object& first = Build(R"({"objects": [{"name": "Wall", "components": [
        {"class": "game::OstraObject", "fields": {"_id": 7}}]}]})");
    // The same id under another object name, so this object never gets an entry of its own.
    engine::Object& second = Build(R"({"objects": [{"name": "Other", "components": [
        {"class": "game::OstraObject", "fields": {"_id": 7}}]}]})");
    OstraObject* owner = first.GetComponent<OstraObject>();
    // The id is authored as the number 7 but looked up as text.
    EXPECT_EQ(OstraObject::Find("7"), owner);
    run.GetWorld().DestroyNow(second);
    EXPECT_EQ(OstraObject::Find("7"), owner);
    // No group is authored, and the object's name serves as one. One match also shows that the
    // refused object left nothing behind.
    EXPECT_EQ(OstraObject::Find([](const std::string&, OstraObject& o) { return o.Group() == "Wall"; }).size(), 1u);
    run.GetWorld().DestroyNow(first);
    EXPECT_EQ(OstraObject::Find("7"), nullptr);
}

TEST_F(FoundationContent, ContainerNameDefaultsToTheObjectName) {
    // The component has no Name field, so the object's name becomes its key.
    Build(R"({"objects": [{"name": "Hide", "components": [{"class": "game::CallbackSequenceInspector"}]}]})");
    EXPECT_NE(CallbackSequenceInspector::Find("Hide"), nullptr);
    auto lazy = CallbackSequenceInspector::LazyFind("Hide");
    EXPECT_EQ(lazy(), CallbackSequenceInspector::Find("Hide"));
}

TEST_F(FoundationContent, SingletonLoadsOnceAndInitialisesOnce) {
    StageCatalogue& catalogue = StageCatalogue::Instance();
    EXPECT_EQ(catalogue.stages, 30);
    // A second access must return the same object and must not run OnInitialize again, as the
    // count below shows.
    EXPECT_EQ(&StageCatalogue::Instance(), &catalogue);
    EXPECT_EQ(catalogue.initialized, 1);
}

// A missing resource is an error the caller can catch, and the next access tries the load again.
TEST_F(FoundationContent, SingletonWithoutItsResourceRaisesAndRetries) {
    EXPECT_THROW(LateCatalogue::Instance(), MissingResourceError);
    std::ofstream(assets / "resources" / "LateCatalogue.json") << R"({"stages": 12})";
    // The failed access above must not be remembered, or the file written since would never be
    // read.
    EXPECT_EQ(LateCatalogue::Instance().stages, 12);
}

TEST_F(FoundationContent, PoolIsLastInFirstOutAndHoldsAtMostAThousand) {
    auto a = Block::Pop();
    // Remembers the address, because the pointer itself is moved into the pool on the next line.
    Block* raw = a.get();
    Block::Push(std::move(a));
    // The popped block is a temporary that dies at the end of this statement and does not return
    // to the pool, so the pool is empty for the next check.
    EXPECT_EQ(Block::Pop().get(), raw);
    EXPECT_NE(Block::Pop().get(), nullptr);  // empty pool: a new one
    // One more than the limit: the last push is accepted but its block is not kept.
    for (int i = 0; i < 1001; ++i)
        Block::Push(std::make_unique<Block>());
    EXPECT_EQ(Block::Count(), 1000u);
}

TEST_F(FoundationContent, GameConfigHandlerReadsItsResourceAndMakesRuntimeSourcesForOverrides) {
    using TrevikGames::Core::GameConfigHandler;
    int speed = 0;
    ASSERT_TRUE(GameConfigHandler::TryResolve("speed", speed));
    // The resource stores "5" as text; the type of the output variable decides the conversion.
    EXPECT_EQ(speed, 5);
    GameConfigHandler::SetOverride("speed", "9");
    ASSERT_TRUE(GameConfigHandler::TryResolve(GameConfigHandler::GameDomain, "speed", speed));
    // The override wins over the resource's 5, and it is also found when the domain is named.
    EXPECT_EQ(speed, 9);
    std::string path;
    // Loads the same resource directly, since the remote path belongs to the source and is not a
    // value that TryResolve returns.
    auto fallback = engine::LoadDataAsset<TrevikGames::Core::FallbackSource>("resources/GameConfig");
    ASSERT_TRUE(fallback && fallback->TryGetPath("speed", path));
    EXPECT_EQ(path, "speed_remote");
}

}  // namespace
}  // namespace game
