/*
 * Carries out the level's debug commands and keeps its debug readout current. The commands mostly
 * act through the paths the game itself uses: the profile, the service bus and SendResult. Input
 * typed or picked by the tester is checked before it reaches the profile, and a rejected choice
 * leaves the level as it was.
 */
#include "level/debug/level_debug.h"

#include "ads/core/manager/trevik_ads_manager.h"
#include "ads/networks/api/ads_utils.h"
#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/prefs/preferences.h"
#include "engine/text/format.h"
#include "foundation/bus/service_messages.h"
#include "foundation/bus/services_dispatch.h"
#include "foundation/debug/build_flags.h"
#include "gameplay/player/player_service.h"
#include "gameplay/profile/user.h"
#include "gameplay/skins/skin_info_so.h"
#include "gameplay/stage/stage_config_so.h"
#include "level/session/gameplay_controller.h"
#include "sdk/max_sdk.h"
#include "sdk/mobile_ads.h"

namespace game {

// Three failures give the same empty answer: text that is no integer, an id without a stage, and a
// catalogue that throws while being loaded or searched. The exception is caught here so that a
// debug entry cannot end the game.
std::optional<int> LevelDebug::CatalogueStageId(const std::string& text) {
    const std::optional<int32_t> id = engine::ParseInt(text);
    if (!id) return std::nullopt;
    try {
        if (!StageConfig_SO::Instance().FindConfigById(*id)) return std::nullopt;
    } catch (const std::exception& error) {
        engine::Log::Warning("[Gameplay] The stage catalogue cannot be read: {}", error.what());
        return std::nullopt;
    }
    return id;
}

// --- Readings ----------------------------------------------------------------------------------------------------

void GameplayController::UpdateDebugReadings() {
    Enemy* enemy = _enemy.Get();
    Player* player = _player.Get();
    if (enemy) {
        _session->enemyType = enemy->EnemyType();
        // With no brain or no current state, the state and speed keep their last values; the speed
        // is read inside this branch too.
        if (FSM_Brain* brain = enemy->Brain(); brain && brain->Current()) {
            _session->enemyState = brain->Current()->Name;
            if (engine::NavAgent* agent = enemy->Agent()) _session->enemySpeed = agent->Speed();
        }
    }
    if (enemy && player)
        _session->distance2Enemy =
            glm::distance(player->GetObject().WorldPosition(), enemy->GetObject().WorldPosition());
    // The text is built just while the display is visible, which spares the formatting otherwise.
    if (engine::Text* display = _debugDisplay.Get(); display && display->GetObject().ActiveInHierarchy())
        display->SetText(_session->ToString());
}

// The factor CollectSkinPieces applies to the pieces found: an input of 5 turns 3 pieces into 15.
// Outside debug builds, without the input field or with text that is no integer it is 1, so the
// count stays as played.
int GameplayController::DebugPieceMultiplier() const {
    if (!BuildFlags::IsDebugBuild()) return 1;
    const engine::TextInput* input = _debugMulPiece.Get();
    if (!input) return 1;
    return engine::ParseInt(input->Value()).value_or(1);
}

// --- Commands ----------------------------------------------------------------------------------------------------

void GameplayController::DebugStageId(std::string stageId) {
    // Checked before anything is written: an unknown id ends the command with the profile and the
    // running level untouched.
    const std::optional<int> id = LevelDebug::CatalogueStageId(stageId);
    if (!id) {
        engine::Log::Warning("[Gameplay] \"{}\" is no stage of the catalogue: nothing changes", stageId);
        return;
    }
    User::SetStageId(*id);  // not saved: the next save writes it
    LoadGameplay();
}

void GameplayController::MaxDebug() {
    sdk::max::MaxSdk::ShowMediationDebugger();
}

void GameplayController::DebugAdmob() {
    // The callback drops the error it is given, so a failure of the inspector is not reported
    // here.
    sdk::mobileads::MobileAds::OpenAdInspector([](const sdk::mobileads::AdErrorPtr&) {});
}

void GameplayController::DebugToggleGrid() {
    if (RuntimeGridVisualizer* grid = _gridVisualizer.Get()) grid->SetVisualize(!grid->Visualize());
}

void GameplayController::DebugRemoveAd() {
    // The flag is set through the reference the call returns, and it is set even when there is no
    // ads manager yet.
    AdsUtils::removeRewardAds() = true;
    if (auto* ads = TrevikGames::TrevikAds::TrevikAdsManager::Instance()) ads->SetRemoveAd(true);
}

void GameplayController::DebugImmortal() {
    DebugService message;
    message.name = DebugService::Immortal;
    ServicesDispatch::Execute(message);
}

void GameplayController::DebugFly() {
    DebugService message;
    message.name = DebugService::Fly;
    ServicesDispatch::Execute(message);
}

// Changes the light directly and leaves _lightCycleTime alone, so a later Revive puts that stored
// intensity back.
void GameplayController::DebugLight(float v) {
    if (engine::GlobalLight* cycle = _lightCycle.Get()) cycle->SetIntensity(v);
    if (engine::Text* label = _debugLightPercent.Get()) label->SetText(engine::Fixed(v, 2));
}

void GameplayController::CleanData() {
    engine::Run& run = engine::Run::Current();
    // Clears the whole preference store, not just the level's keys, and does so before quitting.
    // The game quits even if there is no store.
    if (engine::Preferences* prefs = run.Prefs()) prefs->DeleteAll();
    run.Quit();
}

void GameplayController::DebugChangeSkin(int index) {
    if (!BuildFlags::IsDebugBuild()) return;
    // Indices outside the table are ignored silently. Inside it, 0 gives "Cyan", 1 gives "Santa",
    // and 2 to 10 are empty slots that end in the warning below.
    if (index < 0 || index >= static_cast<int>(LevelDebug::SkinNames.size())) return;
    const std::string name = LevelDebug::SkinNames[static_cast<size_t>(index)];
    std::shared_ptr<SkinInfo_SO> skin = name.empty() ? nullptr : SkinInfo_SO::FindInfoByName(name);
    if (!skin) {
        engine::Log::Warning("[Gameplay] The debug skin {} is not in the catalogue", index);
        return;
    }
    // The profile stores the skin's id, while the message below carries its name. Saving comes
    // first, so the choice is already kept when the listeners change the look.
    User::SetItem(SkinInfo_SO::EquipSkinKey, skin->SkinId());
    User::Save();
    PlayerService message = PlayerService::Make(PlayerService::ChangeSkin);
    message.strParam = name;
    ServicesDispatch::Execute(message);
}

void GameplayController::DebugWin() {
    // Takes the same route as a played result: it is reported, a win advances the stage, and it is
    // ignored once the level has ended.
    SendResult(true);
}

void GameplayController::DebugLose() {
    SendResult(false);
}

}  // namespace game
