#pragma once

#include <string>

namespace engine {

/// An advisory lock (flock) on a lock file, so a second copy of the game cannot write the same data folder. The
/// kernel drops it when the process dies, however it dies. The file itself is left in place: removing it would let
/// two processes lock two different files of the same name.
class FolderLock {
public:
    /// Locks `path`, creating it. Returns an unlocked FolderLock and sets `error` when another process holds it.
    /// In a folder this process may not write, an existing lock file is locked through a read-only descriptor, and
    /// a missing one needs no lock (no copy of the game can write there): the lock is held, and `ReadOnly()`
    /// tells, with `error` saying why.
    static FolderLock Acquire(const std::string& path, std::string& error);

    FolderLock() = default;
    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool Held() const { return _held; }
    bool ReadOnly() const { return _readOnly; }

private:
    FolderLock(int fd, bool readOnly) : _fd(fd), _held(true), _readOnly(readOnly) {}
    int _fd = -1;
    bool _held = false;
    bool _readOnly = false;
};

}  // namespace engine
