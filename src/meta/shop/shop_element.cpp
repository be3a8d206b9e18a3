/*
 * Drives one skin card in the shop: its locks, its preview highlight, equipping and unlocking by
 * rewarded ads. OnStart derives the lock flags from the skin and the profile, and OnClick acts on
 * the combined flags in _state. Cards do not know one another; a ShopService message announces
 * each preview, and the other cards use it to drop their highlight. The ad's answer goes through a
 * static method, so the profile is updated even if the card has been destroyed.
 */
#include "meta/shop/shop_element.h"

#include <fmt/format.h>

#include "ads/networks/api/ads_utils.h"
#include "analytics/firebase/firebase_manager.h"
#include "analytics/metricbin/metricbin_wrapper.h"
#include "engine/core/log.h"
#include "engine/registry/registry.h"
#include "engine/task/task.h"
#include "foundation/bus/services_dispatch.h"
#include "foundation/constants/const.h"
#include "gameplay/profile/user.h"
#include "gameplay/skins/game_config.h"
#include "gameplay/skins/skin_piece_info_so.h"
#include "meta/shop/shop_service.h"
#include "meta/shop/skin_figure.h"

namespace game {
namespace {

using TrevikGames::Tracking::MetricbinWrapper;
using TrevikGames::Tracking::ParameterData;

int32_t Bits(ShopElement::E_State state) {
    return static_cast<int32_t>(state);
}

void SetActive(const engine::Handle<engine::Object>& object, bool active) {
    if (engine::Object* target = object.Get()) target->SetActive(active);
}

std::string EventName(const SkinInfo_SO& skin, const char* suffix) {
    return "skin_" + skin.DisplayName() + suffix;
}

}  // namespace

bool ShopElement::Has(E_State flag) const {
    // True when at least one bit is shared, so a combined argument would match on either of its
    // flags.
    return (Bits(_state) & Bits(flag)) != 0;
}

void ShopElement::Set(E_State flag, bool on) {
    // Changes only the given flag: clearing LockAd on a previewed card leaves Preview set.
    _state = static_cast<E_State>(on ? Bits(_state) | Bits(flag) : Bits(_state) & ~Bits(flag));
}

bool ShopElement::ShownFor(const SkinInfo_SO& skin, bool disableIfNotOwn) {
    // Holding this item shows the one skin with SantaSkinId even on a card that hides skins the
    // player does not own.
    if (User::OwnItem(Const::SatanTrialTicker) && skin.SkinId() == Const::SantaSkinId) return true;
    return !disableIfNotOwn || User::OwnItem(skin.OwnSkinKey());
}

int ShopElement::PieceCount(const SkinInfo_SO& skin) {
    try {
        const SkinPieceInfo_SO::SkinData assembling =
            SkinPieceInfo_SO::Instance().GetSkin(User::GetItemAmount(Const::SkinIndex));
        // Pieces are counted for one skin at a time, the one SkinIndex points to. With 3 pieces
        // gathered for skin 7, skin 7 gets 3 and every other skin gets 0.
        return assembling.refSkinId == skin.SkinId() ? User::GetItemAmount(Const::SkinPiece) : 0;
    } catch (const std::exception& error) {
        engine::Log::Error("[ShopElement] No skin-piece catalogue: {}", error.what());
        return 0;
    }
}

void ShopElement::OnStart() {
    std::shared_ptr<SkinInfo_SO> skin;
    try {
        skin = _skinInfo.Get();
    } catch (const std::exception& error) {
        engine::Log::Error("[ShopElement] {}", error.what());
    }
    // A card without a skin stops here, before it subscribes or can send a preview.
    if (!skin) {
        engine::Log::Error("[ShopElement] '{}' has no skin: hidden", GetObject().Name());
        GetObject().SetActive(false);
        return;
    }
    _state = E_State::Idle;
    // Hiding the card does not end the setup: the listener, the preview and the lock flags below
    // are still handled.
    GetObject().SetActive(ShownFor(*skin, _disableIfNotOwn));
    if (engine::Image* ava = _avaDisplay.Get()) {
        // Authored clear: a card without a picture of its own shows only its figure.
        if (std::shared_ptr<engine::Sprite> picture = skin->ProgressAva()) {
            ava->SetSprite(std::move(picture));
            ava->SetColor(engine::Color::White());
        }
    }
    DressFigure();
    const engine::Handle<ShopElement> self(this);
    _shopMessages = ServicesDispatch::Add<ShopService>([self](ShopService& message) {
                        if (ShopElement* element = self.Get()) element->OnShopMessage(message);
                    }).Scoped();
    // Comes before the lock flags are set, so this automatic preview never logs "_tap_lock", which
    // is meant for taps.
    if (User::GetItemAmount(SkinInfo_SO::EquipSkinKey) == skin->SkinId()) ShowPreview();
    // The two locks are independent, and a card can carry both. This one shows gathered pieces
    // over MaxSkinPiece when pieces are enabled, otherwise a level such as "LV.12".
    if (skin->IsLockStage()) {
        Set(E_State::LockStage, true);
        SetActive(_lockStageGroup, true);
        if (engine::Text* text = _stageRequireText.Get()) {
            text->SetText(SkinPieceConfig::IsEnable() ? fmt::format("{}/{}", PieceCount(*skin), Const::MaxSkinPiece)
                                                      : fmt::format("LV.{}", skin->StageRequire()));
        }
    }
    if (skin->IsLockAds()) {
        Set(E_State::LockAd, true);
        SetActive(_adGroup, true);
        UpdateAdText();
    }
}

void ShopElement::DressFigure() {
    engine::SkeletonGraphic* figure = _figure.Get();
    const std::shared_ptr<SkinInfo_SO> skin = Skin();
    if (!figure || !skin) return;
    const engine::Skeleton* rig = figure->GetSkeleton();
    // The load is tied to this component and not awaited, so the tint below is applied without
    // waiting for the outfit.
    SkinFigure::Dress(engine::Handle<engine::SkeletonGraphic>(figure), skin, _outfits, rig ? rig->Data() : nullptr)
        .OwnedBy(engine::Handle<engine::Component>(this))
        .Forget();
    // A card shows what its skin looks like, in shadow while progress still keeps it locked.
    figure->SetTint(skin->IsLockStage() ? engine::Color(0.05f, 0.03f, 0.12f, 1.0f) : engine::Color::White());
}

void ShopElement::OnShopMessage(ShopService& message) {
    if (message.name != ShopService::ShowPreview) return;
    // A card ignores the message it sent itself, and has nothing to undo when it is not the
    // previewed one.
    if (message.e.Get() == this || !Has(E_State::Preview)) return;
    const std::shared_ptr<SkinInfo_SO> mine = Skin();
    // Another card for the same skin may send the message; this one then keeps its highlight.
    if (mine && message.skinInfo && message.skinInfo->SkinId() == mine->SkinId()) return;
    OffPreview();
}

void ShopElement::UpdateAdText() {
    const std::shared_ptr<SkinInfo_SO> skin = Skin();
    engine::Text* text = _adRequireText.Get();
    if (!skin || !text) return;
    // With 2 ads watched out of 5 the card reads "2/5".
    text->SetText(fmt::format("{}/{}", User::GetItemAmount(skin->RewardKey()), skin->AdsRequire()));
}

void ShopElement::ShowPreview() {
    const std::shared_ptr<SkinInfo_SO> skin = Skin();
    if (!skin) return;
    ShopService message;
    message.name = ShopService::ShowPreview;
    // The sender's handle lets the receiving cards recognise their own message, and the skin is
    // what the shop's large figure puts on.
    message.e = engine::Handle<ShopElement>(this);
    message.skinInfo = skin;
    ServicesDispatch::Execute(message);
    SetActive(_equipBg, true);
    Set(E_State::Preview, true);
    // Relies on LockStage having been set in OnStart; a card locked only by ads logs nothing here.
    if (Has(E_State::LockStage)) FirebaseManager::LogEvent(EventName(*skin, "_tap_lock"));
}

void ShopElement::OffPreview() {
    SetActive(_equipBg, false);
    Set(E_State::Preview, false);
}

// Checks neither ownership nor locks; it equips whatever skin it is given and saves at once.
void ShopElement::EquipSkin(const SkinInfo_SO& skin) {
    FirebaseManager::LogEvent(EventName(skin, "_tap_use"));
    User::SetItem(SkinInfo_SO::EquipSkinKey, skin.SkinId());
    User::Save();
}

void ShopElement::Equip() {
    if (const std::shared_ptr<SkinInfo_SO> skin = Skin()) EquipSkin(*skin);
}

void ShopElement::OnClick() {
    const std::shared_ptr<SkinInfo_SO> skin = Skin();
    if (!skin) return;
    const std::string& name = skin->DisplayName();
    // The stage lock takes precedence in the button name when both locks are set.
    const char* suffix = Has(E_State::LockStage) ? "_lockStage" : Has(E_State::LockAd) ? "_lockAd" : "_equip";
    MetricbinWrapper::LogEvent(
        "button_click", {ParameterData("button_name", "shop_" + name + suffix), ParameterData("screen_name", "shop"),
                         ParameterData("skin_name", name)});
    // The steps follow one another with no early return: one tap on a card locked only by ads previews it and
    // starts the ad.
    if (_state == E_State::Idle) Equip();
    if (!Has(E_State::Preview)) ShowPreview();
    // A card that is also locked by stage offers no ad, so its tap only previews.
    if (Has(E_State::LockAd) && !Has(E_State::LockStage)) {
        FirebaseManager::LogEvent(EventName(*skin, "_tap_reward"), Const::FbParams_Count,
                                  User::GetItemAmount(skin->RewardKey()));
        // The callback keeps the skin alive by shared pointer but the card only by handle, so a
        // reward earned after the card is gone still counts.
        const engine::Handle<ShopElement> self(this);
        AdsUtils::ShowRewardedAd(PlacementIDs::Shop_Reward,
                                 [self, skin](bool rewarded) { OnRewardAnswer(self, skin, rewarded); });
    }
}

void ShopElement::OnRewardAnswer(engine::Handle<ShopElement> self, const std::shared_ptr<SkinInfo_SO>& skin,
                                 bool rewarded) {
    // An unrewarded ad leaves the count as it was and logs that unchanged number.
    if (!rewarded) {
        FirebaseManager::LogEvent(EventName(*skin, "_tap_reward_fail"), Const::FbParams_Count,
                                  User::GetItemAmount(skin->RewardKey()));
        return;
    }
    // The count waits for the next save, as every ad count does; an unlock saves at once through the equip.
    User::AddItem(skin->RewardKey(), 1);
    ShopElement* element = self.Get();
    if (element) element->UpdateAdText();
    // Read after the addition, so the event carries the new count: going from 1 to 2 logs 2.
    FirebaseManager::LogEvent(EventName(*skin, "_tap_reward_success"), Const::FbParams_Count,
                              User::GetItemAmount(skin->RewardKey()));
    // Asked again now that the count has risen. While ads are still owed, the card stays locked
    // and nothing is equipped.
    if (skin->IsLockAds()) return;
    if (element) {
        SetActive(element->_adGroup, false);
        // Once the flag is cleared, later taps no longer start an ad.
        element->Set(E_State::LockAd, false);
    }
    // Outside the check for the card, so the unlocking ad equips the skin even without it.
    EquipSkin(*skin);
}

void ShopElement::Describe(engine::Class<ShopElement>& type) {
    type.Field("_skinInfo", &ShopElement::_skinInfo)
        .Field("_avaDisplay", &ShopElement::_avaDisplay)
        .Field("_adGroup", &ShopElement::_adGroup)
        .Field("_lockStageGroup", &ShopElement::_lockStageGroup)
        .Field("_adRequireText", &ShopElement::_adRequireText)
        .Field("_stageRequireText", &ShopElement::_stageRequireText)
        .Field("_equipBg", &ShopElement::_equipBg)
        .Field("_disableIfNotOwn", &ShopElement::_disableIfNotOwn)
        .Field("_figure", &ShopElement::_figure)
        .Field("_outfits", &ShopElement::_outfits)
        .Operation("OnClick", &ShopElement::OnClick)
        .Operation("ShowPreview", &ShopElement::ShowPreview)
        .Operation("Equip", &ShopElement::Equip)
        .Operation("OffPreview", &ShopElement::OffPreview)
        .Operation("UpdateAdText", &ShopElement::UpdateAdText);
}

}  // namespace game
