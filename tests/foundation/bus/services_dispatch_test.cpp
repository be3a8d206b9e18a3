/*
 * Exercises a message bus whose registry maps a service class and a name to an instance holding a
 * list of handlers. Add creates or extends that list and returns a disposable, and Execute passes
 * a message to the handlers in the order they were added. Without a name, the class's simple name
 * is used. The registry belongs to the current engine run, so each test's own run starts it empty.
 * Most cases pin what happens when handlers change the bus in the middle of a send.
 */
#include "foundation/bus/services_dispatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/run.h"
#include "foundation/bus/service_messages.h"

namespace game {
namespace {

// The payload gives the tests something besides the name to follow from sender to handler.
class PingService : public BaseService<PingService> {
public:
    int payload = 0;
};
class OtherService : public BaseService<OtherService> {};

struct Bus : ::testing::Test {
    engine::Run run;
    std::vector<std::string> calls;
};

TEST_F(Bus, SimpleNameDropsNamespaces) {
    EXPECT_EQ(ServicesDispatch::SimpleName<PingService>(), "PingService");
    EXPECT_EQ(ServicesDispatch::SimpleName<DebugService>(), "DebugService");
}

TEST_F(Bus, MessageBeforeAnySubscriberIsLost) {
    ServicesDispatch::Execute(PingService{});
    // Messages are not queued: the first send is gone, and this handler hears just the second.
    ServicesDispatch::Add<PingService>([&](PingService&) { calls.push_back("late"); });
    EXPECT_TRUE(calls.empty());
    ServicesDispatch::Execute(PingService{});
    EXPECT_EQ(calls, std::vector<std::string>{"late"});
}

// Handlers A, B, C; A disposes C and adds D. The first send still reaches C (its snapshot), the second reaches D.
TEST_F(Bus, HandlerChangesDuringADispatchTakeEffectNextSend) {
    // Declared before A is added because A captures it by reference; it is filled once C is
    // registered, which is before the first send.
    ServiceDisposable disposeC;
    // Keeps A from adding another D on the second send.
    bool added = false;
    ServicesDispatch::Add<PingService>([&](PingService&) {
        calls.push_back("A");
        if (added) return;
        added = true;
        disposeC.Dispose();
        ServicesDispatch::Add<PingService>([&](PingService&) { calls.push_back("D"); });
    });
    ServicesDispatch::Add<PingService>([&](PingService&) { calls.push_back("B"); });
    disposeC = ServicesDispatch::Add<PingService>([&](PingService&) { calls.push_back("C"); });

    ServicesDispatch::Execute(PingService{});
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "C"}));
    calls.clear();
    ServicesDispatch::Execute(PingService{});
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "D"}));
}

// Senders that reuse the registered instance share one object: a nested send of "Resume" overwrites "Pause" for
// the outer handlers that come after it, stale payload and all.
TEST_F(Bus, NestedSendThroughTheInstanceOverwritesTheSharedMessage) {
    std::vector<std::string> seen;
    ServicesDispatch::Add<PingService>([&](PingService& message) {
        seen.push_back("first:" + message.name);
        // Ends the recursion: the nested send arrives with the name Resume, so this branch is not
        // entered again.
        if (message.name == "Pause") {
            auto instance = ServicesDispatch::GetInstance<PingService>();
            instance->name = "Resume";
            ServicesDispatch::Execute(*instance);
        }
    });
    ServicesDispatch::Add<PingService>([&](PingService& message) {
        seen.push_back("second:" + message.name + ":" + std::to_string(message.payload));
    });

    auto instance = ServicesDispatch::GetInstance<PingService>();
    instance->name = "Pause";
    // Set once. The nested send changes the name and leaves this 4 in place, so it shows up in
    // both later lines.
    instance->payload = 4;
    ServicesDispatch::Execute(*instance);
    // The outer send calls the first handler with Pause. The nested send then runs both handlers
    // with Resume, and after it returns the outer send reaches the second handler, whose message
    // is the same object and now also says Resume.
    EXPECT_EQ(seen, (std::vector<std::string>{"first:Pause", "first:Resume", "second:Resume:4", "second:Resume:4"}));

    // A message object of its own is not touched by the nested send.
    seen.clear();
    // Its payload is 0 while the registered instance still holds 4, so the last line shows which
    // object the second handler was given.
    PingService own;
    own.name = "Pause";
    ServicesDispatch::Execute(own);
    EXPECT_EQ(own.name, "Pause");
    EXPECT_EQ(seen.back(), "second:Pause:0");
}

TEST_F(Bus, GetInstanceWithoutSubscribersIsAThrowAwayObject) {
    auto a = ServicesDispatch::GetInstance<OtherService>();
    auto b = ServicesDispatch::GetInstance<OtherService>();
    // The first object is still held when the second is made, so different addresses mean two
    // objects. Asking for an instance did not register one either, as the next check shows.
    EXPECT_NE(a, b);
    EXPECT_FALSE(ServicesDispatch::HasService<OtherService>("OtherService"));
    // The first subscriber registers the instance, and from then on GetInstance returns that one
    // object.
    ServicesDispatch::Add<OtherService>([](OtherService&) {});
    EXPECT_EQ(ServicesDispatch::GetInstance<OtherService>(), ServicesDispatch::GetInstance<OtherService>());
}

TEST_F(Bus, HandlerAddedTwiceRunsTwiceAndEachDisposeRemovesOne) {
    BaseService<PingService>::Handler handler = [&](PingService&) { calls.push_back("h"); };
    // Both copies count as the same handler. A disposable removes one match per call, not its own
    // registration, so the sends give 2 calls, then 1, then 0.
    ServiceDisposable first = ServicesDispatch::Add<PingService>(handler);
    ServicesDispatch::Add<PingService>(handler);
    ServicesDispatch::Execute(PingService{});
    EXPECT_EQ(calls.size(), 2u);

    first.Dispose();
    calls.clear();
    ServicesDispatch::Execute(PingService{});
    EXPECT_EQ(calls.size(), 1u);

    first.Dispose();  // double dispose removes the second copy too
    calls.clear();
    ServicesDispatch::Execute(PingService{});
    EXPECT_TRUE(calls.empty());
}

TEST_F(Bus, OverrideReplacesTheListAndOldDisposablesOnlyRemoveTheirOwn) {
    ServiceDisposable a = ServicesDispatch::Add<PingService>([&](PingService&) { calls.push_back("a"); });
    ServiceDisposable b = ServicesDispatch::Add<PingService>([&](PingService&) { calls.push_back("b"); });
    // Uses the name that Add falls back to, so this replaces the list holding a and b. Disposing
    // those two afterwards finds nothing of theirs and must leave h alone.
    ServiceDisposable h =
        ServicesDispatch::Override<PingService>("PingService", [&](PingService&) { calls.push_back("h"); });
    a.Dispose();
    b.Dispose();
    ServicesDispatch::Execute(PingService{});
    EXPECT_EQ(calls, std::vector<std::string>{"h"});
    h.Dispose();
    calls.clear();
    ServicesDispatch::Execute(PingService{});
    EXPECT_TRUE(calls.empty());
}

TEST_F(Bus, NamedInstancesAreSeparateChannels) {
    ServicesDispatch::Add<PingService>([&](PingService&) { calls.push_back("default"); });
    // Same class under another name. Each send below reaches one of the two handlers, so the
    // result has two entries and not four.
    ServicesDispatch::Add<PingService>("SpawnFx", [&](PingService&) { calls.push_back("spawn"); });
    ServicesDispatch::Execute(PingService{});
    PingService message;
    ServicesDispatch::Execute<PingService>("SpawnFx", message);
    EXPECT_EQ(calls, (std::vector<std::string>{"default", "spawn"}));
}

TEST_F(Bus, ThrowingHandlerEndsTheDispatchAndReachesTheSender) {
    // The exception is not caught by the bus: it stops the loop before the second handler and
    // comes out of Execute.
    ServicesDispatch::Add<PingService>([&](PingService&) { throw std::runtime_error("boom"); });
    ServicesDispatch::Add<PingService>([&](PingService&) { calls.push_back("after"); });
    EXPECT_THROW(ServicesDispatch::Execute(PingService{}), std::runtime_error);
    EXPECT_TRUE(calls.empty());
}

// A handler may remove the instance it is being called from: the dispatch keeps it and its snapshot alive, and a
// disposable of the removed instance does nothing once the instance is gone.
TEST_F(Bus, RemovingTheInstanceMidDispatchIsSafe) {
    ServiceDisposable late;
    ServicesDispatch::Add<PingService>([&](PingService&) {
        calls.push_back("remover");
        // Removes the instance whose handlers are being called at this moment.
        ServicesDispatch::Remove<PingService>("PingService");
    });
    late = ServicesDispatch::Add<PingService>([&](PingService&) { calls.push_back("still"); });
    // Sent by name without a message, so the handlers get the registered instance itself.
    ServicesDispatch::Execute<PingService>("PingService");
    EXPECT_EQ(calls, (std::vector<std::string>{"remover", "still"}));
    EXPECT_FALSE(ServicesDispatch::HasService<PingService>("PingService"));
    late.Dispose();  // the instance is gone: nothing to touch

    calls.clear();
    // The removal took both handlers with it, so an ordinary send now finds nobody.
    ServicesDispatch::Execute(PingService{});
    EXPECT_TRUE(calls.empty());
}

TEST_F(Bus, RuntimeTypeFormsReachTheNamedInstance) {
    // Handlers added through the template are found by the typeid calls below when class and name
    // both match.
    ServicesDispatch::Add<PingService>("Menu", [&](PingService& m) { calls.push_back("menu:" + m.name); });
    PingService sender;
    sender.name = "Open";
    ServicesDispatch::Execute(typeid(PingService), "Menu", sender);
    OtherService wrongClass;
    ServicesDispatch::Execute(typeid(PingService), "Menu", wrongClass);  // no Execute for that class: nothing
    // Sending to a name that was never registered does nothing and creates nothing that gets
    // called.
    ServicesDispatch::Execute(typeid(PingService), "Nobody", sender);
    EXPECT_EQ(calls, std::vector<std::string>{"menu:Open"});

    EXPECT_TRUE(ServicesDispatch::HasService(typeid(PingService), "Menu"));
    // Sends the instance itself and then unregisters it. Its name is still empty because the
    // earlier send passed the sender's object without copying Open into the instance.
    ServicesDispatch::ExecuteAndRemove(typeid(PingService), "Menu");
    EXPECT_EQ(calls.back(), "menu:");  // the instance itself, never written to
    EXPECT_FALSE(ServicesDispatch::HasService(typeid(PingService), "Menu"));

    auto made =
        ServicesDispatch::FindOrCreate(typeid(OtherService), "X", [] { return std::make_shared<OtherService>(); });
    EXPECT_TRUE(made);
    // The factory makes an object of another class than the one asked for, so the result is empty.
    EXPECT_FALSE(
        ServicesDispatch::FindOrCreate(typeid(PingService), "Y", [] { return std::make_shared<OtherService>(); }));
    // Clears what is left, such as the X instance created above.
    ServicesDispatch::RemoveAll();
    EXPECT_TRUE(ServicesDispatch::Services().empty());
}

// A plain test, since the fixture would keep a run of its own alive throughout. The inner scope
// ends the first run before the second one starts.
TEST(BusPerRun, EachRunStartsWithAnEmptyRegistry) {
    {
        engine::Run run;
        ServicesDispatch::Add<PingService>([](PingService&) {});
        EXPECT_TRUE(ServicesDispatch::HasService<PingService>("PingService"));
    }
    engine::Run run;
    EXPECT_FALSE(ServicesDispatch::HasService<PingService>("PingService"));
}

}  // namespace
}  // namespace game
