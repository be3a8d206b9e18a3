#pragma once

#include <filesystem>
#include <string>

namespace engine::gl {

/// The file of a resource name under the current run's asset folder. False with `error` set when the name is empty,
/// absolute, or climbs out of the folder.
bool AssetFile(const std::string& resource, std::filesystem::path& file, std::string& error);

}  // namespace engine::gl
