#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/registry/registry.h"
#include "foundation/bus/base_service.h"

namespace game {

/// The hunter's messages. "ChangeAnim" (`strParam`) on every animation change; "ForceTele" (`vec3Param`) moves the
/// hunter through its teleport state; "TriggerArea" from a teleport trigger; "SwapMinion" from the swap state, which
/// the player answers with 2 s of immunity. Every sender builds a message of its own.
class EnemyService : public BaseService<EnemyService> {
public:
    static void Describe(engine::Class<EnemyService>& type) {}

    static constexpr const char* ChangeAnim = "ChangeAnim";
    static constexpr const char* ForceTele = "ForceTele";
    static constexpr const char* TriggerArea = "TriggerArea";
    static constexpr const char* SwapMinion = "SwapMinion";

    std::string strParam;
    glm::vec3 vec3Param{0.0f};
};

}  // namespace game
