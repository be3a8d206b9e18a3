#include "gameplay/camera/fx_factory.h"

#include "engine/animation/feedback_player.h"
#include "engine/content/scene_builder.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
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
    _spawnSub = ServicesDispatch::Add<FxFactoryService>(FxFactoryService::SpawnFx, [this](FxFactoryService& message) {
                    OnSpawn(message);
                }).Scoped();
    _feedbackSub =
        ServicesDispatch::Add<FxFactoryService>(FxFactoryService::PlayFeedback, [this](FxFactoryService& message) {
            OnFeedback(message);
        }).Scoped();
}

engine::Object* FxFactory::SpawnFx(const std::string& name, glm::vec3 pos) {
    const std::string* prefab = _fxPrefabs.Find(name);
    if (!prefab) return nullptr;
    engine::Object* copy = engine::Instantiate(*prefab);
    if (!copy) return nullptr;
    copy->SetActive(true);
    copy->SetWorldPosition(pos);
    return copy;
}

void FxFactory::OnSpawn(FxFactoryService& message) {
    engine::Object* copy = SpawnFx(message.name, message.pos);
    if (!copy) return;
    copy->SetLocalScale(message.scale);
    if (message.callback) message.callback(*copy);
    if (message.duration <= 0.0f) return;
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
    engine::FeedbackPlayer* player = feedback ? feedback->Get() : nullptr;
    if (!player) {
        engine::Log::Warning("[FxFactory] No feedback '{}'.", message.name);
        return;
    }
    player->Play();
}

}  // namespace game
