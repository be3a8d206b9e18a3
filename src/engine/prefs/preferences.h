#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/folder_lock.h"
#include "engine/prefs/prefs_file.h"

namespace engine {

class PrefsWriter;

/// The game's stored key-value state (the profile under "USER_DATA", counters such as "OPEN_COUNT"). Values are
/// typed: reading a key as another type than it was stored with gives the default. Changes live in memory until
/// Save (background, coalesced; the frame loop calls it at the end of a frame) or SaveNow (pause and quit).
/// Destruction writes what is not saved yet. Used from one thread, the frame loop's.
class Preferences {
public:
    /// $XDG_DATA_HOME/nightlatch, else ~/.local/share/nightlatch; "" when neither is known. `--data-dir` replaces it.
    static std::string DefaultFolder();
    static std::string DefaultFolder(const char* xdgDataHome, const char* home);

    /// Creates the folder if needed, locks it and loads it. Null with `error` set when another process holds the
    /// folder or it cannot be made; the game then prints the message and exits non-zero. A folder that exists but
    /// may not be written is read as usual and logged once: the game plays on and every save fails (also logged).
    static std::unique_ptr<Preferences> Open(const std::string& folder, std::string* error);

    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    /// A key holds one value: setting it with another type replaces the old one.
    void SetInt(std::string_view key, std::int32_t value);
    /// NaN and infinity cannot be stored in the file: they are refused with a warning.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    /// The text the previous good copy of the file held under `key` when the folder was opened (the fallback when
    /// it held none): the way back for a value found unusable, since the first save replaces that copy.
    std::string PreviousString(std::string_view key, std::string_view fallback = {}) const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    std::vector<std::string> Keys() const;  // sorted by name

    /// When something changed, hands a snapshot to the writer thread and returns at once (see SetSaveWaits).
    void Save();
    /// Makes Save() return only once the writer thread has written the snapshot and logged it, so that a run on a
    /// simulated clock saves and logs in the same frame every time (the playtest tool). Off by default: a frame
    /// never waits for the disk.
    void SetSaveWaits(bool wait) { _saveWaits = wait; }
    /// Writes now on this thread, after any background write in progress.
    void SaveNow();
    /// False after a write that failed (reported in the log) until one succeeds.
    bool LastWriteOk() const;
    /// Writes attempted so far, in the background or not.
    int WriteCount() const;
    const std::string& FilePath() const { return _file.Path(); }

private:
    Preferences(const std::string& folder, FolderLock lock);
    void Set(std::string_view key, PrefValue value);

    FolderLock _lock;
    PrefsFile _file;
    PrefMap _values;
    PrefMap _previous;      // the previous copy's values at opening
    bool _changed = false;  // since the last snapshot handed to the writer
    bool _saveWaits = false;
    std::unique_ptr<PrefsWriter> _writer;
};

}  // namespace engine
