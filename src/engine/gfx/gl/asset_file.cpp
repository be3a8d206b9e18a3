/*
 * Turns a resource name into a path under the asset folder, judging the name by its text alone and
 * without looking at the disk.
 */
#include "engine/gfx/gl/asset_file.h"

#include "engine/core/run.h"

namespace engine::gl {

bool AssetFile(const std::string& resource, std::filesystem::path& file, std::string& error) {
    const std::filesystem::path name(resource);
    // Joining a folder with an absolute path would drop the folder, so such names are refused
    // before the join below.
    if (resource.empty() || name.is_absolute() || name.has_root_name()) {
        error = "not a resource name";
        return false;
    }
    // Whole components are compared: "a/../b" is refused although it stays inside, while "a..b"
    // passes.
    for (const auto& part : name)
        if (part == "..") {
            error = "a resource name cannot leave the asset folder";
            return false;
        }
    const Run* run = Run::TryCurrent();
    file = (run ? run->Options().assetDir : std::filesystem::path("assets")) / name;
    return true;
}

}  // namespace engine::gl
