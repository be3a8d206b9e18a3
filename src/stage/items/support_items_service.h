#pragma once

#include <string>

#include "engine/registry/registry.h"
#include "foundation/bus/base_service.h"

namespace game {

class SupportItems;

/// A pickup's effects are being applied to the player: "ApplyEffect" with the item's name, whether it was
/// ad-gated, and the pickup itself. Sent before the effects, so a receiver may still adjust one.
class SupportItemsService : public BaseService<SupportItemsService> {
public:
    static void Describe(engine::Class<SupportItemsService>& type);

    static constexpr const char* ApplyEffect = "ApplyEffect";

    std::string itemName;
    bool requireAds = false;
    /// The pickup that applies, valid during the send (hold a handle to keep it).
    SupportItems* item = nullptr;
};

}  // namespace game
