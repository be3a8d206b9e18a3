/*
 * Turns the JSON text of a scenario into a Scenario, stopping at the first problem with a message
 * that says where it is. Scenario::Parse walks the top-level members in the order written and
 * hands the larger ones to the helpers above it, which return false after filling `error`, so
 * Parse only has to pass the failure up. The helpers test a value's type before calling get,
 * because nlohmann's get throws on a wrong type. Results gather in a local Scenario that reaches
 * the caller only once the whole text has been accepted. Nothing is run here: a step is only
 * recorded, with its kind and arguments.
 */
#include "scenario.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>

namespace playtest {
namespace {

using Json = nlohmann::ordered_json;

// The members and steps accepted so far; the others in the scenario format wait for the parts of the game they
// drive, and are refused until then rather than ignored.
constexpr const char* kMembers = "seed, screen, scene, preferences, firebase, remote, ads, steps";
// These lists serve only the error messages; the name comparisons in the functions below decide
// what is accepted. A new step or member has to be added in both places, or the message will name
// the wrong set.
constexpr const char* kSteps =
    "wait, wait_screen, tap, stick, walk_to, play, campaign, monkey, back, background, network, look, screenshot, "
    "scene";
constexpr const char* kAdMembers = "load, show, load_seconds, error, seconds, micros, reward, click";

// A file name for --out: no folder, nothing hidden, a .png.
bool PlainPngName(const std::string& name) {
    // The length test comes first because compare starts at size() - 4, which would wrap round for
    // a shorter name and make compare throw. It also refuses a bare ".png", while "a.png" with its
    // five characters passes. Both kinds of slash are refused on any platform, and the ending is
    // case-sensitive, so "a.PNG" is refused.
    return name.size() > 4 && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.front() != '.' && name.compare(name.size() - 4, 4, ".png") == 0;
}

// Fills `step` from one entry of the list. It may leave `step` partly filled when it fails, for
// example with `text` set, so a caller must drop the step on false. `index` counts from 0 but
// messages count from 1: index 2 is reported as "step 3".
bool ParseStep(const Json& json, size_t index, Step& step, std::string& error) {
    const std::string where = "step " + std::to_string(index + 1);
    // One member names the step; wait_screen may also have a "timeout".
    const bool timed = json.is_object() && json.size() == 2 && json.contains("wait_screen") && json.contains("timeout");
    // Past this test the object has at least one member, which the begin() calls below rely on. {}
    // is refused here, and so is {"wait": 1, "timeout": 5}, since a timeout goes only with
    // wait_screen. A lone {"timeout": 5} passes and ends as an unknown step.
    if (!json.is_object() || (json.size() != 1 && !timed)) {
        error = where + " must be an object with one member, like {\"wait\": 2.5}";
        return false;
    }
    // Taken before the step is interpreted, so it holds the whole object, timeout included. The
    // dump is compact: {"wait": 2.5} is kept as {"wait":2.5}.
    step.text = json.dump();
    // The two branches give a temporary string, and binding it to a const reference keeps it alive
    // to the end of the function. With a timeout the name is fixed rather than read from the first
    // member, because "timeout" may be written first.
    const std::string& name = timed ? std::string("wait_screen") : json.begin().key();
    const Json& value = timed ? json["wait_screen"] : json.begin().value();
    if (name == "wait_screen") {
        if (!value.is_string() || value.get<std::string>().empty()) {
            error = where + ": \"wait_screen\" takes a screen name";
            return false;
        }
        step.kind = Step::Kind::WaitScreen;
        step.screen = value.get<std::string>();
        // The limit when no timeout is given; a valid timeout replaces it below.
        step.seconds = 120.0;
        if (timed) {
            const Json& timeout = json["timeout"];
            if (!timeout.is_number() || !std::isfinite(timeout.get<double>()) || timeout.get<double>() <= 0.0) {
                error = where + ": \"timeout\" takes a number of seconds above zero";
                return false;
            }
            step.seconds = timeout.get<double>();
        }
        return true;
    }
    if (name == "wait" || name == "background") {
        // Zero is accepted here, unlike for "monkey" and "timeout", which must be above zero.
        if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0.0) {
            error = where + ": \"" + name + "\" takes a number of seconds, zero or more";
            return false;
        }
        step.kind = name == "wait" ? Step::Kind::Wait : Step::Kind::Background;
        step.seconds = value.get<double>();
        return true;
    }
    if (name == "monkey") {
        if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() <= 0.0) {
            error = where + ": \"monkey\" takes a number of seconds above zero";
            return false;
        }
        step.kind = Step::Kind::Monkey;
        step.seconds = value.get<double>();
        return true;
    }
    if (name == "play") {
        // Comparing whole JSON values checks type and content together, so a number or null is
        // simply unequal, and the get below is reached only with a string.
        if (value != Json("win") && value != Json("lose")) {
            error = where + ": \"play\" takes \"win\" or \"lose\"";
            return false;
        }
        step.kind = Step::Kind::Play;
        step.name = value.get<std::string>();
        step.seconds = 600.0;
        return true;
    }
    if (name == "campaign") {
        // An unsigned value too large for int64 turns negative in the conversion and is caught by
        // the lower bound. The upper bound of 10000 means the later cast to int loses nothing.
        if (!value.is_number_integer() || value.get<std::int64_t>() < 1 || value.get<std::int64_t>() > 10000) {
            error = where + ": \"campaign\" takes how many levels to win, a whole number from 1 to 10000";
            return false;
        }
        step.kind = Step::Kind::Campaign;
        step.count = int(value.get<std::int64_t>());
        return true;
    }
    // These three share one rule, a text that is not empty; only the example in the message and
    // the kind differ. Whether the named object or scene exists is not checked here.
    if (name == "tap" || name == "scene" || name == "walk_to") {
        if (!value.is_string() || value.get<std::string>().empty()) {
            error = where + ": \"" + name + "\" takes a name, like {\"" + name + "\": \"" +
                    (name == "tap"     ? "Play"
                     : name == "scene" ? "Sandbox"
                                       : "ExitDoor") +
                    "\"}";
            return false;
        }
        step.kind = name == "tap" ? Step::Kind::Tap : name == "scene" ? Step::Kind::Scene : Step::Kind::WalkTo;
        step.name = value.get<std::string>();
        // Set for all three kinds, though the header describes this limit only for WalkTo.
        step.seconds = 60.0;
        return true;
    }
    if (name == "network") {
        if (!value.is_string() || (value != "offline" && value != "wifi" && value != "mobile")) {
            error = where + ": \"network\" takes \"offline\", \"wifi\" or \"mobile\"";
            return false;
        }
        step.kind = Step::Kind::Network;
        step.name = value.get<std::string>();
        return true;
    }
    if (name == "stick") {
        const auto inRange = [](const Json& v) {
            return v.is_number() && std::isfinite(v.get<double>()) && std::abs(v.get<double>()) <= 1.0;
        };
        // The size is tested before value[0] and value[1] are read. The ends of the range are
        // included, so [1, -1] passes and [1.5, 0] is refused. Each axis is checked alone, so the
        // length of the deflection may exceed 1.
        if (!value.is_array() || value.size() != 2 || !inRange(value[0]) || !inRange(value[1])) {
            error = where + ": \"stick\" takes [x, y], each from -1 to 1 ([0, 0] lets go)";
            return false;
        }
        step.kind = Step::Kind::Stick;
        step.axis = {value[0].get<float>(), value[1].get<float>()};
        return true;
    }
    if (name == "back" || name == "look") {
        // The comparison is with the JSON value true, so 1 and "true" are refused as well as
        // false.
        if (value != Json(true)) {
            error = where + ": \"" + name + "\" takes true";
            return false;
        }
        step.kind = name == "back" ? Step::Kind::Back : Step::Kind::Look;
        return true;
    }
    if (name == "screenshot") {
        if (!value.is_string() || !PlainPngName(value.get<std::string>())) {
            error = where + ": \"screenshot\" takes a file name ending in .png, with no folder";
            return false;
        }
        step.kind = Step::Kind::Screenshot;
        step.name = value.get<std::string>();
        return true;
    }
    error = where + ": unknown step \"" + name + "\" (known: " + kSteps + ")";
    return false;
}

// The way a value is written picks the type that is stored: 2 becomes an int32, 2.0 a float and
// "2" a text. Someone writing a scenario must therefore write 2.0 for a preference the game reads
// as a float.
bool ParsePreference(const std::string& key, const Json& value, PreferenceValue& out, std::string& error) {
    if (value.is_string()) {
        out = value.get<std::string>();
    } else if (value.is_number_integer()) {
        const auto wide = value.get<std::int64_t>();
        // This has to come before the test on `wide`. A value above the int64 range wraps in that
        // conversion: 18446744073709551615 becomes -1, which would pass the range test and be
        // stored as -1.
        if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(INT32_MAX)) {
            error = "preference \"" + key + "\" does not fit a 32-bit whole number";
            return false;
        }
        // For negative numbers, which the test above does not look at: -2147483648 is stored and
        // -2147483649 is refused.
        if (wide < std::numeric_limits<std::int32_t>::min() || wide > std::numeric_limits<std::int32_t>::max()) {
            error = "preference \"" + key + "\" does not fit a 32-bit whole number";
            return false;
        }
        out = static_cast<std::int32_t>(wide);
    } else if (value.is_number_float()) {
        out = static_cast<float>(value.get<double>());
    } else {
        error = "preference \"" + key + "\" must be a number or a text";
        return false;
    }
    return true;
}

bool ParseFirebase(const Json& value, FirebaseScript& out, std::string& error) {
    if (!value.is_object()) {
        error = "\"firebase\" must be an object with \"ready\", \"fetch\" and \"token\"";
        return false;
    }
    // Members left out keep the defaults of FirebaseScript, so {} is valid and changes nothing.
    for (const auto& [name, member] : value.items()) {
        if (name == "ready" || name == "fetch") {
            const std::string text = member.is_string() ? member.get<std::string>() : "";
            if (text != "ok" && text != "fail" && text != "silent") {
                error = "\"firebase\": \"" + name + "\" must be \"ok\", \"fail\" or \"silent\"";
                return false;
            }
            (name == "ready" ? out.ready : out.fetch) = text;
        } else if (name == "token") {
            if (!member.is_string()) {
                error = "\"firebase\": \"token\" must be a text";
                return false;
            }
            out.token = member.get<std::string>();
        } else {
            error = "\"firebase\": unknown member \"" + name + "\" (known: ready, fetch, token)";
            return false;
        }
    }
    return true;
}

// `where` is the start of each message, built by the caller from the format and the entry's place.
// Members not given keep the defaults in `out`, so {} is a valid script.
bool ParseAdScript(const std::string& where, const Json& json, AdScript& out, std::string& error) {
    if (!json.is_object()) {
        error = where + " must be an object (known members: " + kAdMembers + ")";
        return false;
    }
    const auto seconds = [&](const std::string& name, const Json& v, double& into) {
        if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0.0) {
            error = where + ": \"" + name + "\" takes a number of seconds, zero or more";
            return false;
        }
        into = v.get<double>();
        return true;
    };
    const auto flag = [&](const std::string& name, const Json& v, bool& into) {
        if (!v.is_boolean()) {
            error = where + ": \"" + name + "\" takes true or false";
            return false;
        }
        into = v.get<bool>();
        return true;
    };
    for (const auto& [name, value] : json.items()) {
        if (name == "load" || name == "show") {
            const std::string text = value.is_string() ? value.get<std::string>() : "";
            if (text != "ok" && text != "fail" && text != "silent") {
                error = fmt::format("{}: \"{}\" must be \"ok\", \"fail\" or \"silent\"", where, name);
                return false;
            }
            (name == "load" ? out.load : out.show) = text;
        } else if (name == "load_seconds") {
            if (!seconds(name, value, out.loadSeconds)) return false;
        } else if (name == "seconds") {
            if (!seconds(name, value, out.seconds)) return false;
        } else if (name == "error") {
            if (!value.is_string()) {
                error = where + ": \"error\" takes a text";
                return false;
            }
            // The text the simulated network reports, not the parser's own `error` parameter.
            out.error = value.get<std::string>();
        } else if (name == "micros") {
            if (!value.is_number_integer() || (!value.is_number_unsigned() && value.get<std::int64_t>() < 0)) {
                error = where + ": \"micros\" takes a whole number, zero or more";
                return false;
            }
            out.micros = value.get<std::int64_t>();
        } else if (name == "reward") {
            if (!flag(name, value, out.reward)) return false;
        } else if (name == "click") {
            if (!flag(name, value, out.click)) return false;
        } else {
            error = fmt::format("{}: unknown member \"{}\" (known: {})", where, name, kAdMembers);
            return false;
        }
    }
    return true;
}

bool ParseAds(const Json& value, std::vector<std::pair<std::string, std::vector<AdScript>>>& out, std::string& error) {
    if (!value.is_object()) {
        error = "\"ads\" must be an object of ad format names and lists of scripts";
        return false;
    }
    for (const auto& [format, scripts] : value.items()) {
        // The format is a std::string, so this compares characters rather than pointers. Case
        // counts: "banner" is refused and "Banner" accepted.
        if (std::find(std::begin(kAdFormats), std::end(kAdFormats), format) == std::end(kAdFormats)) {
            std::string known;
            for (const char* name : kAdFormats)
                known += (known.empty() ? "" : ", ") + std::string(name);
            error = fmt::format("\"ads\": unknown ad format \"{}\" (known: {})", format, known);
            return false;
        }
        if (!scripts.is_array()) {
            error = "\"ads\": \"" + format + "\" takes a list, one script for each load in turn";
            return false;
        }
        std::vector<AdScript> list;
        // An empty list skips this loop and is still stored, as a format with no scripts.
        for (size_t i = 0; i < scripts.size(); ++i) {
            AdScript script;
            if (!ParseAdScript("\"ads\": " + format + " entry " + std::to_string(i + 1), scripts[i], script, error))
                return false;
            list.push_back(std::move(script));
        }
        out.emplace_back(format, std::move(list));
    }
    return true;
}

}  // namespace

bool Scenario::Parse(std::string_view text, Scenario& out, std::string& error) {
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::parse_error& parse) {
        error = std::string("not valid JSON: ") + parse.what();
        return false;
    }
    // Valid JSON need not be an object: a text such as [] or 3 parses and is refused here.
    if (!json.is_object()) {
        error = "a scenario is a JSON object";
        return false;
    }
    Scenario scenario;
    bool hasSteps = false;
    for (const auto& [name, value] : json.items()) {
        if (name == "seed") {
            // The parser marks whole numbers without a minus sign as unsigned, so the sign is
            // tested only on the others. Reading a large seed as int64 would make it look
            // negative; this way the full uint64 range is accepted.
            if (!value.is_number_integer() || (!value.is_number_unsigned() && value.get<std::int64_t>() < 0)) {
                error = "\"seed\" must be a whole number, zero or more";
                return false;
            }
            scenario.seed = value.get<std::uint64_t>();
        } else if (name == "screen") {
            if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() ||
                !value[1].is_number_integer() || value[0].get<int>() <= 0 || value[1].get<int>() <= 0) {
                error = "\"screen\" must be [width, height] in whole pixels";
                return false;
            }
            scenario.screen = std::array<int, 2>{value[0].get<int>(), value[1].get<int>()};
        } else if (name == "scene") {
            // An empty name is refused because an empty `scene` already means that none was given.
            if (!value.is_string() || value.get<std::string>().empty()) {
                error = "\"scene\" must be the name of a scene, like \"Sandbox\"";
                return false;
            }
            scenario.scene = value.get<std::string>();
        } else if (name == "preferences") {
            if (!value.is_object()) {
                error = "\"preferences\" must be an object of names and values";
                return false;
            }
            for (const auto& [key, stored] : value.items()) {
                PreferenceValue parsed;
                if (!ParsePreference(key, stored, parsed, error)) return false;
                scenario.preferences.emplace_back(key, std::move(parsed));
            }
        } else if (name == "firebase") {
            if (!ParseFirebase(value, scenario.firebase, error)) return false;
        } else if (name == "remote") {
            // Only the container is checked, since any JSON value is accepted for a key. For
            // example, true is stored as the text "true", and null as no value.
            if (!value.is_object()) {
                error = "\"remote\" must be an object of keys and values (null removes one)";
                return false;
            }
            // A remote value is text; an object, number or true/false stands for its JSON text.
            for (const auto& [key, held] : value.items())
                scenario.remote.emplace_back(key, held.is_null()     ? std::nullopt
                                                  : held.is_string() ? std::optional(held.get<std::string>())
                                                                     : std::optional(held.dump()));
        } else if (name == "ads") {
            if (!ParseAds(value, scenario.ads, error)) return false;
        } else if (name == "steps") {
            if (!value.is_array()) {
                error = "\"steps\" must be a list";
                return false;
            }
            for (size_t i = 0; i < value.size(); ++i) {
                Step step;
                if (!ParseStep(value[i], i, step, error)) return false;
                scenario.steps.push_back(std::move(step));
            }
            // Records that the member was there, not that it held anything: "steps": [] is
            // accepted, while leaving "steps" out is refused below.
            hasSteps = true;
        } else {
            error = "unknown member \"" + name + "\" (known: " + kMembers + ")";
            return false;
        }
    }
    if (!hasSteps) {
        error = "a scenario needs \"steps\"";
        return false;
    }
    // The only write to `out`, so a failed parse leaves the caller's scenario as it was, even if
    // many members had been read.
    out = std::move(scenario);
    return true;
}

}  // namespace playtest
