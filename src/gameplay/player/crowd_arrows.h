#pragma once

#include <vector>

#include "engine/core/handle.h"

namespace game {

class Player;
class StageObject;

/// The arrows toward the crowd members of a Hunter level, as the player drives them. The crowd's own arrow
/// component implements it; the player holds it as a plain component handle so this layer needs no crowd header.
class ICrowdArrows {
public:
    virtual ~ICrowdArrows() = default;
    virtual void Setup(const std::vector<engine::Handle<StageObject>>& crowd, Player& player) = 0;
    virtual void ToggleShow(bool show) = 0;
};

}  // namespace game
