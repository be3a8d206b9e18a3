#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

class Scene;
class World;

/// A node of the scene tree: a name, a transform, children and components, all owned by it. Positions are in world
/// units (1 unit is 100 art pixels); rotations are Euler angles in degrees, applied z last as a 2D game turns.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();
    /// Objects live in their world's pool (see World): deleting one gives its slot back there.
    static void operator delete(Object* object, std::destroying_delete_t);

    SlotId HandleId() const { return _slot; }
    Handle<Object> Self() const { return Handle<Object>(const_cast<Object*>(this)); }

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }

    // Activation. Changing it runs the enable and disable hooks of the affected components at once.
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInTree; }
    void SetActive(bool active);
    bool IsDestroying() const { return _destroying; }
    /// A system overlay (a full-screen ad over the game): while the run is paused this object and its children
    /// keep their first-frame, update and late-update hooks, their canvases alone take the pointer, and the frame
    /// is still drawn. Everything else stands still under it. Hooks that run then should read real time.
    void SetRunsWhilePaused(bool on);
    /// This object or one of its parents runs while paused.
    bool RunsWhilePaused() const;

    // The tree. Children are in authored order.
    Object* Parent() const { return _parent; }
    /// Moves this object under `parent` (null: a root of its scene). With `keepWorld` its world transform stays.
    void SetParent(Object* parent, bool keepWorld = true);
    size_t ChildCount() const { return _children.size(); }
    Object& Child(size_t index) const { return *_children[index]; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    /// Depth first in authored order, this object excluded. A path "a/b" walks names level by level.
    Object* FindChild(std::string_view nameOrPath) const;
    Object* FindDescendant(std::string_view name) const;
    Scene& GetScene() const { return *_scene; }
    Object& Root();

    // Local transform, relative to the parent.
    const glm::vec3& LocalPosition() const { return _position; }
    void SetLocalPosition(const glm::vec3& position) {
        _position = position;
        if (!_worldDirty) MarkTransformDirty();
    }
    const glm::vec3& LocalEuler() const { return _euler; }
    void SetLocalEuler(const glm::vec3& degrees);
    const glm::vec3& LocalScale() const { return _scale; }
    void SetLocalScale(const glm::vec3& scale);

    // World transform.
    const glm::mat4& WorldMatrix() const { return _worldDirty ? RefreshWorldMatrix() : _worldMatrix; }
    /// The world position and scale of an object that neither it nor anything above it turns, without building the
    /// world matrix (what drawing thousands of upright sprites needs). False when something turns: use WorldMatrix.
    bool UnturnedWorld(glm::vec3& position, glm::vec3& scale) const {
        if (_euler != glm::vec3(0.0f)) return false;
        if (!_parent) {
            position = _position;
            scale = _scale;
            return true;
        }
        return UnturnedChildWorld(position, scale);
    }
    glm::vec3 WorldPosition() const { return glm::vec3(WorldMatrix()[3]); }
    void SetWorldPosition(const glm::vec3& position);
    glm::vec3 WorldEuler() const;
    void SetWorldEuler(const glm::vec3& degrees);
    glm::vec3 LossyScale() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const { return glm::vec3(WorldMatrix() * glm::vec4(local, 1)); }
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 Right() const { return glm::normalize(glm::vec3(WorldMatrix()[0])); }
    glm::vec3 Up() const { return glm::normalize(glm::vec3(WorldMatrix()[1])); }

    // Components, in the order they were added.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    /// Takes ownership of a component made elsewhere (the class registry) and runs its creation hooks.
    Component& Attach(std::unique_ptr<Component> component);
    size_t ComponentCount() const { return _components.size(); }
    Component& ComponentAt(size_t index) const { return *_components[index]; }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : _components)
            if (auto* match = dynamic_cast<T*>(component.get()); match && !match->IsDestroying()) return match;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : _components)
            if (auto* match = dynamic_cast<T*>(component.get()); match && !match->IsDestroying())
                found.push_back(match);
        return found;
    }
    /// This object first, then its descendants depth first. Inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInTree) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (const auto& child : _children)
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* at = this; at; at = at->_parent)
            if (T* found = at->GetComponent<T>()) return found;
        return nullptr;
    }

private:
    friend class World;
    friend class Scene;
    friend class Component;
    Object(World& world, std::string name);
    static void* operator new(size_t size, World& world);
    static void operator delete(void* memory, World& world);  // when the constructor throws

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !_activeInTree) return;
        for (const auto& component : _components)
            if (auto* match = dynamic_cast<T*>(component.get()); match && !match->IsDestroying())
                found.push_back(match);
        for (const auto& child : _children)
            child->CollectInChildren(found, includeInactive);
    }
    void MarkTransformDirty();
    void LocalMatrix(glm::mat4& out) const;
    const glm::mat4& RefreshWorldMatrix() const;
    bool UnturnedChildWorld(glm::vec3& position, glm::vec3& scale) const;

    // Laid out for the frame's hot loops, which touch thousands of objects. The world's pool starts every object on
    // a cache line: the cached world matrix fills the first, and moving an object (local transform, dirty flag,
    // children to mark) stays within the second.
    mutable glm::mat4 _worldMatrix{1.0f};
    glm::vec3 _position{0.0f};
    glm::vec3 _euler{0.0f};
    glm::vec3 _scale{1.0f};
    mutable bool _worldDirty = true;
    std::vector<std::unique_ptr<Object>> _children;
    // Then what drawing and culling read next.
    Object* _parent = nullptr;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInTree = false;  // set when the object joins a scene
    bool _destroying = false;
    bool _runsWhilePaused = false;
    Scene* _scene = nullptr;
    World& _world;
    SlotId _slot;
    std::vector<std::unique_ptr<Component>> _components;
    std::string _name;
    std::string _tag;
};

}  // namespace engine
