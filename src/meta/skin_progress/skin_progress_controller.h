#pragma once

#include <any>
#include <memory>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/task/task.h"
#include "engine/ui/text/text.h"
#include "engine/ui/widgets/image.h"
#include "gameplay/skins/skin_info_so.h"
#include "presentation/screens/controller.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

/// "SkinProgress", stacked by the result screen in the first play-through while skins unlock by levels: the skin
/// whose range holds the displayed level fills from the last level's share to this one's. Below 100 % it goes on by
/// itself; at 100 % it reveals the skin and offers it (free or for a rewarded ad). Leaving through its own flow
/// closes it and loads the destination ("Gameplay" or "Home"); so does opening it with no skin in progress.
class SkinProgressController : public Vx::View::Controller {
public:
    static constexpr const char* SKINPROGRESS_SCENE_NAME = "SkinProgress";

    static void Describe(engine::Class<SkinProgressController>& type);

    std::string SceneName() const override { return SKINPROGRESS_SCENE_NAME; }
    void OnActive(const std::any& data) override;
    void OnHidden() override;
    /// The back key does nothing: the screen always leaves toward its destination.
    void OnKeyBack() override {}

    void Reward();
    void ClaimNoAds();
    void NoThs();
    /// Loads the destination as the new main screen.
    void Next();

    const std::string& Destination() const { return _sceneDest; }
    const SkinInfo_SO* Skin() const { return _skinInfo.get(); }

protected:
    void OnStart() override;
    void OnPause(bool paused) override;

private:
    engine::Task<> Co_Start();
    engine::Task<> Co_Reveal(engine::Handle<SkinProgressController> self);
    void PopIn(engine::Object* object);
    void Claim();
    void CloseAndLoadNext();
    /// "stage_id" of the events: the level just won.
    static int PlayedStage();

    engine::Handle<engine::Object> _groupAva;
    engine::Handle<engine::Image> _progressAva;
    engine::Handle<engine::Image> _progressShadow;
    engine::Handle<engine::SkeletonGraphic> _skeleton;
    engine::Handle<engine::Text> _percentText;
    engine::Handle<engine::Image> _light;
    engine::Handle<engine::Image> _title;
    engine::Handle<engine::Object> _claimFree, _claimAds, _noThs;
    std::shared_ptr<SkinInfo_SO> _skinInfo;
    std::string _sceneDest = "Gameplay";
    bool _shouldLoadOnHidden = false;
    bool _rewardPending = false;
};

}  // namespace game
