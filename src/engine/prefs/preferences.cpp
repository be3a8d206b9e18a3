/*
 * Holds the preferences as a map in memory, loaded once, changed by typed setters and written out
 * whole through a PrefsWriter. Open takes the folder's lock before it constructs the object, so
 * loading and saving happen under that lock. Setters raise _changed only when something differs;
 * Save then submits the values to the writer, while SaveNow writes them directly. A second map,
 * from LoadPrevious, stays as it was loaded and serves PreviousString alone.
 */
#include "engine/prefs/preferences.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/prefs/prefs_writer.h"

namespace engine {

std::string Preferences::DefaultFolder() {
    return DefaultFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::string Preferences::DefaultFolder(const char* xdgDataHome, const char* home) {
    // The base directory rules ignore a relative XDG_DATA_HOME.
    if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/nightlatch";
    if (home && home[0] == '/') return std::string(home) + "/.local/share/nightlatch";
    // Open refuses an empty folder, so having neither variable usable ends there as an error.
    return "";
}

std::unique_ptr<Preferences> Preferences::Open(const std::string& folder, std::string* error) {
    std::string message;
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    if (folder.empty() || failure) {
        message = "cannot make the data folder '" + folder + "': " + (failure ? failure.message() : "no path given");
    } else if (FolderLock lock = FolderLock::Acquire(folder + "/prefs.lock", message); lock.Held()) {
        if (lock.ReadOnly())
            Log::Error("The data folder {} cannot be written ({}): the game plays on, but what it saves now is lost",
                       folder, message);
        // A read-only lock still yields a working object whose changes live in memory. The
        // caller's error string stays untouched in that case; the reason goes to the log only.
        return std::unique_ptr<Preferences>(new Preferences(folder, std::move(lock)));
    }
    if (error) *error = message;
    return nullptr;
}

// Takes over a lock that is already held. With no previous save to load, the empty map makes
// PreviousString return its fallback for every key.
Preferences::Preferences(const std::string& folder, FolderLock lock)
    : _lock(std::move(lock)),
      _file(folder),
      _values(_file.Load()),
      _previous(_file.LoadPrevious().value_or(PrefMap{})),
      _writer(std::make_unique<PrefsWriter>(_file)) {}

Preferences::~Preferences() {
    // _changed alone is not enough here: Save clears it on handing the values over, before the
    // outcome of the write is known.
    if (_changed || !LastWriteOk()) SaveNow();  // a failed save gets one more try at quit
    _writer.reset();                            // writes a snapshot still waiting and joins; the lock goes after
}

std::int32_t Preferences::GetInt(std::string_view key, std::int32_t fallback) const {
    const auto found = _values.find(key);
    // Types are not converted: after SetInt stores 1 under a key, GetFloat on that key with
    // fallback 0.5 returns 0.5. The other getters treat a value of another type the same way.
    const auto* value = found == _values.end() ? nullptr : std::get_if<std::int32_t>(&found->second);
    return value ? *value : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    const auto found = _values.find(key);
    const auto* value = found == _values.end() ? nullptr : std::get_if<float>(&found->second);
    return value ? *value : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    const auto found = _values.find(key);
    const auto* value = found == _values.end() ? nullptr : std::get_if<std::string>(&found->second);
    return value ? *value : std::string(fallback);
}

void Preferences::Set(std::string_view key, PrefValue value) {
    const auto found = _values.find(key);
    if (found == _values.end()) {
        _values.emplace(std::string(key), std::move(value));
    } else if (found->second == value) {
        return;  // unchanged: no write
    } else {
        // Values of different types never compare equal, so replacing the integer 1 with the float
        // 1 lands here and counts as a change.
        found->second = std::move(value);
    }
    _changed = true;
}

void Preferences::SetInt(std::string_view key, std::int32_t value) {
    Set(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    // NaN would also defeat the comparison in Set, being unequal even to itself, and mark a change
    // on every call.
    if (!std::isfinite(value)) {
        Log::Warning("Preference '{}' not stored: {} cannot be saved", key, value);
        return;
    }
    Set(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    // A text replacing a text is written into its storage: one no longer than before allocates nothing.
    if (const auto found = _values.find(key); found != _values.end())
        if (auto* text = std::get_if<std::string>(&found->second)) {
            // Compared before assigning, so that storing the same text again causes no write.
            if (*text == value) return;
            text->assign(value);
            _changed = true;
            return;
        }
    // Reached for a new key, or for one that holds a number, which the text then replaces.
    Set(key, std::string(value));
}

std::string Preferences::PreviousString(std::string_view key, std::string_view fallback) const {
    const auto found = _previous.find(key);
    const auto* value = found == _previous.end() ? nullptr : std::get_if<std::string>(&found->second);
    return value ? *value : std::string(fallback);
}

bool Preferences::HasKey(std::string_view key) const {
    return _values.contains(key);
}

void Preferences::DeleteKey(std::string_view key) {
    // Deleting a key that is not there leaves _changed alone and so causes no write.
    if (const auto found = _values.find(key); found != _values.end()) {
        _values.erase(found);
        _changed = true;
    }
}

void Preferences::DeleteAll() {
    // Has to come before the clear: afterwards the map is empty and the deletion would go unsaved.
    // A change still unsaved from earlier is kept.
    _changed = _changed || !_values.empty();
    _values.clear();
}

std::vector<std::string> Preferences::Keys() const {
    // The keys are copies, so a caller can delete entries while walking the list.
    std::vector<std::string> keys;
    keys.reserve(_values.size());
    for (const auto& [key, value] : _values)
        keys.push_back(key);
    return keys;
}

void Preferences::Save() {
    if (!_changed) return;
    _writer->Submit(_values, _saveWaits);
    // Means handed over, not written; LastWriteOk tells how the write went.
    _changed = false;
}

void Preferences::SaveNow() {
    // Writes even when _changed is false, which the destructor needs to retry a failed save.
    _writer->WriteNow(_values);
    _changed = false;
}

bool Preferences::LastWriteOk() const {
    return _writer->LastWriteOk();
}

int Preferences::WriteCount() const {
    return _writer->WriteCount();
}

}  // namespace engine
