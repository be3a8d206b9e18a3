#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/task/task.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

/// A holder that keeps objects alive across scene loads: what is pushed becomes its child, either for a while (and
/// is then destroyed) or under a key until someone pulls it back. The first holder of a run is the one Instance
/// answers; it survives scene loads itself, and a later one removes itself. Nothing in the game uses it yet.
///
/// Held objects are referred to by checked handles: one destroyed meanwhile reads as empty in what Pull returns.
class DontDestroyHelper : public engine::Component {
public:
    using Held = std::vector<engine::Handle<engine::Object>>;

    static void Describe(engine::Class<DontDestroyHelper>& type);

    /// The run's holder, or null when none has been created (or it is gone).
    static DontDestroyHelper* Instance();

    /// Keeps `t` (as a child of the holder) and destroys it `time` seconds of game time from now.
    void Push(engine::Object& t, float time);
    /// Keeps every object of `t` as a child of the holder and stores them under `key`. A key already held raises
    /// std::invalid_argument, after the objects have moved.
    void Push(const std::string& key, const std::vector<engine::Object*>& t);
    /// The objects stored under `name`, which is then forgotten (they stay children of the holder); none when
    /// nothing is stored under it.
    std::optional<Held> Pull(const std::string& name);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static engine::Task<> Co_DestroyLater(engine::Handle<engine::Object> target, float seconds);

    std::map<std::string, Held> _container;
    bool _isInstance = false;
};

}  // namespace game
