/*
 * Wires a screen's canvases and camera to the shared interface camera and gives the screen its
 * default answers to back, show and hide. The manager calls SetupCanvas after pushing the screen
 * and before OnActive, so a screen has its drawing order when its data arrives. Show and Hide only
 * start an animation, and do nothing without one.
 */
#include "presentation/screens/controller.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/registry/registry.h"
#include "presentation/screens/manager_object.h"

namespace game::Vx::View {
namespace {

// Screen-space canvases go onto the interface camera; world-space ones, and those marked to keep theirs, stay.
void PutOnInterfaceCamera(engine::Canvas& canvas, engine::Camera* uiCamera) {
    if (canvas.Mode() == engine::CanvasMode::World || canvas.GetObject().GetComponent<DontChangeCanvasCamera>()) return;
    canvas.SetMode(engine::CanvasMode::ScreenCamera);
    canvas.SetCamera(uiCamera);
}

}  // namespace

void Controller::OnKeyBack() {
    Manager::Close();
}

void Controller::Show() {
    if (SceneAnimation* animation = Animation()) animation->StartShow();
}

void Controller::Hide() {
    if (SceneAnimation* animation = Animation()) animation->StartHide();
}

void Controller::SetupCanvas(int sortingOrder) {
    ManagerObject* object = Manager::Object();
    engine::Camera* uiCamera = object ? object->UICamera() : nullptr;
    // The interface camera draws only in a base camera's stack, so a screen with its own camera
    // must carry it once the background camera is off.
    if (engine::Camera* own = Camera(); own && uiCamera) own->AddOverlay(*uiCamera);
    if (!_canvas) _canvas = GetObject().GetComponentInChildren<engine::Canvas>(true);
    if (engine::Canvas* canvas = _canvas.Get()) {
        canvas->SetSortingOrder(sortingOrder * 10 + 1);
        PutOnInterfaceCamera(*canvas, uiCamera);
    }
    const engine::Scene& scene = GetObject().GetScene();
    // Only canvases on root objects are visited, and their sorting order is left alone.
    for (size_t i = 0; i < scene.RootCount(); ++i)
        if (auto* canvas = scene.Root(i).GetComponent<engine::Canvas>()) PutOnInterfaceCamera(*canvas, uiCamera);
}

void Controller::Describe(engine::Class<Controller>& type) {
    type.Field("m_Canvas", &Controller::_canvas)
        .Field("m_Camera", &Controller::_camera)
        .Field("FullScreen", &Controller::_fullScreen)
        .Field("Animation", &Controller::_animation)
        .Field("m_Shield", &Controller::_shield)
        .Operation("OnKeyBack", &Controller::OnKeyBack)
        .Operation("Show", &Controller::Show)
        .Operation("Hide", &Controller::Hide);
}

void CameraDestroyer::OnDestroy() {
    // Never sets the framework up on the way out of a run.
    if (!Manager::IsSetUp()) return;
    // Puts a base camera back under the interface camera until another main screen brings one.
    if (ManagerObject* object = Manager::Object()) object->ActivateBackgroundCamera(true);
}

}  // namespace game::Vx::View
