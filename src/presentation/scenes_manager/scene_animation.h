#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "presentation/simple_animation/simple_anim_object.h"

namespace engine {
template <class T>
class Class;
}

namespace game::Lumatra::ScenesManager {

/// A screen's show and hide: plays the animation object's show or hide, at once when asked to. Without an
/// animation object it is logged and reports the end at once.
class SceneAnimation : public engine::Component {
public:
    using Callback = std::function<void()>;

    virtual void Show(Callback onEndShow);
    virtual void Hide(Callback onEndHide);

    SimpleAnimation::SimpleAnimObject* AnimObject() const { return _animObject.Get(); }
    void SetAnimObject(SimpleAnimation::SimpleAnimObject* object) { _animObject = object; }
    void SetInstantly(bool show, bool hide) { _showInstantly = show, _hideInstantly = hide; }

    static void Describe(engine::Class<SceneAnimation>& type);

private:
    engine::Handle<SimpleAnimation::SimpleAnimObject> _animObject;
    bool _showInstantly = false;
    bool _hideInstantly = false;
};

}  // namespace game::Lumatra::ScenesManager
