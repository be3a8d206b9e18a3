#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/gfx/particle_emitter.h"
#include "engine/light/light.h"
#include "engine/registry/ordered_map.h"
#include "engine/task/routine.h"
#include "engine/task/task.h"
#include "engine/tween/tween.h"
#include "engine/ui/text/text.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/joystick.h"
#include "engine/ui/widgets/selectable.h"
#include "engine/ui/widgets/text_input.h"
#include "foundation/bus/react_property.h"
#include "gameplay/camera/camera_control.h"
#include "gameplay/camera/scene_helpers.h"
#include "gameplay/enemy/crowd_member.h"
#include "gameplay/enemy/enemy.h"
#include "gameplay/level/gameplay_service.h"
#include "gameplay/level/level_types.h"
#include "gameplay/level/timeline.h"
#include "gameplay/player/player.h"
#include "gameplay/stage/stage_data.h"
#include "gameplay/stage/stage_setup.h"
#include "level/analytics/level_analytics.h"
#include "level/session/session_data.h"
#include "presentation/screens/controller.h"
#include "stage/grid/grid_block_tracker.h"
#include "stage/grid/runtime_grid_visualizer.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

class InteractObjService;

/// The "Gameplay" screen: one played level. It loads the stage's scene beside its own, sets the stage up, runs the
/// level's state machine and answers the level's messages; the level ends in a hand-off to the next screen.
///
/// Its operations are spread over the files of its roles: the session here (opening, level start, intro, frame,
/// phase and item reactions), the end of the level in level/end (loss, revive, skip, door, result), the analytics
/// in level/analytics and the debug tools in level/debug.
class GameplayController : public Vx::View::Controller {
public:
    using E_GameState = game::E_GameState;
    static constexpr const char* GAMEPLAY_SCENE_NAME = "Gameplay";
    static constexpr const char* HomeScene = "Home";

    /// The open argument: the level starts with the stage's start items (bought with an ad before opening).
    struct SceneData {
        bool startWithItem = false;
    };

    static void Describe(engine::Class<GameplayController>& type);

    /// How the next level was entered ("main", "home", "next", "restart", "restart_with"), sent with the level's
    /// analytics; per run. The result step empties it when it has finished.
    static std::string& from();
    /// `from`, or "auto" when it is empty.
    static std::string From();
    /// Opens the level of the current stage with no data.
    static void LoadGameplay();

    std::string SceneName() const override { return GAMEPLAY_SCENE_NAME; }
    void OnActive(const std::any& data) override;
    /// The back key does nothing during a level.
    void OnKeyBack() override {}

    E_GameState State() const { return _state ? _state->Value() : E_GameState::Notset; }
    E_Phase Phase() const { return _phase; }
    /// Null before the screen has opened.
    const SessionData* Session() const { return _session.get(); }
    const std::shared_ptr<StageData>& StageInfo() const { return _data; }

    /// The mode intro, then the camera's move in and the clock display.
    engine::Task<> ShowMode();
    /// Prepare-phase lighting: `normalTime` is the elapsed share of the phase (bound to the clock's prepare event).
    void LightPrepare(float normalTime);
    /// Rebuilds the stage's navigation mesh off the main thread.
    void RecaculateNav();

    // The end of a level (level/end/level_end.cpp).
    /// Brings a lost level back: light, a new try, the clock, the hunter sent away, music.
    void Revive();
    /// The result step: profile, stage advance, offers, the level-end interstitial and the hand-off.
    engine::Task<> ShowResult(bool isWin);
    /// The walk into the exit door, then the result of a win.
    engine::Task<> ShowReachDoorCutScene();
    /// Skips the level without an ad, marking the stage save.
    void Skip();

    // Debug tools (level/debug/level_debug.cpp). They run in every build; their controls are hidden in release.
    void MaxDebug();
    void DebugAdmob();
    void DebugStageId(std::string stageId);
    void DebugRemoveAd();
    void DebugImmortal();
    void DebugFly();
    void DebugToggleGrid();
    void DebugLight(float v);
    void CleanData();
    void DebugChangeSkin(int index);
    void DebugWin();
    void DebugLose();
    bool DebugStage() const { return !_debugStageId.empty(); }

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnPause(bool paused) override;
    void OnDestroy() override;

private:
    enum class ReviveOffer { None, Open, AdPending, Answered };

    // Session.
    engine::Task<> Co_LevelStart();
    /// A level that cannot start: logged, start-up still hears "GameLoaded", and home takes over.
    engine::Task<> FailLevelStart(std::string reason);
    void SetState(E_GameState state);
    void OnGameplayMessage(GameplayService& message);
    void OnChangePhase(const GameplayService& message);
    void OnMoveThroughWall(bool through);
    void OnTime3sHideRemain();
    engine::Task<> Co_CountDownShowInter();
    void ShowSkinPieceBadge(bool show);
    void SlideSkinPieceBadgeIn();
    void PlayTutorial(const std::string& name);
    void BindSkipOffer();
    void OnSkipTapped();
    void OnSkipAccepted();
    void OnSkipDeclined();
    /// The item effects of a pickup: counters, report, tutorial and full-screen overlay.
    void OnItemEffect(const std::string& itemName, bool requireAds, float maxDuration);

    // End of the level (level/end/level_end.cpp).
    void OnShowJumpScare();
    void OnCalcuResult(bool noRevive);
    void OfferRevive();
    void OnReviveDeclined();
    void OnReviveAccepted();
    void OnReviveAdAnswered(bool rewarded);
    void OnResultMessage(const GameplayService& message);
    void SendResult(bool isWin, std::string reason = {});
    /// Closes the revive offer when it is the top screen and not already leaving.
    void CloseReviveOffer();
    void MoveHunterAway();
    engine::Task<> Co_Blood();
    engine::Task<> Co_TrialOffers();
    void HandOff(bool showCollectPiece, bool isWin);
    void ShowLevelEndInterstitial(int finishedLevel, bool showCollectPiece, bool isWin);
    void CollectSkinPieces();

    // Analytics (level/analytics/level_analytics.cpp).
    LevelFacts Facts() const;
    void FillPositions(LevelFacts& facts) const;
    void ReportLevelStart();
    void ReportLevelEnd(bool isWin);
    void ReportWin();
    void ReportLoss();
    void ReportItem(const std::string& resourceName, int amount, bool watchedAd);
    void OnInteract(InteractObjService& message);

    // Debug (level/debug/level_debug.cpp).
    void UpdateDebugReadings();
    int DebugPieceMultiplier() const;

    // References set in the scene.
    engine::Handle<engine::Joystick> _joystick;
    engine::Handle<Player> _player;
    engine::Handle<Enemy> _enemy;
    engine::Handle<StageSetup> _stageSetup;
    std::vector<engine::Handle<engine::Light>> _lightSource;
    engine::Handle<engine::GlobalLight> _lightCycle;
    engine::Handle<Timeline> _timeline;
    engine::Handle<engine::Button> _skipBtn;
    engine::Handle<engine::Image> _bloodMat;  // the full-screen graphic whose material has "_EffectTime"
    engine::Handle<HunterCounter> _hunterCounter;
    engine::Handle<ScareText> _scareText;
    engine::Handle<engine::Object> _bloodScreenEff;
    engine::Handle<CameraControl> _cameraControl;
    engine::Handle<engine::Object> _countDownDisplay;
    engine::Handle<engine::Image> _shield;
    engine::Handle<engine::Text> _levelDisplay;
    engine::Handle<engine::Object> _countDownShowInterGroup;
    engine::Handle<engine::Text> _countDownShowInterText;
    engine::Handle<engine::Image> _countDownShowInterFillImage;
    engine::Handle<engine::ParticleEmitter> _ghostEffect;
    engine::Handle<engine::Object> _skinPieceUI;
    engine::Handle<engine::Text> _skinPieceText;
    engine::OrderedMap<E_ItemType, engine::Handle<engine::Object>> _fullScreenEffect;
    engine::Handle<engine::Image> _pingpongSplash;
    engine::Handle<GridBlockTracker> _gridBlockTracker;
    engine::Handle<RuntimeGridVisualizer> _gridVisualizer;
    engine::Handle<engine::Text> _debugDisplay;
    engine::Handle<engine::Text> _debugLightPercent;
    engine::Handle<engine::TextInput> _debugMulPiece;
    std::string _debugStageId;

    // Run-time.
    bool _activated = false;

    float _lightCycleTime = 0.0f;  // the scene's light curve at 1, before the stage's rules change it
    std::shared_ptr<StageData> _data;
    bool _showAd = false;  // an ad began displaying: the next pause and return go unreported
    SceneData _sceneData;
    std::shared_ptr<ReactProperty<E_GameState>> _state;
    E_Phase _phase = E_Phase::Notset;
    std::unique_ptr<SessionData> _session;
    std::set<std::string> _boolFlags;  // one-shot flags raised so far
    engine::Handle<engine::Object> _currentFullScreenEffGo;
    engine::RoutineHandle _currentFullScreenEffRoutine;
    engine::RoutineHandle _countDownRoutine;
    engine::Tween _shieldTween, _badgeTween, _bloodTween;
    uint32_t _stageScene = 0;  // the stage's scene, released with the screen
    bool _skipBound = false;
    ReviveOffer _reviveOffer = ReviveOffer::None;
    bool _declinedDuringAd = false;  // the revive offer was declined while its ad was on its way
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game
