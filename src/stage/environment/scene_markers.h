#pragma once

#include "engine/core/component.h"

namespace game {

/// Marks the object that outlines the level's playable area (tools and stage scripts look it up).
class LevelBound : public engine::Component {};

/// Marks a sprite whose drawing layer the stage's tools adjust.
class AdjustSpriteLayer : public engine::Component {};

}  // namespace game
