#pragma once

#include "sdk/local/java_classes.h"

// The local stand-ins of the two Android ad plug-ins (sdk/ad_plugins.h), as Java classes of the local bridge. Both
// draw their ads through the simulated ad network: the native plug-in's as "Native" view panels (compact or medium
// layout, at the top or bottom), the full-screen one's as "FullScreenNative" full-screen panels. Their listeners are
// called from the network's answers, on its worker thread or by the run's clock, never inside the call that
// caused them.

namespace sdk {

/// The native-ad plug-in's static manager class. The fourth "init" argument keeps a hidden ad for the next show;
/// without it a hidden ad is dropped and the slot needs a new load.
LocalJavaClass NativeAdPluginClass();

/// The full-screen native plug-in's class FsnAd. A test ad's time on screen is the network script's (`seconds`),
/// not the countdown given to "Init", so that unattended runs stay short; it has no sound to mute. Dismissal on
/// click takes the ad down as soon as the network reports the click, which completes the show.
LocalJavaClass FsnAdPluginClass();

}  // namespace sdk
