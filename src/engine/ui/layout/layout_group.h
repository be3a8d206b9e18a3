#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/rect.h"

namespace engine {

template <class T>
class Class;
class RectTransform;

enum class LayoutAxis : uint8_t { Vertical, Horizontal };
/// Where children sit across the layout's axis, or stretched over it.
enum class CrossAlign : uint8_t { Start, Center, End, Stretch };

/// Places the active children of its object; the canvas calls it during layout, before the children are laid out.
/// Children keep their own sizes (`sizeDelta`) along the axis. With `fitContent` the group's own rectangle grows or
/// shrinks along the axis to hold them, which is what a scrolling list's content needs.
class LayoutGroup : public Component {
public:
    glm::vec4 Padding() const { return _padding; }  // left, bottom, right, top
    void SetPadding(glm::vec4 padding) { _padding = padding; }
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { _spacing = spacing; }
    bool FitContent() const { return _fitContent; }
    void SetFitContent(bool on) { _fitContent = on; }

    /// Adjusts the own size before the own rectangle is computed (fitContent).
    virtual void FitSelf(RectTransform& self) = 0;
    /// Positions the children inside the own rectangle, which is now known.
    virtual void Arrange(RectTransform& self) = 0;

    static void Describe(Class<LayoutGroup>& type);

protected:
    void OnUpdate() override;
    static void SetChild(RectTransform& child, glm::vec2 topLeft, glm::vec2 size);
    int ActiveChildCount() const;

    glm::vec4 _padding{0.0f};
    float _spacing = 0.0f;
    bool _fitContent = false;

private:
    int _seenChildren = -1;
};

/// Children in a column (top down) or a row (left to right).
class LinearLayoutGroup : public LayoutGroup {
public:
    LayoutAxis Axis() const { return _axis; }
    void SetAxis(LayoutAxis axis) { _axis = axis; }
    void SetCrossAlign(CrossAlign align) { _cross = align; }

    void FitSelf(RectTransform& self) override;
    void Arrange(RectTransform& self) override;

    static void Describe(Class<LinearLayoutGroup>& type);

private:
    LayoutAxis _axis = LayoutAxis::Vertical;
    CrossAlign _cross = CrossAlign::Stretch;
};

/// Children in cells of one size, row by row from the top left: a shop's grid of skins. `columns` 0 fits as many
/// as the width allows. With fitContent the height follows the rows.
class GridLayoutGroup : public LayoutGroup {
public:
    void SetCellSize(glm::vec2 size) { _cellSize = size; }
    void SetCellSpacing(glm::vec2 spacing) { _cellSpacing = spacing; }
    void SetColumns(int columns) { _columns = columns; }
    /// Columns for an inner width in canvas units.
    int ColumnsFor(float innerWidth) const;

    void FitSelf(RectTransform& self) override;
    void Arrange(RectTransform& self) override;

    static void Describe(Class<GridLayoutGroup>& type);

private:
    glm::vec2 _cellSize{200.0f};
    glm::vec2 _cellSpacing{16.0f};
    int _columns = 0;
    bool _centre = true;  // leftover width split on both sides
};

}  // namespace engine
