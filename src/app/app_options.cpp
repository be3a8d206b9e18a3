/*
 * Turns the command line into launch options, and finds out where the assets are and whether a
 * window can be shown. Parsing neither prints nor exits: the help text and errors come back as a
 * message and an exit code for the caller to act on. The folder search and the display check stand
 * apart from the parser and read the environment themselves, so a launch that has no command line
 * can use them too.
 */
#include "app/app_options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdlib>
#include <string_view>

#include "engine/core/version.h"

namespace game {
namespace {

constexpr const char* kAbout =
    "a top-down hide-and-seek horror game played in portrait. Slip past the hunter to the exit, find "
    "every key before it finds you, or turn hunter and catch the runaways before the clock runs out.";

// Tries `from` and then each parent up to the root. From /src/build/bin it looks at
// /src/build/bin/assets, /src/build/assets, /src/assets and /assets, and the nearest match wins.
// File system errors land in `why` and count as not found.
std::filesystem::path AssetsUnder(std::filesystem::path from) {
    std::error_code why;
    for (from = std::filesystem::absolute(from, why); !from.empty(); from = from.parent_path()) {
        const std::filesystem::path candidate = from / "assets";
        if (std::filesystem::is_regular_file(candidate / "settings" / "default.json", why)) return candidate;
        // The root is its own parent, so without this the loop would never end.
        if (from == from.parent_path()) break;
    }
    return {};
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine result;
    CLI::App cli(std::string("Nightlatch ") + engine::VersionText() + ": " + kAbout, "nightlatch");
    std::string dataDir, settingsFile, remoteFile, scene;
    uint64_t seed = 0;
    cli.add_option("--data-dir", dataDir, "Folder for the stored preferences (default: the user's data folder)")
        ->option_text("DIR");
    cli.add_option("--settings", settingsFile, "JSON settings laid over assets/settings/default.json")
        ->option_text("FILE");
    cli.add_option("--remote", remoteFile, "JSON remote values laid over assets/remote/default.json")
        ->option_text("FILE");
    cli.add_option("--scene", scene, "Open this scene first (a name under assets/scenes, e.g. Sandbox)")
        ->option_text("NAME");
    auto* seedOption = cli.add_option("--seed", seed, "Seed of the random source, to repeat a run")
                           ->option_text("N")
                           ->check(CLI::Validator(
                               [](std::string& text) {
                                   uint64_t value = 0;
                                   const char* end = text.data() + text.size();
                                   const auto [at, failed] = std::from_chars(text.data(), end, value);
                                   // An empty string tells CLI11 that the value is accepted. The
                                   // number must use up the whole text, so "12x", "-1" and
                                   // 18446744073709551616 (one past the largest) are all refused.
                                   return !text.empty() && failed == std::errc() && at == end
                                              ? std::string()
                                              : "'" + text + "' is not a whole number from 0 to 2^64 - 1";
                               },
                               ""));
    try {
        // CLI11 derives CallForHelp from ParseError, so the help case has to be caught first or
        // --help would end as an error with exit code 2.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        result.start = false;
        result.message = cli.help();
        // The caller prints a newline of its own after the message.
        while (!result.message.empty() && result.message.back() == '\n')
            result.message.pop_back();
        return result;
    } catch (const CLI::ParseError& error) {
        result.start = false;
        result.exitCode = 2;
        result.message = std::string("nightlatch: ") + error.what() + " (see --help)";
        return result;
    }
    result.options.dataDir = dataDir;
    result.options.settingsFile = settingsFile;
    result.options.remoteFile = remoteFile;
    result.options.scene = scene;
    result.options.window = true;
    // The count tells "--seed 0" from no seed at all; the value alone is 0 in both cases.
    if (seedOption->count() > 0) result.options.seed = seed;
    return result;
}

std::filesystem::path DefaultAssetDir() {
    // An empty NL_ASSETS counts as unset. A set one is returned as it is, with no look for
    // settings/default.json inside.
    if (const char* fromEnvironment = std::getenv("NL_ASSETS"); fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    std::error_code why;
    if (auto found = AssetsUnder(std::filesystem::current_path(why)); !found.empty()) return found;
    // On Linux this link points at the running executable, so the search starts from the folder
    // that holds it.
    return AssetsUnder(std::filesystem::read_symlink("/proc/self/exe", why).parent_path());
}

bool DisplayPresent() {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    // Asked before the display variables, because a run may have DISPLAY set and still want no
    // window.
    if (const char* driver = std::getenv("SDL_VIDEODRIVER");
        driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy"))
        return false;
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

}  // namespace game
