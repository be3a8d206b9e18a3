/*
 * Builds a scene and finds roots by a linear walk.
 */
#include "engine/core/scene.h"

#include "engine/core/object.h"

namespace engine {

Scene::Scene(uint32_t id, std::string name, bool persistent)
    : _id(id), _name(std::move(name)), _persistent(persistent) {}

// Defined here, where Object is complete, as deleting the roots needs.
Scene::~Scene() = default;

Object* Scene::FindRoot(std::string_view name) const {
    for (const auto& root : _roots)
        if (root->Name() == name && !root->IsDestroying()) return root.get();
    return nullptr;
}

}  // namespace engine
