#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/run.h"
#include "sdk/local/stand_ins.h"

namespace sdk_test {

namespace fs = std::filesystem;

/// A run over a fresh asset folder holding remote/default.json.
class SdkRun {
public:
    explicit SdkRun(const std::string& shippedValues) {
        std::string pattern = (fs::temp_directory_path() / "nl-sdk-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so pattern holds the real folder name
        // afterwards.
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        _assets = pattern;
        fs::create_directories(_assets / "remote");
        std::ofstream(_assets / "remote" / "default.json") << shippedValues;
        engine::Log::SetEcho(false);
        _run = std::make_unique<engine::Run>(engine::RunOptions{_assets, {}, 1});
        sdk::StandIns::Current().timing = sdk::Timing::Clocked;
        sdk::StandIns::Current().firebase.answerSeconds = 0.0;
    }
    ~SdkRun() {
        _run.reset();
        std::error_code ignored;
        fs::remove_all(_assets, ignored);
        engine::Log::SetEcho(true);
    }
    // Run and Frames need a live run, so neither may be called after this; the destructor's second
    // reset does nothing.
    void End() { _run.reset(); }
    engine::Run& Run() { return *_run; }
    const fs::path& Assets() const { return _assets; }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            _run->Frame(1.0 / 60.0);
    }

private:
    fs::path _assets;
    std::unique_ptr<engine::Run> _run;
};

}  // namespace sdk_test
