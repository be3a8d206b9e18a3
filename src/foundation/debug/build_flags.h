#pragma once

#include <string>

namespace game {

/// Where the game runs, for platform switches.
enum class RuntimePlatform { LinuxPlayer = 0, Android = 1, IPhonePlayer = 2 };

/// The development-build flag, separate from the run-time debug mode. It defaults to how the program was built
/// (true without NDEBUG) and may be set for a run (the app's "--dev" switch, tests of both builds).
class BuildFlags {
public:
    static bool IsDebugBuild();
    static void SetDebugBuild(bool debugBuild);
    /// The platform the engine run reports (Android unless the run was told otherwise).
    static RuntimePlatform Platform();
    /// The run's data folder (preferences, logs): the run's option, else the user's data folder.
    static std::string PersistentDataPath();
    /// The asset folder.
    static std::string DataPath();
};

}  // namespace game
