/*
 * Passes one registry to each presentation feature's own registration function, so a new feature
 * needs its call added here before scene and data files can name its classes.
 */
#include "presentation/presentation_classes.h"

#include "presentation/audio/audio_classes.h"
#include "presentation/loading/loading_classes.h"
#include "presentation/scenes_manager/scenes_manager_classes.h"
#include "presentation/screens/screen_classes.h"
#include "presentation/simple_animation/simple_animation_classes.h"
#include "presentation/tabs/tabs_classes.h"
#include "presentation/theme/theme_classes.h"
#include "presentation/tween/tween_classes.h"

namespace game {

void RegisterPresentationClasses(engine::Registry& registry) {
    RegisterThemeClasses(registry);
    RegisterTweenClasses(registry);
    RegisterAudioClasses(registry);
    RegisterScreenClasses(registry);
    RegisterLoadingClasses(registry);
    RegisterSimpleAnimationClasses(registry);
    RegisterScenesManagerClasses(registry);
    RegisterTabsClasses(registry);
}

}  // namespace game
