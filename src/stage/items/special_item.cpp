/*
 * Chooses one of two sprites from the pickup's ad gate, read once at start; a gate changed
 * afterwards does not alter the picture.
 */
#include "stage/items/special_item.h"

#include "stage/items/support_items.h"

namespace game {

void SpecialItem::Describe(engine::Class<SpecialItem>& type) {
    type.Field("_supportItem", &SpecialItem::_supportItem)
        .Field("_noAdsSprite", &SpecialItem::_noAdsSprite)
        .Field("_adSprite", &SpecialItem::_adSprite)
        .Field("_model", &SpecialItem::_model);
}

void SpecialItem::OnStart() {
    engine::SpriteRenderer* model = _model.Get();
    const SupportItems* item = _supportItem.Get();
    // With either handle empty, the authored sprite stays.
    if (!model || !item) return;
    model->SetSprite(item->RequireAds() ? _adSprite.Get() : _noAdsSprite.Get());
}

}  // namespace game
