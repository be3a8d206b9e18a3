/*
 * Runs one play of a level, from opening the screen to asking for its result. OnActive builds the
 * session and the observable state and subscribes to the message buses; OnStart then launches a
 * coroutine that loads the stage scene beside the screen, announces it, plays the intro and only
 * then turns the state to Playing. From there messages drive it: phases, items and timeouts arrive
 * through ServicesDispatch, and some handlers answer by sending another message. The shared state
 * is the gate that taps, ad callbacks and the countdown check before they act. OnDestroy drops the
 * subscriptions, tweens and stage scene.
 */
#include "level/session/gameplay_controller.h"

#include <cmath>

#include "ads/core/rules/ad_guard.h"
#include "ads/core/types/ads_manager_callbacks.h"
#include "ads/networks/api/ads_utils.h"
#include "ads/networks/api/placement_ids.h"
#include "ads/networks/bridges/native_ad_bridge.h"
#include "analytics/firebase/firebase_manager.h"
#include "analytics/firebase/firebase_remote_config_helper.h"
#include "analytics/metricbin/metricbin_wrapper.h"
#include "analytics/session/remove_config_generic.h"
#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/light/shadow_caster.h"
#include "engine/navigation/nav_surface.h"
#include "engine/scene/scene_manager.h"
#include "engine/task/await_operation.h"
#include "engine/task/waits.h"
#include "engine/text/format.h"
#include "engine/time/clock.h"
#include "engine/ui/layout/rect_transform.h"
#include "foundation/bus/service_messages.h"
#include "foundation/bus/services_dispatch.h"
#include "foundation/constants/const.h"
#include "foundation/debug/build_flags.h"
#include "foundation/registry/ostra_container.h"
#include "foundation/sequence/callback_sequence_inspector.h"
#include "gameplay/profile/user.h"
#include "gameplay/skins/game_config.h"
#include "gameplay/stage/stage_config_so.h"
#include "gameplay/stage/stage_object.h"
#include "level/session/popup_wait.h"
#include "presentation/audio/audio_control.h"
#include "presentation/popup/popup_data.h"
#include "presentation/screens/manager.h"
#include "stage/intro/mode_shower.h"
#include "stage/items/items_spawner.h"
#include "stage/items/support_items.h"
#include "stage/items/support_items_service.h"
#include "stage/tutorial/tutorial_step.h"

namespace game {
namespace {

namespace Ads = TrevikGames::TrevikAds;

// A type of its own for the string, because from() asks engine::PerRun for its storage by type.
struct FromState {
    std::string from;
};

constexpr float kShieldFade = 0.35f;     // seconds of the black shield's fade after loading
constexpr float kIntroCamera = 0.4f;     // seconds of the camera's move in after the intro
constexpr float kCountDownInter = 3.0f;  // seconds of the countdown before the in-level interstitial
constexpr float kBadgeSlide = 0.4f;      // seconds of the skin-piece badge's slide in
constexpr float kBadgeYHide = -386.0f;   // the badge's height under the clock in Hide levels
constexpr float kBadgeYOther = -510.0f;

// The phases a stage has to define: Co_LevelStart goes home if one is missing. Notset is left out,
// being only the value before the first phase.
constexpr E_Phase kPhases[] = {E_Phase::Prepare, E_Phase::Hide, E_Phase::Angry};
constexpr const char* kFlyingTutorial = "You're flying";

// Accepts null, so callers can pass the result of a handle's Get() without checking it first.
void SetShown(engine::Object* object, bool shown) {
    if (object) object->SetActive(shown);
}

// The in-level interstitial may show only when no global rule and no interstitial rule outside the spacing timers'
// group forbids it right now.
bool InLevelInterstitialAllowed() {
    const auto rules = Ads::AdGuard::SearchRules(
        [](const Ads::AdRule& rule) {
            // Tested before format and group, so a global rule counts even if it belongs to the
            // timer group that is filtered out below.
            if (rule.Global()) return true;
            const auto& formats = rule.AffectsFormats();
            const bool interstitial =
                std::find(formats.begin(), formats.end(), Ads::AdFormat::Interstitial) != formats.end();
            return interstitial && rule.Group() != "inter.show.timer";
        },
        Ads::AdGuard::RuleDomain::Show);
    // A single rule that does not pass forbids the ad. An empty check function or one that throws
    // leaves `passed` false, so both count as a refusal.
    for (const Ads::AdRulePtr& rule : rules) {
        bool passed = false;
        try {
            // The first call tests that a check function is set, the second fetches it again and
            // runs it.
            passed = rule->CheckFn() && rule->CheckFn()();
        } catch (const std::exception& error) {
            engine::Log::Warning("[Gameplay] Ad rule {} failed: {}", rule->Key(), error.what());
        }
        if (!passed) return false;
    }
    // Reached only when the collected rules passed or there were none; the config flag can still
    // refuse, with true given as its default.
    return RemoveConfigGeneric::GetValue<bool>("game_config", "show_inter_gameplay", true);
}

}  // namespace

// --- Opening -----------------------------------------------------------------------------------------------------

std::string& GameplayController::from() {
    return engine::PerRun<FromState>().from;
}

std::string GameplayController::From() {
    return from().empty() ? "auto" : from();
}

void GameplayController::LoadGameplay() {
    Vx::View::Manager::Load(GAMEPLAY_SCENE_NAME);
}

void GameplayController::OnActive(const std::any& data) {
    // Tells OnStart that the opening was already done; without it OnStart calls this method itself
    // with empty data.
    _activated = true;
    // The pointer form of any_cast gives null instead of throwing for an empty or differently
    // typed argument, so the default SceneData is used then.
    const auto* sceneData = std::any_cast<SceneData>(&data);
    _sceneData = sceneData ? *sceneData : SceneData{};
    _session = std::make_unique<SessionData>();
    AdsUtils::currentLevel() = User::StageId();
    // Shared ownership, because the Setup message later hands this same property to its receivers.
    _state = std::make_shared<ReactProperty<E_GameState>>(E_GameState::Notset);

    // The handlers capture the raw `this`, so the scoped subscriptions must not outlive the
    // controller; OnDestroy clears the list they are kept in.
    _subscriptions.push_back(ServicesDispatch::Add<GameplayService>([this](GameplayService& message) {
                                 OnGameplayMessage(message);
                             }).Scoped());
    // Only ApplyEffect messages pass. One without an item gives a duration of 0.
    _subscriptions.push_back(ServicesDispatch::Add<SupportItemsService>([this](SupportItemsService& message) {
                                 if (message.name != SupportItemsService::ApplyEffect) return;
                                 OnItemEffect(message.itemName, message.requireAds,
                                              message.item ? message.item->MaxDuration() : 0.0f);
                             }).Scoped());
    _subscriptions.push_back(ServicesDispatch::Add<InteractObjService>([this](InteractObjService& message) {
                                 OnInteract(message);
                             }).Scoped());
    // Serves the two events that carry ad info and revenue; the event subscribed after them has no
    // arguments and needs its own lambda.
    auto adBegins = [this](const Ads::AdInfoPtr&, const Ads::AdRevenuePtr&) { _showAd = true; };
    _subscriptions.push_back(Ads::TrevikAdsManagerCallbacks::OpenAd().OnOpenAdDisplayedEvent.Subscribe(adBegins));
    _subscriptions.push_back(
        Ads::TrevikAdsManagerCallbacks::Interstitial().OnInterstitialDisplayBeginEvent.Subscribe(adBegins));
    _subscriptions.push_back(AdsUtils::OnInterstitialDisplayBegin().Subscribe([this] { _showAd = true; }));

    // The light curve's value at normalised time 1, the end of the range LightPrepare runs
    // through.
    if (StageSetup* setup = _stageSetup.Get()) _lightCycleTime = setup->LightCurve().Evaluate(1.0f);
    // The scare text is visible only in Playing, so a pause hides it as well.
    _subscriptions.push_back(_state
                                 ->Subscription([this](const E_GameState& state) {
                                     if (ScareText* text = _scareText.Get())
                                         text->GetObject().SetActive(state == E_GameState::Playing);
                                 })
                                 .Scoped());
}

void GameplayController::OnStart() {
    // Opened as a scene of its own, outside the screen stack (a development shortcut): it still plays.
    if (!_activated) OnActive({});
    // Runs on its own with this component as owner; OnStart does not wait for it.
    Co_LevelStart().OwnedBy(engine::Handle<engine::Component>(this)).Forget();
}

void GameplayController::OnDestroy() {
    // Goes first, as the handlers behind these subscriptions use the raw pointer to this
    // controller.
    _subscriptions.clear();
    _shieldTween.Kill();
    _badgeTween.Kill();
    _bloodTween.Kill();
    engine::Run& run = engine::Run::Current();
    // Found by id rather than by a kept pointer: 0 means no stage was loaded, and a scene that is
    // already gone simply is not found.
    if (engine::Scene* stage = _stageScene ? run.GetWorld().FindScene(_stageScene) : nullptr)
        run.Scenes().Unload(*stage);
    _stageScene = 0;
}

void GameplayController::SetState(E_GameState state) {
    // Does nothing before OnActive has created the state.
    if (_state) _state->SetValue(state);
}

// --- Level start -------------------------------------------------------------------------------------------------

engine::Task<> GameplayController::FailLevelStart(std::string reason) {
    engine::Log::Error("[Gameplay] The level cannot start: {}; going home", reason);
    // The normal start sends this event too, so whoever listens for the end of loading hears of it
    // on failure as well.
    CallbackService loaded;
    loaded.name = GameplayService::GameLoadedEvent;
    ServicesDispatch::Execute(loaded);
    // A load asked for while this screen still fades in would be refused, leaving a dead black screen.
    co_await engine::WaitUntil([] { return Vx::View::Manager::AtRest(); });
    Vx::View::Manager::Load(HomeScene);
}

engine::Task<> GameplayController::Co_LevelStart() {
    // One ticket is used up per start, before any of the checks below can send the player home.
    if (User::OwnItem(Const::SatanTrialTicker)) User::AddItem(Const::SatanTrialTicker, -1);
    if (engine::Image* shield = _shield.Get()) {
        // Opaque black covers the loading; the fade further down takes it away once the stage is
        // announced.
        shield->SetColor({0, 0, 0, 1});
        shield->GetObject().SetActive(true);
    }
    if (NativeAdBridge::ShouldUse()) {
        AdsUtils::ShowNativeAd(NativeAdBridge::LayoutType::Compact);
    } else {
        AdsUtils::ShowBanner(PlacementIDs::Common_Banner, Ads::BannerSize::Adaptive, Ads::BannerPosition::Bottom);
    }

    if (auto* scare = CallbackSequenceInspector::Find("JumpScare")) {
        // This listener is not in _subscriptions, so it can still be called after the controller
        // is gone. The handle lets it notice that.
        const engine::Handle<GameplayController> self(this);
        scare->onComplete.AddListener([self] {
            if (!self) return;
            // The request comes back to this class through OnGameplayMessage, which passes
            // geneBool on to OnCalcuResult.
            GameplayService calc = GameplayService::Make(GameplayService::CalcuResult);
            calc.geneBool = false;
            ServicesDispatch::Execute(calc);
        });
    }

    // Read before this try is recorded: with it, the streak would always be 0.
    const int winStreak = User::WinStreak();
    std::shared_ptr<StageSave> save = User::FindStageSaveByStageDisplay(User::StageDisplay());
    // Counted and saved before loading starts, so a try that then fails to load still counts.
    save->CountTry();
    User::Save();
    _session->save = save;
    if (engine::Text* label = _levelDisplay.Get()) label->SetText(fmt::format("LEVEL {}", User::StageDisplay()));
    // Only connects the tap. The button itself appears under the same condition one second after
    // play begins.
    if (save->tryAttemp > 2) BindSkipOffer();

    // Every failure from here up to the Setup message awaits FailLevelStart and then returns, so
    // the state stays at InitAsset and play never begins.
    SetState(E_GameState::InitAsset);
    _phase = E_Phase::Notset;
    if (!StageConfig_SO::TryInstance()) {
        co_await FailLevelStart("the stage catalogue did not load");
        co_return;
    }
    _data = StageConfig_SO::LoadStage(User::StageId());
    if (!_data) {
        co_await FailLevelStart(fmt::format("stage {} is not in the catalogue", User::StageId()));
        co_return;
    }
    _session->stageDisplay = _data;

    engine::Run& run = engine::Run::Current();
    // Additive loading keeps the screen's own scene alive next to the stage, which is why the
    // stage has to be unloaded separately in OnDestroy.
    engine::SceneOp load = run.Scenes().Load(_data->ScenePath(), engine::LoadMode::Additive);
    const bool loaded = co_await engine::Await(load);
    // Both are needed: the load has to report success and also has to have produced a scene.
    if (!loaded || !load->GetScene()) {
        co_await FailLevelStart(fmt::format("the stage scene \"{}\" did not load", _data->ScenePath()));
        co_return;
    }
    // Kept before the next checks, because they can still fail with the stage already loaded, and
    // OnDestroy needs the id to unload it.
    _stageScene = load->SceneId();

    StageSetup* setup = _stageSetup.Get();
    Timeline* timeline = _timeline.Get();
    if (!setup || !timeline) {
        co_await FailLevelStart("the screen has no stage rules or clock");
        co_return;
    }
    // Has to come before PhaseGame() and LevelBound() are read below, as it hands the stage's data
    // to the rules.
    setup->Setup(_data);
    // Checked before the clock is initialised, so an incomplete stage ends at home here instead of
    // breaking off in the middle of a level.
    for (E_Phase phase : kPhases) {
        if (!setup->PhaseGame().Find(phase)) {
            co_await FailLevelStart(fmt::format("stage {} has no {} phase", User::StageId(), EnumName(phase)));
            co_return;
        }
    }
    timeline->Initalize();
    _session->mode = _data->Mode();
    _session->difficulty = _data->Difficulty();
    if (GridBlockTracker* tracker = _gridBlockTracker.Get()) {
        // The bounds are set before tracking is switched on, so the tracker never runs with the
        // bounds of nothing.
        tracker->SetBound(setup->LevelBound());
        tracker->IsTracking = true;
    }
    // Uses the value read before this try was recorded, whereas the lose streak on the next line
    // is read only now.
    _session->winStreak = winStreak;
    _session->loseStreak = User::LoseStreak();
    // Placed after the session has its mode, difficulty and both streaks.
    ReportLevelStart();

    GameplayService message = GameplayService::Make(GameplayService::Setup);
    message.stageSetup = setup;
    message.stageData = _data;
    // Receivers get the controller's own state object, not a copy of its value, so they can follow
    // later changes.
    message.state = _state;
    ServicesDispatch::Execute(message);

    // Leaves the receivers of Setup one frame before the level is announced as loaded.
    co_await engine::NextFrame();
    // The end of loading is announced twice: here with the try count, and below as the general
    // callback event that FailLevelStart sends as well.
    GameplayService::GameLoaded(save->tryAttemp);
    CallbackService gameLoaded;
    gameLoaded.name = GameplayService::GameLoadedEvent;
    ServicesDispatch::Execute(gameLoaded);

    _phase = E_Phase::Notset;
    SetState(E_GameState::SpotLight);
    // Also returns to OnChangePhase, where Notset plays nothing and just makes sure the blood
    // overlay is hidden.
    GameplayService notset = GameplayService::Make(GameplayService::ChangePhase);
    notset.phase = E_Phase::Notset;
    ServicesDispatch::Execute(notset);

    if (engine::Image* shield = _shield.Get()) {
        // The fade spans many frames in which the screen can close, so the tween's functions and
        // the code after the wait go through a handle.
        const engine::Handle<engine::Image> image(shield);
        _shieldTween = engine::TweenTo([image] { return image ? image->GetColor().a : 0.0f; },
                                       [image](float a) {
                                           if (image) image->SetColor(image->GetColor().WithAlpha(a));
                                       },
                                       0.0f, kShieldFade)
                           .SetTarget(engine::Handle<engine::Component>(shield));
        co_await _shieldTween.Completion();
        // Faded out, it would still take every tap: a clear image blocks the pointer.
        if (image) image->GetObject().SetActive(false);
    }

    bool boosterPack = false;
    // The flag must both resolve and be true; then the offer needs stage 7, a try count of at
    // least 2 and a pack not yet owned. Waiting for the popup to hide means a pack bought here
    // already counts when OnChangePhase handles Prepare further down.
    if (GameConfig::TryResolve(Const::Update_0102xx, Const::BoosterPackLv7, boosterPack) && boosterPack &&
        User::StageDisplay() == 7 && save->tryAttemp >= 2 && !User::OwnItem(Const::WingAndBoostLv7))
        co_await AddAndWaitHidden("StarterPack");
    bool santa = false;
    if (GameConfig::TryResolve(Const::Update_0102xx, Const::SantaSkin, santa) && santa &&
        User::OwnItem(Const::Collect_Xmas) && !User::OwnItem(Const::ShowPopNotiCollectXmas)) {
        // Marked as shown before the popup opens, so it does not come again even if the level is
        // left while it is still up.
        User::AddItem(Const::ShowPopNotiCollectXmas, 1);
        co_await AddAndWaitHidden("NotiXmasPopup");
    }

    co_await ShowMode();

    // Set before the Prepare message goes out, so its receivers already see a running level.
    SetState(E_GameState::Playing);
    _phase = E_Phase::Prepare;
    GameplayService prepare = GameplayService::Make(GameplayService::ChangePhase);
    prepare.phase = E_Phase::Prepare;
    ServicesDispatch::Execute(prepare);
    if (_session->mode == E_Mode::Hide) {
        // A missing joystick or knob counts the same as a hidden one: the drag hint is played in
        // each of these cases.
        const engine::RectTransform* knob = _joystick ? _joystick->Knob() : nullptr;
        if (!knob || !knob->GetObject().ActiveInHierarchy()) PlayTutorial("DragToMove");
        PlayTutorial("HideInPhaseTut");
    } else if (_session->mode == E_Mode::Hunter) {
        PlayTutorial("HunterTut");
        PlayTutorial("HunterInPhaseTut2");
    }

    // The level already runs during this second; the skip button, the hunter counter and the
    // skin-piece badge come after it.
    co_await engine::Delay(1.0);
    if (save->tryAttemp > 2) SetShown(_skipBtn ? &_skipBtn->GetObject() : nullptr, true);
    if (_session->mode == E_Mode::Hunter) {
        if (HunterCounter* counter = _hunterCounter.Get()) counter->Setup();
    }
    FirebaseManager::LogEvent(fmt::format("gameplay_start_stage_{}", User::StageId()));
    if (engine::ParticleEmitter* ghosts = _ghostEffect.Get(); ghosts && ghosts->GetObject().ActiveInHierarchy())
        ghosts->Play();
    if (SkinPieceConfig::IsRemain()) SlideSkinPieceBadgeIn();
}

engine::Task<> GameplayController::ShowMode() {
    // Hide levels have two panels, "Hard" for hard difficulty and "Hide" for the rest, while
    // Hunter levels use "Hunter" at any difficulty. Other modes keep null and get no panel, but
    // the camera move and the clock below follow in all cases.
    const char* intro = nullptr;
    if (_session && _session->mode == E_Mode::Hide)
        intro = _session->difficulty == E_Difficulty::Hard ? "Hard" : "Hide";
    else if (_session && _session->mode == E_Mode::Hunter)
        intro = "Hunter";
    if (ModeShower* shower = intro ? ModeShower::Find(intro) : nullptr) {
        // The panel can disappear while its intro plays, so it is checked again before being
        // hidden.
        const engine::Handle<ModeShower> panel(shower);
        co_await shower->Show();
        if (panel) panel->GetObject().SetActive(false);
    } else if (intro) {
        engine::Log::Warning("[Gameplay] No intro panel \"{}\": the level goes on without it", intro);
    }
    if (CameraControl* camera = _cameraControl.Get()) camera->SetupCamera(kIntroCamera);
    // Waits as long as the camera moves, so the clock appears when the camera has arrived.
    co_await engine::Delay(kIntroCamera);
    SetShown(_countDownDisplay.Get(), true);
}

void GameplayController::SlideSkinPieceBadgeIn() {
    engine::Object* badge = _skinPieceUI.Get();
    if (!badge) return;
    badge->SetActive(true);
    auto* rect = badge->GetComponent<engine::RectTransform>();
    if (!rect) return;
    const float y = _session->mode == E_Mode::Hide ? kBadgeYHide : kBadgeYOther;
    // The height is set at once and x is left alone: where the layout puts the badge horizontally
    // is where the slide starts, and 0 is where it ends.
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
    const engine::Handle<engine::RectTransform> handle(rect);
    // The setter reads the current y on each step, so the slide changes x alone.
    _badgeTween = engine::TweenTo([handle] { return handle ? handle->AnchoredPosition().x : 0.0f; },
                                  [handle](float x) {
                                      if (handle) handle->SetAnchoredPosition({x, handle->AnchoredPosition().y});
                                  },
                                  0.0f, kBadgeSlide)
                      .SetTarget(engine::Handle<engine::Component>(rect));
}

void GameplayController::ShowSkinPieceBadge(bool show) {
    SetShown(_skinPieceUI.Get(), show);
}

void GameplayController::PlayTutorial(const std::string& name) {
    // A step that is not found is logged and skipped; the level goes on without the hint.
    if (TutorialStep* step = TutorialStep::Find(name)) {
        step->Play();
        return;
    }
    engine::Log::Warning("[Gameplay] No tutorial step \"{}\"", name);
}

// --- The skip offer ----------------------------------------------------------------------------------------------

void GameplayController::BindSkipOffer() {
    engine::Button* skip = _skipBtn.Get();
    // The flag keeps a second call from subscribing again, which would run OnSkipTapped twice for
    // one tap.
    if (!skip || _skipBound) return;
    _skipBound = true;
    _subscriptions.push_back(skip->clicked.Subscribe([this] { OnSkipTapped(); }));
}

void GameplayController::OnSkipTapped() {
    // A tap counts only while the level runs (not over a catch, an offer or after the end).
    if (State() != E_GameState::Playing) return;
    // With the state at Pause, a second tap is turned away by the check above, and the answers
    // below can tell that the offer is still open.
    SetState(E_GameState::Pause);
    GameplayService::GamePause();
    const engine::Handle<GameplayController> self(this);
    auto popup = std::make_shared<PopupData>(
        PopupType::ADS_NO, "DO YOU WANT TO SKIP LEVEL",
        [self] {
            if (self) self->OnSkipAccepted();
        },
        [self] {
            if (self) self->OnSkipDeclined();
        });
    popup->showEyes = true;
    if (AudioControl* audio = AudioControl::Instance()) {
        audio->PauseGroup(AudioControl::GroupDefaultBgm);
        audio->PlayOneShot("Pop up show");
    }
    // The music paused above is resumed by this callback given to the manager; neither of the two
    // answers does it.
    Vx::View::Manager::Add("Popup", popup, {}, [] {
        if (AudioControl* audio = AudioControl::Instance()) audio->ResumeGroup(AudioControl::GroupDefaultBgm);
    });
}

void GameplayController::OnSkipAccepted() {
    // An answer counts only while the offer's pause lasts, so once the level is running again a
    // late or repeated answer has no effect.
    if (State() != E_GameState::Pause) return;
    TrevikGames::Tracking::MetricbinWrapper::LogEvent("button_click",
                                                      {{"button_name", "skip_ok_btn"}, {"screen_name", "gameplay"}});
    const engine::Handle<GameplayController> self(this);
    AdsUtils::ShowInterFakeReward(PlacementIDs::Inter_Fake_Reward, [self](bool rewarded) {
        // Checked again because time passes during the ad: the controller may be gone or the state
        // may have moved on.
        if (!self || self->State() != E_GameState::Pause) return;
        // A reward ends the level through SendResult without resuming it; without one the level
        // continues just as after a declined offer.
        if (rewarded) {
            self->_session->skip_used += 1;
            self->SendResult(true);
            if (engine::Button* button = self->_skipBtn.Get()) button->GetObject().SetActive(false);
        } else {
            self->SetState(E_GameState::Playing);
            GameplayService::GameResume();
        }
    });
}

void GameplayController::OnSkipDeclined() {
    if (State() != E_GameState::Pause) return;
    TrevikGames::Tracking::MetricbinWrapper::LogEvent(
        "button_click", {{"button_name", "skip_cancel_btn"}, {"screen_name", "gameplay"}});
    SetState(E_GameState::Playing);
    GameplayService::GameResume();
}

// --- Frame -------------------------------------------------------------------------------------------------------

void GameplayController::OnUpdate() {
    // The session exists only after OnActive, so earlier frames have nothing to update.
    if (!_session) return;
    if (State() == E_GameState::Playing) {
        if (Player* player = _player.Get())
            player->MoveDir = Player::DirectionFromAxis(engine::Run::Current().GetInput().Axis());
    }
    // Not tied to the Playing state, so loading and the intro add to the time too.
    _session->play_time_sec += engine::Time::DeltaTime();
    if (BuildFlags::IsDebugBuild()) UpdateDebugReadings();
}

// --- Messages ----------------------------------------------------------------------------------------------------

void GameplayController::OnGameplayMessage(GameplayService& message) {
    // ChangePhase and CalcuResult are also sent by this class itself and arrive here like those of
    // other senders.
    const std::string& name = message.name;
    if (name == GameplayService::ChangePhase) {
        OnChangePhase(message);
    } else if (name == GameplayService::MoveThroughWall) {
        OnMoveThroughWall(message.geneBool);
    } else if (name == GameplayService::Time3sHideRemain) {
        OnTime3sHideRemain();
    } else if (name == GameplayService::TimeOut) {
        // Running out of time asks for a result only in Hunter levels; in other modes this
        // controller does not react to it.
        if (_session && _session->mode == E_Mode::Hunter) {
            GameplayService calc = GameplayService::Make(GameplayService::CalcuResult);
            ServicesDispatch::Execute(calc);
        }
    } else if (name == GameplayService::ShowJumpScare) {
        OnShowJumpScare();
    } else if (name == GameplayService::CalcuResult) {
        OnCalcuResult(message.geneBool);
    } else if (name == GameplayService::Result) {
        OnResultMessage(message);
    }
}

void GameplayController::OnChangePhase(const GameplayService& message) {
    _phase = message.phase;
    // Before a session exists the mode is taken to be Hide.
    const E_Mode mode = _session ? _session->mode : E_Mode::Hide;
    if (_phase == E_Phase::Hide) {
        // A value of 1 schedules the navigation rebuild and, in Hide levels, plays the scare text.
        // With 2, a Hunter level asks for its result instead, while a Hide level does neither.
        if (message.intParam == 1) {
            engine::CallLater(*this, [this] { RecaculateNav(); }, 1.0);
            if (mode == E_Mode::Hide) {
                if (ScareText* text = _scareText.Get()) text->Play();
            }
        } else if (message.intParam > 1 && mode == E_Mode::Hunter) {
            GameplayService calc = GameplayService::Make(GameplayService::CalcuResult);
            ServicesDispatch::Execute(calc);
        }
        if (mode == E_Mode::Hide) PlayTutorial("RunTut");
        // Hunter levels get their start item in this phase, Hide levels already in Prepare below.
        if (_sceneData.startWithItem && mode == E_Mode::Hunter && _data)
            ItemsSpawner::ApplyItemEffect(_data->StartWithItem());
        if (AudioControl* audio = AudioControl::Instance()) audio->TogglePauseBgm(true);
    } else if (_phase == E_Phase::Prepare) {
        if (_sceneData.startWithItem && mode == E_Mode::Hide && _data) {
            // The start item takes precedence: the pack's items on stage 7 are applied only when
            // this branch was not taken.
            ItemsSpawner::ApplyItemEffect(_data->StartWithItem());
        } else if (User::OwnItem(Const::WingAndBoostLv7) && User::StageDisplay() == 7) {
            // Both item types travel in one combined flag value, so a single call applies the two.
            ItemsSpawner::ApplyItemEffect(E_ItemType::Coca | E_ItemType::SpecialNoAds);
        }
    }
    // Evaluated on every phase change, so leaving Angry hides the overlay without a step of its
    // own.
    SetShown(_bloodScreenEff.Get(), _phase == E_Phase::Angry);
}

void GameplayController::OnMoveThroughWall(bool through) {
    for (const auto& [name, wall] : OstraObject::Entries()) {
        OstraObject* object = wall.Get();
        // Entries whose object is gone and objects of other groups are passed over; a wall without
        // a shadow caster is logged and the remaining walls are still handled.
        if (!object || object->Group() != "Wall") continue;
        auto* caster = object->GetObject().GetComponent<engine::ShadowCaster>();
        if (!caster) {
            engine::Log::Error("LightTilemapCollider2D not found on wall {}", object->GetObject().Name());
            continue;
        }
        // Flying over the walls, the torch is not cut by them: the player sees where the flight goes.
        caster->SetEnabled(!through);
    }
}

void GameplayController::LightPrepare(float normalTime) {
    StageSetup* setup = _stageSetup.Get();
    if (!setup) return;
    // Clamped so that the splash alpha stays between 0 and 1. A curve value of 0.25, for instance,
    // leaves the splash at alpha 0.75.
    const float v = std::clamp(setup->LightCurve().Evaluate(normalTime), 0.0f, 1.0f);
    if (engine::Image* splash = _pingpongSplash.Get()) splash->SetColor(splash->GetColor().WithAlpha(1.0f - v));
    // insert() reports true only when the name is new, so the sound plays once although this
    // method can be called many times past 0.8.
    if (normalTime > 0.8f && _boolFlags.insert("Power outage").second) {
        if (AudioControl* audio = AudioControl::Instance()) audio->PlayOneShot("Power outage");
    }
    // Begins just short of 1, so the final lighting does not depend on a call with exactly 1.
    if (normalTime > 0.99f) {
        SetShown(_pingpongSplash ? &_pingpongSplash->GetObject() : nullptr, false);
        // The remote value replaces the curve's own, which serves as the default.
        const float intensity = FirebaseRemoteConfigHelper::GetFloat("light_intensity", v);
        if (engine::GlobalLight* cycle = _lightCycle.Get()) cycle->SetIntensity(intensity);
        // The lamps get the complement of the global light: an intensity of 0.3 gives them alpha
        // 0.7.
        for (const auto& handle : _lightSource)
            if (engine::Light* light = handle.Get()) light->SetColor(light->GetColor().WithAlpha(1.0f - intensity));
    }
}

void GameplayController::RecaculateNav() {
    // A missing stage object and an object without a navigation surface both end in the one
    // warning below, and nothing is rebuilt.
    StageObject* surface = StageObject::FindByName("NavMeshSurface");
    auto* nav = surface ? surface->GetObject().GetComponent<engine::NavSurface>() : nullptr;
    if (!nav) {
        engine::Log::Warning("[Gameplay] No \"NavMeshSurface\" stage object with a navigation surface to rebuild");
        return;
    }
    // Only starts the rebuild; the method returns without waiting for it.
    nav->BuildAsync();
}

// --- The in-level interstitial -----------------------------------------------------------------------------------

void GameplayController::OnTime3sHideRemain() {
    if (!InLevelInterstitialAllowed()) return;
    // Ends a countdown still running, or two would write to the same text and each could show an
    // ad.
    engine::StopRoutine(_countDownRoutine);
    _countDownRoutine = engine::StartRoutine(*this, &GameplayController::Co_CountDownShowInter);
}

engine::Task<> GameplayController::Co_CountDownShowInter() {
    float remaining = kCountDownInter;
    SetShown(_countDownShowInterGroup.Get(), true);
    // Ends at zero or below, so the text never gets a negative number.
    while (remaining > 0.0f) {
        // Rounds down: the first frame shows 0:03, at 2.98 seconds left it is already 0:02, and
        // the whole last second reads 0:00.
        if (engine::Text* text = _countDownShowInterText.Get())
            text->SetText(fmt::format("0:{}", engine::Padded(static_cast<int64_t>(std::floor(remaining)), 2)));
        // Grows as time runs out: with 1.5 of the 3 seconds left the fill is 0.5.
        if (engine::Image* fill = _countDownShowInterFillImage.Get())
            fill->SetFillAmount(1.0f - remaining / kCountDownInter);
        co_await engine::NextFrame();
        remaining -= engine::Time::DeltaTime();
    }
    // Hidden before the state check, so the countdown also leaves the screen when the level has
    // ended.
    SetShown(_countDownShowInterGroup.Get(), false);
    // A catch or a win during the countdown: the level is no longer running, so no ad and nothing to resume.
    if (State() != E_GameState::Playing) co_return;
    // Unlike the skip offer, this pause leaves the state at Playing, which is what the callback
    // below compares with before resuming.
    GameplayService::GamePause();
    const engine::Handle<GameplayController> self(this);
    AdsUtils::ShowInterstitialIgnoreTimeCondition(PlacementIDs::Inter_ChangePhase_Gameplay, [self] {
        // Resume only a level that still runs: after a catch or a win in the meantime it stays stopped.
        if (self && self->State() == E_GameState::Playing) GameplayService::GameResume();
    });
}

}  // namespace game

namespace game {

// --- Items -------------------------------------------------------------------------------------------------------

void GameplayController::OnItemEffect(const std::string& itemName, bool requireAds, float maxDuration) {
    if (!_session) return;
    // Stays empty for "SkinPiece" and for unknown names, which are counted but bring no
    // full-screen effect.
    std::optional<E_ItemType> overlay;
    if (itemName == "Coca") {
        // Incremented before it is passed, so the first use is reported as 1.
        ReportItem("coca", ++_session->item_count_coca, false);
        overlay = E_ItemType::Coca;
    } else if (itemName == "Hamburger") {
        ReportItem("humburger", ++_session->item_count_hamburger, false);
        overlay = E_ItemType::Hamburger;
    } else if (itemName == "Radar") {
        ReportItem("radar", ++_session->item_count_radar, false);
        overlay = E_ItemType::Radar;
    } else if (itemName == "Special") {
        // The only item whose report carries requireAds; the other reports pass false.
        ReportItem("special", ++_session->item_count_special, requireAds);
        overlay = E_ItemType::SpecialAds;
        // One string names both the tutorial step and the owned item that marks it as seen, so the
        // hint comes only once per profile.
        if (!User::OwnItem(kFlyingTutorial)) {
            PlayTutorial(kFlyingTutorial);
            User::AddItem(kFlyingTutorial, 1);
            User::Save();
            engine::CallLater(
                *this,
                [] {
                    // Looks the step up again after the 10 seconds instead of keeping a pointer
                    // that may no longer be valid.
                    if (TutorialStep* step = TutorialStep::Find(kFlyingTutorial)) step->Stop();
                },
                10.0);
        }
    } else if (itemName == "SkinPiece") {
        _session->skin_piece += 1;
        if (engine::Text* text = _skinPieceText.Get()) text->SetText("1/1");
    }
    // Counts every message that gets here, whether or not its name matched a branch above.
    _session->item_used_total += 1;

    const engine::Handle<engine::Object>* shown = overlay ? _fullScreenEffect.Find(*overlay) : nullptr;
    engine::Object* effect = shown ? shown->Get() : nullptr;
    // Without an effect to show, the overlay already on screen and its timer are left as they are.
    if (!effect) return;
    // Comes before the activation, so that taking the same item again switches its overlay off and
    // on instead of leaving it hidden.
    SetShown(_currentFullScreenEffGo.Get(), false);
    effect->SetActive(true);
    _currentFullScreenEffGo = effect;
    // The old timer has to go: with a 10-second overlay taken again after 6 seconds, it would hide
    // the effect at 10 seconds instead of 16.
    engine::StopRoutine(_currentFullScreenEffRoutine);
    const engine::Handle<engine::Object> hide(effect);
    _currentFullScreenEffRoutine = engine::CallLater(
        *this,
        [hide] {
            if (hide) hide->SetActive(false);
        },
        maxDuration);
}

// --- Description -------------------------------------------------------------------------------------------------

void GameplayController::Describe(engine::Class<GameplayController>& type) {
    // Ties strings to members. They are separate literals, so renaming a member does not change
    // them, and a lookup by name depends on the exact spelling, as in "RecaculateNav".
    type.Field("_joystick", &GameplayController::_joystick)
        .Field("_player", &GameplayController::_player)
        .Field("_enemy", &GameplayController::_enemy)
        .Field("_stageSetup", &GameplayController::_stageSetup)
        .Field("_lightSource", &GameplayController::_lightSource)
        .Field("_lightCycle", &GameplayController::_lightCycle)
        .Field("_timeline", &GameplayController::_timeline)
        .Field("_skipBtn", &GameplayController::_skipBtn)
        .Field("_bloodMat", &GameplayController::_bloodMat)
        .Field("_hunterCounter", &GameplayController::_hunterCounter)
        .Field("_scareText", &GameplayController::_scareText)
        .Field("_bloodScreenEff", &GameplayController::_bloodScreenEff)
        .Field("_cameraControl", &GameplayController::_cameraControl)
        .Field("_countDownDisplay", &GameplayController::_countDownDisplay)
        .Field("_shield", &GameplayController::_shield)
        .Field("_levelDisplay", &GameplayController::_levelDisplay)
        .Field("_countDownShowInterGroup", &GameplayController::_countDownShowInterGroup)
        .Field("_countDownShowInterText", &GameplayController::_countDownShowInterText)
        .Field("_countDownShowInterFillImage", &GameplayController::_countDownShowInterFillImage)
        .Field("_ghostEffect", &GameplayController::_ghostEffect)
        .Field("_skinPieceUI", &GameplayController::_skinPieceUI)
        .Field("_skinPieceText", &GameplayController::_skinPieceText)
        .Field("_fullScreenEffect", &GameplayController::_fullScreenEffect)
        .Field("_pingpongSplash", &GameplayController::_pingpongSplash)
        .Field("_gridBlockTracker", &GameplayController::_gridBlockTracker)
        .Field("_gridVisualizer", &GameplayController::_gridVisualizer)
        .Field("_debugDisplay", &GameplayController::_debugDisplay)
        .Field("_debugLightPercent", &GameplayController::_debugLightPercent)
        .Field("_debugMulPiece", &GameplayController::_debugMulPiece)
        .Field("_debugStageId", &GameplayController::_debugStageId)
        .Operation("LightPrepare", &GameplayController::LightPrepare)
        .Operation("RecaculateNav", &GameplayController::RecaculateNav)
        .Operation("Revive", &GameplayController::Revive)
        .Operation("Skip", &GameplayController::Skip)
        .Operation("DebugStageId", &GameplayController::DebugStageId)
        .Operation("MaxDebug", &GameplayController::MaxDebug)
        .Operation("DebugAdmob", &GameplayController::DebugAdmob)
        .Operation("DebugRemoveAd", &GameplayController::DebugRemoveAd)
        .Operation("DebugToggleGrid", &GameplayController::DebugToggleGrid)
        .Operation("DebugImmortal", &GameplayController::DebugImmortal)
        .Operation("DebugFly", &GameplayController::DebugFly)
        .Operation("DebugLight", &GameplayController::DebugLight)
        .Operation("CleanData", &GameplayController::CleanData)
        .Operation("DebugChangeSkin", &GameplayController::DebugChangeSkin)
        .Operation("DebugWin", &GameplayController::DebugWin)
        .Operation("DebugLose", &GameplayController::DebugLose);
}

}  // namespace game
