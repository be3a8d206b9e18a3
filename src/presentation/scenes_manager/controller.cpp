/*
 * Connects a screen's scene to the Manager. Creation reports the screen, and the ends of its show
 * and hide animations are reported back through Manager::OnShown and Manager::OnHidden. In
 * between, the Manager calls SetupCanvas and then CreateShield, in that order because the shield
 * depends on the sorting order just given. A small second component switches the manager's
 * background camera off and on with a screen's own camera.
 */
#include "presentation/scenes_manager/controller.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/registry/registry.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/widgets/image.h"
#include "presentation/scenes_manager/manager_object.h"

namespace game::Lumatra::ScenesManager {
namespace {
constexpr float kShieldMargin = 2.0f;  // canvas units past each edge, so no seam shows at the screen's border
}

void Controller::OnCreate() {
    Manager::OnSceneLoaded(*this);
}

void Controller::OnKeyBack() {
    Manager::Close(*this);
}

void Controller::Show() {
    // The animation can outlast the screen, so its callback holds a weak handle and does nothing
    // once the screen is gone.
    const engine::Handle<Controller> self(this);
    if (SceneAnimation* animation = GetSceneAnimation()) {
        animation->Show([self] {
            if (self) Manager::OnShown(*self);
        });
        return;
    }
    // Without an animation the end is reported at once, so the manager runs the same steps for
    // both kinds of screen.
    Manager::OnShown(*this);
}

void Controller::Hide() {
    const engine::Handle<Controller> self(this);
    if (SceneAnimation* animation = GetSceneAnimation()) {
        animation->Hide([self] {
            if (self) Manager::OnHidden(*self);
        });
        return;
    }
    Manager::OnHidden(*this);
}

engine::Canvas* Controller::Canvas() const {
    return _canvases.empty() ? nullptr : _canvases.front().Get();
}

void Controller::SetCanvas(engine::Canvas* canvas) {
    if (_canvases.empty()) {
        _canvases.emplace_back(canvas);
    } else {
        _canvases.front() = canvas;
    }
}

void Controller::SetupCanvas(int sortingOrder) {
    // Canvases are collected only when none were authored or set; a partly filled list is taken as
    // it is.
    if (_canvases.empty())
        for (engine::Canvas* canvas : GetObject().GetComponentsInChildren<engine::Canvas>(true))
            _canvases.emplace_back(canvas);
    ManagerObject* object = Manager::Object();
    engine::Camera* uiCamera = object ? object->UICamera() : nullptr;
    for (const auto& entry : _canvases) {
        engine::Canvas* canvas = entry.Get();
        // A canvas with its own camera is left alone entirely, sorting order included.
        if (!canvas || canvas->AssignedCamera()) continue;
        // With a `sortingOrder` of 20, canvases authored at 0 and 5 end up at 20 and 5.
        if (canvas->SortingOrder() == 0) canvas->SetSortingOrder(sortingOrder);
        canvas->SetCamera(uiCamera);
    }
    if (engine::Camera* own = Camera(); own && uiCamera) own->AddOverlay(*uiCamera);
}

void Controller::CreateShield() {
    engine::Canvas* canvas = Canvas();
    if (!canvas || canvas->SortingOrder() <= 0) return;  // the main screen has none
    if (SceneAnimation* shield = Shield()) {
        shield->Show({});
        return;
    }
    engine::Object& parent = canvas->GetObject();
    engine::Object& backdrop = engine::Run::Current().GetWorld().CreateObject("Shield", &parent);
    // A negative result means there is no layer of that name; the canvas's own layer is used then.
    const int uiLayer = engine::Run::Current().GetPhysics().Layers().FromName("UI");
    backdrop.SetLayer(uiLayer >= 0 ? uiLayer : parent.Layer());
    // First among its siblings, so the popup's content is drawn over it.
    backdrop.SetSiblingIndex(0);
    backdrop.SetLocalScale(glm::vec3(1.0f));
    auto& rect = backdrop.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    // With the anchors stretched to the parent's edges this is extra size: 2 * 2 = 4 units wider
    // and taller, 2 on each side because the pivot is centred.
    rect.SetSizeDelta(glm::vec2(2.0f * kShieldMargin));
    backdrop.AddComponent<engine::Image>().SetColor(Manager::ShieldColor());
}

void Controller::OnValidate() {
    // An authored link is kept; the search only fills an empty one.
    if (!_sceneAnimation) {
        if (SceneAnimation* found = GetObject().GetComponentInChildren<SceneAnimation>(true)) {
            _sceneAnimation = found;
            engine::Log::Info("Auto assign SceneAnimation '" + found->GetObject().Name() + "' to '" +
                              GetObject().Name() + "'");
        }
    }
    if (_canvas)
        engine::Log::Error(
            SceneName() +
            ": Field 'Canvas' has been deprecated. Set reference to scene's canvas in 'Canvases' instead.");
}

void Controller::Describe(engine::Class<Controller>& type) {
    // OnKeyBack and Show are virtual, so calling them through these pointers still reaches a
    // derived screen's override.
    type.Field("sceneAnimation", &Controller::_sceneAnimation)
        .Field("canvases", &Controller::_canvases)
        .Field("m_Camera", &Controller::_camera)
        .Field("m_Shield", &Controller::_shield)
        .Field("m_Canvas", &Controller::_canvas)
        .Operation("OnKeyBack", &Controller::OnKeyBack)
        .Operation("Show", &Controller::Show)
        .Operation("Hide", &Controller::Hide);
}

void ActivateManagerCameraOnDestroy::OnStart() {
    // Manager::Object() would set the framework up on first use, so this is asked first.
    if (!Manager::IsSetUp()) return;
    if (ManagerObject* object = Manager::Object()) object->ToggleBackgroundCamera(false);
}

void ActivateManagerCameraOnDestroy::OnDestroy() {
    // Never sets the framework up on the way out of a run.
    if (!Manager::IsSetUp()) return;
    if (ManagerObject* object = Manager::Object()) object->ToggleBackgroundCamera(true);
}

}  // namespace game::Lumatra::ScenesManager
