#pragma once

namespace engine {

class Registry;

/// Registers the interface's components and enumerations, so screens can be authored as scene files, and loads
/// sprites named by image fields.
void RegisterUiClasses(Registry& registry);

}  // namespace engine
