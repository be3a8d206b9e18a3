#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/registry/registry.h"
#include "engine/task/task.h"
#include "gameplay/player/player_effect.h"

namespace game {

class Player;

/// A pickup: a boost, the radar, the flying special, a skin piece, a Collect key or a seasonal letter. When the
/// player's collider enters its trigger it applies its effects to the player, announced first on
/// `SupportItemsService` "ApplyEffect"; an ad-gated one pauses the level and offers the effects for an ad instead.
/// It cannot be taken in its first second nor by a locked player, and by default removes itself once touched.
///
/// Spawners call `Setup(tryAttemp)` on what they create: an ad-gated kind is then free on a stage's first try.
/// One placed in a stage scene keeps its authored gate.
class SupportItems : public engine::Component {
public:
    static void Describe(engine::Class<SupportItems>& type);

    const std::string& ItemName() const { return _itemName; }
    void SetItemName(std::string name) { _itemName = std::move(name); }
    /// The effects, in the order they are applied.
    const std::vector<std::shared_ptr<PlayerEffect>>& Effects() const { return _effects; }
    bool RequireAds() const { return _requireAds; }
    engine::SpriteRenderer* Model() const { return _model.Get(); }
    void SetModel(engine::SpriteRenderer* model) { _model = engine::Handle<engine::SpriteRenderer>(model); }
    bool DestroySelf() const { return _destroySelf; }
    /// The longest effect duration in seconds; 0 without effects.
    float MaxDuration() const;

    /// For an ad-gated pickup only: gated exactly when `tryAttemp` is above 1, the ad badge shown exactly then.
    void Setup(int tryAttemp);
    /// Announces "ApplyEffect" (name, gate, this pickup), applies every effect to the player in order, then plays
    /// the haptic preset.
    void Apply(Player& player);

    /// Raised with this pickup after every touch by the player, before it removes itself.
    engine::Event<SupportItems&> OnTrigger;

protected:
    void OnStart() override;
    void OnTriggerEnter(engine::Object& other) override;

private:
    engine::Task<> Co_ArmAfterASecond();
    void OfferForAd(Player& player);

    std::string _itemName;
    std::vector<std::shared_ptr<PlayerEffect>> _effects;
    bool _requireAds = false;
    engine::Handle<engine::Object> _adsIcon;
    std::string _hapticPreset = "light_impact";  // a preset's trace name; empty plays none
    std::string _pickupSound;                    // one-shot sound of an ad-gated pickup's offer
    engine::Handle<engine::SpriteRenderer> _model;
    bool _destroySelf = true;
    bool _taken = false;  // touched, and going at the end of the frame
};

}  // namespace game
