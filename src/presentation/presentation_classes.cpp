#include "presentation/presentation_classes.h"

#include "presentation/audio/audio_classes.h"
#include "presentation/theme/theme_classes.h"
#include "presentation/tween/tween_classes.h"

namespace game {

void RegisterPresentationClasses(engine::Registry& registry) {
    RegisterThemeClasses(registry);
    RegisterTweenClasses(registry);
    RegisterAudioClasses(registry);
}

}  // namespace game
