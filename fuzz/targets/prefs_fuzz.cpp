// The preferences file (prefs.json, and its previous copy): decoding the text, and loading a folder that holds it.
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/core/log.h"
#include "engine/prefs/prefs_file.h"
#include "fuzz/support/file_guard.h"
#include "fuzz/support/game_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::SetEcho(false);
    const std::string text = fuzz::Text(data, size);
    std::string why;
    if (const auto values = engine::PrefsFile::Decode(text, why)) {
        // What reads is written back and reads the same: a save after a load loses nothing.
        const std::string again = engine::PrefsFile::Encode(*values);
        const auto back = engine::PrefsFile::Decode(again, why);
        if (!back || *back != *values) {
            std::fprintf(stderr, "preferences change through a save: %s\n", again.c_str());
            std::abort();
        }
    }
    // The real load: a damaged file is set aside and the previous copy tried, all inside the data folder.
    const std::filesystem::path& folder = fuzz::DataFolder();
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        std::filesystem::remove_all(entry.path(), error);
    {
        std::ofstream file(folder / "prefs.json", std::ios::binary);
        file << text;
        std::ofstream previous(folder / "prefs.json.bak", std::ios::binary);
        previous << text.substr(0, text.size() / 2);
    }
    fuzz::ArmedFiles armed(fuzz::AllowedFolders());
    engine::PrefsFile(folder.string()).Load();
    return 0;
}
