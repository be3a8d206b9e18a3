#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/registry/registry.h"
#include "foundation/bus/base_service.h"

namespace game {

/// One authored message: the registered instance's name and the message object, built by class name from the
/// file ({"name": "Menu", "sender": {"$type": "game::GameplayService", "name": "Pause"}}).
struct ServiceInfo {
    static void Describe(engine::Class<ServiceInfo>& type);
    std::string name;
    std::shared_ptr<BaseService<>> sender;
};

/// Sends an authored list of messages when an interface event calls Excute().
class ServicesExcuter : public engine::Component {
public:
    static void Describe(engine::Class<ServicesExcuter>& type);

    /// In list order, hands each sender to the handlers of the named instance of the sender's class. An entry
    /// without a sender is skipped.
    void Excute();

    std::vector<ServiceInfo> _serviceInfo;
};

}  // namespace game
