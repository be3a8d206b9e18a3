#include "presentation/presentation_classes.h"

#include "presentation/theme/theme_classes.h"

namespace game {

void RegisterPresentationClasses(engine::Registry& registry) {
    RegisterThemeClasses(registry);
}

}  // namespace game
