/*
 * Keeps the scenes, objects and components and drives their hooks. An object starts detached and
 * joins a scene; the activation refresh then creates and enables its components and queues them to
 * start, and once started they enter the tick lists that are walked on each update. Hooks can
 * change the tree while it is being walked, so these loops lean on indices, handles and nulled
 * entries instead of iterators. Destruction is queued until the flush or done at once, and in both
 * cases the disable and destroy hooks run before the memory goes.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "engine/core/component.h"
#include "engine/core/hook_guard.h"
#include "engine/core/object.h"

namespace engine {

// The persistent scene is made first and stays at index 0, which DestroyAll relies on to unload it
// last.
World::World() : _objectPool(sizeof(Object)) {
    _scenes.push_back(std::unique_ptr<Scene>(new Scene(_nextSceneId++, "Persistent", true)));
    _active = _scenes.front().get();
    for (auto& list : _ticks)
        list.reserve(1024);
}

// Run's destructor has normally called DestroyAll by now; the second call then finds empty lists.
World::~World() {
    DestroyAll();
}

Scene& World::CreateScene(std::string name) {
    _scenes.push_back(std::unique_ptr<Scene>(new Scene(_nextSceneId++, std::move(name), false)));
    return *_scenes.back();
}

Scene* World::FindScene(uint32_t id) const {
    for (const auto& scene : _scenes)
        if (scene->_id == id) return scene.get();
    return nullptr;
}

// The persistent scene is never found by name. Of several scenes with the same name, the one
// created first is returned.
Scene* World::FindScene(std::string_view name) const {
    for (const auto& scene : _scenes)
        if (scene->_name == name && !scene->_persistent) return scene.get();
    return nullptr;
}

void World::UnloadScene(Scene& scene) {
    // Roots go newest first so that objects made during a hook are not skipped.
    while (!scene._roots.empty()) {
        Object* last = scene._roots.back().get();
        DestroyNow(*last);
        // DestroyNow returns at once for a root that is already being destroyed, so without this
        // pop the loop would never end.
        if (!scene._roots.empty() && scene._roots.back().get() == last) scene._roots.pop_back();  // already dying
    }
    // The persistent scene is emptied but stays in the list, so there is always a scene to fall
    // back on as the active one.
    if (scene._persistent) return;
    // Copied because the scene dies inside erase_if while the predicate still has later scenes to
    // test. After that only its address is used.
    const uint32_t id = scene._id;
    std::erase_if(_scenes, [id](const auto& owned) { return owned->_id == id; });
    // The newest remaining scene becomes active, or the persistent one when none is left.
    if (_active == &scene) _active = _scenes.back().get();
}

Object& World::CreateObject(std::string name, Object* parent, Scene* scene) {
    Object& object = CreateDetached(std::move(name));
    // A parent decides the scene, and the scene argument is then ignored; with neither, the object
    // joins the active scene as a root.
    AddToScene(object, parent ? parent->GetScene() : (scene ? *scene : ActiveScene()), parent);
    return object;
}

Object& World::CreateDetached(std::string name, Object* detachedParent) {
    // An object made here has no scene until AddToScene is called on its topmost detached
    // ancestor. Under a parent that is already in a scene that call would never reach it, and it
    // would stay inactive.
    if (detachedParent && detachedParent->_scene) throw std::logic_error("CreateDetached under an object in a scene");
    // Owned by a holding list until it joins a scene; the persistent scene's roots are not used for this, as a
    // detached object must not be found or counted as a root.
    auto object = std::unique_ptr<Object>(new (*this) Object(*this, std::move(name)));
    Object& ref = *object;
    if (detachedParent) {
        ref._parent = detachedParent;
        detachedParent->_children.push_back(std::move(object));
    } else {
        _detached.push_back(std::move(object));
    }
    return ref;
}

void World::AddToScene(Object& root, Scene& scene, Object* parent) {
    auto it = std::find_if(_detached.begin(), _detached.end(), [&](const auto& owned) { return owned.get() == &root; });
    // Anything that is not a detached root, such as the child of a detached object, is left as it
    // is.
    if (it == _detached.end()) return;
    std::unique_ptr<Object> owned = std::move(*it);
    _detached.erase(it);
    Scene& target = parent ? *parent->_scene : scene;
    // The whole subtree gets its scene before any hook runs: RefreshActive keeps an object without
    // a scene inactive, and a hook may look at any descendant.
    std::vector<Object*> stack{&root};
    while (!stack.empty()) {
        Object* at = stack.back();
        stack.pop_back();
        at->_scene = &target;
        for (auto& child : at->_children)
            stack.push_back(child.get());
    }
    root._parent = parent;
    root.MarkTransformDirty();
    (parent ? parent->_children : target._roots).push_back(std::move(owned));
    // Last, because this runs hooks, and by now the object must be owned by its new list and
    // linked to its parent. Under an inactive parent nothing is activated and no hook runs.
    RefreshActive(root, parent ? parent->_activeInTree : true);
}

void World::RefreshActive(Object& object, bool parentActive) {
    const bool active = parentActive && object._activeSelf && object._scene && !object._destroying;
    // No change here means no change below, so the walk stops. When a parent is switched on, a
    // child with its own switch off stays inactive and its subtree is not visited.
    if (active == object._activeInTree) return;
    object._activeInTree = active;
    // Hooks may add components or children, or switch this object again: index loops, and stop as soon as the
    // object's state is no longer the one being applied (the nested call has done the rest).
    for (size_t i = 0; i < object._components.size() && object._activeInTree == active; ++i)
        RefreshComponent(*object._components[i]);
    for (size_t i = 0; i < object._children.size() && object._activeInTree == active; ++i)
        RefreshActive(*object._children[i], active);
}

void World::RefreshComponent(Component& component) {
    Object& object = *component._object;
    // OnCreate runs once, the first time the object is active, even if the component itself is
    // disabled. The flag is set before the call so that a nested refresh from inside the hook does
    // not run it again.
    if (object._activeInTree && !component._created && !component._destroying) {
        component._created = true;
        detail::Guarded("OnCreate", [&] { component.OnCreate(); });
    }
    // Worked out after OnCreate, as that hook may have switched the component or its object off.
    const bool live = object._activeInTree && component._enabled && component._created && !component._destroying;
    if (live == component._live) return;
    component._live = live;
    if (live) {
        detail::Guarded("OnEnable", [&] { component.OnEnable(); });
        // OnEnable may have switched the component off again. The nested refresh has then done the
        // disabling, and the component must be neither ticked nor queued.
        if (!component._live) return;
        // A component that has had its OnStart goes straight back to ticking. Otherwise it is
        // queued, and _startQueued keeps it to one entry however often it is switched before the
        // next RunStarts.
        if (component._started) {
            AddTick(component);
        } else if (!component._startQueued) {
            component._startQueued = true;
            _startQueue.emplace_back(&component);
        }
    } else {
        RemoveTick(component);
        // Routines end with their object's activation, not with the component's own switch.
        const bool objectStopped = !object._activeInTree || component._destroying;
        if (objectStopped && component._routines > 0 && _routineOwnerStopped) _routineOwnerStopped(component);
        detail::Guarded("OnDisable", [&] { component.OnDisable(); });
    }
}

// A tick list entry and the component's _tickIndex refer to each other, and a negative index means
// not listed. A component already listed is skipped, so it cannot be ticked twice in one pass.
void World::AddTick(Component& component) {
    for (int tick = kFixed; tick <= kLate; ++tick) {
        if (!(component._hooks & (1 << tick)) || component._tickIndex[tick] >= 0) continue;
        component._tickIndex[tick] = static_cast<int32_t>(_ticks[tick].size());
        _ticks[tick].push_back(&component);
    }
}

// Leaves a hole instead of erasing, as RunTicks may be walking this list, and erasing would shift
// the entries behind it away from their stored indices. RunTicks closes the holes after its pass.
void World::RemoveTick(Component& component) {
    for (int tick = kFixed; tick <= kLate; ++tick) {
        if (component._tickIndex[tick] < 0) continue;
        _ticks[tick][component._tickIndex[tick]] = nullptr;
        component._tickIndex[tick] = -1;
        _ticksHaveHoles[tick] = true;
    }
}

namespace {

// Stable: classes of equal order start in the order they were created. Insertion sort, as nearly every class has
// order 0 and the queue is then already sorted.
void SortByStartOrder(std::vector<Handle<Component>>& queue) {
    for (size_t i = 1; i < queue.size(); ++i) {
        const Component* moving = queue[i].Get();
        // A component that has gone counts as order 0; RunStarts skips it.
        const int order = moving ? moving->StartOrder() : 0;
        size_t at = i;
        while (at > 0) {
            const Component* before = queue[at - 1].Get();
            // Stopping at an equal order is what keeps the sort stable. Orders 0, 0, -1 become -1,
            // 0, 0: the last entry passes both zeros and is rotated to the front.
            if ((before ? before->StartOrder() : 0) <= order) break;
            --at;
        }
        if (at != i) std::rotate(queue.begin() + at, queue.begin() + i, queue.begin() + i + 1);
    }
}

}  // namespace

namespace {
bool TakesPartWhilePaused(const Component& component) {
    return component.UpdatesWhilePaused() || component.GetObject().RunsWhilePaused();
}
}  // namespace

void World::RunStarts(bool pausedOnly) {
    if (_startQueue.empty()) return;
    // Components that a start hook enables are queued in the other vector and wait for the next
    // call, so this loop's vector does not change under it.
    _starting.swap(_startQueue);
    SortByStartOrder(_starting);
    for (auto& handle : _starting) {
        Component* component = handle.Get();
        if (!component) continue;
        if (pausedOnly && !TakesPartWhilePaused(*component)) {
            _startQueue.push_back(handle);  // still queued: it starts in the first frame after the pause
            continue;
        }
        component->_startQueued = false;
        if (!component->_live || component->_started) continue;  // requeued when it is enabled again
        component->_started = true;
        detail::Guarded("OnStart", [&] { component->OnStart(); });
        // OnStart may have switched the component off. It is then listed when it is next enabled,
        // since _started is already set.
        if (component->_live) AddTick(*component);
    }
    _starting.clear();
}

void World::RunTicks(Tick tick, bool pausedOnly) {
    auto& list = _ticks[tick];
    const uint8_t bit = static_cast<uint8_t>(1 << tick);
    const size_t count = list.size();  // those added during the pass wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        Component* component = list[i];
        if (!component) continue;
        if (pausedOnly && !TakesPartWhilePaused(*component)) continue;
        // The hook may destroy this component. RemoveTick then nulls list[i], which is why the
        // entry is compared below before _hooks is read through the pointer.
        switch (tick) {
            case kFixed:
                detail::Guarded("OnFixedUpdate", [&] { component->OnFixedUpdate(); });
                break;
            case kUpdate:
                detail::Guarded("OnUpdate", [&] { component->OnUpdate(); });
                break;
            case kLate:
                detail::Guarded("OnLateUpdate", [&] { component->OnLateUpdate(); });
                break;
        }
        // The base hook clears its bit: a class that does not override it leaves the list for good.
        if (list[i] == component && !(component->_hooks & bit)) {
            list[i] = nullptr;
            component->_tickIndex[tick] = -1;
            _ticksHaveHoles[tick] = true;
        }
    }
    if (!_ticksHaveHoles[tick]) return;
    // Closes the holes in order and renumbers what moves: A, null, C becomes A, C, with C's index
    // going from 2 to 1. Components added during the pass are covered too.
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) continue;
        list[i]->_tickIndex[tick] = static_cast<int32_t>(kept);
        list[kept++] = list[i];
    }
    list.resize(kept);
    _ticksHaveHoles[tick] = false;
}

void World::RunFixedUpdate() {
    RunTicks(kFixed, false);
}
void World::RunUpdate(bool pausedOnly) {
    RunTicks(kUpdate, pausedOnly);
}
void World::RunLateUpdate(bool pausedOnly) {
    RunTicks(kLate, pausedOnly);
}

void World::NoteRunsWhilePaused(Object& object, bool on) {
    if (on) {
        _pausedRunners.emplace_back(&object);
    } else {
        std::erase_if(_pausedRunners, [&](const Handle<Object>& h) { return h.Get() == &object; });
    }
}

bool World::HasPausedRunners() {
    // Handles of objects that have gone are dropped here, so the list does not keep growing with
    // them.
    std::erase_if(_pausedRunners, [](const Handle<Object>& h) { return !h.Get(); });
    for (const auto& runner : _pausedRunners)
        if (const Object* object = runner.Get(); object && object->ActiveInHierarchy() && !object->IsDestroying())
            return true;
    return false;
}

// Only queues: until FlushDestroyed the object stays active and is still ticked. Asking twice does
// no harm, as the second entry finds an empty handle or an object already being destroyed.
void World::Destroy(Object& object) {
    if (object._destroying) return;
    _doomedObjects.emplace_back(&object);
}

void World::Destroy(Component& component) {
    if (component._destroying) return;
    _doomedComponents.emplace_back(&component);
}

void World::FlushDestroyed() {
    // Destroy hooks may ask for more destruction; that waits for the next frame's flush.
    if (!_doomedComponents.empty()) {
        auto doomed = std::move(_doomedComponents);
        _doomedComponents.clear();
        for (auto& handle : doomed)
            if (Component* component = handle.Get()) DestroyNow(*component);
    }
    if (!_doomedObjects.empty()) {
        // Taken after the components are done, so an object queued by one of their destroy hooks
        // above still goes in this flush.
        auto doomed = std::move(_doomedObjects);
        _doomedObjects.clear();
        for (auto& handle : doomed)
            if (Object* object = handle.Get()) DestroyNow(*object);
    }
}

void World::SendTrigger(Object& target, Object& other, bool enter) {
    const Handle<Object> self(target), partner(other);
    // Collected first, as a hook may add or remove components: on the stack for the usual few, so that a trigger
    // touched in play allocates nothing.
    constexpr size_t kFew = 16;
    std::array<Handle<Component>, kFew> few;
    std::vector<Handle<Component>> more;
    size_t count = 0;
    for (const auto& component : target._components) {
        // Only creation is checked, not _live, so a component disabled by its own switch still
        // gets trigger hooks.
        if (!component->_created || component->_destroying) continue;
        if (count < kFew) {
            few[count] = Handle<Component>(component.get());
        } else {
            more.emplace_back(component.get());
        }
        ++count;
    }
    const auto send = [&](const Handle<Component>& handle) {
        Component* component = handle.Get();
        // A hook may destroy either object or switch this one off.
        if (!component || component->_destroying || !self.Get() || !partner.Get() || !target._activeInTree) return;
        if (enter)
            detail::Guarded("OnTriggerEnter", [&] { component->OnTriggerEnter(other); });
        else
            detail::Guarded("OnTriggerExit", [&] { component->OnTriggerExit(other); });
    };
    // With 18 components the first 16 are sent from the array and the other two from the vector,
    // so the order is kept.
    for (size_t i = 0; i < std::min(count, kFew); ++i)
        send(few[i]);
    for (const Handle<Component>& handle : more)
        send(handle);
}

void World::DestroyNow(Component& component) {
    if (component._destroying) return;
    // Set first: RefreshComponent then sees the component as no longer live, and a hook that
    // destroys it again returns at once.
    component._destroying = true;
    RefreshComponent(component);  // runs OnDisable when it was live
    // RefreshComponent stops routines only when the component was live. One disabled by its own
    // switch can still have some running.
    if (component._routines > 0 && _routineOwnerStopped) _routineOwnerStopped(component);
    if (component._created) detail::Guarded("OnDestroy", [&] { component.OnDestroy(); });
    Object& object = *component._object;
    auto it = std::find_if(object._components.begin(), object._components.end(),
                           [&](const auto& owned) { return owned.get() == &component; });
    if (it == object._components.end()) return;
    RemoveTick(component);
    _componentSlots.Erase(component._slot);
    // Taken out of the list before it is deleted, so its destructor runs on return, when the
    // object no longer lists it.
    std::unique_ptr<Component> owned = std::move(*it);
    object._components.erase(it);
}

void World::DestroyNow(Object& object) {
    if (object._destroying) return;
    const Handle<Object> handle(&object);
    object._destroying = true;
    RefreshActive(object, false);  // disable hooks, parents first
    CallDestroyHooks(object);
    if (handle.Get()) Release(object);
}

void World::CallDestroyHooks(Object& object) {
    // Marked before any hook of the parent runs, so a hook that tries to destroy a child is
    // ignored and the child gets its own hooks in the loop below.
    for (auto& child : object._children)
        child->_destroying = true;
    for (size_t i = 0; i < object._components.size(); ++i) {
        Component& component = *object._components[i];
        component._destroying = true;
        RemoveTick(component);
        if (component._routines > 0 && _routineOwnerStopped) _routineOwnerStopped(component);
        // Paired with OnCreate: a component whose object was never active gets neither.
        if (component._created) detail::Guarded("OnDestroy", [&] { component.OnDestroy(); });
    }
    for (size_t i = 0; i < object._children.size(); ++i)
        CallDestroyHooks(*object._children[i]);
}

void World::Release(Object& object) {
    std::vector<std::unique_ptr<Object>>* owner;
    if (object._parent) {
        owner = &object._parent->_children;
    } else if (object._scene) {
        owner = &object._scene->_roots;
    } else {
        owner = &_detached;
    }
    // From the back: unloading a scene destroys its newest root first, so the search ends at once instead of
    // walking every older root for each one (10,000 roots would take 50 million steps).
    auto found =
        std::find_if(owner->rbegin(), owner->rend(), [&](const auto& owned) { return owned.get() == &object; });
    if (found == owner->rend()) return;
    // base() points one past the element found. For A, B, C with C found it is the end, and prev
    // steps back to C.
    auto it = std::prev(found.base());
    std::unique_ptr<Object> doomed = std::move(*it);
    owner->erase(it);
    // Ticks were removed in CallDestroyHooks; the destructor frees the slots of the whole subtree.
}

// Moves the whole tree that holds this object, from its root down. Only the owning list and the
// scene pointers change: no hook runs, and pointers to the objects stay valid. A detached or
// already persistent tree is left alone.
void World::DontDestroyOnLoad(Object& object) {
    Object& root = object.Root();
    if (!root._scene || root._scene->_persistent) return;
    auto& roots = root._scene->_roots;
    auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& owned) { return owned.get() == &root; });
    if (it == roots.end()) return;
    std::unique_ptr<Object> owned = std::move(*it);
    roots.erase(it);
    std::vector<Object*> stack{&root};
    while (!stack.empty()) {
        Object* at = stack.back();
        stack.pop_back();
        at->_scene = &PersistentScene();
        for (auto& child : at->_children)
            stack.push_back(child.get());
    }
    PersistentScene()._roots.push_back(std::move(owned));
}

void World::ForEachLive(const std::function<void(Component&)>& call) {
    std::vector<Handle<Component>> live;
    for (const auto& scene : _scenes) {
        std::vector<Object*> stack;
        // Pushed in reverse so that they pop in authored order: roots A, B give A, then A's
        // children, then B.
        for (auto it = scene->_roots.rbegin(); it != scene->_roots.rend(); ++it)
            stack.push_back(it->get());
        while (!stack.empty()) {
            Object* at = stack.back();
            stack.pop_back();
            for (auto& component : at->_components)
                if (component->_live) live.emplace_back(component.get());
            for (auto it = at->_children.rbegin(); it != at->_children.rend(); ++it)
                stack.push_back(it->get());
        }
    }
    // Checked again at the call, as an earlier hook in the same broadcast may have destroyed or
    // disabled this one.
    for (auto& handle : live)
        if (Component* component = handle.Get(); component && component->_live) call(*component);
}

void World::BroadcastPause(bool paused) {
    ForEachLive([paused](Component& c) { detail::Guarded("OnPause", [&] { c.OnPause(paused); }); });
}

void World::BroadcastFocus(bool focused) {
    ForEachLive([focused](Component& c) { detail::Guarded("OnFocus", [&] { c.OnFocus(focused); }); });
}

void World::BroadcastQuit() {
    ForEachLive([](Component& c) { detail::Guarded("OnQuit", [&] { c.OnQuit(); }); });
}

void World::DestroyAll() {
    // Newest scene first, stopping before index 0: with three scenes i takes the values 2 and 1,
    // and the persistent scene follows on its own.
    for (size_t i = _scenes.size(); i-- > 1;)
        UnloadScene(*_scenes[i]);
    if (!_scenes.empty()) UnloadScene(*_scenes.front());
    while (!_detached.empty()) {
        Object* last = _detached.back().get();
        DestroyNow(*last);
        if (!_detached.empty() && _detached.back().get() == last) _detached.pop_back();
    }
    // Drops what the hooks queued while everything was being destroyed.
    _doomedObjects.clear();
    _doomedComponents.clear();
    _startQueue.clear();
}

// The count tells the disable and destroy paths whether _routineOwnerStopped needs calling at all.
void World::NoteRoutineStarted(Component& owner) {
    ++owner._routines;
}

void World::NoteRoutineEnded(Component& owner) {
    if (owner._routines > 0) --owner._routines;
}

}  // namespace engine
