/*
 * Implements the scene tree's nodes: their storage in the world's pool, their links, transforms
 * and components. A parent owns its children, and a scene owns its roots, so moving a node means
 * moving its owning pointer between lists. Transform setters only mark the subtree dirty, and the
 * world matrix is rebuilt when next read, parents first. Changes to activity or components are
 * passed to the world, which can run hooks before the call returns, so links and fields are set
 * before that step.
 */
#include "engine/core/object.h"

#include <algorithm>
#include <cassert>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace engine {

Object::Object(World& world, std::string name) : _world(world), _name(std::move(name)) {
    _slot = world.ObjectSlots().Insert(this);
}

void* Object::operator new(size_t size, World& world) {
    // The pool hands out slots for an Object, so a larger derived class would not fit.
    assert(size <= sizeof(Object));
    (void)size;
    return world._objectPool.Allocate();
}

void Object::operator delete(void* memory, World& world) {
    world._objectPool.Free(memory);
}

void Object::operator delete(Object* object, std::destroying_delete_t) {
    // The world is read before the destructor runs, because the reference to it is a member of the
    // object being destroyed.
    World& world = object->_world;
    object->~Object();
    world._objectPool.Free(object);
}

Object::~Object() {
    // Children and components go first, so their handles are empty before this object's.
    _children.clear();
    // Slots are erased before any component is freed, so a component's destructor already finds
    // handles to itself and its siblings empty.
    for (auto& component : _components)
        _world.ComponentSlots().Erase(component->_slot);
    _components.clear();
    _world.ObjectSlots().Erase(_slot);
}

void Object::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    // A root has no parent to hold it back, so it counts as being under an active one.
    _world.RefreshActive(*this, _parent ? _parent->_activeInTree : true);
}

void Object::SetRunsWhilePaused(bool on) {
    if (_runsWhilePaused == on) return;
    _runsWhilePaused = on;
    _world.NoteRunsWhilePaused(*this, on);
}

bool Object::RunsWhilePaused() const {
    for (const Object* at = this; at; at = at->_parent)
        if (at->_runsWhilePaused) return true;
    return false;
}

void Object::SetParent(Object* parent, bool keepWorld) {
    if (parent == _parent || parent == this) return;
    for (Object* at = parent; at; at = at->_parent)
        if (at == this) return;  // would make a loop
    // Copied before the links change, since the cached matrix is later rebuilt against the new
    // parent.
    const glm::mat4 world = WorldMatrix();

    auto& from = _parent ? _parent->_children : _scene->_roots;
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& owned) { return owned.get() == this; });
    // Ownership is taken out of the old list first; erasing the entry while it still owned this
    // object would destroy it.
    std::unique_ptr<Object> self = std::move(*it);
    from.erase(it);
    if (parent) {
        parent->_children.push_back(std::move(self));
    } else {
        _scene->_roots.push_back(std::move(self));
    }
    _parent = parent;
    if (parent && parent->_scene != _scene) {
        // The whole subtree takes the new scene, not just the moved object. An explicit stack is
        // used in place of recursion.
        std::vector<Object*> stack{this};
        while (!stack.empty()) {
            Object* at = stack.back();
            stack.pop_back();
            at->_scene = parent->_scene;
            for (auto& child : at->_children)
                stack.push_back(child.get());
        }
    }
    if (keepWorld) {
        const glm::mat4 parentWorld = parent ? parent->WorldMatrix() : glm::mat4(1.0f);
        // Solves parentWorld * local = world. An unturned object at world x 10 with scale 1, put
        // under a parent at x 4 with scale 2, gets local x 3 and scale 0.5.
        const glm::mat4 local = glm::inverse(parentWorld) * world;
        _position = glm::vec3(local[3]);
        // The column lengths are the scale; dividing them out leaves the rotation, whose angles
        // are read in the same XYZ order that LocalMatrix composes.
        _scale = {glm::length(glm::vec3(local[0])), glm::length(glm::vec3(local[1])), glm::length(glm::vec3(local[2]))};
        const glm::mat3 rotation(glm::vec3(local[0]) / _scale.x, glm::vec3(local[1]) / _scale.y,
                                 glm::vec3(local[2]) / _scale.z);
        float x, y, z;
        glm::extractEulerAngleXYZ(glm::mat4(rotation), x, y, z);
        _euler = glm::degrees(glm::vec3(x, y, z));
    }
    MarkTransformDirty();
    // Left until last because hooks may run here and should see the new parent, scene and
    // transform.
    if (_scene) _world.RefreshActive(*this, parent ? parent->_activeInTree : true);
}

int Object::SiblingIndex() const {
    const auto& siblings = _parent ? _parent->_children : _scene->_roots;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

void Object::SetSiblingIndex(int index) {
    auto& siblings = _parent ? _parent->_children : _scene->_roots;
    const int from = SiblingIndex();
    if (from < 0) return;
    // The clamped index is the final position, counted after the removal: in A B C D, moving A to
    // 2 leaves B C D, and inserting at 2 gives B C A D.
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    std::unique_ptr<Object> self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(self));
}

// A plain name matches direct children only. With a path, a child that matches the first name but
// lacks the rest does not end the search: the next sibling of the same name is tried.
Object* Object::FindChild(std::string_view nameOrPath) const {
    const size_t slash = nameOrPath.find('/');
    const std::string_view head = nameOrPath.substr(0, slash);
    for (const auto& child : _children) {
        if (child->_name != head || child->_destroying) continue;
        if (slash == std::string_view::npos) return child.get();
        if (Object* found = child->FindChild(nameOrPath.substr(slash + 1))) return found;
    }
    return nullptr;
}

Object* Object::FindDescendant(std::string_view name) const {
    for (const auto& child : _children) {
        if (child->_name == name && !child->_destroying) return child.get();
        if (Object* found = child->FindDescendant(name)) return found;
    }
    return nullptr;
}

Object& Object::Root() {
    Object* at = this;
    while (at->_parent)
        at = at->_parent;
    return *at;
}

void Object::SetLocalEuler(const glm::vec3& degrees) {
    _euler = degrees;
    MarkTransformDirty();
}

void Object::SetLocalScale(const glm::vec3& scale) {
    _scale = scale;
    MarkTransformDirty();
}

void Object::LocalMatrix(glm::mat4& out) const {
    if (_euler == glm::vec3(0.0f)) {
        // Most objects never turn: skip six sines and two matrix products (thousands of sprites move each frame).
        out = glm::mat4(1.0f);
        out[0][0] = _scale.x;
        out[1][1] = _scale.y;
        out[2][2] = _scale.z;
        out[3] = glm::vec4(_position, 1.0f);
        return;
    }
    const glm::vec3 r = glm::radians(_euler);
    // Read right to left: scale first, then rotate, then move, so the position is not affected by
    // the object's own turn or scale.
    out = glm::translate(glm::mat4(1.0f), _position) * glm::eulerAngleXYZ(r.x, r.y, r.z) *
          glm::scale(glm::mat4(1.0f), _scale);
}

const glm::mat4& Object::RefreshWorldMatrix() const {
    if (_parent) {
        glm::mat4 local;
        LocalMatrix(local);
        // Reading the parent's matrix refreshes every dirty ancestor first. A clean object
        // therefore has only clean ancestors, which is what lets MarkTransformDirty stop early.
        _worldMatrix = _parent->WorldMatrix() * local;
    } else {
        LocalMatrix(_worldMatrix);  // a root's is its local one, written in place
    }
    _worldDirty = false;
    return _worldMatrix;
}

// Needs a parent, and relies on UnturnedWorld having checked this object's own angles. It climbs
// to the root and combines on the way back: a parent at x 10 with scale 2 and a child at x 3 with
// scale 0.5 give x 16 and scale 1.
bool Object::UnturnedChildWorld(glm::vec3& position, glm::vec3& scale) const {
    glm::vec3 parentPosition, parentScale;
    if (!_parent->UnturnedWorld(parentPosition, parentScale)) return false;
    position = parentPosition + parentScale * _position;
    scale = parentScale * _scale;
    return true;
}

void Object::MarkTransformDirty() {
    if (_worldDirty) return;  // children of a dirty object are dirty already
    _worldDirty = true;
    for (auto& child : _children)
        child->MarkTransformDirty();
}

void Object::SetWorldPosition(const glm::vec3& position) {
    _position = _parent ? glm::vec3(glm::inverse(_parent->WorldMatrix()) * glm::vec4(position, 1)) : position;
    MarkTransformDirty();
}

// Adds the angles axis by axis up the tree instead of reading them from the world matrix: z 30 on
// the parent and z 15 here give 45. SetWorldEuler subtracts the same sum, so the two agree.
glm::vec3 Object::WorldEuler() const {
    glm::vec3 euler = _euler;
    for (const Object* at = _parent; at; at = at->_parent)
        euler += at->_euler;
    return euler;
}

void Object::SetWorldEuler(const glm::vec3& degrees) {
    glm::vec3 parentEuler(0.0f);
    for (const Object* at = _parent; at; at = at->_parent)
        parentEuler += at->_euler;
    SetLocalEuler(degrees - parentEuler);
}

// Multiplies the scales up the tree axis by axis, leaving rotations out.
glm::vec3 Object::LossyScale() const {
    glm::vec3 scale = _scale;
    for (const Object* at = _parent; at; at = at->_parent)
        scale *= at->_scale;
    return scale;
}

glm::vec3 Object::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(WorldMatrix()) * glm::vec4(world, 1));
}

Component& Object::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref._object = this;
    ref._slot = _world.ComponentSlots().Insert(&ref);
    _components.push_back(std::move(component));
    // The owner, slot and list entry must be in place by now, as creation hooks can run inside
    // this call. The reference stays valid if a hook attaches more components, since the list
    // holds pointers.
    _world.RefreshComponent(ref);
    return ref;
}

}  // namespace engine
