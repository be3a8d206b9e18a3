#pragma once

namespace engine {
class Registry;
}

namespace game {

/// The sound service, clip names, button and toggle feedback and the sound calls for authored events.
void RegisterAudioClasses(engine::Registry& registry);

}  // namespace game
