#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "analytics/metricbin/scene_change_events.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/gfx/camera.h"
#include "engine/ui/layout/canvas.h"
#include "presentation/scenes_manager/manager.h"
#include "presentation/scenes_manager/scene_animation.h"

namespace engine {
template <class T>
class Class;
}

namespace game::Lumatra::ScenesManager {

/// Base of the second framework's screens, on a root object of the screen's scene. Its creation puts the screen
/// on top of the manager's list: the first screen (or one loaded alone) is the main screen, any other a popup,
/// which shows with its scene animation. References to the animation, canvases, camera and shield are weak.
class Controller : public engine::Component, public IController {
public:
    std::string SceneName() const override = 0;
    /// Once, when the screen is on the list; `data` is the argument of Load or Add.
    virtual void OnActive(const std::any& data) {}
    /// Plays the show animation; its end reaches the manager.
    virtual void Show();
    /// The hide animation has ended, before the scene unloads; a main screen: the next Load has covered it.
    virtual void OnHidden() {}
    /// The show has ended; a main screen: the transition shield has gone.
    virtual void OnShown() {}
    /// The back key while no shield is up. Closes the screen.
    virtual void OnKeyBack();
    /// The screen above has gone.
    virtual void OnReFocus() {}
    /// Checks the authored links: takes the first scene animation among the children when none is set, and
    /// reports the retired single canvas field.
    virtual void OnValidate();

    /// Plays the hide animation; its end reaches the manager.
    void Hide();
    /// Gives each canvas without a camera the interface camera, and the sorting order when its own is 0.
    void SetupCanvas(int sortingOrder);
    /// A popup's dimming backdrop: the authored shield shown, or a "Shield" image made under the first canvas.
    void CreateShield();

    const std::vector<engine::Handle<engine::Canvas>>& Canvases() const { return _canvases; }
    /// The first canvas; setting it replaces the first one, or adds one.
    engine::Canvas* Canvas() const;
    void SetCanvas(engine::Canvas* canvas);
    engine::Camera* Camera() const { return _camera.Get(); }
    void SetCamera(engine::Camera* camera) { _camera = camera; }
    const std::shared_ptr<Manager::SceneData>& SceneData() const { return _sceneData; }
    void SetSceneData(std::shared_ptr<Manager::SceneData> data) { _sceneData = std::move(data); }
    SceneAnimation* GetSceneAnimation() const { return _sceneAnimation.Get(); }
    void SetSceneAnimation(SceneAnimation* animation) { _sceneAnimation = animation; }
    SceneAnimation* Shield() const { return _shield.Get(); }

    static void Describe(engine::Class<Controller>& type);

protected:
    void OnCreate() override;

private:
    engine::Handle<SceneAnimation> _sceneAnimation;
    std::vector<engine::Handle<engine::Canvas>> _canvases;
    engine::Handle<engine::Camera> _camera;
    std::shared_ptr<Manager::SceneData> _sceneData;
    engine::Handle<SceneAnimation> _shield;
    engine::Handle<engine::Canvas> _canvas;  // retired: canvases are listed in `canvases`
};

/// Put on a screen's own camera: switches the manager's background camera off while that camera lives.
class ActivateManagerCameraOnDestroy : public engine::Component {
protected:
    void OnStart() override;
    void OnDestroy() override;
};

}  // namespace game::Lumatra::ScenesManager
