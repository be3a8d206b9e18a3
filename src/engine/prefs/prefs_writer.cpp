#include "engine/prefs/prefs_writer.h"

#include <algorithm>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

// Makes `into` equal to `from`, keeping the nodes of the keys both hold and the storage of their texts.
void CopyInto(PrefMap& into, const PrefMap& from) {
    auto at = into.begin();
    for (const auto& [key, value] : from) {
        while (at != into.end() && at->first < key)
            at = into.erase(at);
        if (at != into.end() && at->first == key) {
            at->second = value;
            ++at;
        } else {
            into.emplace_hint(at, key, value);
        }
    }
    into.erase(at, into.end());
}

}  // namespace

PrefsWriter::PrefsWriter(const PrefsFile& file) : _file(file), _thread([this] { Run(); }) {}

PrefsWriter::~PrefsWriter() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_one();
    _thread.join();
}

void PrefsWriter::Submit(const PrefMap& values, bool wait) {
    std::uint64_t number = 0;
    {
        std::lock_guard lock(_mutex);
        CopyInto(_pending, values);
        _hasPending = true;
        _pendingNumber = number = ++_handed;
    }
    _wake.notify_one();
    if (!wait) return;
    std::unique_lock lock(_mutex);
    _written.wait(lock, [&] { return _done >= number; });
}

void PrefsWriter::WriteNow(const PrefMap& snapshot) {
    std::lock_guard write(_writeMutex);
    std::uint64_t number = 0;
    {
        std::lock_guard lock(_mutex);
        _hasPending = false;
        number = ++_handed;
    }
    WriteLocked(snapshot, number);
}

void PrefsWriter::Run() {
    for (;;) {
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _hasPending || _stop; });
            if (!_hasPending && _stop) return;
        }
        // The write lock first, then the slot: WriteNow may have taken the write lock meanwhile and emptied the
        // slot, and a snapshot older than its own must not be written after it.
        std::lock_guard write(_writeMutex);
        std::uint64_t number = 0;
        {
            std::lock_guard lock(_mutex);
            if (!_hasPending) continue;
            // The older snapshot left in the slot is storage for the next one.
            _writing.swap(_pending);
            _hasPending = false;
            number = _pendingNumber;
        }
        WriteLocked(_writing, number);
    }
}

void PrefsWriter::WriteLocked(const PrefMap& snapshot, std::uint64_t number) {
    Report(_file.Write(snapshot), ++_writes);
    {
        std::lock_guard lock(_mutex);
        _done = std::max(_done, number);
    }
    _written.notify_all();  // after the report, so that a waiting Submit returns with it logged
}

void PrefsWriter::Report(const PrefsWriteResult& result, int write) {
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
