/*
 * Exercises the Java bridge from single values up to whole ad plugins. Values and fields are
 * checked first for which kinds convert and which throw JavaError. The plugin tests then call
 * classes by method name, pass Recorder objects as listeners, step frames until the plugin's state
 * changes, and compare the recorded calls as text. Run state and the network's panels are checked
 * alongside, so a listener call is matched with what happened to the game and the screen.
 */
#include "sdk/java_bridge.h"

#include <gtest/gtest.h>

#include <mutex>

#include "ad_run.h"
#include "sdk/ad_plugins.h"
#include "sdk/local/java_classes.h"

namespace {

namespace java = sdk::java;
using sdk_test::AdRun;

/// A listener that notes each call as "method arg arg ...".
class Recorder final : public java::JavaProxy {
public:
    explicit Recorder(std::string interfaceName) : JavaProxy(std::move(interfaceName)) {}
    // Turns a call into one line of text so that tests can compare whole sequences. Strings are
    // quoted, which keeps an empty one visible: a call with 0 and an empty string reads
    // "OnLoadingCompleted 0 ''". Arguments of other kinds, such as a bool, add nothing to the
    // line. The empty value returned stands for Java's null.
    java::Value Invoke(std::string_view method, const java::Args& args) override {
        std::string call(method);
        for (const java::Value& arg : args) {
            if (const auto* text = std::get_if<std::string>(&arg)) call += " '" + *text + "'";
            if (const auto* number = std::get_if<int32_t>(&arg)) call += " " + std::to_string(*number);
            if (std::holds_alternative<std::monostate>(arg)) call += " null";
        }
        std::lock_guard lock(_mutex);
        _calls.push_back(call);
        return {};
    }
    std::vector<std::string> Calls() {
        // Returns a copy made under the lock, so the caller can compare it while further calls are
        // being noted.
        std::lock_guard lock(_mutex);
        return _calls;
    }

private:
    std::mutex _mutex;
    std::vector<std::string> _calls;
};

TEST(JavaBridge, ValuesAreReadAsTheirKindWithJavasWideningsAndNulls) {
    EXPECT_EQ(java::As<int64_t>(java::Value{int32_t{7}}), 7);
    EXPECT_EQ(java::As<double>(java::Value{int64_t{1500}}), 1500.0);
    EXPECT_EQ(java::As<std::optional<std::string>>(java::Value{}), std::nullopt);
    // An empty string is a value and not null, so the optional is filled here and empty in the
    // line above.
    EXPECT_EQ(java::As<std::optional<std::string>>(java::Value{std::string()}), std::string());
    EXPECT_THROW(java::As<std::string>(java::Value{}), java::JavaError);
    EXPECT_THROW(java::As<int32_t>(java::Value{int64_t{1}}), java::JavaError) << "no narrowing";
    EXPECT_THROW(java::As<bool>(java::Value{std::string("true")}), java::JavaError);
    // The argument list is empty, so index 0 is a missing argument and throws instead of giving a
    // default.
    EXPECT_THROW(java::Arg<bool>({}, 0), java::JavaError);

    AdRun run;
    EXPECT_TRUE(java::CurrentActivity());
    EXPECT_THROW(java::JavaClass("com.example.Missing"), java::JavaError);
    EXPECT_THROW(java::JavaObject(sdk::plugins::fsn::kAdClass).Call("NoSuchMethod"), java::JavaError);
    EXPECT_THROW(java::JavaObject().Call("Init"), java::JavaError) << "a call on null";
}

// Instance fields read and write through an object; a field it lacks, a value of another kind, or a null object
// is refused as Java would refuse it.
TEST(JavaBridge, InstanceFieldsReadAndWriteByKind) {
    auto attributes = std::make_shared<sdk::LocalInstance>("android.view.WindowManager$LayoutParams");
    // The first value sets what a field accepts: the int field refuses a string below, while the
    // one defined as null takes a string later.
    attributes->DefineField("layoutInDisplayCutoutMode", int32_t{0}).DefineField("title", java::Value{});
    const java::JavaObject object(attributes);
    EXPECT_EQ(object.Get<int32_t>("layoutInDisplayCutoutMode"), 0);
    object.Set("layoutInDisplayCutoutMode", int32_t{1});
    EXPECT_EQ(object.Get<int32_t>("layoutInDisplayCutoutMode"), 1);
    object.Set("title", std::string("Nightlatch"));
    EXPECT_EQ(object.Get<std::string>("title"), "Nightlatch");
    EXPECT_THROW(object.Set("layoutInDisplayCutoutMode", std::string("1")), java::JavaError);
    EXPECT_THROW(object.Get<int32_t>("width"), java::JavaError);
    // Set does not create fields: a name that was never defined throws on writing just as it does
    // on reading.
    EXPECT_THROW(object.Set("width", int32_t{3}), java::JavaError);
    EXPECT_THROW(java::JavaObject().Get<int32_t>("width"), java::JavaError) << "a read on null";
}

TEST(JavaBridge, TheFullScreenPluginShowsOneAdAtATimeAndLoadsTheNextAfterAClose) {
    AdRun run;
    run.Stand().ads.formats["FullScreenNative"] = {{.seconds = 0.5, .micros = 1200}};
    java::JavaObject ad(sdk::plugins::fsn::kAdClass);
    auto load = std::make_shared<Recorder>(sdk::plugins::fsn::kLoadListener);
    ad.Call("Init", {std::string("unit-1"), int32_t{5}, true, false, true});
    ad.Call("SetFsnListener", {java::ProxyRef(load)});
    ad.Call("LoadAd", {java::CurrentActivity().Ref()});
    EXPECT_TRUE(ad.Call<bool>("IsAdLoading"));
    ASSERT_TRUE(run.FramesUntil([&] { return ad.Call<bool>("IsAdReady"); }));
    // The whole list is compared, so an extra or repeated call would fail here too. Code 0 with an
    // empty text is how a successful load reads.
    EXPECT_EQ(load->Calls(), (std::vector<std::string>{"OnLoadingStarted", "OnLoadingCompleted 0 ''"}));

    auto completed = std::make_shared<Recorder>(sdk::plugins::fsn::kCompletedListener);
    ad.Call("ShowAd", {java::CurrentActivity().Ref(), java::ProxyRef(completed)});
    // No frame has run since ShowAd, so the ad must be taken inside the call itself, not when it
    // appears.
    EXPECT_FALSE(ad.Call<bool>("IsAdReady")) << "the ad is taken by the show";
    // The pause has to be seen before waiting for the completion; by the time the listener hears
    // of the completion, the run must be going again.
    ASSERT_TRUE(run.FramesUntil([&] { return run.Run().Paused(); }));
    ASSERT_TRUE(run.FramesUntil([&] { return !completed->Calls().empty(); }));
    EXPECT_EQ(completed->Calls(), std::vector<std::string>{"OnAdCompleted ''"});
    EXPECT_FALSE(run.Run().Paused());
    // Paid, then the next load it started itself.
    ASSERT_TRUE(run.FramesUntil([&] { return ad.Call<bool>("IsAdReady"); }));
    const std::vector<std::string> calls = load->Calls();
    // Two calls from the first load, one payment, and two from the load that followed. The count
    // is asserted because the lines below index into the list.
    ASSERT_EQ(calls.size(), 5u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // the source and unit are fixed, the payment arguments after them are left open.
    EXPECT_EQ(calls[2].rfind("OnAdPaid 'LocalTestAdSource' 'unit-1'", 0), 0u) << calls[2];
    EXPECT_EQ(calls[3], "OnLoadingStarted");

    // A show with nothing ready fails at once, and a clicked ad is dismissed at the click.
    auto nothing = std::make_shared<Recorder>(sdk::plugins::fsn::kCompletedListener);
    java::JavaObject empty(sdk::plugins::fsn::kAdClass);
    empty.Call("Init", {std::string("unit-2"), int32_t{5}, false, false, true});
    empty.Call("ShowAd", {java::CurrentActivity().Ref(), java::ProxyRef(nothing)});
    ASSERT_TRUE(run.FramesUntil([&] { return !nothing->Calls().empty(); }));
    // The text tells the outcomes apart: it is empty when a show completed and carries the reason
    // when it could not start.
    EXPECT_EQ(nothing->Calls(), std::vector<std::string>{"OnAdCompleted 'No ad is ready'"});

    // The ad would run for 30 seconds, but the wait below is limited to 60 frames, one second.
    // Only the click can end it in that time.
    run.Stand().ads.formats["FullScreenNative"] = {{.seconds = 30.0, .click = true}};
    empty.Call("LoadAd", {java::CurrentActivity().Ref()});
    ASSERT_TRUE(run.FramesUntil([&] { return empty.Call<bool>("IsAdReady"); }));
    auto clicked = std::make_shared<Recorder>(sdk::plugins::fsn::kCompletedListener);
    empty.Call("ShowAd", {java::CurrentActivity().Ref(), java::ProxyRef(clicked)});
    ASSERT_TRUE(run.FramesUntil([&] { return !clicked->Calls().empty(); }, 60));
    EXPECT_EQ(clicked->Calls(), std::vector<std::string>{"OnAdCompleted ''"});
    // The pause and the panel are checked a few frames after the completion, which gives both time
    // to go.
    run.Frames(5);
    EXPECT_FALSE(run.Run().Paused());
    EXPECT_TRUE(run.Network().Panels().empty());
}

TEST(JavaBridge, ANativeSlotWithoutKeepDropsItsAdWhenHidden) {
    AdRun run;
    const java::JavaClass manager(sdk::plugins::native_ad::kManagerClass);
    auto load = std::make_shared<Recorder>(sdk::plugins::native_ad::kLoadListener);
    auto display = std::make_shared<Recorder>(sdk::plugins::native_ad::kDisplayListener);
    // Both rounds use the same two listeners but a tag of their own, so the slots stay apart while
    // the display calls add up to two shown and hidden pairs.
    for (const bool keep : {true, false}) {
        const std::string tag = keep ? "kept" : "dropped";
        manager.CallStatic("init", {tag, std::string("unit"), int32_t{1}, keep});
        manager.CallStatic("setLoadListener", {tag, java::ProxyRef(load)});
        manager.CallStatic("load", {java::CurrentActivity().Ref(), tag});
        ASSERT_TRUE(run.FramesUntil([&] { return manager.CallStatic<bool>("isAdReady", {tag}); }));
        manager.CallStatic("show", {java::CurrentActivity().Ref(), tag, int32_t{0}, java::ProxyRef(display)});
        ASSERT_TRUE(run.FramesUntil([&] { return !run.Network().Panels().empty(); }));
        EXPECT_EQ(run.Network().Panels().at(0).layout, sdk::AdLayout::NativeMedium);
        manager.CallStatic("hide", {tag});
        run.Frames(3);
        EXPECT_TRUE(run.Network().Panels().empty());
        // Hiding removes the panel in both rounds; what differs is whether the slot still has an
        // ad ready to show again.
        EXPECT_EQ(manager.CallStatic<bool>("isAdReady", {tag}), keep) << tag;
    }
    EXPECT_EQ(display->Calls(),
              (std::vector<std::string>{"onAdDisplayed null", "onAdHidden", "onAdDisplayed null", "onAdHidden"}));
    // A tag must have gone through init first; loading an unknown one throws instead of making a
    // slot.
    EXPECT_THROW(manager.CallStatic("load", {java::CurrentActivity().Ref(), std::string("never made")}),
                 java::JavaError);
}

}  // namespace
