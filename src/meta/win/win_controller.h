#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/timeline.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/task/routine.h"
#include "engine/task/task.h"
#include "engine/ui/widgets/image.h"
#include "gameplay/skins/skin_info_so.h"
#include "gameplay/stage/stage_types.h"
#include "presentation/screens/controller.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

/// "Win", stacked over a won level in which skin pieces were picked up: its timeline fills the new piece of the
/// shield; when the fourth completes the skin, it reveals the skin and offers to claim and wear it (free for the
/// first skin of the track, else for a rewarded ad). It closes itself and then stacks "Result".
class WinController : public Vx::View::Controller {
public:
    static constexpr const char* WIN_SCENE_NAME = "Win";

    /// One of the four slots of the shield.
    struct ShieldPiece {
        static void Describe(engine::Class<ShieldPiece>& type);
        int Index = 1;                             // 1 to 4
        engine::Handle<engine::Image> PieceImage;  // the cover, shown while the piece is missing
        engine::Handle<engine::Image> GlowImage;
    };

    static void Describe(engine::Class<WinController>& type);

    std::string SceneName() const override { return WIN_SCENE_NAME; }
    void OnActive(const std::any& data) override;
    void OnHidden() override;
    void OnReFocus() override;
    void OnKeyBack() override {}

    /// Claims the skin for a rewarded ad.
    void Reward();
    void ClaimNoAds();
    void NoThs();

    bool CollectAll() const { return _collectAll; }
    /// The position on the piece track of the skin shown; -1 before the start.
    int TrackSkin() const { return _trackSkin; }
    float Duration() const { return _duration; }

protected:
    void OnStart() override;

private:
    engine::Task<> Co_Start();
    engine::Task<> Co_ClaimPanel();
    engine::Task<> Co_Next();
    void Next();
    void PopIn(engine::Object* object);
    /// Closes this screen unless it is already on its way out; under a popup, once the popup has gone.
    void CloseSelf();

    engine::Handle<engine::Object> _claimSkin;
    engine::Handle<engine::Image> _gradientMat;  // its material has "_Blend"
    engine::Handle<engine::Object> _claimAds, _claimNoAds, _noThs;
    engine::Handle<engine::Image> _pieceAva, _pieceAvaGlow;
    engine::Handle<engine::Image> _ava, _smallGlow, _bigGlow;
    engine::Handle<engine::Timeline> _timeline;  // plays by itself from the first frame
    engine::Handle<engine::SkeletonGraphic> _skeletonSkin;
    engine::Handle<engine::Image> _titleClaimSkin;
    std::vector<ShieldPiece> _shieldPieces;
    E_Mode _mode = E_Mode::Hide;
    std::shared_ptr<SkinInfo_SO> _skinInfo;
    bool _collectAll = false;
    bool _confirmNext = false;
    bool _awaitingReward = false;
    bool _closeOnTop = false;  // done while a popup covered it
    bool _figureLoaded = false;
    int _trackSkin = -1;
    float _duration = 0.0f;
    engine::RoutineHandle _claimRoutine;
};

}  // namespace game
