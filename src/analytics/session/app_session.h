#pragma once

#include "engine/core/component.h"
#include "engine/registry/registry.h"

namespace game {

/// The launch counter in the stored preferences, and the analytics events of the first five launches.
class AppSession : public engine::Component {
public:
    static constexpr const char* PREF_OPEN_COUNT = "OPEN_COUNT";
    static constexpr const char* EVENT_NAME = "Camp_session_{0}";

    /// Once a launch, from start-up.
    static void IncreaseSessionNumber();
    /// The stored count; 0 when absent.
    static int GetSessionNumber();
    /// Logs "Camp_session_<count>" whatever `ready` says: when the service is not ready the event is dropped.
    static void OnFirebaseReady(engine::Component* sender, bool ready);
};

}  // namespace game
