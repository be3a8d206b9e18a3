#pragma once

#include <string>

namespace engine {

/// An advisory lock (flock) on a lock file, so a second copy of the game cannot write the same data folder. The
/// kernel drops it when the process dies, however it dies. The file itself is left in place: removing it would let
/// two processes lock two different files of the same name.
class FolderLock {
public:
    /// Locks `path`, creating it. Returns an unlocked FolderLock and sets `error` when another process holds it.
    static FolderLock Acquire(const std::string& path, std::string& error);

    FolderLock() = default;
    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool Held() const { return _fd >= 0; }

private:
    explicit FolderLock(int fd) : _fd(fd) {}
    int _fd = -1;
};

}  // namespace engine
