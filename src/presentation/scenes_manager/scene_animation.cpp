/*
 * Passes a screen's show or hide on to its animation object, together with the callback that
 * reports the end. When no object is set, it logs a warning and calls the callback itself, so a
 * caller waiting for the end is not left hanging.
 */
#include "presentation/scenes_manager/scene_animation.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/registry/registry.h"

namespace game::Lumatra::ScenesManager {

void SceneAnimation::Show(Callback onEndShow) {
    if (SimpleAnimation::SimpleAnimObject* anim = AnimObject()) {
        anim->Show(std::move(onEndShow), _showInstantly);
        return;
    }
    engine::Log::Warning("{} SceneAnimation has no animObject; it shows at once", GetObject().Name());
    // Here the callback runs before Show returns, so callers must be ready for that; an empty one
    // is skipped.
    if (onEndShow) onEndShow();
}

void SceneAnimation::Hide(Callback onEndHide) {
    if (SimpleAnimation::SimpleAnimObject* anim = AnimObject()) {
        anim->Hide(std::move(onEndHide), _hideInstantly);
        return;
    }
    engine::Log::Warning("{} SceneAnimation has no animObject; it hides at once", GetObject().Name());
    if (onEndHide) onEndHide();
}

void SceneAnimation::Describe(engine::Class<SceneAnimation>& type) {
    type.Field("animObject", &SceneAnimation::_animObject)
        .Field("showInstantly", &SceneAnimation::_showInstantly)
        .Field("hideInstantly", &SceneAnimation::_hideInstantly);
}

}  // namespace game::Lumatra::ScenesManager
