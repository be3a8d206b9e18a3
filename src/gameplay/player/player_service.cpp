/*
 * Registers the parameters of the player's messages and sends the wet step switch through the
 * dispatcher's own instance.
 */
#include "gameplay/player/player_service.h"

#include "foundation/bus/services_dispatch.h"

namespace game {

void PlayerService::Describe(engine::Class<PlayerService>& type) {
    type.Field("strParam", &PlayerService::strParam)
        .Field("amount", &PlayerService::amount)
        .Field("vec3Param", &PlayerService::vec3Param)
        .Field("boolParam", &PlayerService::boolParam);
}

void PlayerService::ToggleWetfoot(bool isOn) {
    auto instance = ServicesDispatch::GetInstance<PlayerService>();
    // Name and boolParam are the two members written; the others keep what the instance last held.
    instance->name = ToggleWetfootEvent;
    instance->boolParam = isOn;
    ServicesDispatch::Execute<PlayerService>(*instance);
}

}  // namespace game
