/*
 * Takes a level from the catch or the win to the screen that follows it. A catch plays the jump
 * scare, then OnCalcuResult either offers a revive or sends a loss; wins and losses meet in
 * OnResultMessage, which runs the door scene or ShowResult directly. ShowResult saves, reports and
 * advances the stage, shows offers and ads, and ends in HandOff. The game state guards against a
 * second catch or result, and _reviveOffer makes sure that an offer is answered once even while
 * its ad is running.
 */
#include "level/end/level_end.h"

#include <cmath>
#include <memory>

#include "ads/networks/api/ad_overlay_curtain.h"
#include "ads/networks/api/ads_utils.h"
#include "ads/networks/api/placement_ids.h"
#include "ads/networks/bridges/fsn_after_inter_bridge.h"
#include "analytics/firebase/firebase_manager.h"
#include "analytics/metricbin/tracking_helper.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/run.h"
#include "engine/task/waits.h"
#include "foundation/bus/services_dispatch.h"
#include "foundation/constants/const.h"
#include "foundation/sequence/callback_sequence_inspector.h"
#include "foundation/util/game_utils.h"
#include "gameplay/profile/user.h"
#include "gameplay/skins/game_config.h"
#include "gameplay/skins/skin_info_so.h"
#include "gameplay/skins/skin_piece_info_so.h"
#include "level/end/ingame_popup.h"
#include "level/end/result_scene_data.h"
#include "level/session/gameplay_controller.h"
#include "level/session/popup_wait.h"
#include "presentation/audio/audio_control.h"
#include "presentation/screens/manager.h"
#include "stage/door/exit_door.h"

namespace game {

// --- Rules -------------------------------------------------------------------------------------------------------

LevelEnd::Advance LevelEnd::AdvanceStage(int stageId, int newGame, int maxStageId) {
    Advance next{stageId + 1, newGame};
    if (next.stageId > maxStageId) {
        next.newGame += 1;
        next.stageId -= maxStageId;
    }
    return next;
}

// Looks for a point on the circle of radius ReviveDistance around the world origin that is farther
// than ReviveDistance from the player. With R for that distance and the player at (R, 0), a draw
// of (1, 0) hits the player's own point and is rejected, while (-1, 0) lies 2R away and is taken.
// Gives nothing after ReviveDraws failures, so the caller needs an answer for that case.
std::optional<glm::vec3> LevelEnd::ReviveSearchCentre(glm::vec3 player, const std::function<glm::vec2()>& draw) {
    for (int i = 0; i < ReviveDraws; ++i) {
        glm::vec2 direction = draw();
        const float length = glm::length(direction);
        // Just the direction of a draw matters. A draw too close to zero cannot be normalised
        // without dividing by almost nothing, so it stands for the origin itself.
        direction = length > 1e-5f ? direction / length : glm::vec2(0.0f);
        const glm::vec3 centre(direction * ReviveDistance, 0.0f);
        if (glm::distance(glm::vec2(centre), glm::vec2(player)) > ReviveDistance) return centre;
    }
    return std::nullopt;
}

// Draws from the square around the circle until a point falls inside it, which succeeds about 79
// times in 100 (pi / 4). Using the square's corners as well would favour diagonal directions once
// ReviveSearchCentre normalises them.
glm::vec2 LevelEnd::InsideUnitCircle() {
    for (;;) {
        const glm::vec2 p(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

namespace {

// Used to open the offer and to recognise it again in CloseReviveOffer, so it must match the name
// of the popup's scene.
constexpr const char* kIngamePopup = "IngamePopup";
constexpr const char* kBloodFall = "BloodFall";
constexpr float kBloodEnd = 80.0f;     // "_EffectTime" at the end of the blood run
constexpr float kDoorWalk = 1.0f;      // seconds of the walk into the door
constexpr float kDoorStandOff = 0.3f;  // the player stops this far below the door's centre
constexpr float kAfterDoor = 1.0f;     // seconds between the door closing and the result

void Send(const char* command) {
    GameplayService message = GameplayService::Make(command);
    ServicesDispatch::Execute(message);
}

AudioControl* Audio() {
    return AudioControl::Instance();
}

}  // namespace

// --- Catch and loss ----------------------------------------------------------------------------------------------

void GameplayController::OnShowJumpScare() {
    // A catch counts only while the level runs: not during a revive offer, a skip offer or after the end.
    if (State() != E_GameState::Playing) return;
    if (AudioControl* audio = Audio()) audio->PauseClip("BGM phase 2");
    if (engine::Button* skip = _skipBtn.Get()) skip->GetObject().SetActive(false);
    // Leaving Playing is what makes a further catch fail the check above while the scare runs.
    SetState(E_GameState::Pause);
    ShowSkinPieceBadge(false);
    if (CallbackSequenceInspector* scare = CallbackSequenceInspector::Find("JumpScare")) {
        scare->Play();
        return;
    }
    engine::Log::Warning("[Gameplay] No \"JumpScare\" sequence: deciding the loss at once");
    // Sends the decision itself, since there is no sequence to lead to it. Without this the level
    // would stay paused.
    GameplayService calc = GameplayService::Make(GameplayService::CalcuResult);
    ServicesDispatch::Execute(calc);
}

// Decides what a loss leads to. The game, its state and its clock are halted first, so no time
// runs off while the offer is open.
void GameplayController::OnCalcuResult(bool noRevive) {
    if (State() == E_GameState::Result) return;
    SetState(E_GameState::Pause);
    GameplayService::GamePause();
    if (Timeline* timeline = _timeline.Get()) timeline->IsPlaying = false;
    // Here canUseRevive means that the offer has been spent: OfferRevive sets it to true. The
    // first loss of a session therefore gets the offer and a second one goes straight to the
    // result. A missing session also counts as a loss, because the offer could not be recorded.
    if (noRevive || !_session || _session->canUseRevive) {
        SendResult(false);
        return;
    }
    OfferRevive();
}

void GameplayController::OfferRevive() {
    if (AudioControl* audio = Audio()) {
        audio->PauseGroup(AudioControl::GroupDefaultBgm);
        audio->PauseGroup(AudioControl::GroupDefaultSfx);
    }
    // Marked when the offer is shown, not when it is accepted, so a declined offer is spent as
    // well.
    _session->canUseRevive = true;
    _reviveOffer = ReviveOffer::Open;
    _declinedDuringAd = false;
    // The popup keeps the callbacks, and the controller may be gone when one runs. The handle is
    // tested first, so such a late answer does nothing.
    const engine::Handle<GameplayController> self(this);
    auto popup = std::make_shared<IngamePopup>(
        PopupType::ADS_NO, "Revive",
        [self] {
            if (self) self->OnReviveAccepted();
        },
        [self] {
            if (self) self->OnReviveDeclined();
        });
    popup->showEyes = true;
    popup->mode = _session->mode;
    Vx::View::Manager::Add(kIngamePopup, popup);
}

void GameplayController::OnReviveDeclined() {
    // While the revive's ad is on its way its answer decides; a decline then stands if the ad brings no revive (the
    // offer takes no second answer once declined).
    if (_reviveOffer == ReviveOffer::AdPending) {
        _declinedDuringAd = true;
        return;
    }
    // Answers count once.
    if (_reviveOffer != ReviveOffer::Open) return;
    _reviveOffer = ReviveOffer::Answered;
    CloseReviveOffer();
    ShowSkinPieceBadge(false);
    SendResult(false);
}

// Accepting does not revive yet: it starts the ad, and OnReviveAdAnswered decides. A second press
// finds the offer no longer Open and is ignored.
void GameplayController::OnReviveAccepted() {
    if (_reviveOffer != ReviveOffer::Open) return;
    _session->revive_used = 1;
    // Must be set before the ad is asked for: an answer given at once would otherwise find the
    // offer still Open and be dropped.
    _reviveOffer = ReviveOffer::AdPending;
    const engine::Handle<GameplayController> self(this);
    AdsUtils::ShowInterFakeReward(PlacementIDs::Inter_Fake_Reward, [self](bool rewarded) {
        if (self) self->OnReviveAdAnswered(rewarded);
    });
}

// An answer counts just while the offer waits for it. If the level ended in the meantime,
// OnResultMessage has already marked the offer as answered.
void GameplayController::OnReviveAdAnswered(bool rewarded) {
    if (_reviveOffer != ReviveOffer::AdPending) return;
    if (!rewarded) {
        // The offer stays open: accept again or decline; or it ends as declined, when that came meanwhile.
        _reviveOffer = ReviveOffer::Open;
        // The offer has to be Open again at this point. Still in AdPending, OnReviveDeclined would
        // merely note the decline once more and the loss would not be sent.
        if (_declinedDuringAd) OnReviveDeclined();
        return;
    }
    // A reward wins over a decline made during the ad, as that flag is not looked at on this path.
    _reviveOffer = ReviveOffer::Answered;
    CloseReviveOffer();
    Revive();
    ShowSkinPieceBadge(true);
}

void GameplayController::CloseReviveOffer() {
    // Only the offer itself: closing whatever is on top could close the level screen.
    Vx::View::Controller* top = Vx::View::Manager::TopController();
    // A popup that is already leaving is left alone, so it is not closed a second time.
    if (top && top->SceneName() == kIngamePopup && !top->IsLeaving()) Vx::View::Manager::Close();
}

// Announces the end on the bus, and OnResultMessage picks it up. The reason "ReachDoor" selects
// the door scene; other texts go straight to the result.
void GameplayController::SendResult(bool isWin, std::string reason) {
    GameplayService result = GameplayService::Make(GameplayService::Result);
    result.geneBool = isWin;
    result.geneStr = std::move(reason);
    ServicesDispatch::Execute(result);
}

// --- Revive ------------------------------------------------------------------------------------------------------

void GameplayController::Revive() {
    // Takes the level back from the loss: restores the light, records the revive, restarts clock
    // and sound, and gives time back. Without a session and its save nothing is resumed.
    if (!_session || !_session->save) return;
    if (engine::GlobalLight* cycle = _lightCycle.Get()) cycle->SetIntensity(_lightCycleTime);
    StageSave& save = *_session->save;
    // The revive is counted and saved before play goes on, so it is kept even if the game is
    // closed right afterwards.
    save.CountRevive();
    User::Save();
    if (save.tryAttemp > 2) {
        // A revive can be the first to pass two tries: the button then gets the same offer as at the level start.
        BindSkipOffer();
        if (engine::Button* skip = _skipBtn.Get()) skip->GetObject().SetActive(true);
    }
    // Undoes the halt made by OnCalcuResult, which stopped both the clock and the game.
    if (Timeline* timeline = _timeline.Get()) timeline->IsPlaying = true;
    Send(GameplayService::Revive);
    GameplayService::GameResume();
    // Hide moves the hunter off and jumps within the current phase, while Hunter jumps to the
    // Angry phase. Both hand ReviveSeconds to the jump. Collect gets neither and goes on where the
    // clock stood.
    if (_session->mode == E_Mode::Hide) {
        MoveHunterAway();
        GameplayService jump = GameplayService::Make(GameplayService::JumpPhase);
        jump.geneFloat = LevelEnd::ReviveSeconds;
        jump.phase = _phase;
        ServicesDispatch::Execute(jump);
    } else if (_session->mode == E_Mode::Hunter) {
        GameplayService jump = GameplayService::Make(GameplayService::JumpPhase);
        jump.geneFloat = LevelEnd::ReviveSeconds;
        jump.phase = E_Phase::Angry;
        ServicesDispatch::Execute(jump);
    }
    if (AudioControl* audio = Audio()) {
        audio->ResumeGroup(AudioControl::GroupDefaultBgm);
        audio->ResumeGroup(AudioControl::GroupDefaultSfx);
    }
    // Set last, so a catch that arrives while the hunter is still being moved fails the Playing
    // check in OnShowJumpScare.
    SetState(E_GameState::Playing);
}

// Teleports the hunter to a spot farther than ReviveDistance from the player, so that the revived
// player is not caught again at once. Distances are measured in x and y, without z. If no search
// centre is found, the hunter stays where it is.
void GameplayController::MoveHunterAway() {
    Player* player = _player.Get();
    Enemy* enemy = _enemy.Get();
    if (!player || !enemy) return;
    const glm::vec3 at = player->GetObject().WorldPosition();
    const std::optional<glm::vec3> centre = LevelEnd::ReviveSearchCentre(at, &LevelEnd::InsideUnitCircle);
    if (!centre) {
        engine::Log::Warning("[Gameplay] No revive search centre far enough from the player: the hunter stays");
        return;
    }
    const float range = LevelEnd::ReviveDistance;
    // The filter repeats the distance rule for the sampled point itself: a centre far enough away
    // can still have points around it that lie too close to the player.
    const glm::vec3 point = GameUtils::SamplePoint(*centre, range, 0.5f, 20, -1, [at, range](glm::vec3 p) {
        return glm::distance(glm::vec2(p), glm::vec2(at)) > range;
    });
    enemy->TeleTo(point);
}

// --- End of the level --------------------------------------------------------------------------------------------

void GameplayController::OnResultMessage(const GameplayService& message) {
    // The end is final: a second "Result" would report the level twice and could advance the stage twice.
    if (State() == E_GameState::Result) return;
    // Set before the steps below, so a further result sent while they run is turned away.
    SetState(E_GameState::Result);
    // An offer that is still open, or waiting for its ad, is over now. Marking it as answered
    // makes a late ad answer or button press ineffective, so no revive can follow the end.
    if (_reviveOffer == ReviveOffer::Open || _reviveOffer == ReviveOffer::AdPending) {
        _reviveOffer = ReviveOffer::Answered;
        CloseReviveOffer();
    }
    const engine::Handle<engine::Component> self(this);
    // Reaching the door counts as a win whatever geneBool says, because the cut-scene ends in
    // ShowResult(true). Both tasks run on their own, bound to this controller, and nobody waits
    // for them here.
    if (message.geneStr == "ReachDoor") {
        ShowReachDoorCutScene().OwnedBy(self).Forget();
    } else {
        ShowResult(message.geneBool).OwnedBy(self).Forget();
    }
    if (AudioControl* audio = Audio()) {
        audio->StopGroup(AudioControl::GroupDefaultBgm);
        audio->StopGroup(AudioControl::GroupDefaultSfx);
    }
    if (engine::Object* red = _bloodScreenEff.Get()) red->SetActive(false);
    if (ScareText* text = _scareText.Get()) text->GetObject().SetActive(false);
}

// Ends the level as a win, with the skip noted and saved in the stage's save first.
void GameplayController::Skip() {
    if (!_session || !_session->save) return;
    _session->save->skip = true;
    User::Save();
    SendResult(true);
}

// Plays the walk into the door before the win is shown: one second of walking, the door closing, a
// frame, then one more second. If the door or the player is missing, the walk is left out but the
// final second and the result still follow.
engine::Task<> GameplayController::ShowReachDoorCutScene() {
    if (engine::GlobalLight* cycle = _lightCycle.Get()) cycle->SetIntensity(1.0f);
    for (const auto& handle : _lightSource)
        if (engine::Light* light = handle.Get()) light->SetEnabled(false);
    ExitDoor* door = StageObject::FindByName<ExitDoor>("ExitDoor");
    Player* player = _player.Get();
    if (door && player) {
        // The target lies below the door's centre: a door at (4, 6, 0) gives (4, 5.7, 0).
        const glm::vec3 to = door->GetObject().WorldPosition() - glm::vec3(0.0f, kDoorStandOff, 0.0f);
        engine::Tween walk = engine::TweenMove(player->GetObject(), to, kDoorWalk);
        // The door waits for the end of the walk; closing it earlier would shut it before the
        // player has arrived.
        co_await walk.Completion();
        door->CloseDoor();
        co_await engine::NextFrame();
    } else {
        engine::Log::Warning("[Gameplay] The door cut-scene has no \"ExitDoor\" or no player");
    }
    co_await engine::Delay(kAfterDoor);
    co_await ShowResult(true);
}

// Adds the pieces found and turns a full set into a skin. If a set took 4 pieces, 3 owned and 2
// found would make 5: one skin is unlocked and 5 % 4 = 1 piece remains.
void GameplayController::CollectSkinPieces() {
    User::AddItem(Const::SkinPiece, DebugPieceMultiplier() * _session->skin_piece);
    // On this early return the added pieces are not saved here. ShowResult calls this for wins,
    // and its win branch saves them.
    if (User::GetItemAmount(Const::SkinPiece) < Const::MaxSkinPiece ||
        User::GetItemAmount(Const::SkinIndex) > Const::MaxSkinPiece)
        return;
    const SkinPieceInfo_SO::SkinData skin = SkinPieceInfo_SO::Instance().GetSkin(User::GetItemAmount(Const::SkinIndex));
    // A skin unknown to the catalogue costs the unlock but does not stop the rest: the index still
    // moves on and the pieces are still taken.
    if (std::shared_ptr<SkinInfo_SO> info = SkinInfo_SO::FindInfoById(skin.refSkinId)) {
        User::AddItem(info->UnlockStageKey(), 1);
    } else {
        engine::Log::Warning("[Gameplay] The assembled skin {} is not in the catalogue", skin.refSkinId);
    }
    User::SetItem(Const::SkinIndex, User::GetItemAmount(Const::SkinIndex) + 1);
    User::SetItem(Const::SkinPiece, User::GetItemAmount(Const::SkinPiece) % Const::MaxSkinPiece);
    User::Save();
}

// The order matters here. The save and the reports belong to the finished stage, so they come
// before the win advances the profile; the offers, the gift and the ad check come after it.
engine::Task<> GameplayController::ShowResult(bool isWin) {
    if (engine::ParticleEmitter* ghosts = _ghostEffect.Get(); ghosts && ghosts->GetObject().ActiveInHierarchy())
        ghosts->Stop();
    if (SkinPieceConfig::IsRemain())
        FirebaseManager::LogEvent(fmt::format("Gameplay_end_stage_{}", User::StageDisplay()), "skin_piece_count",
                                  _session->skin_piece);
    // Kept in a local because HandOff needs it much later, to choose between the "Win" and
    // "Result" screens.
    const bool showCollectPiece = isWin && SkinPieceConfig::IsRemain() && _session->skin_piece > 0;
    if (showCollectPiece) CollectSkinPieces();
    TrackingHelper::ScreenGo(*this, "Result", "auto");
    User::SetStageSave(User::StageDisplay(), _session->save);
    ReportLevelEnd(isWin);
    // Read before the advance, because the ad checks further down ask about the level just played.
    const int finishedLevel = AdsUtils::currentLevel();

    if (isWin) {
        ReportWin();
        const LevelEnd::Advance next = LevelEnd::AdvanceStage(User::StageId(), User::NewGame(), Const::MaxStageId());
        // From here on User::StageId() names the next stage after a win and the same stage after a
        // loss. The Halloween gift and the interstitial check below use that new id.
        User::SetStageId(next.stageId);
        User::SetNewGame(next.newGame);
        User::Save();
    } else {
        ReportLoss();
        co_await Co_Blood();
    }

    co_await Co_TrialOffers();

    HalloweenSkin::Info halloween;
    if (isWin && HalloweenConfig::IsHalloweenSkinAvailable() &&
        HalloweenSkin::Instance().TryGetPlayerSkin(User::StageId(), halloween)) {
        const engine::Handle<GameplayController> self(this);
        // The gift postpones the hand-off to its callback, and on this path no interstitial is
        // asked for.
        Vx::View::Manager::Add("HalloweenSkinGift", {}, {}, [self, showCollectPiece, isWin] {
            if (self) self->HandOff(showCollectPiece, isWin);
        });
    } else if (!LevelEnd::AsksInterstitial(User::StageId())) {
        HandOff(showCollectPiece, isWin);
    } else {
        ShowLevelEndInterstitial(finishedLevel, showCollectPiece, isWin);
    }
    from().clear();
}

// Runs the blood effect of a loss and returns when its sequence has ended. The sound, the material
// and the sequence run side by side; without the sequence none of them starts.
engine::Task<> GameplayController::Co_Blood() {
    CallbackSequenceInspector* blood = CallbackSequenceInspector::Find("Blood");
    if (!blood) {
        engine::Log::Warning("[Gameplay] No \"Blood\" sequence: the loss goes on without it");
        co_return;
    }
    if (AudioControl* audio = Audio()) audio->PlaySfx(kBloodFall, 1.0f, 1.0f, true, 0.0f, kBloodFall);
    if (engine::Image* image = _bloodMat.Get()) {
        if (engine::Material* material = image->GetMaterial()) {
            // The tween starts from the value its getter reads, so the end value of an earlier run
            // has to be cleared first.
            material->SetFloat("_EffectTime", 0.0f);
            const engine::Handle<engine::Image> handle(image);
            // Runs evenly from 0 to 80 over the length of the sequence, so both end together: in a
            // 2-second sequence the value is 40 after one second. The image is held by a handle,
            // and the getter and setter cope with its loss.
            _bloodTween = engine::TweenTo(
                              [handle] {
                                  engine::Material* m = handle ? handle->GetMaterial() : nullptr;
                                  return m ? m->GetFloat("_EffectTime") : 0.0f;
                              },
                              [handle](float t) {
                                  if (engine::Material* m = handle ? handle->GetMaterial() : nullptr)
                                      m->SetFloat("_EffectTime", t);
                              },
                              kBloodEnd, blood->Duration())
                              .SetEase(engine::Ease::Linear)
                              .SetTarget(engine::Handle<engine::Component>(image));
        }
    }
    co_await blood->PlayAsyn();
    if (AudioControl* audio = Audio()) audio->StopClip(kBloodFall);
}

// Takes at most one of three branches, tested in order. Collect_Xmas serves as the mark that the
// matter is settled: the second and third branches need it absent and add it, so they do not run
// again while it is owned.
engine::Task<> GameplayController::Co_TrialOffers() {
    constexpr const char* kTrial = "Trial_Skin";
    bool santa = false;
    if (User::ShowSantaTrial()) {
        // Waits until the popup is hidden, which keeps the gift, ad or result that ShowResult
        // opens next from covering it.
        co_await AddAndWaitHidden(kTrial, true);
    } else if (User::OwnItem(Const::AcceptSatanTrial) && !User::OwnItem(Const::SatanTrialTicker) &&
               !User::OwnItem(Const::Collect_Xmas) && User::StageDisplay() <= 6 &&
               User::GetItemAmount(SkinInfo_SO::EquipSkinKey) == Const::SantaSkinId) {
        // The accepted trial has run out with the trial skin still on: back to the default skin.
        User::AddItem(Const::Collect_Xmas, 1);
        // If the default skin cannot be found, the equipped skin stays as it is.
        if (std::shared_ptr<SkinInfo_SO> cyan = SkinInfo_SO::FindInfoByName(SkinInfo_SO::DefaultSkin))
            User::SetItem(SkinInfo_SO::EquipSkinKey, cyan->SkinId());
        User::Save();
        co_await AddAndWaitHidden(kTrial, false);
    } else if (GameConfig::TryResolve(Const::Update_0102xx, Const::SantaSkin, santa) && santa &&
               !User::OwnItem(Const::Collect_Xmas) && User::StageDisplay() > 5) {
        User::AddItem(Const::Collect_Xmas, 1);  // saved by the next save
    }
}

// The last step of the gift, ad and direct routes alike. The curtain is lifted once the new screen
// is shown, not before, so the level does not appear in between. "Win" takes the mode alone, while
// "Result" also needs to know who won.
void GameplayController::HandOff(bool showCollectPiece, bool isWin) {
    Vx::View::Manager::Callback shown = [] { AdOverlayCurtain::Hide(); };
    if (showCollectPiece) {
        Vx::View::Manager::Add("Win", _data ? _data->Mode() : _session->mode, shown);
    } else {
        Vx::View::Manager::Add("Result", ResultSceneData{_session->mode, isWin, false}, shown);
    }
}

// Chains the interstitial, the follow-up ad and HandOff by callbacks, so the next screen waits for
// both ad steps to answer.
void GameplayController::ShowLevelEndInterstitial(int finishedLevel, bool showCollectPiece, bool isWin) {
    // The curtain goes up before the first ad, and just when a follow-up may come at this level
    // and an interstitial can be shown. It then covers the gap between the two.
    if (FsnAfterInterBridge::ShouldUse() && FsnAfterInterBridge::CanShowAtLevel(finishedLevel) &&
        AdsUtils::CanShowInterstitial(PlacementIDs::Common_Inter))
        AdOverlayCurtain::Show();
    const engine::Handle<GameplayController> self(this);
    AdsUtils::ShowInterstitial(PlacementIDs::Common_Inter, [self, finishedLevel, showCollectPiece, isWin] {
        AdsUtils::ShowFsnAfterInter(finishedLevel, [self, showCollectPiece, isWin] {
            if (self) self->HandOff(showCollectPiece, isWin);
        });
    });
}

}  // namespace game
