#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;
class Scene;
class World;

/// The roots a file was built into, detached (in no scene: no hooks have run), in authored order; or the reason
/// the whole file was refused, naming the file, the object and the field, in which case no object was made.
struct BuiltRoots {
    std::vector<Object*> roots;
    std::string error;

    bool Ok() const { return error.empty(); }
};

/// Builds the scene or template file `resourceName` ("scenes/home"; ".json" is added) under the asset folder.
/// A refusal is also logged once.
BuiltRoots BuildFromFile(World& world, std::string_view resourceName);
/// The same from text; `fileName` names it in errors and is the file its references are local to.
BuiltRoots BuildFromText(World& world, std::string_view text, std::string_view fileName);

/// A new copy of the template file's single root under `parent`, or as a root of `scene` (the active scene when
/// neither is given). Creation and enable hooks run inside the call; first-frame hooks wait. Null (logged) when the
/// file is refused.
Object* Instantiate(std::string_view templateName, Object* parent = nullptr, Scene* scene = nullptr);
/// A deep copy of a live object with its children and registered components. References inside the copied tree
/// point at the copy; references outside it are kept. Null (logged) when a component's class is not registered.
Object* Instantiate(const Object& original, Object* parent = nullptr, Scene* scene = nullptr);

/// The trees as scene-file text (the reader's format), references inside them written as ids.
std::string WriteScene(const std::vector<const Object*>& roots);

}  // namespace engine
