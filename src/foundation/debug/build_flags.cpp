/*
 * Answers questions about the build, platform and folders from the current engine run, with
 * compile-time or user-level fallbacks. The debug flag is the one value that can be changed here.
 */
#include "foundation/debug/build_flags.h"

#include <optional>

#include "engine/core/run.h"

namespace game {

namespace {
struct BuildState {
    std::optional<bool> debugBuild;
};
#ifdef NDEBUG
constexpr bool kBuiltForDebug = false;
#else
constexpr bool kBuiltForDebug = true;
#endif
}  // namespace

bool BuildFlags::IsDebugBuild() {
    // An unset optional means no override, so an explicit false still wins over a debug compile.
    return engine::PerRun<BuildState>().debugBuild.value_or(kBuiltForDebug);
}

void BuildFlags::SetDebugBuild(bool debugBuild) {
    engine::PerRun<BuildState>().debugBuild = debugBuild;
}

RuntimePlatform BuildFlags::Platform() {
    switch (engine::Run::Current().Options().platform) {
        case engine::Platform::Android:
            return RuntimePlatform::Android;
        case engine::Platform::IPhone:
            return RuntimePlatform::IPhonePlayer;
        case engine::Platform::Linux:
            // Linux leaves the switch and shares the final return with any value outside the
            // listed cases.
            break;
    }
    return RuntimePlatform::LinuxPlayer;
}

std::string BuildFlags::PersistentDataPath() {
    const auto& folder = engine::Run::Current().Options().dataDir;
    return folder.empty() ? engine::Preferences::DefaultFolder() : folder.string();
}

std::string BuildFlags::DataPath() {
    return engine::Run::Current().Options().assetDir.string();
}

}  // namespace game
