#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/registry/asset_ref.h"
#include "engine/registry/registry.h"
#include "stage/items/support_items.h"

namespace game {

/// The flying special's look: at its first frame, after a spawner has set its gate, the picture shows the ad
/// sprite when the pickup is ad-gated and the free sprite otherwise.
class SpecialItem : public engine::Component {
public:
    static void Describe(engine::Class<SpecialItem>& type);

protected:
    void OnStart() override;

private:
    engine::Handle<SupportItems> _supportItem;
    engine::AssetRef<engine::Sprite> _noAdsSprite;
    engine::AssetRef<engine::Sprite> _adSprite;
    engine::Handle<engine::SpriteRenderer> _model;
};

}  // namespace game
