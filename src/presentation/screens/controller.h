#pragma once

#include <any>
#include <string>

#include "analytics/metricbin/tracking_helper.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/gfx/camera.h"
#include "engine/ui/layout/canvas.h"
#include "presentation/screens/manager.h"
#include "presentation/screens/scene_animation.h"

namespace engine {
template <class T>
class Class;
}

namespace game::Vx::View {

/// Base of every screen: sits on a root object of the screen's scene. The manager calls the hooks below as the
/// screen opens, shows, hides and comes back to the top. References to the canvas, camera and animation are weak.
class Controller : public engine::Component, public IController {
public:
    /// The scene's name, to recognise the loading scene.
    std::string SceneName() const override = 0;
    /// Once, when the scene has loaded and the screen is on the stack; `data` is the argument of Load or Add.
    virtual void OnActive(const std::any& data) {}
    /// The screen above has been hidden and unloaded and this one is the top again.
    virtual void OnReFocus() {}
    /// A popup's show animation has ended; a main screen's shield has faded away (only with a fade above 0).
    virtual void OnShown() {}
    /// A popup's hide animation has ended (before its scene unloads); a main screen was replaced by Load.
    virtual void OnHidden() {}
    /// The back key, while no shield is up. Closes the top screen.
    virtual void OnKeyBack();

    /// Start the screen animation's show or hide.
    void Show();
    void Hide();
    void CreateShield() {}
    /// Puts the screen's canvases on the interface camera and its main canvas at `sortingOrder` x 10 + 1.
    void SetupCanvas(int sortingOrder);

    engine::Canvas* Canvas() const { return _canvas.Get(); }
    void SetCanvas(engine::Canvas* canvas) { _canvas = canvas; }
    engine::Camera* Camera() const { return _camera.Get(); }
    void SetCamera(engine::Camera* camera) { _camera = camera; }
    bool FullScreen() const { return _fullScreen; }
    void SetFullScreen(bool on) { _fullScreen = on; }
    SceneAnimation* Animation() const { return _animation.Get(); }
    void SetAnimation(SceneAnimation* animation) { _animation = animation; }
    /// Close has been asked for this screen: it is hiding on its way out (its buttons should no longer act).
    bool IsLeaving() const { return _leaving; }
    void SetLeaving() { _leaving = true; }
    /// The request that opened this screen.
    Manager::Data& Data() { return _data; }
    void SetData(Manager::Data data) { _data = std::move(data); }

    static void Describe(engine::Class<Controller>& type);

private:
    engine::Handle<engine::Canvas> _canvas;
    engine::Handle<engine::Camera> _camera;
    bool _fullScreen = false;
    engine::Handle<SceneAnimation> _animation;
    Manager::Data _data;
    engine::Handle<engine::Object> _shield;  // authored, never read
    bool _leaving = false;
};

/// Switches the background camera back on when the main screen's own camera goes with its scene.
class CameraDestroyer : public engine::Component {
protected:
    void OnDestroy() override;
};

/// A canvas with this keeps its render mode and camera when its screen opens.
class DontChangeCanvasCamera : public engine::Component {};

}  // namespace game::Vx::View
