/*
 * Registers the setting's stored fields and reads its theme id.
 */
#include "stage/walls/flex_theme_setting.h"

#include "engine/core/object.h"
#include "engine/registry/registry.h"

namespace game {

void FlexThemeSetting::Describe(engine::Class<FlexThemeSetting>& type) {
    type.Field("_theme", &FlexThemeSetting::_theme)
        .Field("_decorGroup", &FlexThemeSetting::_decorGroup)
        .Field("_themeColors", &FlexThemeSetting::_themeColors);
}

std::string FlexThemeSetting::ThemeId() const {
    const ThemeVariantSO* theme = _theme.Peek();
    // A present theme may have an empty id too, so FlexTheme::FindSetting also checks Theme().
    return theme ? theme->ThemeId() : std::string();
}

}  // namespace game
