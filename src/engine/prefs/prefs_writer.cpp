#include "engine/prefs/prefs_writer.h"

#include <system_error>

#include "engine/core/log.h"

namespace engine {

PrefsWriter::PrefsWriter(const PrefsFile& file) : _file(file), _thread([this] { Run(); }) {}

PrefsWriter::~PrefsWriter() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_one();
    _thread.join();
}

void PrefsWriter::Submit(PrefMap snapshot) {
    {
        std::lock_guard lock(_mutex);
        _pending = std::move(snapshot);
    }
    _wake.notify_one();
}

void PrefsWriter::WriteNow(const PrefMap& snapshot) {
    std::lock_guard write(_writeMutex);
    {
        std::lock_guard lock(_mutex);
        _pending.reset();
    }
    WriteLocked(snapshot);
}

void PrefsWriter::Run() {
    for (;;) {
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _pending.has_value() || _stop; });
            if (!_pending && _stop) return;
        }
        // The write lock first, then the slot: WriteNow may have taken the write lock meanwhile and emptied the
        // slot, and a snapshot older than its own must not be written after it.
        std::lock_guard write(_writeMutex);
        std::optional<PrefMap> snapshot;
        {
            std::lock_guard lock(_mutex);
            snapshot.swap(_pending);
        }
        if (snapshot) WriteLocked(*snapshot);
    }
}

void PrefsWriter::WriteLocked(const PrefMap& snapshot) {
    const PrefsWriteResult result = _file.Write(snapshot);
    const int write = ++_writes;
    if (result.Ok()) {
        if (!_lastOk.exchange(true)) Log::Info("Preferences are saved to {} again", _file.Path());
        _reported = 0;
        // Written only once the file is in place and flushed, so a crash report can tell how far saving had got.
        Log::Info("Preferences saved: write {}, {} bytes, checksum {:016x}", write, result.bytes, result.checksum);
        return;
    }
    _lastOk = false;
    const std::uint32_t bit = 1u << static_cast<int>(result.failedAt);
    if (_reported & bit) return;
    _reported |= bit;
    Log::Error("Could not save preferences to {}: {} failed: {}. The last saved copy is kept.", _file.Path(),
               PrefsWriteStepName(result.failedAt), std::generic_category().message(result.error));
}

}  // namespace engine
