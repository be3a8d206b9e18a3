#pragma once

#include <string>

namespace game {

/// The built-in ad unit ids of the two Android ad plug-ins, which the app fills from its settings. A unit left empty
/// here is a layout or route without an ad. One per run.
struct PluginAdSettings {
    std::string CompactAdUnit;    // the native ad's compact layout
    std::string MediumAdUnit;     // the native ad's medium layout
    std::string DefaultAdUnitId;  // the full-screen native ad, when the remote values name none

    static PluginAdSettings& Current();
};

}  // namespace game
