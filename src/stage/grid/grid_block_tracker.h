#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/rect.h"
#include "stage/grid/block_info.h"

namespace engine {
template <class T>
class Class;
class Object;
}  // namespace engine

namespace game {

/// Cuts the level's rectangle into square cells and measures, per cell, how long the tracked object (the player)
/// stayed in it and how often it came in, for the level's analytics. Idle until the level screen sets the bounds
/// and switches `IsTracking` on. A position on the far edges of the bounds is outside; a partial last column or row
/// belongs to the last cell. Records live in the order of their first visit until ClearTimes or destruction.
class GridBlockTracker : public engine::Component {
public:
    static void Describe(engine::Class<GridBlockTracker>& type);

    engine::Object* Tracker() const;
    void SetTracker(engine::Handle<engine::Object> tracker) { _tracker = tracker; }
    /// x, y of the lower-left corner, width and height, in world units.
    engine::Rect LevelBounds() const { return {_levelBounds.x, _levelBounds.y, _levelBounds.z, _levelBounds.w}; }
    void SetBound(engine::Rect bounds) { _levelBounds = {bounds.x, bounds.y, bounds.width, bounds.height}; }
    float GridUnitSize() const { return _gridUnitSize; }
    void SetGridUnitSize(float units) { _gridUnitSize = units; }

    bool IsTracking = false;
    /// The record of the cell of the last inside position; null before the first tracked frame.
    BlockInfo* CurrentBlock() const { return _currentBlock; }
    const std::vector<std::unique_ptr<BlockInfo>>& BlockInfos() const { return _blockInfos; }

    /// False with id (0, 0) outside the bounds; else the cell, clamped into the grid.
    bool TryGetBlockId(glm::vec3 worldPos, glm::ivec2& id) const;
    bool IsInsideBounds(glm::vec3 worldPos) const;
    /// The visited record of that id, or a fresh one from the pool appended to the list.
    BlockInfo& GetOrCreateBlock(glm::ivec2 id);
    /// Columns and rows: at least one each; none at all while the cell size is not positive.
    glm::ivec2 GetGridSize() const;
    glm::vec2 GetBlockCenterWorld(glm::ivec2 id) const;
    engine::Rect GetBlockWorldRect(glm::ivec2 id) const;
    /// Copies of at most `k` records, longest stay first; equal stays keep the order of their first visit.
    std::vector<BlockInfo> GetTopBlocks(int k) const;
    /// Returns every record to the pool and forgets the current and the previous cell.
    void ClearTimes();

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::Object> _tracker;
    glm::vec4 _levelBounds{0.0f, 0.0f, 20.0f, 20.0f};  // x, y, width, height
    float _gridUnitSize = 2.0f;                        // world units
    BlockInfo* _currentBlock = nullptr;
    std::vector<std::unique_ptr<BlockInfo>> _blockInfos;
    BlockInfo* _lastBlock = nullptr;  // the previous frame's cell
};

}  // namespace game
