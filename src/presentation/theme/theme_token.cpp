/*
 * Registers the token's id field and makes random ids for tokens that have none.
 */
#include "presentation/theme/theme_token.h"

#include "engine/core/random.h"
#include "engine/registry/registry.h"

namespace game::Ostrany::OstraFlexTheme {

void ThemeToken::Describe(engine::Class<ThemeToken>& type) {
    type.Field("_id", &ThemeToken::_id);
}

void ThemeToken::Reset() {
    if (_id.empty()) _id = NewGuidText();
}

std::string NewGuidText() {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 32; ++i) {
        // Hyphens go in before digits 8, 12, 16 and 20: 32 digits plus 4 hyphens fill the reserved
        // 36 characters.
        if (i == 8 || i == 12 || i == 16 || i == 20) text.push_back('-');
        text.push_back(kDigits[engine::Random::Range(0, 16)]);
    }
    return text;
}

}  // namespace game::Ostrany::OstraFlexTheme
