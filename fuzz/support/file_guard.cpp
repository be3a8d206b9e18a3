#include "fuzz/support/file_guard.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>

namespace fuzz {
namespace {

std::atomic<bool> gArmed{false};
std::mutex gFoldersLock;
std::vector<std::filesystem::path> gFolders;
thread_local bool gChecking = false;  // the check itself may open nothing, but never recurse into it

bool Inside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    auto f = file.begin();
    for (auto part = folder.begin(); part != folder.end(); ++part, ++f) {
        if (f == file.end() || *f != *part) return false;
    }
    return true;
}

void Check(const char* path, const char* how) {
    if (!gArmed.load(std::memory_order_relaxed) || gChecking || !path) return;
    gChecking = true;
    const bool allowed = FileGuard::Allowed(path);
    gChecking = false;
    if (!allowed) {
        // Disarmed first, so that libFuzzer can write the input that led here.
        gArmed = false;
        std::fprintf(stderr, "==FileGuard== %s of a file outside the allowed folders: %s\n", how, path);
        std::abort();
    }
}

template <class F>
F Real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// open and openat take a mode only when they may create the file.
bool TakesMode(int flags) {
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
}

}  // namespace

void FileGuard::Arm(const std::vector<std::filesystem::path>& folders) {
    std::vector<std::filesystem::path> canonical;
    std::vector<std::filesystem::path> all = folders;
    // Where fuzz/run.sh has libFuzzer write the inputs of the faults it finds, should one come from another check.
    if (const char* findings = std::getenv("NL_FUZZ_FINDINGS"); findings && *findings) all.emplace_back(findings);
    for (const auto& folder : all) {
        std::error_code error;
        auto resolved = std::filesystem::weakly_canonical(std::filesystem::absolute(folder), error);
        canonical.push_back(error ? folder.lexically_normal() : resolved);
    }
    {
        std::lock_guard lock(gFoldersLock);
        gFolders = std::move(canonical);
    }
    gArmed = true;
}

void FileGuard::Disarm() {
    gArmed = false;
}

bool FileGuard::Allowed(const char* path) {
    std::error_code error;
    const auto absolute = std::filesystem::absolute(path, error);
    if (error) return false;
    auto resolved = std::filesystem::weakly_canonical(absolute, error);
    if (error) resolved = absolute.lexically_normal();
    std::lock_guard lock(gFoldersLock);
    for (const auto& folder : gFolders)
        if (Inside(resolved, folder)) return true;
    return false;
}

}  // namespace fuzz

// The program's own definitions come before the C library's, for every library of the program.
extern "C" {

FILE* fopen(const char* path, const char* mode) {
    fuzz::Check(path, "fopen");
    static const auto real = fuzz::Real<FILE* (*)(const char*, const char*)>("fopen");
    return real(path, mode);
}

FILE* fopen64(const char* path, const char* mode) {
    fuzz::Check(path, "fopen64");
    static const auto real = fuzz::Real<FILE* (*)(const char*, const char*)>("fopen64");
    return real(path, mode);
}

int open(const char* path, int flags, ...) {
    fuzz::Check(path, "open");
    mode_t mode = 0;
    if (fuzz::TakesMode(flags)) {
        va_list args;
        va_start(args, flags);
        mode = static_cast<mode_t>(va_arg(args, int));
        va_end(args);
    }
    static const auto real = fuzz::Real<int (*)(const char*, int, ...)>("open");
    return real(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    fuzz::Check(path, "open64");
    mode_t mode = 0;
    if (fuzz::TakesMode(flags)) {
        va_list args;
        va_start(args, flags);
        mode = static_cast<mode_t>(va_arg(args, int));
        va_end(args);
    }
    static const auto real = fuzz::Real<int (*)(const char*, int, ...)>("open64");
    return real(path, flags, mode);
}

// A path relative to a folder descriptor other than the working folder is not checked: the game opens none.
int openat(int folder, const char* path, int flags, ...) {
    if (folder == AT_FDCWD || path[0] == '/') fuzz::Check(path, "openat");
    mode_t mode = 0;
    if (fuzz::TakesMode(flags)) {
        va_list args;
        va_start(args, flags);
        mode = static_cast<mode_t>(va_arg(args, int));
        va_end(args);
    }
    static const auto real = fuzz::Real<int (*)(int, const char*, int, ...)>("openat");
    return real(folder, path, flags, mode);
}

int openat64(int folder, const char* path, int flags, ...) {
    if (folder == AT_FDCWD || path[0] == '/') fuzz::Check(path, "openat64");
    mode_t mode = 0;
    if (fuzz::TakesMode(flags)) {
        va_list args;
        va_start(args, flags);
        mode = static_cast<mode_t>(va_arg(args, int));
        va_end(args);
    }
    static const auto real = fuzz::Real<int (*)(int, const char*, int, ...)>("openat64");
    return real(folder, path, flags, mode);
}

// What a library built with _FORTIFY_SOURCE calls in place of open and openat when it passes no mode.
int __open_2(const char* path, int flags) {
    fuzz::Check(path, "open");
    static const auto real = fuzz::Real<int (*)(const char*, int)>("__open_2");
    return real(path, flags);
}

int __open64_2(const char* path, int flags) {
    fuzz::Check(path, "open64");
    static const auto real = fuzz::Real<int (*)(const char*, int)>("__open64_2");
    return real(path, flags);
}

int __openat_2(int folder, const char* path, int flags) {
    if (folder == AT_FDCWD || path[0] == '/') fuzz::Check(path, "openat");
    static const auto real = fuzz::Real<int (*)(int, const char*, int)>("__openat_2");
    return real(folder, path, flags);
}

int __openat64_2(int folder, const char* path, int flags) {
    if (folder == AT_FDCWD || path[0] == '/') fuzz::Check(path, "openat64");
    static const auto real = fuzz::Real<int (*)(int, const char*, int)>("__openat64_2");
    return real(folder, path, flags);
}

// Listing a folder reads it as much as opening a file does.
DIR* opendir(const char* path) {
    fuzz::Check(path, "opendir");
    static const auto real = fuzz::Real<DIR* (*)(const char*)>("opendir");
    return real(path);
}

}  // extern "C"
