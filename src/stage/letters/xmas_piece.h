#pragma once

#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace game {

/// The picture of a Christmas letter ("x", "m", "a", "s"), from the built-in resources "XmasPiece/". Null for a
/// name that could not name one of them.
std::shared_ptr<engine::Sprite> LoadXmasPiece(const std::string& letter);

/// The letter an item name carries: the text before its first "_" ("m_xmas" gives "m"); empty without a "_".
std::string LetterOfItem(const std::string& itemName);

}  // namespace game
