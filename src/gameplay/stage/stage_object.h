#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/registry/registry.h"
#include "gameplay/stage/stage_data.h"

namespace game {

class GameplayService;

/// Base of every placeable object of a stage (player, hunter, crowd members, exit door, spawners, pads, holes,
/// cages). A live stage object is listed in `Manager()` in creation order; on the level's "Setup" message it
/// places itself from its record in the stage data and reads its own JSON. Objects created after "Setup" are not
/// placed.
///
/// Deriving classes that override OnCreate call `StageObject::OnCreate()` first. Leaving the list and ending the
/// subscription happen when the component is freed, whatever the deriving class does.
class StageObject : public engine::Component {
public:
    static void Describe(engine::Class<StageObject>& type);

    /// The live stage objects in creation order. Entries of objects destroyed meanwhile read as empty handles.
    static const std::vector<engine::Handle<StageObject>>& Manager();
    /// The first live stage object whose scene object is named `name`, or null.
    static StageObject* FindByName(const std::string& name);
    /// The same, when that first match is a `T`; a match of another class counts as none.
    template <class T>
    static T* FindByName(const std::string& name) {
        return dynamic_cast<T*>(FindByName(name));
    }

    /// Key of the object's record in the stage data.
    int Id() const { return _id; }
    bool IgnoreSetupTransform() const { return _ignoreSetupTransform; }

    /// Places the object from its record: world position and rotation and local scale (unless the object keeps
    /// its scene transform), then its own data when it is an ISetupData.
    virtual void Setup(const StageObjectInfo& info);
    /// Called by the player on contact; nothing in the base.
    virtual void Perform(StageObject& other) {}

    /// Authoring: a record of the object as it stands now.
    StageObjectInfo Export();

protected:
    void OnCreate() override;
    /// The level's messages; the base places the object on "Setup". Deriving classes that hear more override it
    /// and call the base.
    virtual void OnGameplayMessage(GameplayService& message);

    int _id = 0;
    bool _ignoreSetupTransform = false;

private:
    engine::Subscription _gameplay;
    engine::Subscription _listed;  // leaves Manager() when the component is freed
};

/// An abstract scene component with one operation; no class derives from it.
class ObjectAttribute : public engine::Component {
public:
    static void Describe(engine::Class<ObjectAttribute>& type) {}
    virtual void Perform() = 0;
};

}  // namespace game
