/*
 * Builds the row of home characters once, at creation, and refits its cells to the parent's width
 * on each update. CrewSkins picks and orders the skins, OnCreate turns them into template copies
 * and keeps their HomeCharacter handles in _characters, and OnUpdate divides the width by the
 * number of those handles.
 */
#include "meta/home/home_crew.h"

#include <algorithm>

#include "engine/content/data_asset.h"
#include "engine/content/scene_builder.h"
#include "engine/core/log.h"
#include "engine/registry/registry.h"
#include "engine/ui/layout/rect_transform.h"
#include "meta/home/home_character.h"

namespace game {

std::vector<std::shared_ptr<SkinInfo_SO>> HomeCrew::CrewSkins(int maxShown) {
    std::vector<std::shared_ptr<SkinInfo_SO>> skins;
    for (auto& skin : engine::LoadDataAssets<SkinInfo_SO>(SkinInfo_SO::Folder))
        if (skin && !skin->LockEvent()) skins.push_back(skin);
    // The name breaks ties between skins of the same unlock stage, so the row does not depend on
    // the order in which the folder was loaded.
    std::sort(skins.begin(), skins.end(), [](const auto& a, const auto& b) {
        if (a->StageRequire() != b->StageRequire()) return a->StageRequire() < b->StageRequire();
        return a->Name() < b->Name();
    });
    // The cut comes after the sort, so the earliest unlocks stay: with 8 skins and a limit of 5,
    // the last three go. A negative limit keeps the whole list.
    if (maxShown >= 0 && static_cast<int>(skins.size()) > maxShown) skins.resize(static_cast<size_t>(maxShown));
    return skins;
}

void HomeCrew::OnCreate() {
    engine::Object* pattern = _template.Get();
    if (!pattern) {
        engine::Log::Error("[HomeCrew] No character template: the row stays empty");
        return;
    }
    // A copy is switched on only at the end of its loop turn, once its skin and outfits are set.
    pattern->SetActive(false);
    for (const auto& skin : CrewSkins(_maxShown)) {
        engine::Object* copy = engine::Instantiate(*pattern, &GetObject());
        if (!copy) continue;
        copy->SetName("Character_" + skin->Name());
        if (auto* character = copy->GetComponent<HomeCharacter>()) {
            character->SetSkin(skin);
            character->SetOutfits(_outfits);
            _characters.emplace_back(character);
        }
        copy->SetActive(true);
    }
}

void HomeCrew::OnUpdate() {
    if (_characters.empty()) return;
    const engine::Object* area = GetObject().Parent();
    const auto* areaRect = area ? area->GetComponent<engine::RectTransform>() : nullptr;
    if (!areaRect) return;
    // With 5 characters in an area 1000 wide, 1000 / 5 = 200 wins over a cell width of 260; with
    // 3, 333 is more than enough and 260 stays. The empty check above keeps the divisor from being
    // zero.
    const float width = std::min(_cellWidth, areaRect->Size().x / static_cast<float>(_characters.size()));
    for (const auto& character : _characters) {
        auto* rect = character ? character->GetObject().GetComponent<engine::RectTransform>() : nullptr;
        if (rect && rect->SizeDelta().x != width) rect->SetSizeDelta({width, rect->SizeDelta().y});
    }
}

void HomeCrew::Describe(engine::Class<HomeCrew>& type) {
    type.Field("_template", &HomeCrew::_template)
        .Field("_outfits", &HomeCrew::_outfits)
        .Field("_maxShown", &HomeCrew::_maxShown)
        .Field("_cellWidth", &HomeCrew::_cellWidth);
}

}  // namespace game
