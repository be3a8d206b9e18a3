#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "engine/prefs/prefs_file.h"

namespace engine {

/// Writes preference snapshots on its own thread so a frame never waits for the disk. There is one slot, not a
/// queue: a snapshot handed over while an older one waits replaces it, so a burst of saves writes at most the write
/// in progress plus the latest. The slot and the snapshot being written keep their storage from one write to the
/// next, so handing over values whose keys are unchanged and whose texts have not outgrown it allocates nothing.
/// Failures are logged once per failing step until a write succeeds again; each write
/// that completed (renamed into place and flushed) logs one line with the size and checksum of the file it left.
class PrefsWriter {
public:
    explicit PrefsWriter(const PrefsFile& file);
    /// Writes a snapshot still waiting, then joins the thread.
    ~PrefsWriter();
    PrefsWriter(const PrefsWriter&) = delete;
    PrefsWriter& operator=(const PrefsWriter&) = delete;

    /// Takes a snapshot of `values` and returns at once, or once it (or a newer one) is written when `wait` is set.
    void Submit(const PrefMap& values, bool wait = false);
    /// Writes on the calling thread after any write in progress; drops a waiting snapshot, which is older.
    void WriteNow(const PrefMap& snapshot);

    bool LastWriteOk() const { return _lastOk.load(); }
    int WriteCount() const { return _writes.load(); }

private:
    void Run();
    void WriteLocked(const PrefMap& snapshot, std::uint64_t number);  // holds _writeMutex
    void Report(const PrefsWriteResult& result, int write);           // holds _writeMutex

    const PrefsFile& _file;
    std::mutex _mutex;  // guards the members down to _stop; taken after _writeMutex when both are needed
    std::condition_variable _wake;
    std::condition_variable _written;  // _done moved on
    PrefMap _pending;                  // the snapshot waiting when _hasPending, else storage for the next one
    bool _hasPending = false;
    std::uint64_t _pendingNumber = 0;  // snapshots are numbered in the order they were handed over
    std::uint64_t _handed = 0;
    std::uint64_t _done = 0;  // the newest snapshot written (or failed to be)
    bool _stop = false;
    std::mutex _writeMutex;       // one write at a time, in the order the snapshots were taken
    PrefMap _writing;             // the snapshot the thread writes; guarded by _writeMutex
    std::uint32_t _reported = 0;  // bits of PrefsWriteStep already logged; guarded by _writeMutex
    std::atomic<bool> _lastOk{true};
    std::atomic<int> _writes{0};
    std::thread _thread;  // last: starts once the rest is built
};

}  // namespace engine
