/*
 * Moves a row of equally wide pages by drag or eased turn and reports the page it comes to rest
 * on. At rest the row's x is minus the page width times the page index, so page 2 of 400-wide
 * pages sits at -800. A drag stops a running turn and, on release, hands a target to GoToScreen;
 * that turn and JumpToScreen both end in Settle, which alone changes the current page.
 */
#include "presentation/tabs/horizontal_scroll_snap.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/registry/registry.h"
#include "engine/ui/layout/canvas.h"

namespace game::Vx::View {

void HorizontalScrollSnap::OnStart() {
    LayOutPages();
    // Raises the event for the starting page too; a TabController with the same starting index
    // ignores it.
    JumpToScreen(_startingScreen);
}

void HorizontalScrollSnap::OnDestroy() {
    _move.Kill();
}

int HorizontalScrollSnap::PageCount() const {
    return _content ? static_cast<int>(_content->GetObject().ChildCount()) : 0;
}

float HorizontalScrollSnap::PageWidth() const {
    auto* own = GetObject().GetComponent<engine::RectTransform>();
    return own ? own->Size().x : 0.0f;
}

void HorizontalScrollSnap::LayOutPages() {
    if (!_content) return;
    const float width = PageWidth();
    engine::Object& row = _content->GetObject();
    for (size_t i = 0; i < row.ChildCount(); ++i) {
        auto* page = row.Child(i).GetComponent<engine::RectTransform>();
        if (!page) continue;
        page->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        page->SetPivot({0.5f, 0.5f});
        page->SetSizeDelta({0.0f, 0.0f});
        // The child index sets the offset, so a child without a RectTransform leaves its slot
        // empty and still counts as a page.
        page->SetAnchoredPosition({width * static_cast<float>(i), 0.0f});
    }
}

void HorizontalScrollSnap::JumpToScreen(int index) {
    _move.Kill();
    // The inner max keeps the upper bound at 0 when there are no pages; without it std::clamp
    // would get a range from 0 to -1.
    const int page = std::clamp(index, 0, std::max(0, PageCount() - 1));
    if (_content) _content->SetAnchoredPosition({-PageWidth() * static_cast<float>(page), 0.0f});
    Settle(page);
}

void HorizontalScrollSnap::GoToScreen(int index) {
    if (!_content) return;
    _move.Kill();
    const int page = std::clamp(index, 0, std::max(0, PageCount() - 1));
    // Handles, not raw pointers, go into the tween, so a callback does nothing once the row or
    // this component is gone.
    const engine::Handle<engine::RectTransform> content = _content;
    const engine::Handle<HorizontalScrollSnap> self(this);
    _move =
        engine::TweenTo(std::function<float()>([content] { return content ? content->AnchoredPosition().x : 0.0f; }),
                        std::function<void(float)>([content](float x) {
                            if (content) content->SetAnchoredPosition({x, 0.0f});
                        }),
                        -PageWidth() * static_cast<float>(page), _transitionSeconds);
    _move.SetEase(engine::Ease::OutCubic).SetUnscaled(true).SetTarget(engine::Handle<engine::Component>(this));
    _move.OnComplete([self, page] {
        if (self) self->Settle(page);
    });
}

void HorizontalScrollSnap::Settle(int index) {
    // Set before raising, so a listener that reads CurrentPage gets the new page.
    _currentPage = index;
    _selectionChangeEnd.Raise(index);
}

float HorizontalScrollSnap::PointerX(glm::vec2 pixel) const {
    auto* own = GetObject().GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = own ? own->GetCanvas() : nullptr;
    // Stays 0 without a canvas, at the start and during the drag alike, so the row doesn't move.
    glm::vec2 point(0.0f);
    if (canvas) canvas->ScreenToCanvas(pixel, point);
    return point.x;
}

void HorizontalScrollSnap::OnBeginDrag(const engine::PointerEvent& event) {
    if (!_content) return;
    _move.Kill();
    _dragging = true;
    _pointerStart = PointerX(event.position);
    _contentStart = _content->AnchoredPosition().x;
}

void HorizontalScrollSnap::OnDrag(const engine::PointerEvent& event) {
    if (!_dragging || !_content) return;
    float x = _contentStart + PointerX(event.position) - _pointerStart;
    // Past the first or the last page the row follows at half the pull, so the end is felt.
    const float first = 0.0f;
    // With three 400-wide pages this is -800: a pull to -900 shows -850, and a pull to 100 before
    // the first page shows 50.
    const float last = -PageWidth() * static_cast<float>(std::max(0, PageCount() - 1));
    if (x > first) x = first + (x - first) * 0.5f;
    if (x < last) x = last + (x - last) * 0.5f;
    _content->SetAnchoredPosition({x, 0.0f});
}

void HorizontalScrollSnap::OnEndDrag(const engine::PointerEvent& event) {
    if (!_dragging || !_content) return;
    _dragging = false;
    const float width = PageWidth();
    // Distance from the resting place of the last settled page, also when the drag caught a turn
    // midway. With width 400 and share 0.18 the limit is 72: released at -480 on page 1, moved is
    // -80 and the target is 2. GoToScreen clamps a target past either end, which brings the row
    // back.
    const float moved = _content->AnchoredPosition().x + width * static_cast<float>(_currentPage);
    int target = _currentPage;
    if (moved < -_turnShare * width) target = _currentPage + 1;
    if (moved > _turnShare * width) target = _currentPage - 1;
    GoToScreen(target);
}

void HorizontalScrollSnap::Describe(engine::Class<HorizontalScrollSnap>& type) {
    type.Field("_content", &HorizontalScrollSnap::_content)
        .Field("_startingScreen", &HorizontalScrollSnap::_startingScreen)
        .Field("_transitionSeconds", &HorizontalScrollSnap::_transitionSeconds)
        .Field("_turnShare", &HorizontalScrollSnap::_turnShare)
        .Operation("GoToScreen", &HorizontalScrollSnap::GoToScreen)
        .Operation("JumpToScreen", &HorizontalScrollSnap::JumpToScreen);
}

}  // namespace game::Vx::View
