#pragma once

// Source files only: brings in the JSON library.

#include <string>

#include "engine/registry/json_archive.h"

namespace engine {

/// The JSON of a resource file under the asset folder; throws ContentError naming the file when it is refused,
/// missing or not JSON.
Json LoadJsonResource(const std::string& file);

}  // namespace engine
