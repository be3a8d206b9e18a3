#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "process.h"

// A scenario played by the built playtest, and what a test reads back from it.
namespace scenario {

using Json = nlohmann::ordered_json;

struct Played {
    int exitCode = -1;
    std::vector<Json> trace;
    std::string err;
};

/// The assets the game under test plays on: NL_ASSETS when set, else the shipped folder.
inline fs::path Assets() {
    const char* assets = std::getenv("NL_ASSETS");
    return assets ? fs::path(assets) : fs::path("assets");
}

/// Writes the scenario `text` into `folder` and plays it with playtest's extra `args`, over this process's
/// environment with the NAME=VALUE entries of `environment`. One trace line per output line. The text is written
/// as it is, so a test can hand playtest a scenario that is not even JSON.
inline Played PlayScenarioText(const TempFolder& folder, const std::string& text, const std::string& name,
                               std::vector<std::string> args, const std::vector<std::string>& environment = {}) {
    const fs::path file = folder.Write(name + ".json", text);
    args.insert(args.begin(), file.string());
    Process process(NL_PLAYTEST_BIN, args, folder.Path(), name, environment);
    EXPECT_TRUE(process.Started());
    Played played{process.Wait(), {}, process.Err()};
    std::istringstream lines(process.Out());
    for (std::string line; std::getline(lines, line);)
        played.trace.push_back(Json::parse(line));
    return played;
}

/// Writes `scenario` into `folder` and plays it with playtest's extra `args`; one trace line per output line.
inline Played PlayScenario(const TempFolder& folder, const Json& scenario, const std::string& name,
                           std::vector<std::string> args, const std::vector<std::string>& environment = {}) {
    return PlayScenarioText(folder, scenario.dump(), name, std::move(args), environment);
}

/// The trace lines of one kind ("screen", "log", "firebase", ...), in order.
inline std::vector<Json> OfKind(const Played& played, const char* kind) {
    std::vector<Json> found;
    for (const Json& line : played.trace)
        if (line["kind"] == kind) found.push_back(line);
    return found;
}

/// The texts of the errors the game logged.
inline std::vector<std::string> Errors(const Played& played) {
    std::vector<std::string> errors;
    for (const Json& line : played.trace)
        if (line["kind"] == "log" && line["level"] == "error") errors.push_back(line["text"].get<std::string>());
    return errors;
}

/// The profile as the game stored it when the run ended; empty when the run did not end or stored none.
inline Json StoredProfile(const Played& played) {
    if (played.trace.empty()) return Json::object();
    const Json& end = played.trace.back();
    if (end["kind"] != "end" || !end["preferences"].contains("USER_DATA")) return Json::object();
    return Json::parse(end["preferences"]["USER_DATA"].get<std::string>());
}

/// The game's assets copied into `folder` with their default settings changed by `edit`, named by NL_ASSETS while
/// it lives (the game and playtest read it).
class CopiedAssets {
public:
    CopiedAssets(const TempFolder& folder, const std::function<void(Json& settings)>& edit) {
        const char* shipped = std::getenv("NL_ASSETS");
        if (shipped) _previous = shipped;
        const fs::path copy = folder.Path() / "assets";
        fs::copy(shipped ? shipped : "assets", copy, fs::copy_options::recursive);
        Json settings = Json::parse(ReadAll(copy / "settings" / "default.json"));
        edit(settings);
        std::ofstream(copy / "settings" / "default.json") << settings.dump(1);
        ::setenv("NL_ASSETS", copy.c_str(), 1);
    }
    ~CopiedAssets() {
        if (_previous.empty()) {
            ::unsetenv("NL_ASSETS");
        } else {
            ::setenv("NL_ASSETS", _previous.c_str(), 1);
        }
    }
    CopiedAssets(const CopiedAssets&) = delete;
    CopiedAssets& operator=(const CopiedAssets&) = delete;

private:
    std::string _previous;
};

/// The game's assets with the attribution keys a release build carries (without them the attribution wrapper
/// warns that attribution is off).
class ReleaseAssets : public CopiedAssets {
public:
    explicit ReleaseAssets(const TempFolder& folder)
        : CopiedAssets(folder, [](Json& settings) {
              settings["services"]["appsflyer_dev_key"] = "scenario-dev-key";
              settings["services"]["appsflyer_app_id"] = "scenario-app";
          }) {}
};

}  // namespace scenario
