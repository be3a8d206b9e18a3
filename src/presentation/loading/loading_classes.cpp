/*
 * Makes the loading types known to the registry under fixed text names.
 */
#include "presentation/loading/loading_classes.h"

#include "engine/registry/registry.h"
#include "presentation/loading/canvas_safe_area_resizer.h"
#include "presentation/loading/loading_overlay.h"
#include "presentation/loading/loading_screen.h"

namespace game {

void RegisterLoadingClasses(engine::Registry& registry) {
    using TrevikGames::Core::LoadingOverlayConfig;
    // The enumerators go by their own names, Prefab and Scene; the config's _source field has this
    // type.
    registry.RegisterEnum<LoadingOverlayConfig::SourceType>(
        "game::TrevikGames::Core::LoadingOverlayConfig::SourceType",
        {{"Prefab", LoadingOverlayConfig::SourceType::Prefab}, {"Scene", LoadingOverlayConfig::SourceType::Scene}});
    // These names are literals that repeat the full C++ name, so renaming a type or its namespace
    // does not change them.
    registry.Register<LoadingOverlayConfig>("game::TrevikGames::Core::LoadingOverlayConfig");
    registry.Register<TrevikGames::Core::LoadingOverlay>("game::TrevikGames::Core::LoadingOverlay");
    registry.Register<Lumatra::Utils::LoadingScreen>("game::Lumatra::Utils::LoadingScreen");
    registry.Register<CanvasSafeAreaResizer>("game::CanvasSafeAreaResizer");
}

}  // namespace game
