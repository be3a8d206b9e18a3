#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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

/// Writes `scenario` into `folder` and plays it with playtest's extra `args`; one trace line per output line.
inline Played PlayScenario(const TempFolder& folder, const Json& scenario, const std::string& name,
                           std::vector<std::string> args) {
    const fs::path file = folder.Write(name + ".json", scenario.dump());
    args.insert(args.begin(), file.string());
    Process process(NL_PLAYTEST_BIN, args, folder.Path(), name);
    EXPECT_TRUE(process.Started());
    Played played{process.Wait(), {}, process.Err()};
    std::istringstream lines(process.Out());
    for (std::string line; std::getline(lines, line);)
        played.trace.push_back(Json::parse(line));
    return played;
}

/// The texts of the errors the game logged.
inline std::vector<std::string> Errors(const Played& played) {
    std::vector<std::string> errors;
    for (const Json& line : played.trace)
        if (line["kind"] == "log" && line["level"] == "error") errors.push_back(line["text"].get<std::string>());
    return errors;
}

/// The game's assets copied into `folder` with the attribution keys a release build carries (without them the
/// attribution wrapper warns that attribution is off), named by NL_ASSETS while it lives.
class ReleaseAssets {
public:
    explicit ReleaseAssets(const TempFolder& folder) {
        const char* shipped = std::getenv("NL_ASSETS");
        if (shipped) _previous = shipped;
        const fs::path copy = folder.Path() / "assets";
        fs::copy(shipped ? shipped : "assets", copy, fs::copy_options::recursive);
        Json settings = Json::parse(ReadAll(copy / "settings" / "default.json"));
        settings["services"]["appsflyer_dev_key"] = "scenario-dev-key";
        settings["services"]["appsflyer_app_id"] = "scenario-app";
        std::ofstream(copy / "settings" / "default.json") << settings.dump(1);
        ::setenv("NL_ASSETS", copy.c_str(), 1);
    }
    ~ReleaseAssets() {
        if (_previous.empty()) {
            ::unsetenv("NL_ASSETS");
        } else {
            ::setenv("NL_ASSETS", _previous.c_str(), 1);
        }
    }
    ReleaseAssets(const ReleaseAssets&) = delete;
    ReleaseAssets& operator=(const ReleaseAssets&) = delete;

private:
    std::string _previous;
};

}  // namespace scenario
