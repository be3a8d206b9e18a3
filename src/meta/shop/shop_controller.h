#pragma once

#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/registry/asset_ref.h"
#include "engine/registry/curve.h"
#include "engine/registry/ordered_map.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/task/routine.h"
#include "engine/task/task.h"
#include "engine/ui/text/text.h"
#include "engine/ui/widgets/graphic.h"
#include "engine/ui/widgets/image.h"
#include "gameplay/skins/skin_info_so.h"
#include "meta/shop/dust_motes.h"
#include "presentation/screens/controller.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

class ShopService;

/// The shop, scene "Shop": every skin as a ShopElement, the previewed one on a large figure that alternates its
/// poses behind a black flash, dust in the skin's colour, an unlock hint for skins locked by progress, and feature
/// analytics for each visit. Its Back button returns home after an interstitial; the back key does nothing.
class ShopController : public Vx::View::Controller {
public:
    static constexpr const char* SHOP_SCENE_NAME = "Shop";
    static constexpr float FirstPoseDelay = 3.0f;  // seconds before the first pose change
    static constexpr float PoseSeconds = 5.0f;     // seconds each pose is held
    static constexpr float HintSeconds = 1.0f;     // seconds the hint stays before it fades
    static constexpr float HintFadeSeconds = 0.5f;

    static void Describe(engine::Class<ShopController>& type);

    std::string SceneName() const override { return SHOP_SCENE_NAME; }
    void OnKeyBack() override {}

    void Back();
    /// The skin on the big figure, or null before the first preview.
    const std::shared_ptr<SkinInfo_SO>& Previewed() const { return _previewed; }
    /// The hint text for a skin locked by progress.
    static std::string LockHint(const SkinInfo_SO& skin, bool skinPieces);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnPause(bool paused) override;
    void OnDestroy() override;

private:
    void OnPreview(ShopService& message);
    engine::Task<> Co_Dress(std::shared_ptr<SkinInfo_SO> skin, int generation);
    engine::Task<> Co_PerformLoop();
    engine::Task<> Co_Perform(std::string pose);
    engine::Task<> Co_LockNoti(std::string hint);
    void SetFlash(float alpha);

    engine::Handle<engine::SkeletonGraphic> _skeleton;
    engine::Handle<engine::Text> _nameDisplay;
    engine::Handle<engine::Text> _lockNoti;
    engine::Curve _lightCurve;
    engine::Handle<engine::Image> _lightDisplay;
    float _performTime = 0.3f;  // seconds of one flash
    engine::Handle<DustMotes> _dust;
    engine::Handle<engine::CanvasGroup> _lockNotiGroup;
    engine::OrderedMap<std::string, std::string> _outfits;  // skeleton key to the rig's skin

    engine::RoutineHandle _performRoutine;
    engine::RoutineHandle _lockNotiRoutine;
    std::shared_ptr<SkinInfo_SO> _previewed;
    std::shared_ptr<const engine::SkeletonData> _rig;  // the figure's authored data, for outfit skins
    std::string _outfit;                               // the rig's skin worn between poses
    int _dressGeneration = 0;                          // the last preview wins when loads overlap
    float _openedAt = 0.0f;                            // scaled seconds
    engine::Subscription _shopMessages;
};

}  // namespace game
