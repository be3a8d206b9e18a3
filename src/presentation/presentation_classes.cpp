#include "presentation/presentation_classes.h"

#include "presentation/loading/loading_classes.h"
#include "presentation/screens/screen_classes.h"

namespace game {

void RegisterPresentationClasses(engine::Registry& registry) {
    RegisterScreenClasses(registry);
    RegisterLoadingClasses(registry);
}

}  // namespace game
