/*
 * Turns resource names into file paths below the asset folder, in two stages. The first judges the
 * text of the name without touching the disk; the second resolves folder and file to canonical
 * paths and compares them, which catches what the text cannot show. The run's own folder and the
 * logging of refusals are added on top, while the ".json" helper works on text and checks nothing.
 */
#include "engine/content/resource_path.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/run.h"

namespace engine {

bool IsSafeResourceName(std::string_view name, std::string* why) {
    auto refuse = [why](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (name.empty()) return refuse("the name is empty");
    if (name.find('\0') != std::string_view::npos) return refuse("the name holds a NUL character");
    if (name.find('\\') != std::string_view::npos) return refuse("the name holds a backslash");
    if (name.find(':') != std::string_view::npos) return refuse("the name holds a ':'");
    if (name.front() == '/') return refuse("the name is an absolute path");
    size_t start = 0;
    // The bound includes the size itself so that a trailing slash is seen: for "art/" the second
    // pass starts at 4, the size, finds an empty part and refuses.
    while (start <= name.size()) {
        const size_t slash = name.find('/', start);
        const std::string_view part = name.substr(start, slash == std::string_view::npos ? name.npos : slash - start);
        if (part.empty()) return refuse("the name has an empty part");
        if (part == "." || part == "..") return refuse("the name has a \".\" or \"..\" part");
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::optional<std::filesystem::path> ResolveResourceUnder(const std::filesystem::path& root, std::string_view name,
                                                          std::string* why) {
    if (!IsSafeResourceName(name, why)) return std::nullopt;
    std::error_code error;
    const std::filesystem::path base = std::filesystem::weakly_canonical(root, error);
    if (error) {
        if (why) *why = "the asset folder cannot be read";
        return std::nullopt;
    }
    // Symbolic links inside the folder are followed; the answer must still lie below the folder.
    std::filesystem::path file = std::filesystem::weakly_canonical(base / std::string(name), error);
    if (error) {
        if (why) *why = "the path cannot be resolved";
        return std::nullopt;
    }
    // Paths are compared part by part, not by character: with the folder /data/art, the file
    // /data/art2/x differs at the second part and is refused. A file equal to the folder itself is
    // refused too, because nothing of it is left over.
    auto [rootEnd, fileAt] = std::mismatch(base.begin(), base.end(), file.begin(), file.end());
    if (rootEnd != base.end() || fileAt == file.end()) {
        if (why) *why = "it leads outside the asset folder";
        return std::nullopt;
    }
    return file;
}

std::optional<std::filesystem::path> ResolveResource(std::string_view name) {
    std::string why;
    auto file = ResolveResourceUnder(Run::Current().Options().assetDir, name, &why);
    if (!file) Log::Error("Resource \"{}\" refused: {}", name, why);
    return file;
}

std::string WithJsonExtension(std::string_view name) {
    // Looking after the last slash keeps dots in folder names out of it: "v1.2/door" becomes
    // "v1.2/door.json".
    const size_t slash = name.rfind('/');
    const std::string_view last = name.substr(slash == std::string_view::npos ? 0 : slash + 1);
    std::string result(name);
    if (last.find('.') == std::string_view::npos) result += ".json";
    return result;
}

}  // namespace engine
