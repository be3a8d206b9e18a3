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

class HomeCharacter;

/// The row of home characters: at its creation, one copy of the (inactive) template per skin of the skin folder that
/// is won by playing (event skins come by their events and are left out), in the order they unlock, at most
/// `_maxShown`. Skins added to the folder join the row without touching the scene. Each character is `_cellWidth`
/// wide, narrower when the row would not fit the width of the area it stands in.
class HomeCrew : public engine::Component {
public:
    static void Describe(engine::Class<HomeCrew>& type);

    /// The skins the row shows, in order: not event skins, by unlock stage, then name.
    static std::vector<std::shared_ptr<SkinInfo_SO>> CrewSkins(int maxShown);
    const std::vector<engine::Handle<HomeCharacter>>& Characters() const { return _characters; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    engine::Handle<engine::Object> _template;  // holds a HomeCharacter; authored inactive
    engine::OrderedMap<std::string, std::string> _outfits;
    int _maxShown = 5;
    float _cellWidth = 260.0f;  // canvas units
    std::vector<engine::Handle<HomeCharacter>> _characters;
};

}  // namespace game
