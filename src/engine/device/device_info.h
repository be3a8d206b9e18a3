#pragma once

#include <string>

namespace engine {

/// What the game and its analytics know of the machine.
struct DeviceInfo {
    std::string model;      // the maker's product name when the system gives one, else "Linux PC"
    std::string osName;     // "Linux"
    std::string osVersion;  // kernel release, e.g. "6.1.0-18-amd64"
    std::string deviceId;   // 32 hex digits, made once per data folder
    float dpi = 96.0f;      // dots per inch of the screen, as the window reports it
    std::string language;   // two-letter code, "en" when unknown
};

/// Fills the struct. `screenDpi` comes from whoever owns the window.
DeviceInfo ReadDeviceInfo(const std::string& dataFolder, float screenDpi);

/// The id kept in `dataFolder`/device_id. When it is missing or malformed a new random one (128 bits) is made and
/// stored; when it cannot be stored it is still returned, with a warning, and the next run makes another.
std::string LoadOrMakeDeviceId(const std::string& dataFolder);

/// The language of the locale variables, first set first: "de_DE.UTF-8" gives "de"; "C", "POSIX" or none gives "en".
std::string LanguageFromLocale(const char* lcAll, const char* lcMessages, const char* lang);

}  // namespace engine
