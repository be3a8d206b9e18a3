#pragma once

#include <filesystem>
#include <vector>

namespace fuzz {

/// Watches every file the program opens by name (open, openat, fopen and their 64-bit forms, which is what the
/// standard streams and the image and sound libraries use). While armed, a file outside the allowed folders is a
/// finding: the program prints the path and aborts, so libFuzzer keeps the input that led there.
class FileGuard {
public:
    /// Allows `folders` (made canonical) and arms the guard.
    static void Arm(const std::vector<std::filesystem::path>& folders);
    static void Disarm();
    /// Whether `path` lies inside an allowed folder (after "..", "." and links are resolved).
    static bool Allowed(const char* path);
};

/// Arms the guard for one scope.
class ArmedFiles {
public:
    explicit ArmedFiles(const std::vector<std::filesystem::path>& folders) { FileGuard::Arm(folders); }
    ~ArmedFiles() { FileGuard::Disarm(); }
    ArmedFiles(const ArmedFiles&) = delete;
    ArmedFiles& operator=(const ArmedFiles&) = delete;
};

}  // namespace fuzz
