#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace playtest {

/// One thing the scenario does, in order.
struct Step {
    enum class Kind {
        Wait,
        WaitScreen,
        Tap,
        Stick,
        WalkTo,
        Play,
        Campaign,
        Monkey,
        Back,
        Background,
        Network,
        Look,
        Screenshot,
        Scene
    };
    Kind kind = Kind::Wait;
    // Wait, Background, Monkey: simulated seconds to let pass; WaitScreen (120), WalkTo (60), Play (600): the most to
    // wait.
    double seconds = 0.0;
    std::string screen;  // WaitScreen: the screen that must be on top and at rest
    // Tap: the control's object name; WalkTo: the object's; Screenshot: the file; Scene: the scene; Play: "win" or
    // "lose"; Network: "offline", "wifi" or "mobile".
    std::string name;
    std::array<float, 2> axis{};  // Stick: the deflection, each in [-1, 1], y up; [0, 0] lets go
    int count = 0;                // Campaign: the levels to win in a row
    std::string text;             // the step as written, for messages
};

/// The ad format names a scenario may script.
inline constexpr const char* kAdFormats[] = {
    "Banner", "OpenAd",        "Native",          "Interstitial", "Rewarded",        "InterstitialReward",
    "Mrec",   "NativeOverlay", "InGameDisplayAd", "SideBySideAd", "FullScreenNative"};

/// A stored preference as the game stores it: a whole number, a float or a text.
using PreferenceValue = std::variant<std::int32_t, float, std::string>;

/// How the analytics stand-in answers: each of `ready` and `fetch` is "ok", "fail" or "silent".
struct FirebaseScript {
    std::string ready = "ok";
    std::string fetch = "ok";
    std::optional<std::string> token;  // the installation token; none: the stand-in's own
};

/// What the simulated ad network does with one load of a format and with the show of its ad: "ok", "fail" or
/// "silent" each; the rest as in the stand-ins' scripts.
struct AdScript {
    std::string load = "ok";
    std::string show = "ok";
    double loadSeconds = 0.0;
    std::optional<std::string> error;  // none: the network's own message
    double seconds = 1.0;              // on screen (full-screen ads)
    std::optional<std::int64_t> micros;
    bool reward = true;
    bool click = false;
};

/// A scenario file, checked member by member: an unknown member or step, or a wrong type, is refused with a message
/// naming it, so a typo never turns into a scenario that quietly does less.
struct Scenario {
    std::uint64_t seed = 1;
    std::optional<std::array<int, 2>> screen;  // width, height in pixels of the simulated screen
    std::string scene;                         // the scene the game opens first; empty: its first_scene setting
    std::vector<std::pair<std::string, PreferenceValue>> preferences;  // in the order written
    FirebaseScript firebase;
    /// Laid over the shipped remote values, in the order written; none removes the key.
    std::vector<std::pair<std::string, std::optional<std::string>>> remote;
    /// Per ad format name, one script for each load in turn, the last repeating; in the order written.
    std::vector<std::pair<std::string, std::vector<AdScript>>> ads;
    std::vector<Step> steps;

    /// False with a one-line `error` when the text is not a valid scenario.
    static bool Parse(std::string_view text, Scenario& out, std::string& error);
};

}  // namespace playtest
