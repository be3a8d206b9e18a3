#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/registry/registry.h"
#include "foundation/bus/base_service.h"

namespace game {

/// The player's messages. "Teleport" (`vec3Param`) is sent by worm holes and heard by the player and the camera;
/// "ChangeSkin" reloads the equipped skin; "ToggleWetfoot" (`boolParam`) switches the wet step sound; "Visible" and
/// "InVisible" tell the hunter about the invisibility effect. "Move" and "ToggleFly" are declared and never sent.
class PlayerService : public BaseService<PlayerService> {
public:
    static void Describe(engine::Class<PlayerService>& type);

    static constexpr const char* Move = "Move";
    static constexpr const char* Visible = "Visible";
    static constexpr const char* InVisible = "InVisible";
    static constexpr const char* Teleport = "Teleport";
    static constexpr const char* ChangeSkin = "ChangeSkin";
    static constexpr const char* ToggleFly = "ToggleFly";
    static constexpr const char* ToggleWetfootEvent = "ToggleWetfoot";

    static PlayerService Make(std::string command) {
        PlayerService message;
        message.name = std::move(command);
        return message;
    }
    /// Fills the registered instance with "ToggleWetfoot" and `boolParam` = `isOn` and sends it.
    static void ToggleWetfoot(bool isOn);

    std::string strParam;
    int amount = 0;
    glm::vec3 vec3Param{0.0f};
    bool boolParam = false;
};

}  // namespace game
