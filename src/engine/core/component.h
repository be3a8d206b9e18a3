#pragma once

#include <cstdint>
#include <string>

#include "engine/core/handle.h"

namespace engine {

class Object;
class World;

/// A behaviour attached to an object, which owns it. The engine calls its hooks in the frame order; a hook that a
/// class does not override costs nothing after the first frame. Hooks that throw are logged and the loop goes on.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    Object& GetObject() const { return *_object; }
    Handle<Component> Self() const { return Handle<Component>(const_cast<Component*>(this)); }
    SlotId HandleId() const { return _slot; }

    /// Whether this component is switched on (its own flag, not its object's).
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Switched on, on an object that is active in the tree, and created.
    bool IsActiveAndEnabled() const;
    /// Destruction has been asked for and happens at the end of the frame.
    bool IsDestroying() const { return _destroying; }

    /// Components with a lower order get their first-frame hook before the others in the same frame.
    virtual int StartOrder() const { return 0; }
    /// A service that a system overlay needs while the run is paused (the pointer router): it keeps its update
    /// hooks then, wherever it sits (see Object::SetRunsWhilePaused).
    virtual bool UpdatesWhilePaused() const { return false; }

    /// Registered class name when the class registry knows the class, else the C++ name.
    std::string ClassName() const;

protected:
    // Hooks, in the order a component meets them. Each runs on the main thread.
    virtual void OnCreate() {}  // once, when its object is first active in the tree
    virtual void OnEnable() {}  // each time it becomes active and enabled
    virtual void OnStart() {}   // once, in the first frame after creation while active and enabled
    virtual void OnFixedUpdate() { _hooks &= ~kFixed; }
    virtual void OnUpdate() { _hooks &= ~kUpdate; }
    virtual void OnLateUpdate() { _hooks &= ~kLate; }
    virtual void OnDisable() {}            // each time it stops being active and enabled
    virtual void OnDestroy() {}            // once, if it was created, just before it is freed
    virtual void OnPause(bool paused) {}   // the app went to the background (true) or came back
    virtual void OnFocus(bool focused) {}  // the app lost or regained focus
    virtual void OnQuit() {}               // the app is quitting; preferences are written after this
    virtual void OnTriggerEnter(Object& other) {}
    virtual void OnTriggerExit(Object& other) {}

private:
    friend class Object;
    friend class World;

    enum : uint8_t { kFixed = 1, kUpdate = 2, kLate = 4, kAllTicks = 7 };

    Object* _object = nullptr;
    SlotId _slot;
    bool _enabled = true;
    bool _created = false;      // OnCreate ran
    bool _started = false;      // OnStart ran
    bool _startQueued = false;  // waiting for its first frame
    bool _live = false;         // counted as active and enabled (OnEnable ran without a matching OnDisable)
    bool _destroying = false;
    uint8_t _hooks = kAllTicks;            // tick hooks that may still be overridden
    int32_t _tickIndex[3] = {-1, -1, -1};  // place in the world's fixed, update and late lists
    uint32_t _routines = 0;                // routines running on this component, so deactivation can end them
};

}  // namespace engine
