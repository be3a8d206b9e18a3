/*
 * Draws random player moves and outside disturbances from a seed, and describes each one as JSON
 * for the trace. Next picks a kind by weight, then fills in the fields that kind uses and a pause;
 * Describe writes out the fields that belong to the kind. Nothing is carried out here: the caller
 * traces the move, performs it and lets the pause go by. Draws advance one 64-bit state, so the
 * same seed gives the same moves only while the controls, screen size and stick flag passed in are
 * the same too.
 */
#include "monkey.h"

#include <cmath>
#include <iterator>
#include <nlohmann/json.hpp>

#include "scenario.h"

namespace playtest {
namespace {

using Json = nlohmann::ordered_json;

// How often each move is drawn, out of the sum. Taps on what is in sight lead, as a player's fingers do.
struct Weight {
    MonkeyMove::Kind kind;
    int weight;
};
// The weights add up to 99, so they are close to percentages but not equal to them. Next sums the
// table itself, so an entry can change without another edit, though that changes what existing
// seeds play.
constexpr Weight kWeights[] = {{MonkeyMove::Kind::Tap, 40},       {MonkeyMove::Kind::Drag, 6},
                               {MonkeyMove::Kind::Stick, 16},     {MonkeyMove::Kind::Back, 7},
                               {MonkeyMove::Kind::Background, 2}, {MonkeyMove::Kind::Network, 4},
                               {MonkeyMove::Kind::Ads, 5},        {MonkeyMove::Kind::Firebase, 2},
                               {MonkeyMove::Kind::Http, 2},       {MonkeyMove::Kind::Idle, 15}};
constexpr double kAnywhere = 0.15;  // of the taps, those that land anywhere rather than on a control

// The switch has no default, so a compiler can warn when a new kind lacks a name; the last return
// covers values outside the enum.
const char* KindName(MonkeyMove::Kind kind) {
    switch (kind) {
        case MonkeyMove::Kind::Tap:
            return "tap";
        case MonkeyMove::Kind::Drag:
            return "drag";
        case MonkeyMove::Kind::Stick:
            return "stick";
        case MonkeyMove::Kind::Back:
            return "back";
        case MonkeyMove::Kind::Background:
            return "background";
        case MonkeyMove::Kind::Network:
            return "network";
        case MonkeyMove::Kind::Ads:
            return "ads";
        case MonkeyMove::Kind::Firebase:
            return "firebase";
        case MonkeyMove::Kind::Http:
            return "http";
        case MonkeyMove::Kind::Idle:
            return "idle";
    }
    return "idle";
}

const char* OutcomeName(sdk::Outcome outcome) {
    switch (outcome) {
        case sdk::Outcome::Ok:
            return "ok";
        case sdk::Outcome::Fail:
            return "fail";
        case sdk::Outcome::Silent:
            return "silent";
    }
    return "ok";
}

const char* HttpName(Services::Http http) {
    switch (http) {
        case Services::Http::Ok:
            return "ok";
        case Services::Http::Fail:
            return "fail";
        case Services::Http::Stall:
            return "stall";
        case Services::Http::Late:
            return "late";
    }
    return "ok";
}

// Whole pixels keep the trace short, so a traced point can be up to half a pixel from the one
// used.
Json Point(glm::vec2 p) {
    return Json::array({std::round(p.x), std::round(p.y)});
}

// Two decimals: 1.2345 becomes 1.23. Stick deflections go through here as well as times.
double Rounded(double seconds) {
    return std::round(seconds * 100.0) / 100.0;
}

}  // namespace

// The ordered JSON type keeps insertion order, so "do" comes first and "pause" last. Times are
// those drawn; the player may cut them short when the step runs out of time.
Json MonkeyMove::Describe() const {
    Json out{{"do", KindName(kind)}};
    switch (kind) {
        case Kind::Tap:
            // No name means the tap was aimed at no control, and the trace then shows the point
            // alone.
            if (!control.empty()) out["control"] = control;
            out["at"] = Point(from);
            break;
        case Kind::Drag:
            out["from"] = Point(from);
            out["to"] = Point(to);
            out["seconds"] = Rounded(seconds);
            break;
        case Kind::Stick:
            out["axis"] = Json::array({Rounded(axis.x), Rounded(axis.y)});
            out["seconds"] = Rounded(seconds);
            break;
        case Kind::Background:
            out["seconds"] = Rounded(seconds);
            break;
        case Kind::Network:
            out["network"] = network;
            break;
        case Kind::Ads: {
            Json formats = Json::object();
            for (const auto& [format, script] : ads) {
                Json ad{{"load", OutcomeName(script.load)}, {"show", OutcomeName(script.show)}};
                // Members left at their usual value are omitted here and below: no "load_seconds"
                // means no late fill, no "reward" means the reward is granted.
                if (script.loadSeconds > 0.0) ad["load_seconds"] = Rounded(script.loadSeconds);
                ad["seconds"] = Rounded(script.seconds);
                if (!script.reward) ad["reward"] = false;
                if (script.click) ad["click"] = true;
                if (script.detailsThrow) ad["details_throw"] = true;
                if (script.destroyThrows) ad["destroy_throws"] = true;
                formats[format] = std::move(ad);
            }
            out["formats"] = std::move(formats);
            break;
        }
        case Kind::Firebase:
            out["ready"] = OutcomeName(ready);
            out["fetch"] = OutcomeName(fetch);
            out["token"] = OutcomeName(token);
            out["answer_seconds"] = Rounded(answerSeconds);
            break;
        case Kind::Http:
            out["answers"] = HttpName(http);
            break;
        case Kind::Back:
        case Kind::Idle:
            break;
    }
    out["pause"] = Rounded(pause);
    return out;
}

// XOR with a constant is reversible, so different seeds still give different starting states.
Monkey::Monkey(std::uint64_t seed) : _state(seed ^ 0x6d6f6e6b6579ull) {}

// SplitMix64: small, and the same sequence everywhere (the standard distributions are not).
std::uint64_t Monkey::Bits() {
    // The state moves on by a fixed odd step and wraps modulo 2^64, which is well defined for
    // unsigned numbers; the lines below scramble a copy and leave the state alone.
    std::uint64_t z = (_state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

double Monkey::Unit() {
    // Keeps the top 53 bits, as many as a double holds exactly, and scales them to 0 up to but not
    // including 1. Next relies on never getting 1 when it turns a draw into an index.
    return double(Bits() >> 11) * 0x1.0p-53;
}

glm::vec2 Monkey::Anywhere(glm::vec2 screen) {
    // Braces evaluate left to right, so x is drawn before y.
    return {float(Between(0.0, screen.x - 1.0)), float(Between(0.0, screen.y - 1.0))};
}

// One roll decides among all three, and what the two chances leave over is Ok. With 0.25 and 0.1,
// a roll of 0.30 is Silent and 0.40 is Ok.
sdk::Outcome Monkey::AnyOutcome(double fail, double silent) {
    const double roll = Unit();
    return roll < fail ? sdk::Outcome::Fail : roll < fail + silent ? sdk::Outcome::Silent : sdk::Outcome::Ok;
}

sdk::AdScript Monkey::AnyAd() {
    sdk::AdScript ad;
    ad.load = AnyOutcome(0.25, 0.1);
    // The delay is considered only for a load that succeeds; after any other outcome the chance is
    // not even drawn.
    if (ad.load == sdk::Outcome::Ok && Chance(0.3)) ad.loadSeconds = Between(2.0, 40.0);  // a late fill
    ad.show = AnyOutcome(0.12, 0.08);
    ad.seconds = Chance(0.8) ? Between(0.2, 5.0) : Between(5.0, 40.0);
    ad.reward = Chance(0.85);
    ad.click = Chance(0.1);
    if (Chance(0.5)) ad.micros = std::int64_t(Between(0.0, 50000.0));
    ad.detailsThrow = Chance(0.03);
    ad.destroyThrows = Chance(0.03);
    return ad;
}

MonkeyMove Monkey::Next(const std::vector<screen::Control>& controls, glm::vec2 screen, bool stickShown) {
    int total = 0;
    for (const Weight& w : kWeights)
        total += w.weight;
    // Lies between 0 and 98 with the present weights. A roll of 45 passes Tap, leaving 5, which is
    // below Drag's 6, so Drag is chosen; 46 leaves 0 after Drag and gives Stick.
    int roll = int(Unit() * total);
    MonkeyMove move;
    for (const Weight& w : kWeights) {
        if (roll < w.weight) {
            move.kind = w.kind;
            break;
        }
        roll -= w.weight;
    }
    switch (move.kind) {
        case MonkeyMove::Kind::Tap:
            if (controls.empty() || Chance(kAnywhere)) {
                move.from = Anywhere(screen);
            } else {
                // Every control is equally likely, whatever its size. The draw stays below 1, so
                // the index stays below the count, and the list is known not to be empty here.
                const screen::Control& aimed = controls[size_t(Unit() * double(controls.size()))];
                // The name also tells the player that this tap was aimed: only taps without one
                // are held back over a development panel.
                move.control = aimed.name;
                // A finger lands near the middle, rarely on it exactly.
                move.from = glm::clamp(aimed.centre + glm::vec2(Between(-6.0, 6.0), Between(-6.0, 6.0)),
                                       glm::vec2(0.0f), screen - 1.0f);
            }
            move.pause = Chance(0.6) ? Between(0.05, 0.6) : Between(0.6, 3.0);
            break;
        case MonkeyMove::Kind::Drag:
            move.from = Anywhere(screen);
            move.to = Anywhere(screen);
            move.seconds = Between(0.1, 1.5);
            move.pause = Between(0.1, 1.0);
            break;
        case MonkeyMove::Kind::Stick: {
            // A direction in radians, anywhere on the full circle; strength is then the length of
            // the axis, full in four cases out of five.
            const double angle = Between(0.0, 6.283185307179586);
            const double strength = Chance(0.8) ? 1.0 : Between(0.2, 1.0);
            move.axis = glm::vec2(float(std::cos(angle) * strength), float(std::sin(angle) * strength));
            // With no stick on screen the push is kept shorter, at most 1.5 seconds.
            move.seconds = Between(0.2, stickShown ? 5.0 : 1.5);
            move.pause = Between(0.0, 0.5);
            break;
        }
        case MonkeyMove::Kind::Back:
            move.pause = Between(0.05, 2.0);
            break;
        case MonkeyMove::Kind::Background:
            // Mostly a glance at another app; now and then minutes away.
            move.seconds = Chance(0.95) ? Between(0.5, 15.0) : Between(15.0, 300.0);
            move.pause = Between(0.0, 2.0);
            break;
        case MonkeyMove::Kind::Network: {
            const double which = Unit();
            // Offline 45%, wifi 30%, mobile 25%. The player compares these strings, and takes
            // whatever is neither "offline" nor "mobile" as the local network.
            move.network = which < 0.45 ? "offline" : which < 0.75 ? "wifi" : "mobile";
            move.pause = Between(0.0, 1.0);
            break;
        }
        case MonkeyMove::Kind::Ads:
            // Each format gets its own independent script, so one may fail while another fills.
            for (const char* format : kAdFormats)
                move.ads.emplace_back(format, AnyAd());
            move.pause = Between(0.0, 1.0);
            break;
        case MonkeyMove::Kind::Firebase:
            move.ready = AnyOutcome(0.2, 0.1);
            move.fetch = AnyOutcome(0.3, 0.15);
            move.token = AnyOutcome(0.2, 0.1);
            move.answerSeconds = Chance(0.6) ? Between(0.05, 1.0) : Between(1.0, 30.0);
            move.pause = Between(0.0, 1.0);
            break;
        case MonkeyMove::Kind::Http: {
            const double which = Unit();
            // The limits are cumulative: 30% Ok, 30% Fail, 20% Stall, 20% Late. A draw of 0.7 is
            // Stall.
            move.http = which < 0.3   ? Services::Http::Ok
                        : which < 0.6 ? Services::Http::Fail
                        : which < 0.8 ? Services::Http::Stall
                                      : Services::Http::Late;
            move.pause = Between(0.0, 1.0);
            break;
        }
        case MonkeyMove::Kind::Idle:
            // The pause is the whole move: the player does nothing else for this kind.
            move.pause = Chance(0.8) ? Between(0.2, 3.0) : Between(3.0, 15.0);
            break;
    }
    return move;
}

}  // namespace playtest
