#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <string>

#include "engine/animation/feedback_player.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/registry/ordered_map.h"
#include "engine/registry/registry.h"
#include "foundation/bus/base_service.h"

namespace game {

/// One-shot effects and feedbacks, sent on the named instances "SpawnFx" and "PlayFeedback". `name` is the effect or
/// feedback; `duration` above 0 destroys the spawned copy after that many seconds.
class FxFactoryService : public BaseService<FxFactoryService> {
public:
    static void Describe(engine::Class<FxFactoryService>& type);
    static constexpr const char* SpawnFx = "SpawnFx";
    static constexpr const char* PlayFeedback = "PlayFeedback";

    glm::vec3 pos{0.0f};
    glm::vec3 scale{1.0f};
    std::function<void(engine::Object&)> callback;
    float duration = -1.0f;
};

/// Makes the effects and plays the feedbacks of the level by name. Unknown names spawn or play nothing. Each effect's
/// template is built once, when the factory is created, and kept out of every scene; a spawn copies it.
class FxFactory : public engine::Component {
public:
    static void Describe(engine::Class<FxFactory>& type);

    /// An active copy of the effect at `pos` (world), or null when the name is unknown.
    engine::Object* SpawnFx(const std::string& name, glm::vec3 pos);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnSpawn(FxFactoryService& message);
    void OnFeedback(FxFactoryService& message);

    engine::OrderedMap<std::string, std::string> _fxPrefabs;  // effect name → template resource
    // Effect name → its template built: detached (in no scene, no hooks run), copied by each spawn.
    std::map<std::string, engine::Handle<engine::Object>, std::less<>> _built;
    engine::OrderedMap<std::string, engine::Handle<engine::FeedbackPlayer>> _feedbacks;
    engine::Subscription _spawnSub, _feedbackSub;
};

}  // namespace game
