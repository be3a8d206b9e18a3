#pragma once

namespace engine {

/// The game's version text, shown in `--help` and sent with analytics.
const char* VersionText();

}  // namespace engine
