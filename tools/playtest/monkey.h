#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>
#include <vector>

#include "screen_reader.h"
#include "sdk/local/stand_ins.h"
#include "services.h"

namespace playtest {

/// One thing the monkey does, then how long it lets the game run before the next.
struct MonkeyMove {
    enum class Kind { Tap, Drag, Stick, Back, Background, Network, Ads, Firebase, Http, Idle };
    Kind kind = Kind::Idle;
    glm::vec2 from{0.0f};  // Tap: where; Drag: where the finger goes down
    glm::vec2 to{0.0f};    // Drag: where it lets go
    std::string control;   // Tap: the control aimed at, or "" for a tap anywhere
    glm::vec2 axis{0.0f};  // Stick: the deflection (y up), turned a little each half second
    double seconds = 0.0;  // Drag, Stick: how long it lasts; Background: how long the app is away
    std::string network;   // Network: "offline", "wifi" or "mobile"
    std::vector<std::pair<std::string, sdk::AdScript>> ads;  // Ads: a script for each format
    sdk::Outcome ready = sdk::Outcome::Ok, fetch = sdk::Outcome::Ok, token = sdk::Outcome::Ok;  // Firebase
    double answerSeconds = 0.1;                                                                 // Firebase
    Services::Http http = Services::Http::Ok;                                                   // Http
    double pause = 0.0;  // seconds of nothing after it

    /// {"do": "tap", ...}: what it is, for the trace.
    nlohmann::ordered_json Describe() const;
};

/// A player who does not care and a world that does not work: taps on the controls in sight (and now and then
/// anywhere), drags, the stick, the back key, sending the app away, the network coming and going, and the ad network,
/// analytics and uploads failing, going silent and answering late. Each move is drawn from its own generator, seeded
/// by the scenario, so the same seed and the same screens give the same moves on any machine.
class Monkey {
public:
    explicit Monkey(std::uint64_t seed);

    /// The next move, given the controls in sight, the screen's size in pixels and whether a stick is showing.
    MonkeyMove Next(const std::vector<screen::Control>& controls, glm::vec2 screen, bool stickShown);

private:
    std::uint64_t Bits();
    double Unit();  // in [0, 1)
    double Between(double low, double high) { return low + (high - low) * Unit(); }
    bool Chance(double p) { return Unit() < p; }
    glm::vec2 Anywhere(glm::vec2 screen);
    sdk::Outcome AnyOutcome(double fail, double silent);
    sdk::AdScript AnyAd();

    std::uint64_t _state;
};

}  // namespace playtest
