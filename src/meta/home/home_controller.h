#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/registry/ordered_map.h"
#include "engine/task/task.h"
#include "engine/ui/text/text.h"
#include "gameplay/stage/stage_data.h"
#include "gameplay/stage/stage_types.h"
#include "presentation/screens/controller.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

/// The main screen between levels, scene "Home": the level number, a normal or hard badge for the next stage (a
/// hard one offers its start items for a rewarded ad), the story of the skin in progress, the freed characters and
/// notice marks, and the ways on: Play (after an interstitial), Shop (after an interstitial), Setting and the
/// Christmas collection. Once it has started it sends "GameLoaded" for start-up.
///
/// Every answer that comes late (an ad's callback, the banner's wait, the collection's hidden callback) acts on the
/// screen only while Home is still open and has not left (ScreenLeave). The back key does nothing here: Home is the
/// bottom of the stack.
class HomeController : public Vx::View::Controller {
public:
    static constexpr const char* HOME_SCENE_NAME = "Home";

    /// An object switched on or off when the skin-piece feature is on.
    struct SkinPieceToggle {
        static void Describe(engine::Class<SkinPieceToggle>& type);
        engine::Handle<engine::Object> object;
        bool active = false;
    };

    static void Describe(engine::Class<HomeController>& type);

    std::string SceneName() const override { return HOME_SCENE_NAME; }
    void OnKeyBack() override {}

    void Play();
    void PlayWith();
    void Setting();
    void Shop();
    /// Stacks the Christmas collection while "collect_xmas" is owned, with the letter the current level left.
    void ShowPopupXmasIfCollectFull();

    /// How many times Home has started in this run.
    static int EnterCount();
    /// Whether the next stage shows the hard badge: a Hide stage, difficulty Hard, with start items, unless the
    /// level-7 booster pack is on and the displayed level is 7.
    static bool IsHardStage(const StageData& stage, bool boosterPackLv7, int stageDisplay);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnPause(bool paused) override;

private:
    engine::Task<> Co_Start();
    void ShowStory();
    void ShowStageBadge();
    void ShowBannerAd();

    engine::Handle<engine::Text> _levelDisplay;
    engine::Handle<engine::Object> _shopNoti;
    engine::Handle<engine::Object> _normalStage;
    engine::Handle<engine::Object> _hardStage;
    engine::Handle<engine::Object> _xmasNewCharNoti;
    engine::Handle<engine::Object> _collectXmasBtn;
    std::vector<SkinPieceToggle> _toggleSkinPieceMode;
    engine::OrderedMap<std::string, engine::Handle<engine::Object>> _story;  // by the skin's story
    engine::OrderedMap<E_ItemType, engine::Handle<engine::Object>> _itemsIcon;
    std::shared_ptr<StageData> _stageData;

    engine::Subscription _homeMessages;
};

}  // namespace game
