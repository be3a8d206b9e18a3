#pragma once

// Recording plug-ins in place of the stand-ins, for what the simulated network cannot be told to say: a listener call
// with Java's null, a plug-in that answers a question its own way. Each records the calls it gets ("load
// native_compact") and keeps the listeners it was given, which a test then calls as the plug-in would.

#include <fmt/format.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sdk/ad_plugins.h"
#include "sdk/local/java_classes.h"

namespace networks_test {

namespace java = sdk::java;

class FakeNativePlugin {
public:
    /// Registers itself as the native plug-in's manager class of the current run.
    FakeNativePlugin() {
        sdk::LocalJavaClass type;
        type.callStatic = [this](std::string_view method, const java::Args& args) -> java::Value {
            std::string call(method);
            if (!args.empty()) {
                if (const auto* tag = std::get_if<std::string>(&args[0])) call += " " + *tag;
                if (std::holds_alternative<java::ObjectRef>(args[0]) && args.size() > 1)
                    call += " " + java::As<std::string>(args[1]);
            }
            calls.push_back(call);
            if (method == "setLoadListener")
                loadListeners[java::As<std::string>(args[0])] = java::As<java::ProxyRef>(args[1]);
            if (method == "show") displayListener = java::As<java::ProxyRef>(args[3]);
            if (method == "isAdReady") return ready;
            return {};
        };
        sdk::JavaClasses::Current().Register(sdk::plugins::native_ad::kManagerClass, std::move(type));
    }

    std::vector<std::string> calls;
    std::map<std::string, java::ProxyRef> loadListeners;  // by tag
    java::ProxyRef displayListener;                       // the last show's
    bool ready = false;                                   // what "isAdReady" answers
};

}  // namespace networks_test

namespace networks_test {

/// Every FsnAd object made while it lives records into it.
class FakeFsnPlugin {
public:
    FakeFsnPlugin() {
        sdk::LocalJavaClass type;
        type.construct = [this](const java::Args&) -> java::ObjectRef {
            ++made;
            auto object = std::make_shared<sdk::LocalInstance>(sdk::plugins::fsn::kAdClass);
            const auto note = [this](std::string call) {
                calls.push_back(std::move(call));
                return java::Value{};
            };
            object->Define("Init", [note](const java::Args& a) {
                return note(fmt::format("Init {} {} {} {} {}", java::Arg<std::string>(a, 0), java::Arg<int32_t>(a, 1),
                                        java::Arg<bool>(a, 2), java::Arg<bool>(a, 3), java::Arg<bool>(a, 4)));
            });
            object->Define("SetFsnListener", [this, note](const java::Args& a) {
                loadListener = java::Arg<java::ProxyRef>(a, 0);
                return note("SetFsnListener");
            });
            object->Define("LoadAd", [note](const java::Args&) { return note("LoadAd"); });
            object->Define("ShowAd", [this, note](const java::Args& a) {
                completedListener = java::Arg<java::ProxyRef>(a, 1);
                return note("ShowAd");
            });
            object->Define("IsAdReady", [this](const java::Args&) { return java::Value{ready}; });
            object->Define("IsAdLoading", [this](const java::Args&) { return java::Value{loading}; });
            return object;
        };
        sdk::JavaClasses::Current().Register(sdk::plugins::fsn::kAdClass, std::move(type));
    }

    int made = 0;
    std::vector<std::string> calls;
    java::ProxyRef loadListener;
    java::ProxyRef completedListener;  // the last show's
    bool ready = false;
    bool loading = false;
};

}  // namespace networks_test
