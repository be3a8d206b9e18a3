#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/sound_clip.h"

namespace game {

/// The clip a SoundClipAsset resource names ("Audio/heartbeat" is resources/Audio/heartbeat.json), or null when
/// there is no such resource or its sound cannot be read. A missing resource is not logged: callers say what
/// went missing in their own words.
std::shared_ptr<const engine::SoundClip> LoadClipResource(std::string_view resource);

}  // namespace game
