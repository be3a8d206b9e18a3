#include "stage/letters/xmas_piece.h"

#include "engine/content/resource_path.h"
#include "engine/core/log.h"
#include "engine/gfx/sprite.h"

namespace game {

std::shared_ptr<engine::Sprite> LoadXmasPiece(const std::string& letter) {
    // A letter comes from an item name: one that is no plain name must not walk the asset folder.
    const std::string resource = "resources/XmasPiece/" + letter + ".svg";
    std::string why;
    if (letter.empty() || letter.find('/') != std::string::npos || !engine::IsSafeResourceName(resource, &why)) {
        engine::Log::Warning("[Xmas] No letter picture for \"{}\"", letter);
        return nullptr;
    }
    return engine::Sprite::Load(resource);
}

std::string LetterOfItem(const std::string& itemName) {
    const size_t underscore = itemName.find('_');
    return underscore == std::string::npos ? std::string() : itemName.substr(0, underscore);
}

}  // namespace game
