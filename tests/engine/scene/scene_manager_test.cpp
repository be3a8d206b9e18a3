/*
 * Pins down when scene loads arrive and in which order hooks, signals and completion callbacks
 * fire around them. The fixture's builder makes each scene from its name, while tracer components,
 * the scene-loaded subscription and the requests' callbacks append to one shared list. A test asks
 * for loads, steps the run by frames, then takes the list and compares it. Taking also empties the
 * list, so a comparison covers just what happened since the last take.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/task/await_operation.h"

namespace {

using engine::LoadMode;
using engine::Object;

// Keeps the list by reference, so the list must outlive the component. Entries read tag.hook, such
// as "A.create".
class Tracer : public engine::Component {
public:
    Tracer(std::vector<std::string>& calls, std::string tag) : _calls(calls), _tag(std::move(tag)) {}

protected:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

private:
    void Note(const char* what) { _calls.push_back(_tag + "." + what); }
    std::vector<std::string>& _calls;
    std::string _tag;
};

struct SceneLoading : ::testing::Test {
    SceneLoading() {
        // Each scene has one root with a tracer named after the scene.
        run.Scenes().SetBuilder([this](engine::World& world, const std::string& name) {
            engine::SceneContent content;
            // The one name that fails: it returns an error text and no root, and the load ends as
            // Failed.
            if (name == "Missing") {
                content.error = "Missing.json: no such file";
                return content;
            }
            // Roots are made detached and handed back in the content; the tests expect their
            // create and enable hooks only once the scene is activated.
            Object& root = world.CreateDetached(name);
            root.AddComponent<Tracer>(calls, name);
            content.roots.push_back(&root);
            return content;
        });
        loaded = run.Scenes().sceneLoaded.Subscribe([this](engine::Scene& scene, LoadMode mode) {
            calls.push_back(scene.Name() + (mode == LoadMode::Single ? ".loaded(single)" : ".loaded(additive)"));
        });
    }
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
    // Logs completion as name.awaited so that its place among the hooks can be compared. The name
    // is copied into the callback, which runs in a later frame.
    engine::SceneOp Request(const std::string& name, LoadMode mode) {
        auto op = run.Scenes().Load(name, mode);
        op->OnDone([this, name] { calls.push_back(name + ".awaited"); });
        return op;
    }

    // Declared before the run and so destroyed after it: a hook that fires while the run is torn
    // down still has a list to write to.
    std::vector<std::string> calls;
    engine::Run run;
    engine::Subscription loaded;
};

TEST_F(SceneLoading, PinsTheHookOrderOverASingleAndAnAdditiveLoad) {
    Object& keeper = run.GetWorld().CreateObject("Keeper");
    keeper.AddComponent<Tracer>(calls, "Keeper");
    run.GetWorld().DontDestroyOnLoad(keeper);
    run.Frame(1.0 / 60);
    Take();

    Request("A", LoadMode::Single);
    EXPECT_TRUE(Take().empty()) << "a load never arrives in the frame of its request";
    run.Frame(1.0 / 60);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.create", "A.enable", "A.loaded(single)", "A.awaited", "A.start",
                                                "Keeper.update", "A.update"}));

    Request("B", LoadMode::Additive);
    run.Frame(1.0 / 60);
    EXPECT_EQ(Take(), (std::vector<std::string>{"B.create", "B.enable", "B.loaded(additive)", "B.awaited", "B.start",
                                                "Keeper.update", "A.update", "B.update"}));
    EXPECT_EQ(run.GetWorld().ActiveScene().Name(), "A");  // an additive load does not change the active scene

    // A single load clears both loaded scenes, the last loaded first, and only then creates C.
    // Keeper sits in the persistent scene, so it goes on updating.
    Request("C", LoadMode::Single);
    run.Frame(1.0 / 60);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"B.disable", "B.destroy", "A.disable", "A.destroy", "C.create", "C.enable",
                                        "C.loaded(single)", "C.awaited", "C.start", "Keeper.update", "C.update"}));
    EXPECT_EQ(run.GetWorld().Scenes().size(), 2u);  // the persistent scene and C
}

TEST_F(SceneLoading, RequestsArriveInOrderAndAHeldLoadHoldsThoseBehindIt) {
    auto held = Request("A", LoadMode::Additive);
    // Holding A also stalls B, which is itself free to activate: half a second passes with
    // progress stuck at 0.9 and no hook run.
    held->SetAllowActivation(false);
    Request("B", LoadMode::Additive);
    run.Advance(0.5);
    EXPECT_EQ(held->Progress(), 0.9f);
    EXPECT_FALSE(held->IsDone());
    EXPECT_TRUE(Take().empty());

    held->SetAllowActivation(true);
    run.Frame(1.0 / 60);
    const auto frame = Take();
    // A logs create, enable, loaded and awaited as entries 0 to 3, so B begins at 4. Both arrive
    // in this one frame.
    ASSERT_GE(frame.size(), 8u);
    EXPECT_EQ(frame[0], "A.create");
    EXPECT_EQ(frame[4], "B.create");
    EXPECT_TRUE(held->Succeeded());
    ASSERT_NE(held->GetScene(), nullptr);
    EXPECT_EQ(held->GetScene()->Name(), "A");
}

TEST_F(SceneLoading, AFailedLoadReportsItsErrorAndUnloadDropsTheScene) {
    auto missing = Request("Missing", LoadMode::Single);
    auto a = Request("A", LoadMode::Additive);
    // The failed single load does not block the request behind it: A arrives in the same frame.
    run.Frame(1.0 / 60);
    EXPECT_EQ(missing->GetStatus(), engine::AsyncOperation::Status::Failed);
    EXPECT_EQ(missing->Error(), "Missing.json: no such file");
    ASSERT_TRUE(a->Succeeded());
    Take();

    auto unload = run.Scenes().Unload(*a->GetScene());
    EXPECT_FALSE(unload->IsDone());
    run.Frame(1.0 / 60);
    EXPECT_TRUE(unload->Succeeded());
    // The finished load operation must not keep pointing at a scene that is gone.
    EXPECT_EQ(a->GetScene(), nullptr);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.disable", "A.destroy"}));
}

TEST_F(SceneLoading, ASingleLoadRestartsTimeSinceLevelLoad) {
    run.Advance(1.0);
    EXPECT_GT(engine::Time::SinceLevelLoad(), 0.9f);
    Request("A", LoadMode::Single);
    run.Frame(1.0 / 60);
    // One frame of 1/60 s is about 0.017 s, so the clock must have restarted with this load.
    EXPECT_LT(engine::Time::SinceLevelLoad(), 0.02f);
    Request("B", LoadMode::Additive);
    run.Advance(0.5);
    EXPECT_GT(engine::Time::SinceLevelLoad(), 0.4f);
}

}  // namespace

namespace {

// Awaiting yields whether the load succeeded, so a missing scene resumes the coroutine with false
// instead of leaving it waiting. The second load is requested only after the first has finished.
engine::Task<> Co_LoadTwo(std::vector<std::string>* calls) {
    const bool first = co_await engine::Await(engine::Run::Current().Scenes().Load("A", LoadMode::Single));
    calls->push_back(first ? "A awaited" : "A failed");
    const bool second = co_await engine::Await(engine::Run::Current().Scenes().Load("Missing", LoadMode::Additive));
    calls->push_back(second ? "Missing awaited" : "Missing failed");
}

TEST_F(SceneLoading, ATaskAwaitsLoadsInOrder) {
    auto task = Co_LoadTwo(&calls);
    run.Advance(0.2);
    EXPECT_TRUE(task.IsDone());
    const auto frame = Take();
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "A awaited"), 1);
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "Missing failed"), 1);
    // A missing entry makes find return the end, so this also fails if the loaded signal never
    // came.
    EXPECT_LT(std::find(frame.begin(), frame.end(), "A.loaded(single)"),
              std::find(frame.begin(), frame.end(), "A awaited"));
}

}  // namespace
