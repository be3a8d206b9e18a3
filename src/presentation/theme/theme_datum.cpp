/*
 * Hands out a datum's held value when the requested type is exactly the one its kind answers.
 */
#include "presentation/theme/theme_datum.h"

namespace game::Ostrany::OstraFlexTheme {

bool ThemeDatum::TryGetAny(std::type_index requested, std::any& result) const {
    if (!_value || _value->Answers() != requested) {
        // An earlier value in `result` must not survive a miss.
        result.reset();
        return false;
    }
    result = _value->Get();
    return true;
}

}  // namespace game::Ostrany::OstraFlexTheme
