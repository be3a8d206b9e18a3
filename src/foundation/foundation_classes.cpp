#include "foundation/foundation_classes.h"

#include "engine/registry/registry.h"
#include "foundation/bus/service_messages.h"
#include "foundation/bus/services_excuter.h"
#include "foundation/config/config_sources.h"
#include "foundation/debug/debug_manager.h"
#include "foundation/debug/debug_overlay.h"
#include "foundation/debug/error_logger.h"
#include "foundation/debug/fps_counter.h"
#include "foundation/registry/ostra_container.h"
#include "foundation/sequence/callback_sequence_inspector.h"
#include "foundation/util/enum_registration.h"

namespace game {

void RegisterFoundationClasses(engine::Registry& registry) {
    // Messages, built by class name from scene-authored lists.
    registry.Register<BaseService<>>("game::BaseService").Field("name", &BaseService<>::name);
    registry.Register<CallbackService, BaseService<>>("game::CallbackService");
    registry.Register<DebugService, BaseService<>>("game::DebugService");
    registry.Register<OstraDebugService, BaseService<>>("game::OstraDebugService")
        .Field("geneStr", &OstraDebugService::geneStr);
    registry.Register<ServiceInfo>("game::ServiceInfo");
    registry.Register<ServicesExcuter>("game::ServicesExcuter");

    // Configuration.
    registry.Register<TrevikGames::Core::FallbackSource::FallbackEntry>("game::TrevikGames::Core::FallbackEntry");
    registry.Register<TrevikGames::Core::FallbackSource>("game::TrevikGames::Core::FallbackSource");

    // Named objects and sequences.
    registry.Register<OstraObject>("game::OstraObject");
    registry.Register<CallbackInspector>("game::CallbackInspector");
    registry.Register<CallbackEvent>("game::CallbackEvent").Field("calls", &CallbackEvent::calls);
    registry.Register<CallbackSequenceInspector>("game::CallbackSequenceInspector");
    registry.Register<AutoRotate>("game::AutoRotate");

    // Debug tools.
    RegisterEnumTable<DebugModeFlag>(registry, "game::DebugModeFlag");
    RegisterEnumTable<DebugModeToggle::InteractType>(registry, "game::DebugModeToggle::InteractType");
    RegisterEnumTable<DebugSwitchActive::Modes>(registry, "game::DebugSwitchActive::Modes");
    RegisterEnumTable<LogType>(registry, "game::LogType");
    registry.Register<DebugManager>("game::DebugManager");
    registry.Register<DebugModeToggle>("game::DebugModeToggle");
    registry.Register<DebugSwitchActive>("game::DebugSwitchActive");
    registry.Register<PlatformCheckSwitchActive>("game::PlatformCheckSwitchActive");
    registry.Register<DebugToggleColorDisplay>("game::DebugToggleColorDisplay");
    registry.Register<ErrorDialog>("game::ErrorDialog");
    registry.Register<ToastMessage>("game::ToastMessage");
    registry.Register<DebugSwitchExampleController>("game::DebugSwitchExampleController");
    registry.Register<DebugOverlay>("game::DebugOverlay");
    registry.Register<OstraDebug>("game::OstraDebug");
    registry.Register<ShowFPS>("game::ShowFPS");
    registry.Register<Lumatra::Utils::FPSCounter>("game::Lumatra::Utils::FPSCounter");
}

}  // namespace game
