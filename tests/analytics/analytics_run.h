#pragma once

// A run for analytics tests: a fresh asset folder (remote values, optional resources) and data folder with stored
// preferences, the analytics classes registered, and the stand-ins answering by the run's clock.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "analytics/analytics_classes.h"
#include "analytics/analytics_settings.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/prefs/preferences.h"
#include "sdk/local/stand_ins.h"

namespace analytics_test {

namespace fs = std::filesystem;

inline fs::path MakeTempFolder(const char* what) {
    std::string pattern = (fs::temp_directory_path() / (std::string("nl-") + what + "-XXXXXX")).string();
    // mkdtemp overwrites the X's in the buffer with the name it chose, so the pattern has to be a
    // mutable string and is returned only after the call.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

inline void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

struct RunSetup {
    std::string remoteValues = R"({"scenes_group": "default"})";
    std::string managerConfig;                               // resources/FirebaseManagerConfig.json when not empty
    std::function<void(engine::Preferences&)> storedBefore;  // what an earlier launch left
};

class AnalyticsRun {
public:
    explicit AnalyticsRun(const RunSetup& setup = {})
        : _assets(MakeTempFolder("assets")), _data(MakeTempFolder("data")) {
        engine::Log::SetEcho(false);
        WriteFile(_assets / "remote" / "default.json", setup.remoteValues);
        if (!setup.managerConfig.empty())
            WriteFile(_assets / "resources" / "FirebaseManagerConfig.json", setup.managerConfig);
        _run = std::make_unique<engine::Run>(engine::RunOptions{_assets, _data, 1});
        std::string error;
        auto prefs = engine::Preferences::Open(_data.string(), &error);
        // Runs before the preferences are attached, so components find the stored values already
        // in place.
        if (setup.storedBefore) setup.storedBefore(*prefs);
        _run->AttachPreferences(std::move(prefs));
        game::RegisterAnalyticsClasses(_run->GetRegistry());
        sdk::StandIns& standIns = sdk::StandIns::Current();
        standIns.timing = sdk::Timing::Clocked;
        // At 1/60 s a frame, 0.05 s is about three frames, which leaves a test time to act while
        // an answer is still pending.
        standIns.firebase.answerSeconds = 0.05;
        standIns.appsFlyer.answerSeconds = 0.05;
        game::AnalyticsSettings::Current().developmentBuild = true;
    }
    ~AnalyticsRun() {
        // The run ends before its folders are deleted, so nothing it owns can still be using them.
        // The error_code overloads keep a failed delete from throwing out of the destructor.
        _run.reset();
        std::error_code ignored;
        fs::remove_all(_assets, ignored);
        fs::remove_all(_data, ignored);
        engine::Log::SetEcho(true);
    }

    engine::Run& Run() { return *_run; }
    const fs::path& Assets() const { return _assets; }
    sdk::StandIns& StandIns() { return sdk::StandIns::Current(); }

    template <class T>
    T& Spawn(const std::string& name) {
        return _run->GetWorld().CreateObject(name).AddComponent<T>();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            _run->Frame(1.0 / 60.0);
    }
    /// Frames until `done` holds, at most `frames`; whether it did.
    bool FramesUntil(const std::function<bool()>& done, int frames = 600) {
        // The condition is tested before each frame, so one that already holds costs no frame. The
        // last call below covers the final frame. The default of 600 frames is ten seconds of run
        // time.
        for (int i = 0; i < frames && !done(); ++i)
            _run->Frame(1.0 / 60.0);
        return done();
    }

private:
    fs::path _assets, _data;
    std::unique_ptr<engine::Run> _run;
};

}  // namespace analytics_test
