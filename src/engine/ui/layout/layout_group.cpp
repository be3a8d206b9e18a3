/*
 * Sizes layout groups around their active children and places those children in a line or a grid.
 * FitSelf may first change the group's own size delta; Arrange then reads the finished rectangle
 * and passes each child's top-left corner and size to SetChild. Both write rectangle fields
 * directly instead of through the setters, so a layout pass does not mark the canvas dirty again.
 * Between passes OnUpdate compares the number of active children with the last one seen and asks
 * for a new layout when it differs.
 */
#include "engine/ui/layout/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/registry/registry.h"
#include "engine/ui/layout/rect_transform.h"

namespace engine {
namespace {

// Visits direct children only, in child order, leaving out those switched off or without a
// RectTransform. Counting, fitting and arranging share this filter, so they agree on which
// children take up room.
template <class F>
void ForEachActiveChild(Object& object, F&& visit) {
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        Object& child = object.Child(i);
        if (!child.ActiveSelf()) continue;
        if (RectTransform* rect = child.GetComponent<RectTransform>()) visit(*rect);
    }
}

}  // namespace

int LayoutGroup::ActiveChildCount() const {
    int count = 0;
    ForEachActiveChild(GetObject(), [&](RectTransform&) { ++count; });
    return count;
}

void LayoutGroup::OnUpdate() {
    // Children switched on or off change the layout without touching a rectangle.
    const int count = ActiveChildCount();
    // The stored count starts at -1, which no real count equals, so the first update marks the
    // layout dirty even for an empty group.
    if (count == _seenChildren) return;
    _seenChildren = count;
    if (RectTransform* rect = GetObject().GetComponent<RectTransform>()) rect->MarkDirty();
}

void LayoutGroup::SetChild(RectTransform& child, glm::vec2 topLeft, glm::vec2 size) {
    // Anchored at the parent's top-left corner; topLeft is measured from there, x right and y down.
    child._anchorMin = child._anchorMax = {0.0f, 1.0f};
    // With both anchors on one point nothing is stretched, so the size delta is the child's whole
    // size.
    child._sizeDelta = size;
    // Moves from the corner to the pivot and turns y up: corner (10, 20), size (100, 40) and a
    // centred pivot give (60, -40).
    child._anchoredPosition = {topLeft.x + size.x * child._pivot.x, -topLeft.y - size.y * (1.0f - child._pivot.y)};
}

// ---- Linear ----

void LinearLayoutGroup::FitSelf(RectTransform& self) {
    if (!_fitContent) return;
    const bool vertical = _axis == LayoutAxis::Vertical;
    float total = 0.0f;
    int count = 0;
    ForEachActiveChild(GetObject(), [&](RectTransform& child) {
        total += vertical ? child._sizeDelta.y : child._sizeDelta.x;
        ++count;
    });
    // Gaps lie only between children: three children with a spacing of 10 add 20.
    if (count > 1) total += _spacing * static_cast<float>(count - 1);
    // The span the anchors give is part of the size; sizeDelta is what the content needs beyond it.
    const glm::vec2 span = self._rect.Size() - self._sizeDelta;
    // Children totalling 300 with 10 of padding at both ends need 320; if the anchors already span
    // 200, 120 is stored. The span is right only if _rect was computed with the current size
    // delta.
    if (vertical)
        self._sizeDelta.y = total + _padding.y + _padding.w - span.y;
    else
        self._sizeDelta.x = total + _padding.x + _padding.z - span.x;
}

void LinearLayoutGroup::Arrange(RectTransform& self) {
    const bool vertical = _axis == LayoutAxis::Vertical;
    const glm::vec2 inner = self._rect.Size() - glm::vec2(_padding.x + _padding.z, _padding.y + _padding.w);
    float cursor = 0.0f;
    ForEachActiveChild(GetObject(), [&](RectTransform& child) {
        glm::vec2 size = child._sizeDelta;
        // A reference into the local size, so Stretch changes what SetChild receives. SetChild
        // stores it, replacing the child's earlier size across the axis.
        float& cross = vertical ? size.x : size.y;
        const float room = vertical ? inner.x : inner.y;
        float crossAt = 0.0f;
        switch (_cross) {
            case CrossAlign::Start:
                break;
            case CrossAlign::Center:
                // A child larger than the room gets a negative offset here and sticks out equally
                // on both sides.
                crossAt = (room - cross) * 0.5f;
                break;
            case CrossAlign::End:
                crossAt = room - cross;
                break;
            case CrossAlign::Stretch:
                cross = room;
                break;
        }
        // Padding is left, bottom, right, top, so w is the top inset; the cursor then runs down a
        // column or along a row.
        const glm::vec2 topLeft = vertical ? glm::vec2(_padding.x + crossAt, _padding.w + cursor)
                                           : glm::vec2(_padding.x + cursor, _padding.w + crossAt);
        SetChild(child, topLeft, size);
        cursor += (vertical ? size.y : size.x) + _spacing;
    });
}

// ---- Grid ----

int GridLayoutGroup::ColumnsFor(float innerWidth) const {
    if (_columns > 0) return _columns;
    const float step = _cellSize.x + _cellSpacing.x;
    // Cells and gaps that add up to nothing would make the division below meaningless.
    if (step <= 0.0f) return 1;
    // N columns need only N - 1 gaps, hence the extra gap in the sum: width 632 with cells of 200
    // and gaps of 16 gives 648 / 216 = 3. The minimum of 1 also lets callers divide by the result.
    return std::max(1, static_cast<int>(std::floor((innerWidth + _cellSpacing.x) / step)));
}

void GridLayoutGroup::FitSelf(RectTransform& self) {
    if (!_fitContent) return;
    const int columns = ColumnsFor(self._rect.width - _padding.x - _padding.z);
    const int count = ActiveChildCount();
    // Rounds up so that a part-filled row counts: 7 children in 3 columns make (7 + 2) / 3 = 3
    // rows, and no children make 0.
    const int rows = (count + columns - 1) / columns;
    const float height =
        rows > 0 ? static_cast<float>(rows) * _cellSize.y + static_cast<float>(rows - 1) * _cellSpacing.y : 0.0f;
    const float span = self._rect.height - self._sizeDelta.y;
    self._sizeDelta.y = height + _padding.y + _padding.w - span;
}

void GridLayoutGroup::Arrange(RectTransform& self) {
    const float inner = self._rect.width - _padding.x - _padding.z;
    const int columns = ColumnsFor(inner);
    const float used = static_cast<float>(columns) * _cellSize.x + static_cast<float>(columns - 1) * _cellSpacing.x;
    // An inner width of 700 with 632 used shifts the cells by 34. When fixed columns are wider
    // than the room, the shift stays 0 and the surplus runs out on the right.
    const float left = _padding.x + (_centre ? std::max(0.0f, (inner - used) * 0.5f) : 0.0f);
    int index = 0;
    ForEachActiveChild(GetObject(), [&](RectTransform& child) {
        // Fills row by row: with 3 columns, index 4 lands in column 1 of row 1, both counted from
        // 0.
        const int column = index % columns, row = index / columns;
        SetChild(child,
                 {left + static_cast<float>(column) * (_cellSize.x + _cellSpacing.x),
                  _padding.w + static_cast<float>(row) * (_cellSize.y + _cellSpacing.y)},
                 _cellSize);
        ++index;
    });
}

// Registers the settings only; _seenChildren is bookkeeping of the running group and is left out.
void LayoutGroup::Describe(Class<LayoutGroup>& type) {
    type.Field("_padding", &LayoutGroup::_padding)
        .Field("_spacing", &LayoutGroup::_spacing)
        .Field("_fitContent", &LayoutGroup::_fitContent);
}

void LinearLayoutGroup::Describe(Class<LinearLayoutGroup>& type) {
    type.Base<LayoutGroup>().Field("_axis", &LinearLayoutGroup::_axis).Field("_cross", &LinearLayoutGroup::_cross);
}

void GridLayoutGroup::Describe(Class<GridLayoutGroup>& type) {
    type.Base<LayoutGroup>()
        .Field("_cellSize", &GridLayoutGroup::_cellSize)
        .Field("_cellSpacing", &GridLayoutGroup::_cellSpacing)
        .Field("_columns", &GridLayoutGroup::_columns)
        .Field("_centre", &GridLayoutGroup::_centre);
}

}  // namespace engine
