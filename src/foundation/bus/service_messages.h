#pragma once

#include <string>

#include "foundation/bus/base_service.h"

namespace game {

/// "GameLoaded": the gameplay and home screens have their content up; start-up waits for it.
class CallbackService : public BaseService<CallbackService> {};

/// Debug commands from the level screen to the player.
class DebugService : public BaseService<DebugService> {
public:
    static constexpr const char* Immortal = "Immortal";
    static constexpr const char* Fly = "Fly";
};

/// Lines for the old key/value debug display. Nothing sends or handles it yet.
class OstraDebugService : public BaseService<OstraDebugService> {
public:
    static constexpr const char* AddLog = "AddLog";
    static constexpr const char* ReplaceLog = "ReplaceLog";
    std::string geneStr;
};

}  // namespace game
