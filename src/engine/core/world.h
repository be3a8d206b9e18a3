#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object_pool.h"
#include "engine/core/scene.h"
#include "engine/core/slot_table.h"

namespace engine {

class Component;
class Object;

/// Owns the scenes and so every object, and calls component hooks in frame order. Main thread only.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Scenes.
    Scene& CreateScene(std::string name);
    Scene* FindScene(uint32_t id) const;
    Scene* FindScene(std::string_view name) const;
    Scene& PersistentScene() { return *_scenes.front(); }
    /// Where new objects go when no parent or scene is named.
    Scene& ActiveScene() const { return *_active; }
    void SetActiveScene(Scene& scene) { _active = &scene; }
    /// Loaded scenes in load order, the persistent one first.
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return _scenes; }
    /// Destroys the scene's objects at once (disable and destroy hooks run) and forgets the scene.
    void UnloadScene(Scene& scene);

    // Objects.
    /// A new active object, a root of `scene` (the active scene by default) or a child of `parent`.
    Object& CreateObject(std::string name, Object* parent = nullptr, Scene* scene = nullptr);
    /// A new root that belongs to no scene: it and its children get no hooks until AddToScene. Templates and
    /// scene files are built this way so that creation hooks see the whole tree. With `detachedParent` (itself in
    /// no scene) the new object is its last child instead.
    Object& CreateDetached(std::string name, Object* detachedParent = nullptr);
    /// Places a detached root into a scene (or under `parent`), running the hooks of everything now active.
    void AddToScene(Object& detachedRoot, Scene& scene, Object* parent = nullptr);
    /// Asks for destruction at the end of the frame; asking twice is harmless.
    void Destroy(Object& object);
    void Destroy(Component& component);
    void DestroyNow(Object& object);
    void DestroyNow(Component& component);
    void DontDestroyOnLoad(Object& object);
    size_t LiveObjects() const { return _objectSlots.LiveCount(); }

    // Frame steps, called by the run in order. With `pausedOnly` (a paused frame) only what runs while paused
    // takes part; the first-frame hooks of the others wait.
    void RunStarts(bool pausedOnly = false);
    void RunFixedUpdate();
    void RunUpdate(bool pausedOnly = false);
    void RunLateUpdate(bool pausedOnly = false);
    /// An active object that runs while paused exists (Object::SetRunsWhilePaused).
    bool HasPausedRunners();
    void FlushDestroyed();
    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);
    void BroadcastQuit();
    /// Calls the trigger hooks of `target`'s components (created ones, switched on or not) with `other`. Used by
    /// the physics after its step.
    void SendTrigger(Object& target, Object& other, bool enter);
    /// Destroys every scene, the persistent one last; used at shutdown.
    void DestroyAll();

    /// Called when a component with running routines stops being active and enabled or is destroyed.
    void SetRoutineOwnerStopped(std::function<void(Component&)> handler) { _routineOwnerStopped = std::move(handler); }
    void NoteRoutineStarted(Component& owner);
    void NoteRoutineEnded(Component& owner);

    SlotTable<Object>& ObjectSlots() { return _objectSlots; }
    SlotTable<Component>& ComponentSlots() { return _componentSlots; }

private:
    friend class Object;
    friend class Component;

    enum Tick { kFixed, kUpdate, kLate };
    void RefreshActive(Object& object, bool parentActive);
    void RefreshComponent(Component& component);
    void AddTick(Component& component);
    void RemoveTick(Component& component);
    void RunTicks(Tick tick, bool pausedOnly);
    void NoteRunsWhilePaused(Object& object, bool on);
    void CallDestroyHooks(Object& object);
    void ForEachLive(const std::function<void(Component&)>& call);
    void Release(Object& object);

    // The memory of every object: declared first, so that it outlives all of them.
    ObjectPool _objectPool;
    SlotTable<Object> _objectSlots;
    SlotTable<Component> _componentSlots;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::vector<std::unique_ptr<Object>> _detached;  // roots being built, in no scene yet
    Scene* _active = nullptr;
    uint32_t _nextSceneId = 1;

    std::vector<Component*> _ticks[3];
    bool _ticksHaveHoles[3] = {false, false, false};
    std::vector<Handle<Component>> _startQueue;
    std::vector<Handle<Component>> _starting;    // reused each frame
    std::vector<Handle<Object>> _pausedRunners;  // objects marked to run while paused; dead handles pruned
    std::vector<Handle<Object>> _doomedObjects;
    std::vector<Handle<Component>> _doomedComponents;
    std::function<void(Component&)> _routineOwnerStopped;
};

}  // namespace engine
