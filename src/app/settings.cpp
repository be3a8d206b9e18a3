/*
 * Builds the start-up settings in two stages: the default JSON file with the optional overlay
 * merged into it, then the typed fields picked out and checked. The merge accepts only keys and
 * kinds the defaults already have, so the defaults file acts as the schema for the overlay. The
 * first problem found stops the load and is described in `error`. Fields are written as they are
 * read, so after a false return `out` may be partly filled and should not be used.
 */
#include "app/settings.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

namespace game {
namespace {

using Json = nlohmann::ordered_json;

bool ReadJsonFile(const std::filesystem::path& path, Json& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // Looked up only after the open has failed, to choose the wording of the message.
        std::error_code why;
        const bool exists = std::filesystem::exists(path, why);
        error =
            "cannot read the settings file '" + path.string() + "': " + (exists ? "permission denied" : "no such file");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        out = Json::parse(text.str());
    } catch (const Json::parse_error& parse) {
        error = "the settings file '" + path.string() + "' is not valid JSON: " + parse.what();
        return false;
    }
    return true;
}

const char* KindName(const Json& value) {
    if (value.is_object()) return "an object";
    if (value.is_array()) return "a list";
    if (value.is_string()) return "a text";
    if (value.is_boolean()) return "true or false";
    // Whole numbers also pass is_number, so they have to be tested first.
    if (value.is_number_integer()) return "a whole number";
    if (value.is_number()) return "a number";
    return "null";
}

// Not symmetric: `a` is the default and `b` the value given for it. A default of 1.5 accepts 2,
// but a default of 3 refuses 3.5. Numbers are not compared by type(), since the library gives 5
// and -5 different types when it parses them.
bool SameKind(const Json& a, const Json& b) {
    if (a.is_number() && b.is_number()) return a.is_number_integer() == b.is_number_integer() || a.is_number_float();
    return a.type() == b.type();
}

// Lays `overlay` over `base`, member by member. Every member must already be in `base`, with the same kind.
bool Overlay(Json& base, const Json& overlay, const std::string& prefix, std::string& error) {
    // Ordered JSON goes through the members as the file lists them, so the first bad one in the
    // file is the one reported.
    for (const auto& [key, value] : overlay.items()) {
        // The dotted path from the top, for messages: key "store_listing" under prefix "links"
        // becomes "links.store_listing".
        const std::string name = prefix.empty() ? key : std::string(prefix).append(".").append(key);
        // Must come before the lookup by [], which would add a missing key instead of refusing it.
        if (!base.contains(key)) {
            error = "unknown setting '" + name + "'";
            return false;
        }
        Json& target = base[key];
        if (!SameKind(target, value)) {
            error = "the setting '" + name + "' must be " + KindName(target) + ", not " + KindName(value);
            return false;
        }
        // Objects are merged, so an overlay can change one link and keep the others. Anything
        // else, lists included, is replaced whole.
        if (target.is_object()) {
            if (!Overlay(target, value, name, error)) return false;
        } else {
            target = value;
        }
    }
    return true;
}

}  // namespace

bool Settings::Load(const std::filesystem::path& assetDir, const std::filesystem::path& overlay, Settings& out,
                    std::string& error) {
    const std::filesystem::path defaultsPath = assetDir / "settings" / "default.json";
    Json settings;
    if (!ReadJsonFile(defaultsPath, settings, error)) return false;
    if (!settings.is_object()) {
        error = "the settings file '" + defaultsPath.string() + "' must hold an object";
        return false;
    }
    if (!overlay.empty()) {
        Json given;
        if (!ReadJsonFile(overlay, given, error)) return false;
        if (!given.is_object()) {
            error = "the settings file '" + overlay.string() + "' must hold an object, not " + KindName(given);
            return false;
        }
        if (!Overlay(settings, given, "", error)) {
            // The merge knows only the setting's name; the file is added here.
            error = "the settings file '" + overlay.string() + "': " + error;
            return false;
        }
    }
    // The overlay can neither add a key nor change its kind, so a missing or non-text value here
    // has to come from the defaults file, and that is the file named.
    const auto scene = settings.find("first_scene");
    if (scene == settings.end() || !scene->is_string()) {
        error = "the settings file '" + defaultsPath.string() + "' has no text 'first_scene'";
        return false;
    }
    out.firstScene = scene->get<std::string>();
    // The values below may come from either file: a bad one is blamed on the overlay when there is one.
    const std::string named = "the settings file '" + (overlay.empty() ? defaultsPath : overlay).string() + "': ";
    const std::string platform = settings.value("platform", std::string("Android"));
    const std::optional<engine::Platform> known = engine::PlatformFromName(platform);
    if (!known) {
        error = named + "the setting 'platform' must be \"Android\", \"Linux\" or \"IPhone\", not \"" + platform + "\"";
        return false;
    }
    out.platform = *known;
    // A missing section becomes null here, and find on null gives end(), so its members are then
    // handled as missing ones.
    const Json& pluginAds = settings["plugin_ads"];
    const auto unit = [&](const char* name, std::string& value) {
        const auto found = pluginAds.find(name);
        value = found != pluginAds.end() && found->is_string() ? found->get<std::string>() : "";
        // A name made only of spaces and tabs is refused like an empty one.
        if (value.find_first_not_of(" \t") != std::string::npos) return true;
        error = named + "the setting 'plugin_ads." + std::string(name) + "' must name an ad unit";
        return false;
    };
    // Stops at the first bad unit, so `error` keeps the message for that one.
    if (!unit("compact_ad_unit", out.pluginAds.compactAdUnit) || !unit("medium_ad_unit", out.pluginAds.mediumAdUnit) ||
        !unit("default_ad_unit_id", out.pluginAds.defaultAdUnitId))
        return false;
    const Json& services = settings["services"];
    // The file's value wins, and the environment is read only when that is empty and a variable is
    // named. Nothing here fails the load: a value found in neither place stays empty.
    const auto text = [&](const char* name, const char* environment) {
        const auto found = services.find(name);
        std::string value = found != services.end() && found->is_string() ? found->get<std::string>() : "";
        if (const char* given = environment ? std::getenv(environment) : nullptr; value.empty() && given) value = given;
        return value;
    };
    out.services.ingestUrl = text("ingest_url", nullptr);
    out.services.ingestApiKey = text("ingest_api_key", "NL_INGEST_API_KEY");
    out.services.appsFlyerDevKey = text("appsflyer_dev_key", "NL_APPSFLYER_DEV_KEY");
    out.services.appsFlyerAppId = text("appsflyer_app_id", nullptr);
    const Json& links = settings["links"];
    const auto link = [&](const char* name, std::string& value) {
        const auto found = links.find(name);
        value = found != links.end() && found->is_string() ? found->get<std::string>() : "";
        if (!value.empty()) return true;
        error = named + "the setting 'links." + std::string(name) + "' must not be empty";
        return false;
    };
    // The last checks decide the result of the whole load; the first empty link ends them and
    // leaves its message in `error`.
    return link("privacy_policy", out.links.privacyPolicy) && link("store_listing", out.links.storeListing) &&
           link("application_id", out.links.applicationId);
}

}  // namespace game
