/*
 * Spawns named effects and plays named feedbacks for the level. OnCreate builds the effect
 * templates first and subscribes afterwards, so a message finds them ready. Spawning copies a
 * template, whether asked for by direct call or by message, and OnDestroy removes the templates,
 * which this component owns.
 */
#include "gameplay/camera/fx_factory.h"

#include "engine/animation/feedback_player.h"
#include "engine/content/scene_builder.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/core/world.h"
#include "foundation/bus/services_dispatch.h"
#include "foundation/util/ostra_utilities.h"

namespace game {

void FxFactoryService::Describe(engine::Class<FxFactoryService>& type) {
    type.Field("pos", &FxFactoryService::pos)
        .Field("scale", &FxFactoryService::scale)
        .Field("duration", &FxFactoryService::duration);
}

void FxFactory::Describe(engine::Class<FxFactory>& type) {
    type.Field("_fxPrefabs", &FxFactory::_fxPrefabs).Field("_feedbacks", &FxFactory::_feedbacks);
}

void FxFactory::OnCreate() {
    // Built here rather than read from the file at each spawn: a spawn then copies objects and parses nothing.
    engine::World& world = engine::Run::Current().GetWorld();
    for (const auto& [name, resource] : _fxPrefabs) {
        const engine::BuiltRoots built = engine::BuildFromFile(world, resource);
        if (!built.Ok()) continue;  // logged by the builder; the effect spawns nothing
        // No root at all is refused as well. The roots are destroyed here because nothing else
        // keeps hold of them.
        if (built.roots.size() != 1) {
            engine::Log::Error("[FxFactory] {}: a template has one root, this one has {}", resource,
                               built.roots.size());
            for (engine::Object* root : built.roots)
                world.DestroyNow(*root);
            continue;
        }
        _built[name] = engine::Handle<engine::Object>(built.roots.front());
    }
    // The command is the subscription key here, which leaves `message.name` free to carry the
    // effect's name.
    _spawnSub = ServicesDispatch::Add<FxFactoryService>(FxFactoryService::SpawnFx, [this](FxFactoryService& message) {
                    OnSpawn(message);
                }).Scoped();
    _feedbackSub =
        ServicesDispatch::Add<FxFactoryService>(FxFactoryService::PlayFeedback, [this](FxFactoryService& message) {
            OnFeedback(message);
        }).Scoped();
}

// The templates sit in no scene, so they have to be destroyed by hand. The handle check passes
// over one that is already gone.
void FxFactory::OnDestroy() {
    for (const auto& [name, built] : _built)
        if (engine::Object* kept = built.Get()) engine::Run::Current().GetWorld().DestroyNow(*kept);
    _built.clear();
}

engine::Object* FxFactory::SpawnFx(const std::string& name, glm::vec3 pos) {
    const auto found = _built.find(name);
    engine::Object* kept = found == _built.end() ? nullptr : found->second.Get();
    if (!kept) return nullptr;
    engine::Object* copy = engine::Instantiate(*kept);
    if (!copy) return nullptr;
    // Switches the copy on whatever the template's own active state is.
    copy->SetActive(true);
    copy->SetWorldPosition(pos);
    return copy;
}

// The message's scale replaces the template's, so a default message sets it to 1; a direct SpawnFx
// call keeps the authored scale. The callback runs last and can therefore override both position
// and scale.
void FxFactory::OnSpawn(FxFactoryService& message) {
    engine::Object* copy = SpawnFx(message.name, message.pos);
    if (!copy) return;
    copy->SetLocalScale(message.scale);
    if (message.callback) message.callback(*copy);
    // The default duration is -1, so such a copy stays until something else removes it.
    if (message.duration <= 0.0f) return;
    // A handle, because the copy may be destroyed by others before the time is up.
    const engine::Handle<engine::Object> made(copy);
    OstraUtilities::InvokeRoutine(
        *this,
        [made] {
            if (engine::Object* object = made.Get()) engine::Run::Current().GetWorld().Destroy(*object);
        },
        message.duration);
}

void FxFactory::OnFeedback(FxFactoryService& message) {
    const auto* feedback = _feedbacks.Find(message.name);
    // An unknown name and a feedback player that no longer exists both end in the warning below.
    engine::FeedbackPlayer* player = feedback ? feedback->Get() : nullptr;
    if (!player) {
        engine::Log::Warning("[FxFactory] No feedback '{}'.", message.name);
        return;
    }
    player->Play();
}

}  // namespace game
