/*
 * Gathers what the system tells about the machine and keeps a random id in the data folder.
 * ReadDeviceInfo fills the struct from uname, a sysfs file and the locale variables, falling back
 * to a default where a source gives nothing. The id comes from LoadOrMakeDeviceId, which writes to
 * disk only when the stored id is unusable; failing to store it costs a warning, not the call.
 */
#include "engine/device/device_info.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/log.h"

namespace engine {
namespace {

// Lower case only, as the "%08x" below prints it: a stored id with upper-case digits counts as
// malformed and is replaced.
bool IsDeviceId(const std::string& text) {
    return text.size() == 32 &&
           std::ranges::all_of(text, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A file that cannot be opened gives an empty string, which the callers treat as no value.
std::string FirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
        line.pop_back();
    return line;
}

}  // namespace

std::string LoadOrMakeDeviceId(const std::string& dataFolder) {
    const std::string path = dataFolder + "/device_id";
    if (std::string stored = FirstLine(path); IsDeviceId(stored)) return stored;

    std::random_device entropy;  // the system's random source, not the game's seeded one: an id must not repeat
    std::string id;
    for (int i = 0; i < 4; ++i) {
        // Eight digits and the terminating null. The zero padding keeps each part at full width
        // (0x2a gives "0000002a"), so four parts always make the 32 digits IsDeviceId asks for.
        char part[9];
        std::snprintf(part, sizeof part, "%08x", unsigned(entropy()));
        id += part;
    }
    // Written aside and renamed, so a crash never leaves half an id that the next run would replace.
    const std::string temp = path + ".tmp";
    std::error_code failure;
    // The result is not checked here: without the folder the temporary file cannot open, and
    // `stored` stays false.
    std::filesystem::create_directories(dataFolder, failure);
    bool stored = false;
    {
        std::ofstream out(temp, std::ios::trunc);
        out << id << "\n";
        // Flushed before the test, since a write error may not show while the text is still
        // buffered. The block then closes the file ahead of the rename.
        stored = bool(out.flush());
    }
    if (stored) std::filesystem::rename(temp, path, failure);
    if (!stored || failure) {
        std::filesystem::remove(temp, failure);
        Log::Warning("Could not store the device id in {}; it will change on the next run", path);
    }
    return id;
}

std::string LanguageFromLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    for (const char* value : {lcAll, lcMessages, lang}) {
        // Set but empty counts as unset. The first non-empty value decides, even when it names no
        // language.
        if (!value || !*value) continue;
        const std::string name(value);
        if (name == "C" || name == "POSIX" || name.starts_with("C.")) return "en";
        // "pt_BR.UTF-8" is cut at the underscore to "pt"; with no separator the whole name is
        // kept.
        const size_t end = name.find_first_of("_.@");
        std::string code = name.substr(0, end);
        if (code.size() < 2 || code.size() > 3 ||
            !std::ranges::all_of(code, [](char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }))
            return "en";
        std::ranges::transform(code, code.begin(), [](char c) { return char(c | 0x20); });
        return code;
    }
    return "en";
}

DeviceInfo ReadDeviceInfo(const std::string& dataFolder, float screenDpi) {
    DeviceInfo info;
    utsname system{};
    const bool named = ::uname(&system) == 0;
    info.osName = named ? system.sysname : "Linux";
    info.osVersion = named ? system.release : "";
    info.model = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    if (info.model.empty()) info.model = "Linux PC";
    info.deviceId = LoadOrMakeDeviceId(dataFolder);
    info.dpi = screenDpi;
    info.language = LanguageFromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    return info;
}

}  // namespace engine
