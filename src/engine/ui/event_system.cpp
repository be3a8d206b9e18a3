/*
 * Turns the pointer state of each update into hover, press, drag and click calls on components.
 * OnUpdate raycasts the canvases for the topmost graphic, HandlerObject climbs from it to the
 * object that handles each kind of event, and Send delivers the call there. The press, drag and
 * hover objects are held as handles between updates, because handlers may destroy them. Enabled
 * systems share a per-run list, and only its last entry routes.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/per_run.h"
#include "engine/core/run.h"
#include "engine/registry/registry.h"
#include "engine/ui/layout/canvas.h"
#include "engine/ui/layout/screen_info.h"
#include "engine/ui/widgets/graphic.h"

namespace engine {
namespace {

struct EventSystems {
    std::vector<EventSystem*> enabled;
};

// Climbs from the given object, itself included, to the nearest one with an enabled H. A hit on a
// label inside a button thus yields the button when the label has no such handler.
template <class H>
Object* HandlerObject(Object* from) {
    for (Object* at = from; at; at = at->Parent())
        for (size_t i = 0; i < at->ComponentCount(); ++i) {
            Component& component = at->ComponentAt(i);
            if (component.Enabled() && dynamic_cast<H*>(&component)) return at;
        }
    return nullptr;
}

template <class H, class F>
void Send(Object* object, F&& call) {
    if (!object || !object->ActiveInHierarchy()) return;
    // Collected first: a handler may add or remove components.
    std::vector<Handle<Component>> targets;
    for (size_t i = 0; i < object->ComponentCount(); ++i) {
        Component& component = object->ComponentAt(i);
        if (component.Enabled() && dynamic_cast<H*>(&component)) targets.emplace_back(&component);
    }
    // Each handle is resolved and checked again, because an earlier call may have removed or
    // disabled a later target.
    for (const auto& target : targets)
        if (Component* component = target.Get(); component && component->Enabled()) call(*dynamic_cast<H*>(component));
}

}  // namespace

int EventSystem::ScaledThreshold(int threshold, float dpi) {
    // A threshold of 10 gives 20 at 320 dpi. At 96 dpi it gives 6, which the maximum below raises
    // back to 10.
    const int scaled = static_cast<int>(std::lround(dpi * static_cast<float>(threshold) / 160.0f));
    return std::max(threshold, scaled);
}

int EventSystem::DragThresholdPixels() const {
    return ScaledThreshold(_dragThreshold, ScreenInfo::Dpi());
}

Graphic* EventSystem::Raycast(glm::vec2 pixel) {
    // Highest sorting order first; among equals the one enabled later draws on top, so it is asked first.
    const std::vector<Canvas*>& all = Canvas::All();
    const Run* run = Run::TryCurrent();
    const bool paused = run && run->Paused();
    std::vector<std::pair<int, size_t>> order;
    for (size_t i = 0; i < all.size(); ++i)
        if (!paused || all[i]->GetObject().RunsWhilePaused()) order.emplace_back(all[i]->SortingOrder(), i);
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second > b.second;
    });
    // The pointers are copied out so that the loop below does not index the shared list, whose
    // entries shift when a canvas registers or unregisters.
    std::vector<Canvas*> ordered;
    ordered.reserve(order.size());
    for (const auto& entry : order)
        ordered.push_back(all[entry.second]);
    std::vector<UiHit> hits;
    for (Canvas* canvas : ordered) {
        hits.clear();
        canvas->Raycast(pixel, hits);
        // Hits arrive bottom first, so the last one is on top. The first canvas with a hit ends
        // the search.
        if (!hits.empty()) return hits.back().graphic;
    }
    return nullptr;
}

bool EventSystem::IsPointerOverUI() {
    const Run* run = Run::TryCurrent();
    return run && Raycast(Run::Current().GetInput().PointerPosition()) != nullptr;
}

EventSystem* EventSystem::Current() {
    // When the last enabled system is disabled, the one enabled before it takes over.
    auto& list = PerRun<EventSystems>().enabled;
    return list.empty() ? nullptr : list.back();
}

void EventSystem::OnEnable() {
    PerRun<EventSystems>().enabled.push_back(this);
}

void EventSystem::OnDisable() {
    if (Run::TryCurrent()) std::erase(PerRun<EventSystems>().enabled, this);
    // With the flags cleared, a pointer still held when the system is enabled again does not
    // resume the old press.
    _pressing = _dragging = false;
}

void EventSystem::Hover(Object* hit, const PointerEvent& event) {
    Object* hover = HandlerObject<PointerHoverHandler>(hit);
    Object* previous = _hoverObject.Get();
    // Handler objects are compared, not hits, so moving between two children of one handler sends
    // neither exit nor enter.
    if (hover == previous) return;
    Send<PointerHoverHandler>(previous, [&](PointerHoverHandler& h) { h.OnPointerExit(event); });
    _hoverObject = hover ? Handle<Object>(hover) : Handle<Object>();
    Send<PointerHoverHandler>(hover, [&](PointerHoverHandler& h) { h.OnPointerEnter(event); });
}

void EventSystem::Release(const PointerEvent& event, Object* hit) {
    Object* pressed = _pressObject.Get();
    Send<PointerPressHandler>(pressed, [&](PointerPressHandler& h) { h.OnPointerUp(event); });
    if (_dragging) {
        Send<PointerDragHandler>(_dragObject.Get(), [&](PointerDragHandler& h) { h.OnEndDrag(event); });
    } else if (pressed && HandlerObject<PointerPressHandler>(hit) == pressed) {
        Send<PointerPressHandler>(pressed, [&](PointerPressHandler& h) { h.OnPointerClick(event); });
    }
    // Cleared after the calls, so handlers can still read Pressed() and Dragging() during them.
    _pressing = _dragging = false;
    _pressObject = Handle<Object>();
    _dragObject = Handle<Object>();
}

void EventSystem::OnUpdate() {
    if (Current() != this) return;  // one router at a time
    const Input& input = Run::Current().GetInput();
    const glm::vec2 at = input.PointerPosition();
    Graphic* graphic = Raycast(at);
    Object* hit = graphic ? &graphic->GetObject() : nullptr;
    PointerEvent event{at, _pressAt, at - _last, hit};

    Hover(hit, event);
    // A press and its release can both fall in one frame: the press is handled first.
    if (input.PointerDown()) {
        // A new press while the old one is still open closes the old one first, so its handler
        // gets its OnPointerUp.
        if (_pressing) Release(event, hit);
        _pressAt = input.PointerPressPosition();
        // Starting from the press point makes the first delta include any movement between the
        // press and this update.
        _last = _pressAt;
        event.pressPosition = _pressAt;
        event.delta = glm::vec2(0.0f);
        _pressing = true;
        _dragging = false;
        // Press and drag handlers are found separately: a button inside a scrolling list can take
        // the press while the list takes the drag.
        Object* pressed = HandlerObject<PointerPressHandler>(hit);
        Object* drag = HandlerObject<PointerDragHandler>(hit);
        _pressObject = pressed ? Handle<Object>(pressed) : Handle<Object>();
        _dragObject = drag ? Handle<Object>(drag) : Handle<Object>();
        Send<PointerPressHandler>(pressed, [&](PointerPressHandler& h) { h.OnPointerDown(event); });
    }
    if (_pressing) {
        event.delta = at - _last;
        // Without a drag object no drag begins, so a click stays possible however far the pointer
        // moved. With a threshold of 10, a move of (6, 8) has length 10 and is enough.
        if (!_dragging && _dragObject && glm::length(at - _pressAt) >= static_cast<float>(DragThresholdPixels())) {
            _dragging = true;
            // The drag begins at the press point with no delta. The OnDrag after it carries only
            // the step since _last, so the whole travel is position minus pressPosition.
            PointerEvent begin = event;
            begin.position = _pressAt;
            begin.delta = glm::vec2(0.0f);
            Send<PointerDragHandler>(_dragObject.Get(), [&](PointerDragHandler& h) { h.OnBeginDrag(begin); });
        }
        // A resting pointer sends no OnDrag, except on release, when a final one comes before
        // OnEndDrag.
        if (_dragging && (event.delta != glm::vec2(0.0f) || input.PointerUp()))
            Send<PointerDragHandler>(_dragObject.Get(), [&](PointerDragHandler& h) { h.OnDrag(event); });
        _last = at;
        // A pointer that is no longer held ends the press even if no release was reported.
        if (input.PointerUp() || !input.PointerHeld()) Release(event, hit);
    }
}

void EventSystem::Describe(Class<EventSystem>& type) {
    type.Field("_dragThreshold", &EventSystem::_dragThreshold);
}

}  // namespace engine
