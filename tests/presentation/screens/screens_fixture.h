#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/gfx/renderer.h"
#include "presentation/presentation_classes.h"
#include "presentation/screens/controller.h"
#include "presentation/screens/manager.h"
#include "presentation/screens/manager_object.h"

namespace screens_test {

inline engine::RunOptions AssetOptions() {
    engine::RunOptions options;
    if (const char* assets = std::getenv("NL_ASSETS")) options.assetDir = assets;
    return options;
}

/// A run on the game's assets with this layer's classes, a 540 x 960 screen, and the log captured.
struct Screens : ::testing::Test {
    Screens() {
        engine::Log::SetEcho(false);
        game::RegisterPresentationClasses(run.GetRegistry());
        engine::Renderer::Current().SetScreenSize({540, 960});
    }
    ~Screens() override {
        for (const engine::LogEntry& entry : log.Entries())
            if (entry.level != engine::LogLevel::Info && std::getenv("NL_SHOW_LOG"))
                std::fprintf(stderr, "%s\n", entry.text.c_str());
        engine::Log::SetEcho(true);
    }

    void Frame() { run.Frame(1.0 / 60.0); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    /// Frames until the stack is at rest (at most `seconds`); false when it never was.
    bool Settle(double seconds = 3.0) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Frame();
            if (game::Vx::View::Manager::AtRest()) return true;
        }
        return false;
    }
    /// The info lines logged since the capture began that are one of `wanted`, in order.
    std::vector<std::string> Lines(const std::vector<std::string>& wanted) const {
        std::vector<std::string> found;
        for (const engine::LogEntry& entry : log.Entries())
            for (const std::string& w : wanted)
                if (entry.text == w) found.push_back(entry.text);
        return found;
    }
    template <class T>
    T* Top() {
        return dynamic_cast<T*>(game::Vx::View::Manager::TopController());
    }

    engine::Run run{AssetOptions()};
    engine::LogCapture log;
};

}  // namespace screens_test
