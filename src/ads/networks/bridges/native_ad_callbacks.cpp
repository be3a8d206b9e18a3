/*
 * Two Java listener objects that carry the plug-in's calls over to NativeAdBridge. Invoke picks
 * the handler by the Java method's name and posts it with its own copy of the tag and arguments,
 * so the task needs neither the listener nor the plug-in's data when it runs.
 */
#include "ads/networks/bridges/native_ad_callbacks.h"

#include <optional>

#include "ads/networks/bridges/native_ad_bridge.h"
#include "sdk/ad_plugins.h"

namespace game {

using sdk::java::Arg;
using Text = std::optional<std::string>;

namespace {
// Fails in the manner of Java's own error for an unimplemented method, naming the interface and
// the method.
[[noreturn]] void NoSuchMethod(const sdk::java::JavaProxy& proxy, std::string_view method) {
    throw sdk::java::JavaError("AbstractMethodError: " + proxy.InterfaceName() + "." + std::string(method));
}
}  // namespace

NativeAdLoadCallback::NativeAdLoadCallback(std::string tag,
                                           std::shared_ptr<TrevikGames::TrevikAds::MainThreadPoster> poster)
    : JavaProxy(sdk::plugins::native_ad::kLoadListener), _tag(std::move(tag)), _poster(std::move(poster)) {}

sdk::java::Value NativeAdLoadCallback::Invoke(std::string_view method, const sdk::java::Args& args) {
    // The arguments are read here, on the plug-in's thread, so that a call of the wrong shape fails where it is made.
    if (method == "onLoadingStarted") {
        _poster->Post([tag = _tag] { NativeAdBridge::OnLoadingStarted(tag); });
    } else if (method == "onLoadingCompleted") {
        // The code is read as a 32-bit integer; a null message becomes none.
        _poster->Post([tag = _tag, code = Arg<int32_t>(args, 0), message = Arg<Text>(args, 1)] {
            NativeAdBridge::OnLoadingCompleted(tag, code, message);
        });
    } else if (method == "onAdPaid") {
        // Positions follow the Java signature: source, unit, micros, currency. Micros are read as
        // 64 bits, so the index and the type must change together.
        _poster->Post(
            [tag = _tag, source = Arg<Text>(args, 0), unit = Arg<Text>(args, 1), micros = Arg<int64_t>(args, 2),
             currency = Arg<Text>(args, 3)] { NativeAdBridge::OnAdPaid(tag, source, unit, micros, currency); });
    } else if (method == "onAdImpression") {
        _poster->Post([tag = _tag] { NativeAdBridge::OnAdImpression(tag); });
    } else if (method == "onAdClicked") {
        _poster->Post([tag = _tag] { NativeAdBridge::OnAdClicked(tag); });
    } else {
        NoSuchMethod(*this, method);
    }
    // The empty value goes back as soon as the task is posted, before the handler has run.
    return {};
}

NativeAdDisplayCallback::NativeAdDisplayCallback(std::string tag,
                                                 std::shared_ptr<TrevikGames::TrevikAds::MainThreadPoster> poster)
    : JavaProxy(sdk::plugins::native_ad::kDisplayListener), _tag(std::move(tag)), _poster(std::move(poster)) {}

sdk::java::Value NativeAdDisplayCallback::Invoke(std::string_view method, const sdk::java::Args& args) {
    if (method == "onAdDisplayed") {
        // The text is passed on as it came, because the bridge tells success from failure by
        // whether it is missing or empty.
        _poster->Post([tag = _tag, message = Arg<Text>(args, 0)] { NativeAdBridge::OnAdDisplayed(tag, message); });
    } else if (method == "onAdHidden") {
        _poster->Post([tag = _tag] { NativeAdBridge::OnAdHidden(tag); });
    } else {
        // Load events are refused here too, as each listener knows just its own interface's names.
        NoSuchMethod(*this, method);
    }
    return {};
}

}  // namespace game
