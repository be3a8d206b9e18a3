/*
 * Carries calls to the plug-in's Java object and turns its listener calls back into C++ callbacks.
 * Each operation checks the platform first, since the Java object is made on Android alone.
 * Outgoing callbacks are moved into a fresh proxy whose Invoke() picks the callback by the Java
 * method's name and unpacks the arguments by position. A load listener is set once for many loads,
 * while a completion listener belongs to a single ShowAd() call.
 */
#include "ads/networks/bridges/fsn_ad.h"

#include <memory>

#include "engine/core/log.h"
#include "foundation/debug/build_flags.h"
#include "sdk/ad_plugins.h"

namespace game {

namespace {

using sdk::java::Arg;
using Text = std::optional<std::string>;

bool OnAndroid() {
    return BuildFlags::Platform() == RuntimePlatform::Android;
}

void NotHere(const char* operation) {
    engine::Log::Info(std::string(operation) + " only supports Android for now ...");
}

// Throws rather than returning an empty value, so a plug-in whose interface has other method names
// than these proxies is noticed at the first such call.
[[noreturn]] void NoSuchMethod(const sdk::java::JavaProxy& proxy, std::string_view method) {
    throw sdk::java::JavaError("AbstractMethodError: " + proxy.InterfaceName() + "." + std::string(method));
}

}  // namespace

FsnAd::AndroidOnFsnLoadListener::AndroidOnFsnLoadListener() : JavaProxy(sdk::plugins::fsn::kLoadListener) {}

sdk::java::Value FsnAd::AndroidOnFsnLoadListener::Invoke(std::string_view method, const sdk::java::Args& args) {
    // The names and argument positions must match the Java interface: here the error code is
    // argument 0 and the text argument 1; OnAdPaid gives source, unit, value and currency as 0 to
    // 3.
    if (method == "OnLoadingCompleted") {
        if (onLoadingCompleted) onLoadingCompleted(Arg<int32_t>(args, 0), Arg<Text>(args, 1));
    } else if (method == "OnLoadingStarted") {
        if (onLoadingStarted) onLoadingStarted();
    } else if (method == "OnAdPaid") {
        if (onAdPaid) onAdPaid(Arg<Text>(args, 0), Arg<Text>(args, 1), Arg<double>(args, 2), Arg<Text>(args, 3));
    } else {
        NoSuchMethod(*this, method);
    }
    return {};
}

FsnAd::AndroidOnFsnCompletedListener::AndroidOnFsnCompletedListener()
    : JavaProxy(sdk::plugins::fsn::kCompletedListener) {}

sdk::java::Value FsnAd::AndroidOnFsnCompletedListener::Invoke(std::string_view method, const sdk::java::Args& args) {
    if (method != "OnAdCompleted") NoSuchMethod(*this, method);
    if (onAdCompleted) onAdCompleted(Arg<Text>(args, 0));
    return {};
}

FsnAd::FsnAd() {
    // Elsewhere the member stays default-constructed, with no Java object behind it, so a new
    // method needs the same platform check before it uses the member.
    if (OnAndroid()) _androidFsnAd = sdk::java::JavaObject(sdk::plugins::fsn::kAdClass);
}

void FsnAd::Init(const std::string& adUnitId, int countDownSec, bool loadNewAfterClose, bool startMuteVideo,
                 bool autoDismissWhenAdClicked) {
    if (!OnAndroid()) return NotHere("Init()");
    // The list follows the Java method's parameter order, and three neighbouring values are bools,
    // so swapping two of them would still compile.
    _androidFsnAd.Call("Init", {adUnitId, static_cast<int32_t>(countDownSec), loadNewAfterClose, startMuteVideo,
                                autoDismissWhenAdClicked});
}

void FsnAd::SetFsnListener(LoadingCompleted onLoadingCompleted, LoadingStarted onLoadingStarted, AdPaid onAdPaid) {
    if (!OnAndroid()) return NotHere("SetFsnListener()");
    auto listener = std::make_shared<AndroidOnFsnLoadListener>();
    listener->onLoadingCompleted = std::move(onLoadingCompleted);
    listener->onLoadingStarted = std::move(onLoadingStarted);
    listener->onAdPaid = std::move(onAdPaid);
    // The proxy is moved into the call and this object keeps no reference to it, so its callbacks
    // cannot be changed from here afterwards; a new set needs another call.
    _androidFsnAd.Call("SetFsnListener", {sdk::java::ProxyRef(std::move(listener))});
}

void FsnAd::LoadAd() {
    if (!OnAndroid()) return NotHere("LoadAd()");
    engine::Log::Info("LoadAd()");
    // Asked for on each call instead of being stored, because Android can destroy and recreate an
    // activity during the run.
    const sdk::java::JavaObject activity = sdk::java::CurrentActivity();
    _androidFsnAd.Call("LoadAd", {activity.Ref()});
}

void FsnAd::ShowAd(AdCompleted onAdCompleted) {
    if (!OnAndroid()) {
        NotHere("ShowAd()");
        // Empty text means success, so a caller that waits for the close carries on off Android
        // too. The callback runs before ShowAd() returns.
        if (onAdCompleted) onAdCompleted(std::string());
        return;
    }
    engine::Log::Info("ShowAd()");
    const sdk::java::JavaObject activity = sdk::java::CurrentActivity();
    auto listener = std::make_shared<AndroidOnFsnCompletedListener>();
    listener->onAdCompleted = std::move(onAdCompleted);
    _androidFsnAd.Call("ShowAd", {activity.Ref(), sdk::java::ProxyRef(std::move(listener))});
}

bool FsnAd::IsAdReady() {
    if (!OnAndroid()) {
        NotHere("IsAdReady()");
        return false;
    }
    return _androidFsnAd.Call<bool>("IsAdReady");
}

bool FsnAd::IsAdLoading() {
    if (!OnAndroid()) {
        NotHere("IsAdLoading()");
        return false;
    }
    return _androidFsnAd.Call<bool>("IsAdLoading");
}

}  // namespace game
