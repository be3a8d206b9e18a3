#pragma once

#include <string>

#include "engine/registry/registry.h"
#include "foundation/bus/base_service.h"

namespace game {

/// A first-use tutorial was just completed: the command names it ("JumpPadTut", "WormHoleTut"). Every pad or
/// hole of that kind hides its arrow.
class TutorialService : public BaseService<TutorialService> {
public:
    static void Describe(engine::Class<TutorialService>& type) {}

    static constexpr const char* JumpPadTut = "JumpPadTut";
    static constexpr const char* WormHoleTut = "WormHoleTut";

    static TutorialService Make(std::string command) {
        TutorialService message;
        message.name = std::move(command);
        return message;
    }
};

}  // namespace game
