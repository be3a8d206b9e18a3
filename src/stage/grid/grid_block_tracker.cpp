/*
 * Measures how long an object stays in each cell of a grid laid over the level bounds. Each update
 * turns its position into a cell id, finds or creates that cell's record, adds the frame's time
 * and notes a crossing. Records come from a pool and stay in `_blockInfos` in order of first
 * visit; `_currentBlock` and `_lastBlock` point into them, so ClearTimes must drop all three
 * together.
 */
#include "stage/grid/grid_block_tracker.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/registry/registry.h"
#include "engine/time/clock.h"

namespace game {

std::string BlockIdText(glm::ivec2 id) {
    return fmt::format("({}, {})", id.x, id.y);
}

void GridBlockTracker::Describe(engine::Class<GridBlockTracker>& type) {
    type.Field("_tracker", &GridBlockTracker::_tracker)
        .Field("_levelBounds", &GridBlockTracker::_levelBounds)
        .Field("_gridUnitSize", &GridBlockTracker::_gridUnitSize)
        .Field("IsTracking", &GridBlockTracker::IsTracking);
}

engine::Object* GridBlockTracker::Tracker() const {
    return _tracker.Get();
}

bool GridBlockTracker::IsInsideBounds(glm::vec3 worldPos) const {
    return LevelBounds().Contains(glm::vec2(worldPos));
}

glm::ivec2 GridBlockTracker::GetGridSize() const {
    // A cell size of 0, negative or not a number would make endless columns.
    if (!(_gridUnitSize > 0.0f) || !std::isfinite(_gridUnitSize)) return {0, 0};
    // A span of 10 with cells of 3 gives 4, the last one reaching past the bounds. The cap comes
    // before the cast because a float too large for an int has no defined result.
    const auto count = [this](float span) {
        const float cells = std::ceil(span / _gridUnitSize);
        return cells >= 1.0f ? static_cast<int>(std::min(cells, 1e6f)) : 1;
    };
    return {count(_levelBounds.z), count(_levelBounds.w)};
}

bool GridBlockTracker::TryGetBlockId(glm::vec3 worldPos, glm::ivec2& id) const {
    id = {0, 0};
    const glm::ivec2 size = GetGridSize();
    if (size.x == 0 || !IsInsideBounds(worldPos)) return false;
    const glm::vec2 cell = glm::floor((glm::vec2(worldPos) - glm::vec2(_levelBounds)) / _gridUnitSize);
    // With a width of 9 and cells of 3, an offset of exactly 9 falls in column 3; the clamp puts
    // it in the last one, 2.
    id = glm::clamp(glm::ivec2(cell), glm::ivec2(0), size - 1);
    return true;
}

// The list holds pointers to the records, so a returned reference stays good while the list grows.
BlockInfo& GridBlockTracker::GetOrCreateBlock(glm::ivec2 id) {
    for (const auto& block : _blockInfos)
        if (block->Id == id) return *block;
    std::unique_ptr<BlockInfo> block = BlockInfo::Pop();
    // A pooled record may carry an earlier cell's numbers; Reset also wipes the id, so the id is
    // set afterwards.
    block->Reset();
    block->Id = id;
    return *_blockInfos.emplace_back(std::move(block));
}

glm::vec2 GridBlockTracker::GetBlockCenterWorld(glm::ivec2 id) const {
    return glm::vec2(_levelBounds) + (glm::vec2(id) + 0.5f) * _gridUnitSize;
}

engine::Rect GridBlockTracker::GetBlockWorldRect(glm::ivec2 id) const {
    const glm::vec2 origin = glm::vec2(_levelBounds) + glm::vec2(id) * _gridUnitSize;
    return {origin.x, origin.y, _gridUnitSize, _gridUnitSize};
}

// Returns copies, which outlast ClearTimes; a `k` of 0 or less gives an empty list.
std::vector<BlockInfo> GridBlockTracker::GetTopBlocks(int k) const {
    std::vector<size_t> order(_blockInfos.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Equal stays keep the order of their first visit: the list index breaks the tie.
    std::sort(order.begin(), order.end(), [this](size_t a, size_t b) {
        const float stayA = _blockInfos[a]->StayTime, stayB = _blockInfos[b]->StayTime;
        return stayA != stayB ? stayA > stayB : a < b;
    });
    std::vector<BlockInfo> top;
    for (size_t i = 0; i < order.size() && static_cast<int>(i) < k; ++i)
        top.push_back(*_blockInfos[order[i]]);
    return top;
}

void GridBlockTracker::ClearTimes() {
    for (auto& block : _blockInfos) {
        block->Reset();
        BlockInfo::Push(std::move(block));
    }
    _blockInfos.clear();
    _currentBlock = nullptr;
    _lastBlock = nullptr;
}

void GridBlockTracker::OnUpdate() {
    engine::Object* tracked = _tracker.Get();
    if (!tracked || !IsTracking) return;
    glm::ivec2 id;
    if (!TryGetBlockId(tracked->WorldPosition(), id)) return;  // outside: the last cell stays current
    _currentBlock = &GetOrCreateBlock(id);
    _currentBlock->StayTime += engine::Time::DeltaTime();
    if (!_lastBlock) _lastBlock = _currentBlock;
    // Going from A to B and back leaves both with one entry. Leaving the bounds and returning to
    // the same cell counts as neither exit nor entry, since `_lastBlock` has not changed.
    if (_currentBlock->Id != _lastBlock->Id) {
        _currentBlock->enterCount += 1;
        _lastBlock->lastExitTime = engine::Time::SinceLevelLoad();
        _lastBlock = _currentBlock;
    }
}

void GridBlockTracker::OnDestroy() {
    ClearTimes();
}

}  // namespace game
