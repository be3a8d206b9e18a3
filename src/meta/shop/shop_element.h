#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/registry/asset_ref.h"
#include "engine/registry/ordered_map.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/ui/text/text.h"
#include "engine/ui/widgets/image.h"
#include "gameplay/skins/skin_info_so.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

class ShopService;

/// One skin in the shop's list: whether it is locked by progress (or by skin pieces), locked behind rewarded ads,
/// or free; and which one is previewed on the shop's big figure. A tap previews it, equips it when it is free, or
/// plays a rewarded ad toward it. An ad's answer that comes after the shop has gone still counts the ad, logs it and,
/// at the last one, equips the skin (saved); only the card itself is no longer touched.
class ShopElement : public engine::Component {
public:
    enum class E_State : int32_t { None = 0, LockStage = 1, LockAd = 2, Idle = 4, Preview = 8 };

    static void Describe(engine::Class<ShopElement>& type);

    E_State State() const { return _state; }
    bool Has(E_State flag) const;
    std::shared_ptr<SkinInfo_SO> Skin() const { return _skinInfo.Get(); }
    /// Set before the first frame (the list does it for each copy it makes).
    void SetSkin(std::shared_ptr<SkinInfo_SO> skin) { _skinInfo.Set(std::move(skin)); }
    void SetDisableIfNotOwn(bool on) { _disableIfNotOwn = on; }
    void SetOutfits(engine::OrderedMap<std::string, std::string> outfits) { _outfits = std::move(outfits); }

    /// Whether an element of `skin` shows in the list: always, unless `disableIfNotOwn` and the skin is not owned
    /// (the Christmas trial's skin shows while the trial runs).
    static bool ShownFor(const SkinInfo_SO& skin, bool disableIfNotOwn);
    /// The count text of a skin locked by pieces: the pieces collected when it is the skin being assembled, else 0.
    static int PieceCount(const SkinInfo_SO& skin);

    void OnClick();
    void ShowPreview();
    void Equip();
    void OffPreview();
    void UpdateAdText();

protected:
    void OnStart() override;

private:
    void Set(E_State flag, bool on);
    void OnShopMessage(ShopService& message);
    void DressFigure();
    /// What a rewarded ad's answer does whether or not the card is still there.
    static void OnRewardAnswer(engine::Handle<ShopElement> self, const std::shared_ptr<SkinInfo_SO>& skin,
                               bool rewarded);
    /// Equips `skin`: analytics, the profile item and a save.
    static void EquipSkin(const SkinInfo_SO& skin);

    engine::AssetRef<SkinInfo_SO> _skinInfo;
    engine::Handle<engine::Image> _avaDisplay;
    engine::Handle<engine::Object> _adGroup;
    engine::Handle<engine::Object> _lockStageGroup;
    engine::Handle<engine::Text> _adRequireText;
    engine::Handle<engine::Text> _stageRequireText;
    engine::Handle<engine::Object> _equipBg;
    bool _disableIfNotOwn = false;
    engine::Handle<engine::SkeletonGraphic> _figure;  // the skin's small figure on the card
    engine::OrderedMap<std::string, std::string> _outfits;
    E_State _state = E_State::None;

    engine::Subscription _shopMessages;
};

}  // namespace game
