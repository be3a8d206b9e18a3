#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout/rect_transform.h"

namespace engine {
template <class T>
class Class;
}

namespace game::Vx::View {

/// What a tabbed screen asks of the control that holds its pages: turn to a page.
class IGoToScreen {
public:
    virtual ~IGoToScreen() = default;
    virtual void GoToScreen(int index) = 0;
};

/// Pages side by side in a row, one viewport wide each: the children of `_content`, in child order. A drag moves
/// the row; let go, it settles on the nearest page, or turns one page when the drag went far enough either way.
/// Once a page has settled, SelectionChangeEnd is raised with its index. Put it on the viewport, with a RectMask.
class HorizontalScrollSnap : public engine::Component, public IGoToScreen, public engine::PointerDragHandler {
public:
    void GoToScreen(int index) override;
    /// Shows a page at once, raising the event like a settled turn.
    void JumpToScreen(int index);

    int CurrentPage() const { return _currentPage; }
    int PageCount() const;
    bool Moving() const { return _dragging || _move.IsAlive(); }
    engine::Event<int>& SelectionChangeEnd() { return _selectionChangeEnd; }

    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;

    static void Describe(engine::Class<HorizontalScrollSnap>& type);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    float PageWidth() const;
    /// Puts each page one page width to the right of the one before.
    void LayOutPages();
    float PointerX(glm::vec2 pixel) const;
    void Settle(int index);

    engine::Handle<engine::RectTransform> _content;
    int32_t _startingScreen = 0;
    float _transitionSeconds = 0.25f;  // of a page turn, unscaled
    float _turnShare = 0.18f;          // share of a page a drag must cover to turn it
    int32_t _currentPage = 0;
    bool _dragging = false;
    float _pointerStart = 0.0f;
    float _contentStart = 0.0f;
    engine::Tween _move;
    engine::Event<int> _selectionChangeEnd;
};

}  // namespace game::Vx::View
