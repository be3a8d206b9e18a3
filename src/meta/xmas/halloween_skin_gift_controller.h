#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/task/task.h"
#include "engine/ui/widgets/image.h"
#include "presentation/screens/controller.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

/// The Halloween skin gift, popup scene "HalloweenSkinGift", stacked at the end of a won level: the skin of the
/// stage appears out of its shadow (1.3 s), pauses, turns into the figure with a burst, and only then (about 3.5 s in)
/// can the popup be closed. Without a Halloween skin for the stage it logs "No skin for stage <id>" and offers no
/// close. The back key does nothing.
class HalloweenSkinGiftController : public Vx::View::Controller {
public:
    static constexpr const char* HALLOWEENSKINGIFT_SCENE_NAME = "HalloweenSkinGift";
    static constexpr float ShadowSeconds = 1.3f;
    static constexpr float HoldSeconds = 0.7f;
    static constexpr float FigureSeconds = 1.5f;

    static void Describe(engine::Class<HalloweenSkinGiftController>& type);

    std::string SceneName() const override { return HALLOWEENSKINGIFT_SCENE_NAME; }
    void OnKeyBack() override {}
    void Close();

protected:
    void OnStart() override;

private:
    engine::Task<> Co_Start();

    engine::Handle<engine::Image> _fill;
    engine::Handle<engine::Image> _shadow;  // filled
    engine::Handle<engine::SkeletonGraphic> _skeletonGraphic;
    engine::Handle<engine::Object> _closeBtn;
    engine::Handle<engine::Object> _eff;
};

}  // namespace game
