#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {

template <class T>
class Class;
class Graphic;
class Object;

/// What a pointer handler is told, in screen pixels (origin top-left, y down).
struct PointerEvent {
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    glm::vec2 delta{0.0f};  // since the previous event of this press
    Object* hit = nullptr;  // what lies under the pointer now (null: nothing of the interface)
};

// Components take part in pointer routing by deriving from these. The event goes to the nearest object, from the
// one hit up through its parents, that has a component of the needed kind.
class PointerPressHandler {
public:
    virtual ~PointerPressHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) {}
    virtual void OnPointerUp(const PointerEvent& event) {}
    /// Released over the pressed object, with no drag begun in between.
    virtual void OnPointerClick(const PointerEvent& event) {}
};
class PointerDragHandler {
public:
    virtual ~PointerDragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent& event) {}
    virtual void OnDrag(const PointerEvent& event) {}
    virtual void OnEndDrag(const PointerEvent& event) {}
};
class PointerHoverHandler {
public:
    virtual ~PointerHoverHandler() = default;
    virtual void OnPointerEnter(const PointerEvent& event) {}
    virtual void OnPointerExit(const PointerEvent& event) {}
};

/// Routes the pointer to the interface each frame (in the update step). Canvases are asked from the highest
/// sorting order down, and inside one the topmost graphic wins (children over parents, later siblings over
/// earlier ones). A raycast target stops the search even when it is clear. Press, release and click go to the
/// pressed object's handler; a drag begins once the pointer has moved the drag threshold from where it was
/// pressed, and a press that became a drag sends no click.
class EventSystem : public Component {
public:
    /// The drag threshold as authored, in pixels at 160 dpi: 10.
    int DragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(int pixels) { _dragThreshold = pixels; }
    /// The threshold on this screen: scaled up on denser screens (dpi × threshold ÷ 160), never below the
    /// authored one.
    static int ScaledThreshold(int threshold, float dpi);
    int DragThresholdPixels() const;

    /// The topmost raycast target under a screen pixel, over every canvas; null when none. While the run is paused
    /// only the canvases of a system overlay (Object::SetRunsWhilePaused) are asked: the game under it is still.
    static Graphic* Raycast(glm::vec2 pixel);
    /// Whether the pointer is over the interface now (so world taps can be ignored).
    static bool IsPointerOverUI();
    /// The enabled event system, or null.
    static EventSystem* Current();

    Object* Pressed() const { return _pressObject.Get(); }
    bool Dragging() const { return _dragging; }

    static void Describe(Class<EventSystem>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    /// It routes the pointer to a system overlay while the run is paused.
    bool UpdatesWhilePaused() const override { return true; }

private:
    void Hover(Object* hit, const PointerEvent& event);
    void Release(const PointerEvent& event, Object* hit);

    int _dragThreshold = 10;
    Handle<Object> _pressObject;  // where the press handler is
    Handle<Object> _dragObject;   // where the drag handler is
    Handle<Object> _hoverObject;
    bool _pressing = false;
    bool _dragging = false;
    glm::vec2 _pressAt{0.0f};
    glm::vec2 _last{0.0f};
};

}  // namespace engine
