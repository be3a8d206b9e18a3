#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// A stored value: its type is part of it (an int read as a string gives the default).
using PrefValue = std::variant<std::int32_t, float, std::string>;
/// Kept sorted by key, so the file reads the same from one save to the next.
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

/// The step of a write that failed. Each is logged once until a write succeeds again.
enum class PrefsWriteStep { None, CreateTemp, WriteTemp, SyncTemp, Replace, SyncFolder };
const char* PrefsWriteStepName(PrefsWriteStep step);

struct PrefsWriteResult {
    PrefsWriteStep failedAt = PrefsWriteStep::None;
    int error = 0;               // errno of the failed step
    std::size_t bytes = 0;       // of the text written (or meant to be)
    std::uint64_t checksum = 0;  // PrefsFile::Checksum of that text
    bool Ok() const { return failedAt == PrefsWriteStep::None; }
};

/// The preferences file in a folder: prefs.json, the previous good copy prefs.json.bak, and prefs.json.tmp while
/// writing. A write never changes a file in place, so a crash at any moment leaves the old or the new file whole.
/// Both calls may run on any thread, but only one at a time per folder (the folder lock and the writer see to it).
class PrefsFile {
public:
    explicit PrefsFile(std::string folder);

    /// The stored values. A damaged file (bad JSON, wrong shape) is renamed aside with a timestamp and never
    /// overwritten; the previous copy is used instead, or nothing when it is damaged too. Logs one error line.
    PrefMap Load() const;

    /// The values of the previous good copy, read as it is (nothing is set aside or logged); empty when it is
    /// missing or damaged.
    std::optional<PrefMap> LoadPrevious() const;

    /// Temporary file, fsync, the current file kept as the previous copy, rename over the real file, fsync the
    /// folder. On failure the current file stays as it was. Logs nothing: the caller decides what to report.
    PrefsWriteResult Write(const PrefMap& values) const;

    const std::string& Path() const { return _path; }

    static std::string Encode(const PrefMap& values);
    /// 64-bit FNV-1a of a file's bytes: what the save report names, so that a saved file can be told from another.
    static std::uint64_t Checksum(std::string_view bytes);
    /// Empty with `why` set when the text is not a JSON object of ints, floats and strings.
    static std::optional<PrefMap> Decode(std::string_view text, std::string& why);

private:
    std::string _folder, _path, _previous, _temp;
};

}  // namespace engine
