/*
 * Looks up skin records by index or by stage and decides how much of a skin picture a card
 * uncovers. On the card, OnStart may run Setup, which settles an index, fetches the catalogue
 * record and weighs the user's item counters against it to switch the covers and set the picture.
 * The lookups hand out copies, and input that matches nothing yields an empty or clamped record
 * rather than an exception.
 */
#include "gameplay/skins/skin_piece_info_so.h"

#include <algorithm>

#include "engine/ui/widgets/image.h"
#include "foundation/constants/const.h"
#include "gameplay/profile/user.h"
#include "gameplay/skins/game_config.h"
#include "gameplay/skins/skin_info_so.h"

namespace game {

void SkinPieceInfo_SO::ShieldPieceData::Describe(engine::Class<ShieldPieceData>& type) {
    type.Field("_shieldSprite", &ShieldPieceData::_shieldSprite)
        .Field("_shieldxMas", &ShieldPieceData::_shieldxMas)
        .Field("glow", &ShieldPieceData::glow)
        .Field("description", &ShieldPieceData::description);
}

void SkinPieceInfo_SO::SkinData::Describe(engine::Class<SkinData>& type) {
    type.Field("canvasAva", &SkinData::canvasAva)
        .Field("smallGlow", &SkinData::smallGlow)
        .Field("bigGlow", &SkinData::bigGlow)
        .Field("refSkinId", &SkinData::refSkinId)
        .Field("description", &SkinData::description);
}

void SkinPieceInfo_SO::Describe(engine::Class<SkinPieceInfo_SO>& type) {
    type.Field("_shieldPieces", &SkinPieceInfo_SO::_shieldPieces).Field("_skins", &SkinPieceInfo_SO::_skins);
}

std::shared_ptr<engine::Sprite> SkinPieceInfo_SO::ShieldPieceData::GetPiece() const {
    return ThemeConfig::IsTheme(Const::XmasTheme) ? _shieldxMas.Get() : _shieldSprite.Get();
}

SkinPieceInfo_SO::ShieldPieceData SkinPieceInfo_SO::GetShieldPiece(int pieceIndex) const {
    // Callers count from 1 and the vector from 0: piece 1 reads slot 0, while piece 0 becomes -1
    // and fails the range test.
    const int at = pieceIndex - 1;
    if (at < 0 || at >= static_cast<int>(_shieldPieces.size())) return {};
    return _shieldPieces[static_cast<size_t>(at)];
}

SkinPieceInfo_SO::SkinData SkinPieceInfo_SO::GetSkin(int skinIndex) const {
    // Must come before the clamp, whose upper bound would be -1 for an empty list, below its lower
    // bound.
    if (_skins.empty()) return {};
    // With five records, index 7 reads slot 4 and index -2 reads slot 0.
    const int at = std::clamp(skinIndex, 0, static_cast<int>(_skins.size()) - 1);
    return _skins[static_cast<size_t>(at)];
}

void HalloweenSkin::Info::Describe(engine::Class<Info>& type) {
    type.Field("stageRequired", &Info::stageRequired)
        .Field("skeletonDataAsset", &Info::skeletonDataAsset)
        .Field("shadow", &Info::shadow)
        .Field("fill", &Info::fill)
        .Field("hunterWinResult", &Info::hunterWinResult)
        .Field("hunterLoseResult", &Info::hunterLoseResult);
}

void HalloweenSkin::Describe(engine::Class<HalloweenSkin>& type) {
    type.Field("_playerSkins", &HalloweenSkin::_playerSkins).Field("_enemySkins", &HalloweenSkin::_enemySkins);
}

namespace {
// Duplicate stages are allowed: the earliest entry in list order wins.
bool FirstWithStage(const std::vector<HalloweenSkin::Info>& list, int key, HalloweenSkin::Info& data) {
    for (const auto& info : list)
        if (info.stageRequired == key) {
            data = info;
            return true;
        }
    // Resetting keeps a caller that reuses one Info from seeing the result of an earlier lookup.
    data = {};
    return false;
}
}  // namespace

bool HalloweenSkin::TryGetPlayerSkin(int key, Info& data) const {
    return FirstWithStage(_playerSkins, key, data);
}

bool HalloweenSkin::TryGetEnemySkin(int key, Info& data) const {
    return FirstWithStage(_enemySkins, key, data);
}

void CanvasSkinPiece::Describe(engine::Class<CanvasSkinPiece>& type) {
    // Setup is overloaded, so the cast in the Operation entry selects the version without
    // parameters.
    type.Field("_skinIndex", &CanvasSkinPiece::_skinIndex)
        .Field("_skinAva", &CanvasSkinPiece::_skinAva)
        .Field("_shieldPieces", &CanvasSkinPiece::_shieldPieces)
        .Field("_autoSetup", &CanvasSkinPiece::_autoSetup)
        .Operation("Setup", static_cast<void (CanvasSkinPiece::*)()>(&CanvasSkinPiece::Setup));
}

void CanvasSkinPiece::OnStart() {
    if (_autoSetup) Setup();
}

void CanvasSkinPiece::Setup() {
    // The stored index is no longer negative afterwards, so a later call shows the same skin even
    // if the user's counter has moved on.
    if (_skinIndex < 0) _skinIndex = User::GetItemAmount(Const::SkinIndex);
    Setup(_skinIndex);
}

void CanvasSkinPiece::Setup(int skinIndex) {
    const SkinPieceInfo_SO::SkinData data = SkinPieceInfo_SO::Instance().GetSkin(skinIndex);
    // A catalogue entry naming no skin cannot be assembled yet: only the piece counters decide.
    const std::shared_ptr<SkinInfo_SO> skin = SkinInfo_SO::FindInfoById(data.refSkinId);
    int revealed = 0;
    // Owning the unlock item outranks both counters, so an assembled skin shows complete after the
    // counters have moved to another one.
    if (skin && User::OwnItem(skin->UnlockStageKey())) {
        revealed = Const::MaxSkinPiece;
    } else if (User::GetItemAmount(Const::SkinIndex) < skinIndex) {
        revealed = 0;  // a later skin
    } else {
        revealed = User::GetItemAmount(Const::SkinPiece);
    }
    // An active cover means a missing piece. With revealed at 3, covers 0 to 2 are hidden and
    // cover 3 stays; an empty handle is skipped without shifting the others.
    for (size_t i = 0; i < _shieldPieces.size(); ++i)
        if (engine::Object* cover = _shieldPieces[i].Get()) cover->SetActive(static_cast<int>(i) >= revealed);
    if (engine::Image* ava = _skinAva.Get()) {
        // The sprite goes in before SetNativeSize so that the size follows the new picture.
        ava->SetSprite(data.canvasAva.Get());
        ava->SetNativeSize();
    }
}

}  // namespace game
