#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/gfx/sprite.h"
#include "engine/registry/asset_ref.h"
#include "engine/registry/registry.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/ui/widgets/image.h"
#include "foundation/registry/singleton_scriptable_object.h"

namespace game {

/// The skin-piece route's catalogue: the shield pictures of the four pieces and the five skins assembled in turn
/// ("skin_index" counts them, "skin_piece" the pieces of the current one).
class SkinPieceInfo_SO : public engine::DataAsset, public SingletonScriptableObject<SkinPieceInfo_SO> {
public:
    static void Describe(engine::Class<SkinPieceInfo_SO>& type);

    struct ShieldPieceData {
        static void Describe(engine::Class<ShieldPieceData>& type);
        engine::AssetRef<engine::Sprite> _shieldSprite, _shieldxMas, glow;
        std::string description;
        /// The Christmas shield while the current theme is "xmas", else the plain one.
        std::shared_ptr<engine::Sprite> GetPiece() const;
    };
    struct SkinData {
        static void Describe(engine::Class<SkinData>& type);
        engine::AssetRef<engine::Sprite> canvasAva, smallGlow, bigGlow;
        int refSkinId = 0;  // the skin it assembles
        std::string description;
    };

    /// Piece `pieceIndex` counted from 1; an empty record outside the list.
    ShieldPieceData GetShieldPiece(int pieceIndex) const;
    /// The record at `skinIndex` clamped to the list; an empty record when the list is empty.
    SkinData GetSkin(int skinIndex) const;

    std::vector<ShieldPieceData> _shieldPieces;
    std::vector<SkinData> _skins;
};

/// Halloween skeletons of the player and the hunter by stage id, used while the Halloween theme is on.
class HalloweenSkin : public engine::DataAsset, public SingletonScriptableObject<HalloweenSkin> {
public:
    static void Describe(engine::Class<HalloweenSkin>& type);

    struct Info {
        static void Describe(engine::Class<Info>& type);
        int stageRequired = 0;
        engine::AssetRef<engine::SkeletonData> skeletonDataAsset;
        engine::AssetRef<engine::Sprite> shadow, fill, hunterWinResult, hunterLoseResult;
    };

    /// The first entry whose `stageRequired` equals `key`; false (and `data` reset) when none.
    bool TryGetPlayerSkin(int key, Info& data) const;
    bool TryGetEnemySkin(int key, Info& data) const;

    std::vector<Info> _playerSkins;
    std::vector<Info> _enemySkins;
};

/// The card that shows how many pieces of a skin are collected: one cover per piece, hidden once it is found.
class CanvasSkinPiece : public engine::Component {
public:
    static void Describe(engine::Class<CanvasSkinPiece>& type);

    /// A negative index takes the skin being assembled ("skin_index") and keeps it.
    void Setup();
    /// Covers and picture of the skin at `skinIndex`: all pieces of an assembled skin, none of a later one, else the
    /// pieces collected. An entry whose `refSkinId` names no skin is never taken as assembled.
    void Setup(int skinIndex);

    int SkinIndex() const { return _skinIndex; }

protected:
    void OnStart() override;

private:
    int _skinIndex = -1;
    engine::Handle<engine::Image> _skinAva;
    std::vector<engine::Handle<engine::Object>> _shieldPieces;
    bool _autoSetup = true;
};

}  // namespace game
