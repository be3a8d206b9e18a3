#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Whether a resource name has a shape that can only name something inside the asset folder: not empty, relative,
/// '/' between parts, no "." or ".." part, no empty part, no backslash, no ':' and no NUL. `why` gets the reason.
bool IsSafeResourceName(std::string_view name, std::string* why = nullptr);

/// The file a resource name stands for under `root`, or nothing (with the reason in `why`) when the name is unsafe
/// or the file, through symbolic links, would lie outside `root`. The file need not exist.
std::optional<std::filesystem::path> ResolveResourceUnder(const std::filesystem::path& root, std::string_view name,
                                                          std::string* why = nullptr);

/// As above under the run's asset folder; a refusal is logged as one error naming the resource.
std::optional<std::filesystem::path> ResolveResource(std::string_view name);

/// The name with ".json" added when its last part has no extension ("stages/Stage_1" → "stages/Stage_1.json").
std::string WithJsonExtension(std::string_view name);

}  // namespace engine
