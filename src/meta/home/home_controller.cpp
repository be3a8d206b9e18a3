/*
 * Sets up the home screen and answers its buttons. Co_Start fills the screen in a fixed order:
 * seasonal marks, stage data, music and level text, story, the "GameLoaded" message, the stage
 * badge and, after a short delay, the banner. ShowStageBadge depends on the `_stageData` loaded
 * earlier in that routine. Play, PlayWith and Shop change screens from an ad callback, which may
 * come when this screen is gone, so they reach it through a handle.
 */
#include "meta/home/home_controller.h"

#include <fmt/format.h>

#include "ads/networks/api/ads_utils.h"
#include "analytics/firebase/firebase_manager.h"
#include "analytics/metricbin/tracking_helper.h"
#include "engine/content/data_asset.h"
#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/registry/registry.h"
#include "engine/task/routine.h"
#include "engine/task/waits.h"
#include "foundation/bus/service_messages.h"
#include "foundation/bus/services_dispatch.h"
#include "foundation/constants/const.h"
#include "gameplay/profile/user.h"
#include "gameplay/skins/game_config.h"
#include "gameplay/skins/skin_info_so.h"
#include "gameplay/stage/stage_config_so.h"
#include "level/session/gameplay_controller.h"
#include "meta/common/gameplay_entry.h"
#include "meta/common/screen_leave.h"
#include "meta/home/home_service.h"
#include "presentation/audio/audio_control.h"
#include "presentation/screens/manager.h"

namespace game {
namespace {

namespace ads = TrevikGames::TrevikAds;
using Vx::View::Manager;

constexpr const char* kMusic = "Hunter";
constexpr const char* kXmasCollector = "XmasCollector";
constexpr const char* kSetting = "Setting";
constexpr const char* kShop = "Shop";
constexpr float kBannerDelay = 0.5f;  // seconds, scaled

// Home's starts in this run: the collection opens by itself only at the first.
struct HomeEnterCount {
    int count = 0;
};

void SetActive(const engine::Handle<engine::Object>& object, bool active) {
    // An unset or destroyed object is skipped, so callers pass their handles unchecked.
    if (engine::Object* target = object.Get()) target->SetActive(active);
}

}  // namespace

void HomeController::SkinPieceToggle::Describe(engine::Class<SkinPieceToggle>& type) {
    type.Field("object", &SkinPieceToggle::object).Field("active", &SkinPieceToggle::active);
}

int HomeController::EnterCount() {
    // 0 until Home first starts in this run; Co_Start raises it.
    return engine::PerRun<HomeEnterCount>().count;
}

void HomeController::OnCreate() {
    const engine::Handle<HomeController> self(this);
    _homeMessages = ServicesDispatch::Add<HomeService>([self](HomeService& message) {
                        // HomeCharacter sends NewSkin when it first reveals a freed skin; messages
                        // with another name are ignored here.
                        if (message.name != HomeService::NewSkin) return;
                        if (HomeController* home = self.Get()) SetActive(home->_shopNoti, true);
                    }).Scoped();
}

void HomeController::OnStart() {
    engine::StartRoutine(*this, &HomeController::Co_Start);
}

engine::Task<> HomeController::Co_Start() {
    const int enterCount = ++engine::PerRun<HomeEnterCount>().count;
    SetActive(_xmasNewCharNoti, User::OwnItem(Const::XmasHasNewChar));
    // The button shows while Collect_Xmas is owned and EndCollectXmas is not.
    SetActive(_collectXmasBtn, User::OwnItem(Const::Collect_Xmas) && !User::OwnItem(Const::EndCollectXmas));
    if (enterCount == 1) ShowPopupXmasIfCollectFull();
    // Each entry gives an object and the state it takes in this mode; with the mode off the
    // objects are left as they are.
    if (SkinPieceConfig::IsEnable())
        for (const SkinPieceToggle& toggle : _toggleSkinPieceMode)
            SetActive(toggle.object, toggle.active);
    // A load that throws becomes a null `_stageData`, so the music, the texts and the banner still
    // come up.
    try {
        _stageData = StageConfig_SO::LoadStage(User::StageId());
    } catch (const std::exception& error) {
        engine::Log::Error("[Home] Stage {} did not load: {}", User::StageId(), error.what());
        _stageData = nullptr;
    }
    if (!_stageData) engine::Log::Error("[Home] No stage data for stage {}", User::StageId());
    if (AudioControl* audio = AudioControl::Instance())
        audio->PlayBgm(kMusic, 1.0f, 1.0f, 0.5f, AudioControl::GroupDefaultBgm);
    if (engine::Text* level = _levelDisplay.Get()) level->SetText(fmt::format("LEVEL {}", User::StageDisplay()));
    ShowStory();
    FirebaseManager::LogEvent("Home_Show");
    CallbackService loaded;
    loaded.name = "GameLoaded";
    ServicesDispatch::Execute(loaded);
    ShowStageBadge();
    // The wait is scaled: while the time scale is 0, as RequireInternet sets it when offline, it
    // stands still and the banner comes later.
    co_await engine::Delay(kBannerDelay);
    ShowBannerAd();
}

void HomeController::ShowStory() {
    std::shared_ptr<SkinInfo_SO> progressing;
    // The first skin in load order whose progress range takes in the current stage decides; null
    // entries are passed over and later matches are not looked at.
    for (auto& skin : engine::LoadDataAssets<SkinInfo_SO>(SkinInfo_SO::Folder)) {
        if (skin && skin->InsideProgress(User::StageId())) {
            progressing = skin;
            break;
        }
    }
    if (!progressing) return;
    // A skin whose story has no entry in `_story` shows nothing.
    if (const auto* entry = _story.Find(progressing->Story())) SetActive(*entry, true);
}

// All three stage conditions must hold. With the booster pack on, stage 7 is not counted as hard
// even then, while stage 8 with the same data is; with the pack off, stage 7 is judged like the
// others.
bool HomeController::IsHardStage(const StageData& stage, bool boosterPackLv7, int stageDisplay) {
    return stage.Mode() == E_Mode::Hide && stage.Difficulty() == E_Difficulty::Hard &&
           stage.StartWithItem() != E_ItemType::None && !(boosterPackLv7 && stageDisplay == 7);
}

void HomeController::ShowStageBadge() {
    // Starts as false, so a flag that TryResolve leaves unwritten counts as off.
    bool boosterPack = false;
    GameConfig::TryResolve(Const::Update_0102xx, Const::BoosterPackLv7, boosterPack);
    // Without stage data the level still plays what it can: the plain badge, and no item offer.
    if (_stageData && IsHardStage(*_stageData, boosterPack, User::StageDisplay())) {
        SetActive(_hardStage, true);
        // An item without an icon entry still gets the hard badge, just no icon.
        if (const auto* icon = _itemsIcon.Find(_stageData->StartWithItem())) SetActive(*icon, true);
    } else {
        SetActive(_normalStage, true);
    }
}

void HomeController::ShowBannerAd() {
    // One of the two ad forms is asked for, not both.
    if (NativeAdBridge::ShouldUse()) {
        AdsUtils::ShowNativeAd(NativeAdBridge::LayoutType::Compact);
    } else {
        AdsUtils::ShowBanner(PlacementIDs::Common_Banner, ads::BannerSize::Adaptive, ads::BannerPosition::Bottom);
    }
}

void HomeController::Play() {
    const engine::Handle<HomeController> self(this);
    // Opening the stage is left to the callback, which does nothing once the screen is gone. The
    // tap and the screen change are reported below without regard to how the ad ends.
    AdsUtils::ShowInterstitial(PlacementIDs::Common_Inter, [self] {
        if (HomeController* home = self.Get()) GameplayEntry::Open(*home, "home");
    });
    FirebaseManager::LogEvent("Home_Play_Tap");
    TrackingHelper::ScreenGo(*this, GameplayController::GAMEPLAY_SCENE_NAME, "home_gameplay_btn");
}

void HomeController::PlayWith() {
    const engine::Handle<HomeController> self(this);
    AdsUtils::ShowRewardedAd(PlacementIDs::Common_Reward, [self](bool rewarded) {
        HomeController* home = self.Get();
        // Checked when the ad ends, not at the tap, since the screen's state may have changed
        // meanwhile. Unlike in Play, the screen change is reported inside the callback, so a tap
        // without a reward neither opens the stage nor counts as leaving.
        if (!rewarded || !ScreenLeave::CanLeave(home)) return;
        TrackingHelper::ScreenGo(*home, GameplayController::GAMEPLAY_SCENE_NAME, "home_gameplay_btn");
        GameplayEntry::Open(*home, std::nullopt, true);
    });
}

void HomeController::Setting() {
    // Stands before both the popup and the event, so a refused tap is not logged either.
    if (!ScreenLeave::CanLeave(this)) return;
    Manager::Add(kSetting);
    FirebaseManager::LogEvent("Home_Setting_Tap");
}

void HomeController::Shop() {
    FirebaseManager::LogEvent("Home_Shop_Tap");
    const engine::Handle<HomeController> self(this);
    AdsUtils::ShowInterstitial(PlacementIDs::Common_Inter, [self] {
        // ScreenLeave::Load runs only if Home still exists when the ad calls back; the tap and the
        // screen change are reported either way.
        if (HomeController* home = self.Get()) ScreenLeave::Load(*home, kShop);
    });
    TrackingHelper::ScreenGo(*this, kShop, "home_shop_btn");
}

void HomeController::ShowPopupXmasIfCollectFull() {
    // This is also a registered operation, so it tests the collection itself and does not rely on
    // Co_Start having shown the button.
    if (!User::OwnItem(Const::Collect_Xmas) || !ScreenLeave::CanLeave(this)) return;
    std::string letter;
    // Without a save for this stage, or without a letter in it, `letter` stays empty and the popup
    // opens all the same.
    if (const std::shared_ptr<StageSave> save = User::FindStageSaveByStageDisplay(User::StageDisplay()))
        if (const std::string* found = save->extras.Find(Const::StageSaveCharCollectKey)) letter = *found;
    const engine::Handle<HomeController> self(this);
    Manager::Add(kXmasCollector, letter, {}, [self] {
        HomeController* home = self.Get();
        // The collection may have been completed by the time this runs; the button then goes, by
        // the same rule that Co_Start applies.
        if (home && User::OwnItem(Const::EndCollectXmas)) SetActive(home->_collectXmasBtn, false);
    });
    // The stored flag is cleared along with the visible mark; otherwise the mark would be back at
    // Home's next start.
    User::SetItem(Const::XmasHasNewChar, 0);
    SetActive(_xmasNewCharNoti, false);
}

void HomeController::OnPause(bool paused) {
    // Only going into the pause reports an exit; coming back reports nothing here.
    if (paused) TrackingHelper::ScreenExit(*this);
}

void HomeController::Describe(engine::Class<HomeController>& type) {
    type.Field("_levelDisplay", &HomeController::_levelDisplay)
        .Field("_shopNoti", &HomeController::_shopNoti)
        .Field("_normalStage", &HomeController::_normalStage)
        .Field("_hardStage", &HomeController::_hardStage)
        .Field("_xmasNewCharNoti", &HomeController::_xmasNewCharNoti)
        .Field("_collectXmasBtn", &HomeController::_collectXmasBtn)
        .Field("_toggleSkinPieceMode", &HomeController::_toggleSkinPieceMode)
        .Field("_story", &HomeController::_story)
        .Field("_itemsIcon", &HomeController::_itemsIcon)
        .Operation("Play", &HomeController::Play)
        .Operation("PlayWith", &HomeController::PlayWith)
        .Operation("Setting", &HomeController::Setting)
        .Operation("Shop", &HomeController::Shop)
        .Operation("ShowPopupXmasIfCollectFull", &HomeController::ShowPopupXmasIfCollectFull);
}

}  // namespace game
