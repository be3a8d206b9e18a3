/*
 * Builds the shop grid in one pass when the component is created. The skins are loaded and sorted,
 * each gets a copy of the element template, and the copy is filled before it is switched on.
 * During that pass a running count keeps track of the cards that will be visible, and the count
 * then decides how many placeholders follow. The cards themselves are kept as handles for outside
 * readers.
 */
#include "meta/shop/shop_list.h"

#include <algorithm>

#include "engine/content/data_asset.h"
#include "engine/content/scene_builder.h"
#include "engine/core/log.h"
#include "engine/registry/registry.h"
#include "meta/shop/shop_element.h"

namespace game {

std::vector<std::shared_ptr<SkinInfo_SO>> ShopList::ListedSkins() {
    std::vector<std::shared_ptr<SkinInfo_SO>> skins;
    for (auto& skin : engine::LoadDataAssets<SkinInfo_SO>(SkinInfo_SO::Folder))
        if (skin) skins.push_back(skin);
    // Event skins sink below the rest whatever their stage: a plain skin of stage 9 precedes an
    // event skin of stage 3. The name breaks ties, so the order does not hang on the order of
    // loading.
    std::sort(skins.begin(), skins.end(), [](const auto& a, const auto& b) {
        if (a->LockEvent() != b->LockEvent()) return !a->LockEvent();
        if (a->StageRequire() != b->StageRequire()) return a->StageRequire() < b->StageRequire();
        return a->Name() < b->Name();
    });
    return skins;
}

void ShopList::OnCreate() {
    engine::Object* pattern = _template.Get();
    engine::Object* content = _content ? _content.Get() : &GetObject();
    if (!pattern || !content) {
        engine::Log::Error("[ShopList] No element template: the list stays empty");
        return;
    }
    pattern->SetActive(false);
    int shown = 0;
    for (const auto& skin : ListedSkins()) {
        engine::Object* copy = engine::Instantiate(*pattern, content);
        if (!copy) continue;
        copy->SetName("Skin_" + skin->Name());
        auto* element = copy->GetComponent<ShopElement>();
        if (!element) continue;
        // Event skins come and go with their events: their cards only show while the skin is owned.
        element->SetSkin(skin);
        element->SetDisableIfNotOwn(skin->LockEvent());
        element->SetOutfits(_outfits);
        _elements.emplace_back(element);
        // Adds 0 or 1: the card of an unowned event skin is made but not counted, so it takes no
        // cell from the placeholders.
        shown += ShopElement::ShownFor(*skin, skin->LockEvent());
        copy->SetActive(true);
    }
    if (engine::Object* placeholder = _placeholder.Get()) {
        placeholder->SetActive(false);
        // With 4 cards shown and a minimum of 6, two placeholders follow. The count rises even
        // when a copy fails, so the loop ends.
        for (; shown < _minCells; ++shown, ++_placeholders)
            if (engine::Object* copy = engine::Instantiate(*placeholder, content)) copy->SetActive(true);
    }
}

void ShopList::Describe(engine::Class<ShopList>& type) {
    type.Field("_template", &ShopList::_template)
        .Field("_placeholder", &ShopList::_placeholder)
        .Field("_content", &ShopList::_content)
        .Field("_outfits", &ShopList::_outfits)
        .Field("_minCells", &ShopList::_minCells);
}

}  // namespace game
