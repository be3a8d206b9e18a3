/*
 * Plays one result panel from its start. Co_Start fills in the level, the home notice and the
 * effect, waits for the equipped skin's skeleton, then hands over to Co_Win or Co_Lose. Those pick
 * a figure or a picture through ShowResultFigure and time the sound and haptics after it. The flow
 * carries a weak handle to the panel and checks it after its waits, since the panel may go
 * meanwhile. _isWin and _mode are fields of the panel itself, not handed over by the result
 * screen.
 */
#include "meta/result/result_setup.h"

#include <fmt/format.h>

#include "engine/content/data_asset.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/haptics/haptics.h"
#include "engine/registry/registry.h"
#include "engine/task/waits.h"
#include "foundation/constants/const.h"
#include "gameplay/profile/user.h"
#include "gameplay/skins/game_config.h"
#include "gameplay/skins/skin_info_so.h"
#include "gameplay/skins/skin_piece_info_so.h"
#include "gameplay/stage/stage_config_so.h"
#include "meta/result/result_rules.h"
#include "presentation/audio/audio_control.h"

namespace game {
namespace {

// The Halloween result picture of a stage, when that set is on and has one.
bool HalloweenPicture(int stageId, HalloweenSkin::Info& info) {
    if (!HalloweenConfig::IsHalloweenSkinAvailable()) return false;
    // A throw is logged and counts as no picture, so the callers fall back to the equipped skin.
    // `info` is of use only when this returns true.
    try {
        return HalloweenSkin::Instance().TryGetPlayerSkin(stageId, info);
    } catch (const std::exception& error) {
        engine::Log::Warning("[Result] {}", error.what());
        return false;
    }
}

void PlayOnce(std::string_view sound) {
    if (AudioControl* audio = AudioControl::Instance()) audio->PlayOneShot(sound);
}

}  // namespace

void ResultSetup::OnStart() {
    // Nothing awaits this flow; it is owned by the panel instead, so it does not run on for its
    // own sake once the panel has gone.
    Co_Start().OwnedBy(engine::Handle<engine::Component>(this)).Forget();
}

bool ResultSetup::HomeNotice() const {
    // The level the player goes on to: a skin whose range ends there has just been freed by this win.
    const int level = User::StageDisplay();
    // A loss frees no skin, so the list is loaded only on a win with skin pieces off. Winning
    // stage 5 brings the displayed level to 6, and a skin with StageRequire() 6 then turns the
    // notice on.
    if (_isWin && !SkinPieceConfig::IsEnable()) {
        for (const auto& skin : engine::LoadDataAssets<SkinInfo_SO>(SkinInfo_SO::Folder))
            if (skin && skin->StageRequire() == level) return true;
    }
    // Reached on a loss too, so this notice does not depend on the outcome. The setting must both
    // resolve and be true.
    bool santa = false;
    return GameConfig::TryResolve(Const::Update_0102xx, Const::SantaSkin, santa) && santa &&
           User::OwnItem(Const::XmasHasNewChar);
}

engine::Task<> ResultSetup::Co_Start() {
    const engine::Handle<ResultSetup> self(this);
    if (engine::Text* level = _stageDisplay.Get()) {
        const int shown = ResultRules::LevelShown(_isWin, User::StageId(), User::NewGame(), Const::MaxStageId());
        level->SetText(fmt::format("LEVEL {}", shown));
    }
    if (engine::Object* noti = _homeNoti.Get()) noti->SetActive(HomeNotice());
    if (CallbackSequenceInspector* effect = _uiEff.Get()) effect->Play();

    // Stays null when no skin is found or its load throws; ShowResultFigure then takes the
    // picture, so a failed load does not stop the panel.
    std::shared_ptr<engine::SkeletonData> data;
    if (std::shared_ptr<SkinInfo_SO> skin = SkinInfo_SO::FindInfoById(User::GetItemAmount(SkinInfo_SO::EquipSkinKey))) {
        try {
            data = co_await skin->GetSkeletonAsset();
        } catch (const std::exception& error) {
            engine::Log::Warning("[Result] The skin \"{}\" has no figure: {}", skin->Name(), error.what());
        }
    }
    // Loading may outlast the panel, and the members read below belong to it.
    if (!self) co_return;
    if (_isWin) {
        co_await Co_Win(self, data);
    } else {
        co_await Co_Lose(self, data);
    }
}

void ResultSetup::ShowResultFigure(const std::shared_ptr<engine::SkeletonData>& data, const std::string& animation,
                                   std::shared_ptr<engine::Sprite> picture) {
    engine::SkeletonGraphic* figure = _skeleton.Get();
    // One name serves as both animation and skin, and the data must have both. Passing null data
    // and an empty name, as the Halloween branches do, forces the picture.
    if (figure && data && !animation.empty() && data->FindAnimation(animation) && data->FindSkin(animation)) {
        figure->GetObject().SetActive(true);
        figure->SetData(data);
        User::UpdateSkinAndAnim(*figure, animation);
        return;
    }
    // With neither a figure nor a picture, both objects stay as the template left them.
    if (!picture) return;
    if (engine::Image* frame = _avaDisplay.Get()) {
        frame->SetSprite(std::move(picture));
        frame->GetObject().SetActive(true);
        frame->SetPreserveAspect(true);
    }
}

engine::Task<> ResultSetup::Co_Lose(engine::Handle<ResultSetup> self, std::shared_ptr<engine::SkeletonData> data) {
    const std::shared_ptr<StageData> stage = StageConfig_SO::LoadStage(User::StageId());
    // A stage that fails to load counts as having no start item, so neither the decor nor a reward
    // item is switched on.
    const E_ItemType startItem = stage ? stage->StartWithItem() : E_ItemType::None;
    if (stage && stage->Mode() == E_Mode::Hide && stage->Difficulty() == E_Difficulty::Hard &&
        startItem != E_ItemType::None)
        if (engine::Object* decor = _hardDecor.Get()) decor->SetActive(true);

    // Only a Hunter loss has a figure to act; the empty name sends the other modes to the picture.
    const std::string animation = _mode == E_Mode::Hunter ? "lose" : "";
    HalloweenSkin::Info halloween;
    // After a loss the stage id has not moved, so it is used as it is; Co_Win has to step back by
    // one.
    if (_mode == E_Mode::Hunter && HalloweenPicture(User::StageId(), halloween)) {
        ShowResultFigure(nullptr, "", halloween.hunterLoseResult.Get());
    } else {
        std::shared_ptr<SkinInfo_SO> skin = SkinInfo_SO::FindInfoById(User::GetItemAmount(SkinInfo_SO::EquipSkinKey));
        std::shared_ptr<engine::Sprite> picture;
        // Modes other than Hide and Hunter get no picture, and then nothing is shown.
        if (skin)
            picture = _mode == E_Mode::Hide ? skin->HideLose() : _mode == E_Mode::Hunter ? skin->HunterLose() : nullptr;
        ShowResultFigure(data, animation, std::move(picture));
    }
    // Switches on the object listed for the stage's start item; an item missing from the map is
    // passed over.
    if (startItem != E_ItemType::None)
        if (const auto* reward = _itemsReward.Find(startItem))
            if (engine::Object* item = reward->Get()) item->SetActive(true);

    // The picture is already set; the event, the sound and the haptics follow together 1.15 s
    // later.
    co_await engine::Delay(1.15);
    if (!self) co_return;
    OnAvaDisplay.Raise();
    PlayOnce("Lose");
    engine::Haptics::Play(engine::HapticPreset::Failure);
    if (_light) _lightRoutine = engine::StartRoutine(*this, &ResultSetup::Co_Light);
}

engine::Task<> ResultSetup::Co_Win(engine::Handle<ResultSetup> self, std::shared_ptr<engine::SkeletonData> data) {
    PlayOnce("Game Success Win");
    if (engine::Text* description = _description.Get())
        description->SetText(fmt::format("ONLY {}% OF PEOPLE CAN\r\n PASS THIS LEVEL", engine::Random::Range(1, 11)));
    // With skin pieces on, a win ends here: no figure or picture, no OnAvaDisplay, no laugh and no
    // success haptics.
    if (SkinPieceConfig::IsEnable()) co_return;

    const std::string animation = _mode == E_Mode::Hunter ? "win" : _mode == E_Mode::Hide ? "hide" : "";
    HalloweenSkin::Info halloween;
    // The win has already moved the stage id on: after stage 5 it is 6, and the picture wanted is
    // that of 5.
    if (_mode == E_Mode::Hunter && HalloweenPicture(User::StageId() - 1, halloween)) {
        ShowResultFigure(nullptr, "", halloween.hunterWinResult.Get());
    } else {
        std::shared_ptr<SkinInfo_SO> skin = SkinInfo_SO::FindInfoById(User::GetItemAmount(SkinInfo_SO::EquipSkinKey));
        std::shared_ptr<engine::Sprite> picture;
        if (skin)
            picture = _mode == E_Mode::Hide ? skin->HideWin() : _mode == E_Mode::Hunter ? skin->HunterWin() : nullptr;
        ShowResultFigure(data, animation, std::move(picture));
    }
    co_await engine::Delay(1.5);
    if (!self) co_return;
    OnAvaDisplay.Raise();
    // The laugh and the haptics come 2.2 s after the figure is set, 0.7 s after the event.
    co_await engine::Delay(0.7);
    if (!self) co_return;
    if (AudioControl* audio = AudioControl::Instance())
        audio->PlaySfx(_mode == E_Mode::Hunter ? "Hunter Laugh" : "Hider laugh", 1.0f, 0.8f, false, 0.0f,
                       AudioControl::GroupDefaultSfx);
    engine::Haptics::Play(engine::HapticPreset::Success);
}

// Holds the light steady for a random time, then blinks it a random number of times, over and
// over. A blink is one step dark and one step lit, each of its own random length: 0.08 to 0.24 s
// together with the default offsets.
engine::Task<> ResultSetup::Co_Light() {
    // A routine of the panel: every wait ends with it, and the loop with them.
    while (engine::Image* light = _light.Get()) {
        light->SetColor(light->GetColor().WithAlpha(1.0f));
        co_await engine::Delay(engine::Random::Range(_offsetNhapnhay.x, _offsetNhapnhay.y));
        const int blinks = engine::Random::Range(4, 8);
        for (int i = 0; i < blinks; ++i) {
            // The image is looked up again after each wait, since it can go while the routine
            // sleeps.
            if (!_light) co_return;
            _light->SetColor(_light->GetColor().WithAlpha(0.0f));
            co_await engine::Delay(engine::Random::Range(_offsetsang.x, _offsetsang.y));
            if (!_light) co_return;
            _light->SetColor(_light->GetColor().WithAlpha(1.0f));
            co_await engine::Delay(engine::Random::Range(_offsetsang.x, _offsetsang.y));
        }
    }
}

// OnAvaDisplay and _lightRoutine are left out: they matter only while the panel runs.
void ResultSetup::Describe(engine::Class<ResultSetup>& type) {
    type.Field("_nextBtn", &ResultSetup::_nextBtn)
        .Field("_replayBtn", &ResultSetup::_replayBtn)
        .Field("_homeBtn", &ResultSetup::_homeBtn)
        .Field("_replayWithBtn", &ResultSetup::_replayWithBtn)
        .Field("_offsetNhapnhay", &ResultSetup::_offsetNhapnhay)
        .Field("_offsetsang", &ResultSetup::_offsetsang)
        .Field("_light", &ResultSetup::_light)
        .Field("_stageDisplay", &ResultSetup::_stageDisplay)
        .Field("_description", &ResultSetup::_description)
        .Field("_isWin", &ResultSetup::_isWin)
        .Field("_uiEff", &ResultSetup::_uiEff)
        .Field("_skeleton", &ResultSetup::_skeleton)
        .Field("_mode", &ResultSetup::_mode)
        .Field("_homeNoti", &ResultSetup::_homeNoti)
        .Field("_avaDisplay", &ResultSetup::_avaDisplay)
        .Field("_hardDecor", &ResultSetup::_hardDecor)
        .Field("_itemsReward", &ResultSetup::_itemsReward);
}

}  // namespace game
