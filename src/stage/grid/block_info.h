#pragma once

#include <glm/glm.hpp>
#include <string>

#include "foundation/registry/ostra_pool.h"

namespace game {

/// One visited cell of the grid tracker, taken from and given back to the run's pool of cell records.
class BlockInfo : public OstraPool<BlockInfo> {
public:
    glm::ivec2 Id{0};           // column (x) and row (y), both from 0
    float StayTime = 0.0f;      // scaled seconds the tracked object spent in the cell
    float lastExitTime = 0.0f;  // seconds since the level was loaded when the object last left the cell
    int enterCount = 0;         // entries from another cell; the cell where tracking began starts at 0

    void Reset() { *this = BlockInfo(); }
};

/// A cell id as "(x, y)", as labels and analytics print it.
std::string BlockIdText(glm::ivec2 id);

}  // namespace game
