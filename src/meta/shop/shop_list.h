#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/registry/ordered_map.h"
#include "gameplay/skins/skin_info_so.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

class ShopElement;

/// Fills the shop's grid at its creation: one copy of the (inactive) element template per skin of the skin folder,
/// skins won by playing first in the order they unlock, event skins after them (shown only while owned). Skins added
/// to the folder appear without touching the scene. While fewer than `_minCells` cards show, covered cards of the
/// (inactive) placeholder template fill the grid, so that a short list does not look unfinished.
class ShopList : public engine::Component {
public:
    static void Describe(engine::Class<ShopList>& type);

    /// Every skin of the folder in the list's order.
    static std::vector<std::shared_ptr<SkinInfo_SO>> ListedSkins();
    const std::vector<engine::Handle<ShopElement>>& Elements() const { return _elements; }
    int PlaceholderCount() const { return _placeholders; }

protected:
    void OnCreate() override;

private:
    engine::Handle<engine::Object> _template;     // holds a ShopElement; authored inactive
    engine::Handle<engine::Object> _placeholder;  // authored inactive; may be empty
    engine::Handle<engine::Object> _content;      // where the cards go (the grid); this object when empty
    engine::OrderedMap<std::string, std::string> _outfits;
    int _minCells = 6;
    std::vector<engine::Handle<ShopElement>> _elements;
    int _placeholders = 0;
};

}  // namespace game
