#pragma once

// The two Android ad plug-ins the game drives through the Java bridge (sdk/java_bridge.h): their Java names and
// what they promise. Both call their listeners on their own threads.

namespace sdk::plugins {

/// The native-ad plug-in: one native ad per tag, in a compact (0) or medium (1) layout, at the top (0) or bottom (1)
/// of the screen. Static methods of the manager class:
///   "init"(tag, ad unit id, layout int, reload on its own bool), "setLoadListener"(tag, load listener),
///   "load"(activity, tag), "show"(activity, tag, position int, display listener), "hide"(tag), "destroy"(tag),
///   "destroyAll"(), "isAdReady"(tag) -> bool.
/// Load listener: "onLoadingStarted"(), "onLoadingCompleted"(int code, String message; code 0 is a fill),
///   "onAdPaid"(String source, String unit, long micros, String currency), "onAdImpression"(), "onAdClicked"().
/// Display listener: "onAdDisplayed"(String error; null or empty when shown), "onAdHidden"().
namespace native_ad {
inline constexpr const char* kManagerClass = "com.nightlatch.plugins.nativead.NativeAdManager";
inline constexpr const char* kLoadListener = "com.nightlatch.plugins.nativead.OnNativeAdLoadListener";
inline constexpr const char* kDisplayListener = "com.nightlatch.plugins.nativead.OnNativeAdDisplayListener";
}  // namespace native_ad

/// The full-screen native plug-in: an object of class FsnAd, made with no arguments, holds one ad at a time.
///   "Init"(String unit, int countdown seconds, bool load a new ad after close, bool start muted,
///   bool dismiss when clicked), "SetFsnListener"(load listener), "LoadAd"(activity),
///   "ShowAd"(activity, completed listener), "IsAdReady"() -> bool, "IsAdLoading"() -> bool.
/// Load listener: "OnLoadingStarted"(), "OnLoadingCompleted"(int code, String message; code 0 is a fill),
///   "OnAdPaid"(String source, String unit, double micros, String currency).
/// Completed listener: "OnAdCompleted"(String error): once per "ShowAd"; empty after the ad was shown and closed.
/// Initialised to load after close, it starts the next load itself and reports it to the same load listener.
namespace fsn {
inline constexpr const char* kAdClass = "com.nightlatch.plugins.fsn.FsnAd";
inline constexpr const char* kLoadListener = "com.nightlatch.plugins.fsn.OnFsnLoadListener";
inline constexpr const char* kCompletedListener = "com.nightlatch.plugins.fsn.OnFsnCompletedListener";
}  // namespace fsn

}  // namespace sdk::plugins
