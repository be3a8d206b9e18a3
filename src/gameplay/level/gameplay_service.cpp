/*
 * Describes the message fields and sends the pause, resume and loaded commands, each by filling
 * the registered instance before Execute.
 */
#include "gameplay/level/gameplay_service.h"

#include "foundation/bus/services_dispatch.h"

namespace game {

// stageSetup, stageData, state and crowdMember are left undescribed, so they are reached from C++
// only.
void GameplayService::Describe(engine::Class<GameplayService>& type) {
    type.Field("geneVec3", &GameplayService::geneVec3)
        .Field("geneFloat", &GameplayService::geneFloat)
        .Field("geneBool", &GameplayService::geneBool)
        .Field("phase", &GameplayService::phase)
        .Field("geneStr", &GameplayService::geneStr)
        .Field("intParam", &GameplayService::intParam);
}

// Sets nothing but the command; the other fields stay as GetInstance returned them, so a "Pause"
// handler should not rely on them.
void GameplayService::GamePause() {
    auto instance = ServicesDispatch::GetInstance<GameplayService>();
    instance->name = Pause;
    ServicesDispatch::Execute(*instance);
}

void GameplayService::GameResume() {
    auto instance = ServicesDispatch::GetInstance<GameplayService>();
    instance->name = Resume;
    ServicesDispatch::Execute(*instance);
}

void GameplayService::GameLoaded(int tryAttemp) {
    auto instance = ServicesDispatch::GetInstance<GameplayService>();
    instance->name = GameLoadedEvent;
    instance->intParam = tryAttemp;
    ServicesDispatch::Execute(*instance);
}

void InteractObjService::Describe(engine::Class<InteractObjService>& type) {
    type.Field("type", &InteractObjService::type);
}

}  // namespace game
