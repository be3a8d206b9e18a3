#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/content/data_asset.h"
#include "engine/core/color.h"
#include "engine/gfx/sprite.h"
#include "engine/registry/asset_ref.h"
#include "engine/registry/registry.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/task/task.h"

namespace game {

/// A pair of whole numbers, authored as {"x": ..., "y": ...}.
struct IntRange {
    static void Describe(engine::Class<IntRange>& type);
    int x = 0;
    int y = 0;
};

/// One skin of the player character, a data asset in the resource folder "resources/SkinInfo". The asset's name is
/// the skin's name ("Cyan") and the stem of its profile items: name + "_own" (owned), "_reward" (rewarded ads
/// watched toward it), "_stage" (assembled from pieces).
class SkinInfo_SO : public engine::DataAsset {
public:
    static void Describe(engine::Class<SkinInfo_SO>& type);

    static constexpr const char* EquipSkinKey = "EquipSkin";
    static constexpr const char* DefaultSkin = "Cyan";
    static constexpr const char* SantaSkin = "Santa";
    static constexpr const char* Folder = "resources/SkinInfo";

    /// The asset "SkinInfo/" + name, or null.
    static std::shared_ptr<SkinInfo_SO> FindInfoByName(const std::string& skinName);
    /// The first asset of the folder (in ordinal name order) with that id, or null. Loads the folder each call.
    static std::shared_ptr<SkinInfo_SO> FindInfoById(int skinId);
    /// The first asset of the folder with x < stageId <= y, or null.
    static std::shared_ptr<SkinInfo_SO> FindInfoByStageId(int stageId);

    /// The skin's name: its asset name.
    std::string Name() const;
    std::string OwnSkinKey() const { return Name() + "_own"; }
    std::string RewardKey() const { return Name() + "_reward"; }
    std::string UnlockStageKey() const { return Name() + "_stage"; }

    /// False for event skins and owned ones; else, with the skin-piece route on, locked until assembled, and with
    /// it off, locked until the displayed stage reaches 100 %.
    bool IsLockStage() const;
    /// False when owned; else fewer rewarded ads watched than required.
    bool IsLockAds() const;
    /// Progress toward the unlock stage in percent: 100 with a negative bound; with x = y, 100 only at that stage;
    /// else (stageId - x) / (y - x) clamped, rounded with halves to even.
    int UnlockPercent(int stageId) const;
    /// x <= stageId <= y.
    bool InsideProgress(int stageId) const;
    /// The skin's skeleton data through the asset catalogue (key `_skeletonPath`); raises when it cannot load.
    engine::Task<std::shared_ptr<engine::SkeletonData>> GetSkeletonAsset() const;
    /// An entry of `_extras` (a JSON object of texts): the text itself for T = string, else the text read as JSON.
    /// False (value at T's default) on any miss or error. For string, int, float and bool.
    template <class T>
    bool TryGetExtra(const std::string& key, T& value) const;

    const std::string& DisplayName() const { return _nameDisplay; }
    int SkinId() const { return _skinId; }
    const std::string& Story() const { return _story; }
    const std::string& SkeletonPath() const { return _skeletonPath; }
    int AdsRequire() const { return _adsRequire; }
    /// The unlock stage (y).
    int StageRequire() const { return _stageRequire.y; }
    const IntRange& StageRange() const { return _stageRequire; }
    bool LockEvent() const { return _lockEvent; }
    engine::Color MainColor() const { return _mainColor; }
    std::shared_ptr<engine::Sprite> ProgressAva() const { return _progressAva.Get(); }
    std::shared_ptr<engine::Sprite> ProgressShadow() const { return _progressShadow.Get(); }
    std::shared_ptr<engine::Sprite> HunterLose() const { return _hunterLose.Get(); }
    std::shared_ptr<engine::Sprite> HideLose() const { return _hideLose.Get(); }
    std::shared_ptr<engine::Sprite> HideWin() const { return _hideWin.Get(); }
    std::shared_ptr<engine::Sprite> HunterWin() const { return _hunterWin.Get(); }

    // Set in code by tests and tools; content sets them in the asset file.
    void SetSkinId(int id) { _skinId = id; }
    void SetStageRequire(IntRange range) { _stageRequire = range; }
    void SetLockEvent(bool lockEvent) { _lockEvent = lockEvent; }
    void SetAdsRequire(int ads) { _adsRequire = ads; }
    void SetName(std::string name) { _name = std::move(name); }
    void SetExtras(std::string extras) { _extras = std::move(extras); }

private:
    std::string _nameDisplay;
    int _skinId = 0;
    std::string _story;
    std::string _skeletonPath;  // catalogue key of the skeleton data
    int _adsRequire = 0;
    IntRange _stageRequire;  // x: where the progress bar starts, y: the unlock stage
    bool _lockEvent = false;
    engine::AssetRef<engine::Sprite> _progressAva, _progressShadow;
    engine::AssetRef<engine::Sprite> _hunterLose, _hideLose, _hideWin, _hunterWin;
    engine::Color _mainColor = engine::Color::White();
    std::string _extras;  // JSON object of texts

    std::string _name;  // for assets made in code; loaded ones are named by their file
};

extern template bool SkinInfo_SO::TryGetExtra<std::string>(const std::string&, std::string&) const;
extern template bool SkinInfo_SO::TryGetExtra<int>(const std::string&, int&) const;
extern template bool SkinInfo_SO::TryGetExtra<float>(const std::string&, float&) const;
extern template bool SkinInfo_SO::TryGetExtra<bool>(const std::string&, bool&) const;

}  // namespace game
