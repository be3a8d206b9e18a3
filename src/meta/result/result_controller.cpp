/*
 * Runs the popup after a level. Co_Start plays the skin-piece strip when there is one to play,
 * then instantiates the panel and subscribes to its buttons. The button handlers check Answerable
 * and log; Next, Replay and Home then hand a step to ChooseAndClose, and OnHidden runs it at once
 * or from the interstitial's callback. ReplayWith instead waits for a rewarded ad and loads the
 * level directly. _chosen shuts out further presses once a step is picked.
 */
#include "meta/result/result_controller.h"

#include "ads/networks/api/ads_utils.h"
#include "analytics/firebase/firebase_manager.h"
#include "analytics/firebase/firebase_remote_config_helper.h"
#include "analytics/metricbin/tracking_helper.h"
#include "engine/content/scene_builder.h"
#include "engine/core/log.h"
#include "engine/gfx/renderer.h"
#include "engine/registry/registry.h"
#include "engine/task/waits.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets/graphic.h"
#include "foundation/constants/const.h"
#include "gameplay/profile/user.h"
#include "gameplay/skins/game_config.h"
#include "level/session/gameplay_controller.h"
#include "meta/result/result_rules.h"
#include "presentation/audio/button_click_log.h"
#include "presentation/screens/manager.h"

namespace game {
namespace {

constexpr const char* kSkinProgress = "SkinProgress";
constexpr const char* kHome = "Home";
constexpr const char* kShowAdStagePlayed = "show_ad_stage_played";

// Raises the rectangle's lower edge by `lift`, keeping its upper edge where it is.
void RaiseLowerEdge(engine::RectTransform& rect, float lift) {
    const glm::vec2 size = rect.SizeDelta();
    const glm::vec2 position = rect.AnchoredPosition();
    rect.SetSizeDelta({size.x, size.y - lift});
    // Cutting the height by `lift` alone would pull the upper edge down by lift * (1 - pivot.y),
    // so the position goes up by that much. With a lift of 100 and a pivot of 0.5 the position
    // rises 50: the top stays and the bottom rises 100.
    rect.SetAnchoredPosition({position.x, position.y + lift * (1.0f - rect.Pivot().y)});
}

// Tweens a rectangle's horizontal anchored position; held weakly, it dies with the rectangle.
engine::Tween SlideX(engine::RectTransform& rect, float to, float seconds) {
    const engine::Handle<engine::RectTransform> weak(&rect);
    return engine::TweenTo([weak] { return weak ? weak->AnchoredPosition().x : 0.0f; },
                           [weak](float x) {
                               // The y is read afresh at each step, so a vertical move made during
                               // the slide is kept.
                               if (weak) weak->SetAnchoredPosition({x, weak->AnchoredPosition().y});
                           },
                           to, seconds)
        .SetTarget(engine::Handle<engine::Component>(&rect));
}

void SetX(engine::Object& object, float x) {
    if (auto* rect = object.GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
}

}  // namespace

void ResultController::OnActive(const std::any& data) {
    // The pointer form of any_cast gives null on a mismatch instead of throwing, so an empty or
    // foreign argument leaves _data as it was.
    if (const auto* sceneData = std::any_cast<SceneData>(&data)) _data = *sceneData;
}

void ResultController::OnStart() {
    // Started as a routine of this screen, so its waits end with the screen; Co_Start relies on
    // that when it uses members after a co_await.
    engine::StartRoutine(*this, &ResultController::Co_Start);
}

void ResultController::OnPause(bool paused) {
    // Only going into pause is tracked; coming back writes nothing.
    if (paused) TrackingHelper::ScreenExit(*this);
}

engine::Task<> ResultController::Co_Start() {
    if (NativeAdBridge::ShouldUse()) AdsUtils::ShowNativeAd(NativeAdBridge::LayoutType::Medium);

    // The strip comes before the panel: with the slide awaited, no panel and no button exists
    // until it has finished.
    if (SkinPieceConfig::IsEnable() && _data.isWin) {
        if (CanvasSkinPiece* strip = _canvasSkin.Get()) {
            strip->GetObject().SetActive(true);
            if (SkinPieceConfig::IsRemain() && _data.playSkinPieceAnim) {
                // Set up with one less than the amount held, so an amount of 3 gives Setup(2),
                // before the slide starts.
                strip->Setup(User::GetItemAmount(Const::SkinIndex) - 1);
                co_await Co_SlidePieceStrip();
            } else if (SkinPieceConfig::IsRemain()) {
                strip->Setup();
            } else {
                strip->Setup(4);
            }
        }
    }

    bool boosterPack = false;
    GameConfig::TryResolve(Const::Update_0102xx, Const::BoosterPackLv7, boosterPack);
    const std::string key = ResultRules::Key(_data);
    const std::string* panel = _scenePrefab.Find(key);
    // This choice overrides the panel found by key, even when the key has one. A key not in the
    // map leaves `panel` null, and a null or empty template makes no panel.
    if (ResultRules::UsesLoseNoBonus(_data.isWin, User::StageId(), boosterPack, User::StageDisplay()))
        panel = &_sceneLoseNoBonus;
    engine::Object* made = panel && !panel->empty()
                               ? engine::Instantiate(*panel, _container ? &_container->GetObject() : &GetObject())
                               : nullptr;
    // Stays empty both when no template was made and when the template has no ResultSetup;
    // OnKeyBack reads that as a popup without buttons.
    _setup = made ? made->GetComponent<ResultSetup>() : nullptr;
    if (!_setup) engine::Log::Error("[Result] No result panel for \"{}\"", key);

    if (NativeAdBridge::ShouldUse()) {
        const glm::ivec2 screen = engine::Renderer::Current().ScreenSize();
        // Only the ratio of the two sizes counts, so pixels will do here, while the result is in
        // canvas units. A 1440 by 2880 screen has the ratio 2.0 and gets 100.
        _lift = ResultRules::NativeAdLift(static_cast<float>(screen.x), static_cast<float>(screen.y));
        if (engine::RectTransform* container = _container.Get()) RaiseLowerEdge(*container, _lift);
    }

    _stageText = std::to_string(User::StageDisplay());
    // A template need not carry all four buttons: a missing one is skipped and its subscription
    // stays empty. The subscriptions are members because the listeners call back into this screen.
    if (ResultSetup* setup = _setup.Get()) {
        if (engine::Button* button = setup->NextBtn()) _next = button->clicked.Subscribe([this] { Next(); });
        if (engine::Button* button = setup->ReplayBtn()) _replay = button->clicked.Subscribe([this] { Replay(); });
        if (engine::Button* button = setup->HomeBtn()) _home = button->clicked.Subscribe([this] { Home(); });
        if (engine::Button* button = setup->ReplayWithBtn())
            _replayWith = button->clicked.Subscribe([this] { ReplayWith(); });
    }
}

// Fades the strip in at x 0 over 0.4 s, holds it for 0.6 s, then slides it out to the left while
// the second object comes in from the right over 0.5 s: 1.5 s in all. Without a CanvasGroup the
// fade is left out. If either object is missing, nothing moves and Co_Start goes straight on to
// the panel.
engine::Task<> ResultController::Co_SlidePieceStrip() {
    CanvasSkinPiece* strip = _canvasSkin.Get();
    engine::Object* nothing = _canvasPieceNothing.Get();
    if (!strip || !nothing) co_return;
    nothing->SetActive(true);
    SetX(*nothing, 1100.0f);
    SetX(strip->GetObject(), 0.0f);
    if (auto* group = strip->GetObject().GetComponent<engine::CanvasGroup>()) {
        group->SetAlpha(0.0f);
        const engine::Handle<engine::CanvasGroup> weak(group);
        co_await engine::TweenTo([weak] { return weak ? weak->Alpha() : 1.0f; },
                                 [weak](float a) {
                                     if (weak) weak->SetAlpha(a);
                                 },
                                 1.0f, 0.4f)
            .SetTarget(engine::Handle<engine::Component>(group))
            .Completion();
    }
    co_await engine::Delay(0.6);
    // Neither slide is awaited, so the two run side by side; the delay below stands for their
    // common length and must change with it.
    if (auto* rect = nothing->GetComponent<engine::RectTransform>()) SlideX(*rect, 0.0f, 0.5f);
    if (auto* rect = strip->GetObject().GetComponent<engine::RectTransform>()) SlideX(*rect, -1100.0f, 0.5f);
    co_await engine::Delay(0.5);
}

void ResultController::LogButton(const std::string& playType, const std::string& to, const std::string& reason,
                                 const std::string& buttonName, const std::string& firebaseEvent) {
    // The button name wins over the outcome: Replay and ReplayWith pass fixed "lose_" names and so
    // are logged under "lose" in either case.
    const std::string screen = buttonName.starts_with("lose") ? "lose" : Outcome();
    // An empty play type, as Home passes, leaves the stored one alone.
    if (!playType.empty()) GameplayController::from() = playType;
    TrackingHelper::ScreenGo(screen, to, reason);
    LogButtonClick({{"button_name", buttonName}, {"screen_name", screen}});
    FirebaseManager::LogEvent(firebaseEvent, Const::FbParams_StageId, _stageText);
}

void ResultController::ChooseAndClose(std::function<void()> step) {
    // The step is stored before Close because OnHidden looks for it there. When another screen is
    // on top, nothing closes here, but the step is kept and the buttons stay shut.
    _chosen = true;
    _onHidden = std::move(step);
    if (Vx::View::Manager::TopController() == this) Vx::View::Manager::Close();
}

void ResultController::Next() {
    if (!Answerable()) return;
    const std::string w = Outcome();
    LogButton("next", GameplayController::GAMEPLAY_SCENE_NAME, "next", w + "_next_btn", "gameplay_win_nextlevel_tap");
    // The skin progress screen comes in between only when NewGame() is 0 and skin pieces are off;
    // it is given the name of the scene to go to. The steps capture nothing of this screen, so
    // they can run after it has gone.
    if (User::NewGame() > 0 || SkinPieceConfig::IsEnable()) {
        ChooseAndClose([] { GameplayController::LoadGameplay(); });
    } else {
        ChooseAndClose(
            [] { Vx::View::Manager::Add(kSkinProgress, std::string(GameplayController::GAMEPLAY_SCENE_NAME)); });
    }
}

void ResultController::Replay() {
    if (!Answerable()) return;
    LogButton("restart", GameplayController::GAMEPLAY_SCENE_NAME, "restart", "lose_restart_btn",
              "gameplay_lose_retry_tap");
    ChooseAndClose([] { GameplayController::LoadGameplay(); });
}

void ResultController::Home() {
    if (!Answerable()) return;
    const std::string w = Outcome();
    // A win logs "win_home_btn" and "gameplay_win_home_tap"; a loss puts "lose" in both places.
    LogButton("", kHome, "home", w + "_home_btn", "gameplay_" + w + "_home_tap");
    // Unlike Next, this also checks the outcome: a loss goes straight home without the skin
    // progress screen.
    if (User::NewGame() > 0 || SkinPieceConfig::IsEnable() || !_data.isWin) {
        ChooseAndClose([] { Vx::View::Manager::Load(kHome); });
    } else {
        ChooseAndClose([] { Vx::View::Manager::Add(kSkinProgress, std::string(kHome)); });
    }
}

void ResultController::ReplayWith() {
    if (!Answerable() || _rewardPending) return;
    LogButton("restart_with", GameplayController::GAMEPLAY_SCENE_NAME, "restart_with", "lose_restart_with_btn",
              "gameplay_lose_retrywith_tap");
    // Blocks a second request while the ad is out. _chosen is not set, since an ad that ends
    // without a reward must leave the buttons usable.
    _rewardPending = true;
    const engine::Handle<ResultController> self(this);
    AdsUtils::ShowRewardedAd(PlacementIDs::Common_Reward, [self](bool rewarded) {
        ResultController* screen = self.Get();
        if (!screen) return;  // the player has left meanwhile: there is no level to replay any more
        // Cleared before the reward is checked, so that the player can try again after an
        // unrewarded ad.
        screen->_rewardPending = false;
        // The other buttons stay live during the ad, so a step may have been chosen by now; it
        // takes precedence over the replay.
        if (!rewarded || !screen->Answerable()) return;
        // Loading replaces the level and drops this popup without its hide.
        Vx::View::Manager::Load(GameplayController::GAMEPLAY_SCENE_NAME, GameplayController::SceneData{true});
    });
}

void ResultController::OnKeyBack() {
    if (_setup || !Answerable()) return;
    // No button event is logged on this way out, but the step still goes through OnHidden like the
    // others.
    ChooseAndClose([] { Vx::View::Manager::Load(kHome); });
}

void ResultController::OnHidden() {
    // A hide that no choice led to has no step and shows no interstitial.
    if (!_onHidden) return;
    // By value: the interstitial may answer after this screen has unloaded.
    std::function<void()> step = std::move(_onHidden);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly; otherwise
    // the check above could let a second hide through.
    _onHidden = nullptr;
    const int showAdStage = FirebaseRemoteConfigHelper::GetInt(kShowAdStagePlayed, 2);
    // With the setting at 2, the win that leaves StageId() at 2 goes on at once, while a loss on
    // stage 2 still asks for the interstitial.
    if (ResultRules::SkipsInterstitial(_data.isWin, User::StageId(), showAdStage)) {
        step();
        return;
    }
    AdsUtils::ShowInterstitial(PlacementIDs::Common_Inter, [step] { step(); });
}

void ResultController::Describe(engine::Class<ResultController>& type) {
    type.Field("_container", &ResultController::_container)
        .Field("_sceneLoseNoBonus", &ResultController::_sceneLoseNoBonus)
        .Field("_canvasSkin", &ResultController::_canvasSkin)
        .Field("_canvasPieceNothing", &ResultController::_canvasPieceNothing)
        .Field("_scenePrefab", &ResultController::_scenePrefab)
        .Operation("Next", &ResultController::Next)
        .Operation("Replay", &ResultController::Replay)
        .Operation("Home", &ResultController::Home)
        .Operation("ReplayWith", &ResultController::ReplayWith);
}

}  // namespace game
