/*
 * Takes an exclusive flock on a file without waiting and ties it to the life of a move-only
 * object. Acquire opens the file, read-only if it must, locks it, and then records the process id
 * that a refused process may show. Failures come back as an object that is not held, with the
 * error text filled in.
 */
#include "engine/prefs/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "engine/text/format.h"

namespace engine {

FolderLock FolderLock::Acquire(const std::string& path, std::string& error) {
    // A flock lasts while any copy of its descriptor is open, so O_CLOEXEC keeps a program started
    // by the game from holding the lock on.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    bool readOnly = false;
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        readOnly = true;
        error = "cannot write " + path + ": " + std::generic_category().message(errno);
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        // Held without a descriptor: the -1 tells the destructor there is nothing to close.
        if (fd < 0 && (errno == ENOENT || errno == EACCES)) return FolderLock(-1, true);
    }
    if (fd < 0) {
        error = "cannot open the lock file " + path + ": " + std::generic_category().message(errno);
        return {};
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, as pread and close may overwrite errno.
        const int failure = errno;
        char holder[32] = {};
        const ssize_t got = ::pread(fd, holder, sizeof holder - 1, 0);
        ::close(fd);
        if (failure != EWOULDBLOCK) {
            error = "cannot lock " + path + ": " + std::generic_category().message(failure);
            return {};
        }
        const std::optional<int> pid = got > 0 ? ParseInt(holder) : std::nullopt;
        error = "another copy of the game" + (pid ? " (process " + std::to_string(*pid) + ")" : std::string()) +
                " is using this data folder (" + path + " is locked); close it first";
        return {};
    }
    // The holder's process id, for the refusal message of the next one. Only informative: the lock is the flock.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Done only under the lock, so the holder's id is never wiped by a refused process. Truncating
    // first matters: "812" and its newline written over "40961" would leave a stray 1 behind.
    if (!readOnly && ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
        // A lock file that cannot hold the pid still locks.
    }
    return FolderLock(fd, readOnly);
}

FolderLock::~FolderLock() {
    if (_fd >= 0) ::close(_fd);  // closing the only descriptor releases the flock
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : _fd(std::exchange(other._fd, -1)),
      _held(std::exchange(other._held, false)),
      _readOnly(std::exchange(other._readOnly, false)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    // Without this test a self-move would close the descriptor and then keep its number.
    if (this != &other) {
        if (_fd >= 0) ::close(_fd);
        _fd = std::exchange(other._fd, -1);
        _held = std::exchange(other._held, false);
        _readOnly = std::exchange(other._readOnly, false);
    }
    return *this;
}

}  // namespace engine
