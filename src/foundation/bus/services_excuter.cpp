/*
 * Exposes the authored message list to the engine by field name and sends it through the bus,
 * choosing each instance by the sender's run-time class and the entry's name.
 */
#include "foundation/bus/services_excuter.h"

#include "foundation/bus/services_dispatch.h"

namespace game {

void ServiceInfo::Describe(engine::Class<ServiceInfo>& type) {
    type.Field("name", &ServiceInfo::name).Field("sender", &ServiceInfo::sender);
}

void ServicesExcuter::Describe(engine::Class<ServicesExcuter>& type) {
    type.Field("_serviceInfo", &ServicesExcuter::_serviceInfo).Operation("Excute", &ServicesExcuter::Excute);
}

void ServicesExcuter::Excute() {
    // A copy: a handler may edit this component's list.
    const std::vector<ServiceInfo> entries = _serviceInfo;
    for (const ServiceInfo& entry : entries) {
        if (!entry.sender) continue;
        // The entry's name selects the registered instance; the sender's own name is the command
        // its handlers read.
        ServicesDispatch::Execute(entry.sender->ServiceType(), entry.name, *entry.sender);
    }
}

}  // namespace game
