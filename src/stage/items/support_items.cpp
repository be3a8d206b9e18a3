#include "stage/items/support_items.h"

#include <algorithm>
#include <any>

#include "ads/networks/api/ads_utils.h"
#include "ads/networks/api/placement_ids.h"
#include "analytics/session/remove_config_generic.h"
#include "engine/content/scene_builder.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/haptics/haptics.h"
#include "engine/physics/collider.h"
#include "engine/task/routine.h"
#include "engine/task/waits.h"
#include "foundation/bus/services_dispatch.h"
#include "gameplay/level/gameplay_service.h"
#include "gameplay/player/player.h"
#include "presentation/audio/audio_control.h"
#include "presentation/screens/manager.h"
#include "stage/items/support_item_popup_data.h"
#include "stage/items/support_items_service.h"

namespace game {

namespace {
/// What an ad offer answers for: the pickup (or, when the pickup removes itself at the touch, a hidden copy of it
/// that lives until the answer) and the player who touched it.
struct PendingOffer {
    engine::Handle<SupportItems> item;
    engine::Handle<engine::Object> keeper;  // the hidden copy's inactive parent, destroyed with the answer
    engine::Handle<Player> player;

    /// Applies the effects when rewarded, then resumes the level. An answer that comes after the level has gone
    /// (its player with it) neither applies nor resumes: there is no level left to go on with.
    void Answer(bool rewarded) {
        if (engine::Object* copy = keeper.Get()) engine::Run::Current().GetWorld().Destroy(*copy);
        Player* target = player.Get();
        if (!target) return;
        SupportItems* pickup = item.Get();
        if (rewarded && pickup) pickup->Apply(*target);
        GameplayService::GameResume();
    }
};
}  // namespace

void SupportItems::Describe(engine::Class<SupportItems>& type) {
    type.Field("_itemName", &SupportItems::_itemName)
        .Field("_effects", &SupportItems::_effects)
        .Field("_requireAds", &SupportItems::_requireAds)
        .Field("_adsIcon", &SupportItems::_adsIcon)
        .Field("_hapticPreset", &SupportItems::_hapticPreset)
        .Field("_pickupSound", &SupportItems::_pickupSound)
        .Field("_model", &SupportItems::_model)
        .Field("_destroySelf", &SupportItems::_destroySelf);
}

float SupportItems::MaxDuration() const {
    float longest = 0.0f;
    for (const auto& effect : _effects)
        if (effect) longest = std::max(longest, effect->Duration());
    return longest;
}

void SupportItems::Setup(int tryAttemp) {
    if (!_requireAds) return;
    _requireAds = tryAttemp > 1;
    if (engine::Object* badge = _adsIcon.Get()) badge->SetActive(_requireAds);
}

void SupportItems::OnStart() {
    engine::StartRoutine(*this, &SupportItems::Co_ArmAfterASecond);
}

engine::Task<> SupportItems::Co_ArmAfterASecond() {
    const engine::Handle<engine::Collider> collider(GetObject().GetComponent<engine::Collider>());
    if (!collider) co_return;
    collider->SetEnabled(false);
    co_await engine::Delay(1.0);
    if (engine::Collider* live = collider.Get()) live->SetEnabled(true);
}

void SupportItems::OnTriggerEnter(engine::Object& other) {
    Player* player = other.GetComponent<Player>();
    // A locked player (paused, held, or done with the level) touches nothing, as with every other stage object.
    // The player's body and trigger can enter together (a pickup armed under a player standing on it): one that
    // removes itself is taken once.
    if (!player || !player->IsPlaying() || _taken) return;
    if (_requireAds) {
        OfferForAd(*player);
    } else {
        Apply(*player);
    }
    OnTrigger.Raise(*this);
    if (_destroySelf) {
        _taken = true;
        engine::Run::Current().GetWorld().Destroy(GetObject());
    }
}

void SupportItems::OfferForAd(Player& player) {
    GameplayService::GamePause();
    auto offer = std::make_shared<PendingOffer>();
    offer->player = engine::Handle<Player>(&player);
    offer->item = engine::Handle<SupportItems>(this);
    if (_destroySelf) {
        // The pickup goes at once, the answer comes later: a hidden copy keeps its name and effects till then.
        engine::World& world = engine::Run::Current().GetWorld();
        engine::Object& keeper = world.CreateObject("PendingPickup", nullptr, &GetObject().GetScene());
        keeper.SetActive(false);
        offer->keeper = keeper.Self();
        engine::Object* copy = engine::Instantiate(GetObject(), &keeper);
        offer->item = engine::Handle<SupportItems>(copy ? copy->GetComponent<SupportItems>() : nullptr);
    }
    const auto showAd = [offer] {
        AdsUtils::ShowInterFakeReward(PlacementIDs::Inter_Fake_Reward,
                                      [offer](bool rewarded) { offer->Answer(rewarded); });
    };
    if (RemoveConfigGeneric::GetValue<bool>("game_config", "will_show_popup_reward_item", true)) {
        auto popup = std::make_shared<SupportItemPopupData>();
        popup->itemName = _itemName;
        popup->onOk = showAd;
        popup->onCancel = [offer] { offer->Answer(false); };
        Vx::View::Manager::Add(SupportItemPopupData::SceneName, std::move(popup));
    } else {
        showAd();
    }
    if (!_pickupSound.empty()) {
        if (AudioControl* audio = AudioControl::Instance()) audio->PlayOneShot(_pickupSound);
    }
}

void SupportItems::Apply(Player& player) {
    SupportItemsService message;
    message.name = SupportItemsService::ApplyEffect;
    message.itemName = _itemName;
    message.requireAds = _requireAds;
    message.item = this;
    ServicesDispatch::Execute(message);
    const engine::Handle<Player> target(&player);
    for (const auto& effect : _effects) {
        if (!target) break;
        if (effect) effect->Apply(player);
    }
    if (_hapticPreset.empty()) return;
    if (const auto preset = engine::Haptics::Find(_hapticPreset)) {
        engine::Haptics::Play(*preset);
    } else {
        engine::Log::Warning("[SupportItems] {}: no haptic preset \"{}\"", _itemName, _hapticPreset);
    }
}

}  // namespace game
