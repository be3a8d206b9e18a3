#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/handle.h"
#include "engine/registry/registry.h"
#include "foundation/bus/base_service.h"
#include "foundation/bus/react_property.h"
#include "gameplay/level/level_types.h"
#include "gameplay/stage/stage_data.h"
#include "gameplay/stage/stage_setup.h"

namespace game {

class CrowdMember;

/// The level's vocabulary: every object of a level talks through this message class. The command is `name`.
/// Senders build a new message, except "Pause", "Resume" and "GameLoaded", which fill and send the registered
/// instance (GamePause, GameResume, GameLoaded).
class GameplayService : public BaseService<GameplayService> {
public:
    static void Describe(engine::Class<GameplayService>& type);

    static constexpr const char* Setup = "Setup";
    static constexpr const char* ChangePhase = "ChangePhase";
    static constexpr const char* ChangeState = "ChangeState";  // declared, never sent
    static constexpr const char* TimeOut = "TimeOut";
    static constexpr const char* Result = "Result";
    static constexpr const char* Revive = "Revive";
    static constexpr const char* ShowJumpScare = "ShowJumpScare";
    static constexpr const char* CollectKey = "CollectKey";
    static constexpr const char* CatchCrowdMember = "CatchCrowdMember";
    static constexpr const char* CalcuResult = "CalcuResult";
    static constexpr const char* JumpPhase = "JumpPhase";
    static constexpr const char* Pause = "Pause";
    static constexpr const char* Resume = "Resume";
    static constexpr const char* Time3sRemain = "Time3sRemain";
    static constexpr const char* Time3sHideRemain = "Time3sHideRemain";
    static constexpr const char* MoveThroughWall = "MoveThroughWall";
    static constexpr const char* GameLoadedEvent = "GameLoaded";

    /// A new message with that command (for `ServicesDispatch::Execute`).
    static GameplayService Make(std::string command) {
        GameplayService message;
        message.name = std::move(command);
        return message;
    }

    /// Fill the registered instance with "Pause" / "Resume" and send it.
    static void GamePause();
    static void GameResume();
    /// The same with "GameLoaded" and `intParam` = `tryAttemp`.
    static void GameLoaded(int tryAttemp);

    glm::vec3 geneVec3{0.0f};  // no sender fills it
    float geneFloat = 0.0f;
    bool geneBool = false;
    engine::Handle<StageSetup> stageSetup;
    E_Phase phase = E_Phase::Notset;
    std::shared_ptr<StageData> stageData;
    std::string geneStr;
    int intParam = 0;
    /// The level's state, shared with its controller, which replaces it at each activation.
    std::shared_ptr<ReactProperty<E_GameState>> state;
    /// The caught member, for "CatchCrowdMember"; valid during the send (hold a handle to keep it).
    CrowdMember* crowdMember = nullptr;
};

/// A stage object took hold of the player: "Perform" with `type` "JumpPad" or "WormHole".
class InteractObjService : public BaseService<InteractObjService> {
public:
    static void Describe(engine::Class<InteractObjService>& type);

    static constexpr const char* Perform = "Perform";

    std::string type;
};

}  // namespace game
