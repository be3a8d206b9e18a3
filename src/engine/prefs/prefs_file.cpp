/*
 * Turns the preference map into JSON text and back, and keeps that text on disk in a current file
 * and a previous copy. Loading tries the current file, then the previous copy, moving aside each
 * one that does not decode. Writing goes through a temporary file that takes the real name only
 * after its bytes are flushed, so the order of steps in Write is what protects the stored data. No
 * state changes after construction; results and errno travel back in the return value.
 */
#include "engine/prefs/prefs_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"
#include "engine/text/format.h"
#include "engine/text/json.h"

namespace engine {
namespace {

// Reads a whole file; empty when it does not exist.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

bool WriteAll(int fd, std::string_view text) {
    // write() may take only part of the text: if 60 of 100 bytes go out, the view shrinks to the
    // last 40 and the loop continues. A signal before any byte was written just repeats the call.
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        text.remove_prefix(size_t(written));
    }
    return true;
}

// Moves a damaged file to "<path>.damaged-yyyyMMdd-HHmmss[-n]" without replacing anything already there: link()
// refuses an existing name, where rename() would overwrite it. Returns the new name, or "" when it could not move.
std::string SetAside(const std::string& path) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const CalendarTime utc =
        CalendarFromUnixTicks(std::chrono::duration_cast<std::chrono::microseconds>(now).count() * 10, 0);
    const std::string stem =
        path + ".damaged-" + DateStamp(utc) + "-" + Padded(utc.hour, 2) + Padded(utc.minute, 2) + Padded(utc.second, 2);
    // Only a taken name moves on to the next suffix: a second damaged file within the same second
    // gets "-2", and the last try is "-99". Another errno would fail the same way for every name,
    // so it ends the loop.
    for (int n = 1; n < 100; ++n) {
        const std::string aside = n == 1 ? stem : stem + "-" + std::to_string(n);
        if (::link(path.c_str(), aside.c_str()) == 0) {
            ::unlink(path.c_str());
            return aside;
        }
        if (errno != EEXIST) break;
    }
    return "";
}

}  // namespace

// The texts complete the writer's log sentence "... {} failed", so they must read as its subject.
const char* PrefsWriteStepName(PrefsWriteStep step) {
    switch (step) {
        case PrefsWriteStep::None:
            return "nothing";
        case PrefsWriteStep::CreateTemp:
            return "creating the temporary file";
        case PrefsWriteStep::WriteTemp:
            return "writing the temporary file";
        case PrefsWriteStep::SyncTemp:
            return "flushing the temporary file to disk";
        case PrefsWriteStep::Replace:
            return "renaming it over the preferences file";
        case PrefsWriteStep::SyncFolder:
            return "flushing the folder to disk";
    }
    return "?";
}

// Each path is built from members initialized before it, so this relies on their declaration order
// in the class. The temporary file shares the folder because rename() cannot cross file systems.
PrefsFile::PrefsFile(std::string folder)
    : _folder(std::move(folder)), _path(_folder + "/prefs.json"), _previous(_path + ".bak"), _temp(_path + ".tmp") {}

std::string PrefsFile::Encode(const PrefMap& values) {
    // Starting from an object makes an empty map encode as an object, which Decode requires, and
    // not as null.
    Json object = Json::object();
    for (const auto& [key, value] : values)
        std::visit([&, &key = key](const auto& v) { object[key] = v; }, value);
    return WriteJson(object, 2) + "\n";
}

std::optional<PrefMap> PrefsFile::Decode(std::string_view text, std::string& why) {
    Json object;
    if (!ParseJson(text, object, why)) return std::nullopt;
    if (!object.is_object()) {
        why = "the top level is not an object";
        return std::nullopt;
    }
    PrefMap values;
    // One unusable value rejects the whole text, so a caller never gets part of a file. The
    // integer 3000000000 exceeds 32 bits and is no float either, so it ends in the error branch,
    // as do booleans, null and nested values.
    for (const auto& [key, value] : object.items()) {
        if (value.is_string()) {
            values[key] = value.get<std::string>();
        } else if (value.is_number_integer() && value >= std::numeric_limits<std::int32_t>::min() &&
                   value <= std::numeric_limits<std::int32_t>::max()) {
            values[key] = value.get<std::int32_t>();
        } else if (value.is_number_float() && std::fabs(value.get<double>()) <= std::numeric_limits<float>::max()) {
            values[key] = static_cast<float>(value.get<double>());  // exact: the text was the float's shortest
        } else {
            why = "\"" + key + "\" is not a 32-bit int, a float or a string";
            return std::nullopt;
        }
    }
    return values;
}

PrefMap PrefsFile::Load() const {
    std::string report;  // one error line for the whole story of a damaged load
    // A file that cannot be read is skipped without a report, so a first run starts empty and logs
    // nothing.
    for (const std::string* path : {&_path, &_previous}) {
        const std::optional<std::string> text = ReadFile(*path);
        if (!text) continue;
        std::string why;
        if (std::optional<PrefMap> values = Decode(*text, why)) {
            if (!report.empty()) Log::Error("{}; using the previous copy {}", report, *path);
            return *std::move(values);
        }
        const std::string aside = SetAside(*path);
        report += fmt::format("{}Stored preferences {} are damaged ({}); {}", report.empty() ? "" : "; ", *path, why,
                              aside.empty() ? "could not set them aside" : "set aside as " + aside);
    }
    if (!report.empty()) Log::Error("{}; starting with empty preferences", report);
    return {};
}

std::uint64_t PrefsFile::Checksum(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char byte : bytes) {
        // Through unsigned char, since a signed char above 0x7f would sign-extend and flip the
        // upper hash bits too.
        hash ^= static_cast<unsigned char>(byte);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::optional<PrefMap> PrefsFile::LoadPrevious() const {
    const std::optional<std::string> text = ReadFile(_previous);
    std::string why;
    return text ? Decode(*text, why) : std::nullopt;
}

PrefsWriteResult PrefsFile::Write(const PrefMap& values) const {
    const std::string text = Encode(values);
    const std::uint64_t checksum = Checksum(text);
    // Reads errno when called, so it must run before any cleanup call that could overwrite it.
    const auto fail = [&](PrefsWriteStep step) { return PrefsWriteResult{step, errno, text.size(), checksum}; };

    const int fd = ::open(_temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(PrefsWriteStep::CreateTemp);
    PrefsWriteStep failed = PrefsWriteStep::None;
    if (!WriteAll(fd, text))
        failed = PrefsWriteStep::WriteTemp;
    else if (::fsync(fd) != 0)
        failed = PrefsWriteStep::SyncTemp;
    PrefsWriteResult result = failed == PrefsWriteStep::None
                                  ? PrefsWriteResult{PrefsWriteStep::None, 0, text.size(), checksum}
                                  : fail(failed);
    // An error at close counts as a failed write, but does not replace an earlier failure's step
    // and errno.
    if (::close(fd) != 0 && result.Ok()) result = fail(PrefsWriteStep::WriteTemp);
    if (!result.Ok()) {
        ::unlink(_temp.c_str());
        return result;
    }

    // The current file becomes the previous copy only now that its successor is safely on disk. A hard link keeps
    // the real name present throughout; where links are not supported the previous copy simply stays older.
    const std::string previousTemp = _previous + ".tmp";
    ::unlink(previousTemp.c_str());
    // link() cannot replace an existing copy, so the link gets a spare name and rename() swaps it
    // in. On the first save there is no current file, and this step does nothing.
    if (::link(_path.c_str(), previousTemp.c_str()) == 0) ::rename(previousTemp.c_str(), _previous.c_str());

    if (::rename(_temp.c_str(), _path.c_str()) != 0) {
        result = fail(PrefsWriteStep::Replace);
        ::unlink(_temp.c_str());
        return result;
    }
    // The renames are entries in the folder, so flushing the file alone does not make them
    // durable.
    const int folder = ::open(_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0 || ::fsync(folder) != 0) result = fail(PrefsWriteStep::SyncFolder);
    if (folder >= 0) ::close(folder);
    return result;
}

}  // namespace engine
