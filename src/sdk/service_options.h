#pragma once

#include <filesystem>

namespace sdk {

/// What the app hands the vendor services at launch. A service ignores what it has no use for: the local
/// stand-ins read remote values from the file; the real service fetches them.
struct ServiceOptions {
    std::filesystem::path remoteValuesFile;  // laid over assets/remote/default.json; empty: none
    /// A person plays in a window: the local full-screen test ads wait for their close button instead of closing
    /// by themselves.
    bool personAtScreen = false;
};

/// Once, after the engine run exists and before its first frame.
void Configure(const ServiceOptions& options);

}  // namespace sdk
