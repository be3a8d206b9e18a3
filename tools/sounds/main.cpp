// soundgen: makes the game's sounds from their recipes, and measures sound files.
//   soundgen make <folder>      writes every recipe as <name>.ogg (mono Vorbis), leaving alone a file that would
//                               decode the same, and prints its levels
//   soundgen measure <files...> prints peak, RMS and loudness (dBFS), length and, for loops, the seam jump
//   soundgen table <files...>   the same figures as a Markdown table, for the docs

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "recipes.h"

namespace {

using soundgen::Levels;

bool Write(const std::filesystem::path& file, const soundgen::Sound& sound, double quality) {
    SF_INFO info{};
    info.samplerate = sound.rate;
    info.channels = 1;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* handle = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!handle) {
        std::fprintf(stderr, "soundgen: cannot write %s: %s\n", file.c_str(), sf_strerror(nullptr));
        return false;
    }
    sf_command(handle, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
    const sf_count_t written = sf_writef_float(handle, sound.samples.data(), static_cast<sf_count_t>(sound.Size()));
    sf_close(handle);
    return written == static_cast<sf_count_t>(sound.Size());
}

bool Read(const std::filesystem::path& file, std::vector<float>& mono, int& rate) {
    SF_INFO info{};
    SNDFILE* handle = sf_open(file.c_str(), SFM_READ, &info);
    if (!handle) return false;
    std::vector<float> frames(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    const sf_count_t read = sf_readf_float(handle, frames.data(), info.frames);
    sf_close(handle);
    mono.assign(static_cast<size_t>(std::max<sf_count_t>(read, 0)), 0.0f);
    for (size_t i = 0; i < mono.size(); ++i)
        for (int c = 0; c < info.channels; ++c)
            mono[i] += frames[i * static_cast<size_t>(info.channels) + static_cast<size_t>(c)] / info.channels;
    rate = info.samplerate;
    return true;
}

// The jump across a loop's seam against the largest step inside the file: at or below 1, the seam is no louder
// than the music itself.
double SeamRatio(const std::vector<float>& samples) {
    if (samples.size() < 2) return 0.0;
    float largest = 0.0f;
    for (size_t i = 1; i < samples.size(); ++i)
        largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
    return largest > 0.0f ? std::abs(samples.front() - samples.back()) / largest : 0.0;
}

void Print(const std::filesystem::path& file, const std::vector<float>& samples, int rate, bool loops) {
    const Levels levels = soundgen::Measure(samples, rate);
    std::error_code code;
    const auto bytes = std::filesystem::file_size(file, code);
    std::printf("%-22s peak %6.2f dBFS  rms %6.2f dBFS  loudness %6.2f dBFS  %5.2f s  %6.1f kB",
                file.filename().c_str(), levels.peak, levels.rms, levels.loudness,
                static_cast<double>(samples.size()) / rate, code ? 0.0 : static_cast<double>(bytes) / 1024.0);
    if (loops) std::printf("  seam %.2f", SeamRatio(samples));
    std::printf("\n");
}

int Make(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    int failures = 0;
    for (const soundgen::Recipe& recipe : soundgen::Recipes()) {
        soundgen::Sound sound = recipe.make();
        soundgen::Normalise(sound, recipe.loudness, soundgen::kCeiling);
        const std::filesystem::path file = folder / (recipe.name + ".ogg");
        std::filesystem::path fresh = file;
        fresh += ".new";
        if (!Write(fresh, sound, recipe.quality)) {
            ++failures;
            continue;
        }
        // The encoder stamps each stream with a random serial number, so a file made again never matches its old
        // bytes; when it decodes to the same samples the old file stays, and the committed assets do not churn.
        std::vector<float> decoded, old;
        int rate = 0, oldRate = 0;
        const bool readable = Read(fresh, decoded, rate);
        if (readable && Read(file, old, oldRate) && old == decoded && oldRate == rate)
            std::filesystem::remove(fresh);
        else
            std::filesystem::rename(fresh, file);
        if (readable) Print(file, decoded, rate, recipe.loops);
    }
    return failures ? 1 : 0;
}

// A file made by a looping recipe, or any file named as music, is measured as a loop.
bool Loops(const std::string& stem) {
    for (const soundgen::Recipe& recipe : soundgen::Recipes())
        if (recipe.name == stem) return recipe.loops;
    return stem.find("music") != std::string::npos;
}

void PrintRow(const std::filesystem::path& file, const std::vector<float>& samples, int rate, bool loops) {
    const Levels levels = soundgen::Measure(samples, rate);
    char seam[16] = "";
    if (loops) std::snprintf(seam, sizeof(seam), "%.2f", SeamRatio(samples));
    std::printf("| `%s` | %.1f | %.1f | %.1f | %.2f | %s |\n", file.stem().c_str(), levels.peak, levels.rms,
                levels.loudness, static_cast<double>(samples.size()) / rate, seam);
}

int MeasureFiles(int count, char** files, bool table) {
    if (table) {
        std::printf("| Sound | Peak (dBFS) | RMS (dBFS) | Loudness (dBFS) | Seconds | Seam (loops) |\n");
        std::printf("|---|---|---|---|---|---|\n");
    }
    int failures = 0;
    for (int i = 0; i < count; ++i) {
        std::vector<float> samples;
        int rate = 0;
        if (!Read(files[i], samples, rate)) {
            std::fprintf(stderr, "soundgen: cannot read %s\n", files[i]);
            ++failures;
            continue;
        }
        const bool loops = Loops(std::filesystem::path(files[i]).stem().string());
        if (table)
            PrintRow(files[i], samples, rate, loops);
        else
            Print(files[i], samples, rate, loops);
    }
    return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "make" && argc == 3) return Make(argv[2]);
    if (command == "measure" && argc >= 3) return MeasureFiles(argc - 2, argv + 2, false);
    if (command == "table" && argc >= 3) return MeasureFiles(argc - 2, argv + 2, true);
    std::fprintf(stderr, "usage: soundgen make <folder> | soundgen measure <files...> | soundgen table <files...>\n");
    return 2;
}
