#pragma once

namespace engine {
class Registry;
}

namespace game {

/// Every class of the presentation layer that scene and data files may name; the app calls it once per run.
void RegisterPresentationClasses(engine::Registry& registry);

}  // namespace game
