/*
 * Checks when component hooks run as objects are created, stepped, hidden and destroyed, along
 * with handles, per-run statics and work posted from another thread. Recorder components append a
 * tagged entry for each hook to the list behind g_calls, which the fixture owns, and Take empties
 * that list so an expectation covers just the latest step. Anything that waits, such as start,
 * deferred destruction or posted work, shows up once the test runs a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"

namespace {

using engine::Object;

// Set while a Lifecycle fixture is alive and null otherwise; Recorder checks it before each write.
std::vector<std::string>* g_calls = nullptr;

class Recorder : public engine::Component {
public:
    explicit Recorder(std::string tag) : _tag(std::move(tag)) {}
    // Runs inside OnCreate, after the entry is noted. It must be set before creation happens, and
    // adding a component to an active object already runs OnCreate, so a test that uses it starts
    // from a detached object.
    std::function<void(Recorder&)> onCreate;

protected:
    void OnCreate() override {
        Note("create");
        if (onCreate) onCreate(*this);
    }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnFixedUpdate() override { Note("fixed"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

private:
    // Tag "a" and hook "start" become "a.start", the form the expectations are written in.
    void Note(const char* what) {
        if (g_calls) g_calls->push_back(_tag + "." + what);
    }
    std::string _tag;
};

// Overrides no hooks; it serves as a concrete component type for handles to point at and convert
// back to.
class Quiet : public engine::Component {};

struct Lifecycle : ::testing::Test {
    Lifecycle() { g_calls = &calls; }
    // Runs before the members are destroyed, so hooks fired while the Run shuts down find a null
    // pointer and record nothing.
    ~Lifecycle() override { g_calls = nullptr; }
    // Returns what has been recorded so far and leaves the list empty for the next step.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;
    engine::Run run;
};

TEST_F(Lifecycle, HooksRunInFrameOrder) {
    Object& object = run.GetWorld().CreateObject("a");
    object.AddComponent<Recorder>("a");
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.create", "a.enable"}));  // inside the call; start waits

    run.Frame(0.02);
    // This frame length yields one fixed step, which comes after start and before update.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.start", "a.fixed", "a.update", "a.late"}));

    object.SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.disable"}));
    run.Frame(0.02);
    EXPECT_TRUE(Take().empty());
    object.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.enable"}));

    run.GetWorld().Destroy(object);
    run.GetWorld().Destroy(object);  // twice is harmless
    EXPECT_TRUE(Take().empty());     // destruction waits for the end of the frame
    run.Frame(0.02);
    // The object still gets its whole last frame, and disable comes before destroy. There is no
    // second start, although it was disabled and enabled again.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.fixed", "a.update", "a.late", "a.disable", "a.destroy"}));
}

TEST_F(Lifecycle, InactiveObjectsWaitForActivation) {
    Object& parent = run.GetWorld().CreateObject("parent");
    parent.SetActive(false);
    Object& child = run.GetWorld().CreateObject("child", &parent);
    child.AddComponent<Recorder>("c");
    run.Frame(0.02);
    // The child itself is active, but an inactive parent holds back even its create hook.
    EXPECT_TRUE(Take().empty());

    parent.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.create", "c.enable"}));
    run.Frame(0.02);
    EXPECT_EQ(Take().front(), "c.start");
}

TEST_F(Lifecycle, HidingAtCreationDelaysTheFirstFrameButKeepsTheDestroyHook) {
    Object& object = run.GetWorld().CreateObject("a");
    auto& recorder = object.AddComponent<Recorder>("a");
    (void)recorder;
    Object& other = run.GetWorld().CreateObject("b");
    auto& hider = other.AddComponent<Recorder>("b");
    (void)hider;
    Take();

    // Detached, so adding the component does not run create yet and there is time to set the
    // callback.
    Object& hidden = run.GetWorld().CreateDetached("h");
    auto& self = hidden.AddComponent<Recorder>("h");
    self.onCreate = [](Recorder& r) { r.GetObject().SetActive(false); };
    run.GetWorld().AddToScene(hidden, run.GetWorld().ActiveScene());
    // Hiding itself during create means enable never runs, and so no disable is owed either.
    EXPECT_EQ(Take(), (std::vector<std::string>{"h.create"}));
    run.Frame(0.02);
    for (const auto& call : Take())
        EXPECT_EQ(call.rfind("h.", 0), std::string::npos) << call;

    hidden.SetActive(true);
    run.Frame(0.02);
    const auto frame = Take();
    // Enable ran inside SetActive, ahead of the frame. The other two recorders started a frame
    // earlier, so the first entry of the frame itself is the start of this one.
    EXPECT_EQ(frame[0], "h.enable");
    EXPECT_EQ(frame[1], "h.start");

    hidden.SetActive(false);
    run.GetWorld().DestroyNow(hidden);
    // The disable comes from SetActive, so destroying an object that is already hidden adds only
    // destroy.
    EXPECT_EQ(Take(), (std::vector<std::string>{"h.disable", "h.destroy"}));
}

TEST_F(Lifecycle, HandlesReadEmptyOnceTheTargetIsDestroyed) {
    Object& object = run.GetWorld().CreateObject("a");
    auto& quiet = object.AddComponent<Quiet>();
    engine::Handle<Object> objectHandle(object);
    engine::Handle<Quiet> componentHandle(quiet);
    // A handle converts to one of a base class, and As leads back to the derived type.
    engine::Handle<engine::Component> base = componentHandle;
    EXPECT_TRUE(objectHandle && componentHandle && base);
    EXPECT_EQ(base.As<Quiet>().Get(), &quiet);

    run.GetWorld().Destroy(object);
    run.Frame(0.02);
    EXPECT_FALSE(objectHandle);
    EXPECT_FALSE(componentHandle);
    // Going through an empty handle throws instead of reaching into a destroyed object.
    EXPECT_THROW((void)objectHandle->Name(), engine::EmptyHandleError);

    // A new object in the freed slot is not reached through the old handle.
    Object& reused = run.GetWorld().CreateObject("b");
    EXPECT_FALSE(objectHandle);
    EXPECT_TRUE(engine::Handle<Object>(reused));
}

TEST_F(Lifecycle, AThrowingHookIsLoggedAndTheLoopGoesOn) {
    struct Thrower : engine::Component {
        void OnUpdate() override { throw std::runtime_error("boom"); }
    };
    engine::LogCapture log;
    engine::Log::SetEcho(false);
    run.GetWorld().CreateObject("t").AddComponent<Thrower>();
    // Stands for everything else in the frame, whose update must still run although another
    // component throws.
    run.GetWorld().CreateObject("a").AddComponent<Recorder>("a");
    Take();
    run.Frame(0.02);
    engine::Log::SetEcho(true);
    EXPECT_TRUE(log.Contains("OnUpdate failed: boom", engine::LogLevel::Error));
    EXPECT_NE(std::find(calls.begin(), calls.end(), "a.update"), calls.end());
}

TEST_F(Lifecycle, PerRunStaticsDieWithTheRunInReverseOrder) {
    // Static because the destructors of the local structs below cannot use ordinary locals of this
    // function. It keeps its contents between runs of the test, hence the clear.
    static std::vector<std::string> order;
    struct First {
        ~First() { order.push_back("first"); }
        int value = 0;
    };
    struct Second {
        ~Second() { order.push_back("second"); }
    };
    order.clear();
    {
        engine::Run inner;
        // The first use creates the object, so First is made before Second and has to be destroyed
        // after it.
        engine::PerRun<First>().value = 7;
        engine::PerRun<Second>();
        EXPECT_EQ(engine::PerRun<First>().value, 7);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
    EXPECT_EQ(engine::PerRun<First>().value, 0);  // the outer run has its own
}

}  // namespace

namespace {

TEST(PostedWork, RunsNextFrameInOrderAndSkipsAGoneOwner) {
    engine::Run run;
    engine::Object& owner = run.GetWorld().CreateObject("owner");
    auto state = std::make_unique<std::vector<int>>();  // freed with the owner: a late write is caught by ASan
    std::vector<int>* seen = state.get();
    std::thread worker([&] {
        run.Posts().Post([seen] { seen->push_back(1); });
        run.Posts().Post(engine::Handle<engine::Object>(owner), [seen] { seen->push_back(2); });
    });
    // Both posts are queued once the thread has ended, and coming from one thread they have a
    // fixed order.
    worker.join();
    EXPECT_TRUE(seen->empty()) << "posted work never runs inline";
    run.Frame(1.0 / 60);
    EXPECT_EQ(*seen, (std::vector<int>{1, 2}));

    // Queued while the owner is alive, then the owner and the list are both gone before the frame.
    // The handle is how the queue can tell that this work must be dropped.
    run.Posts().Post(engine::Handle<engine::Object>(owner), [seen] { seen->push_back(3); });
    run.GetWorld().DestroyNow(owner);
    state.reset();
    run.Frame(1.0 / 60);  // must not touch the freed list
}

}  // namespace
