#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/registry/registry.h"
#include "presentation/presentation_classes.h"

namespace presentation_test {

inline engine::RunOptions AssetOptions() {
    engine::RunOptions options;
    if (const char* assets = std::getenv("NL_ASSETS")) options.assetDir = assets;
    return options;
}

/// A run on the game's assets with this layer's classes registered and sound going nowhere.
struct PresentationTest : ::testing::Test {
    PresentationTest() {
        engine::Log::SetEcho(false);
        game::RegisterPresentationClasses(run.GetRegistry());
        engine::AudioSystem::Get().OpenSilent();
    }
    ~PresentationTest() override { engine::Log::SetEcho(true); }

    engine::Run run{AssetOptions()};
    engine::World& world = run.GetWorld();
};

}  // namespace presentation_test
