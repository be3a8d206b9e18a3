#pragma once

#include <memory>
#include <string>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/registry/asset_ref.h"
#include "engine/registry/ordered_map.h"
#include "presentation/theme/theme_variant_so.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

/// A stage's look under one theme: wall colours by object name, and the decor group shown only under it. One per
/// theme, "default" included, on the stage's FlexTheme.
class FlexThemeSetting : public engine::Component {
public:
    using ThemeVariantSO = Ostrany::OstraFlexTheme::ThemeVariantSO;

    static void Describe(engine::Class<FlexThemeSetting>& type);

    std::shared_ptr<ThemeVariantSO> Theme() const { return _theme.Get(); }
    /// The theme's id, or empty when the theme asset is missing.
    std::string ThemeId() const;
    engine::OrderedMap<std::string, engine::Color>& ThemeColors() { return _themeColors; }
    const engine::OrderedMap<std::string, engine::Color>& ThemeColors() const { return _themeColors; }
    void SetThemeColors(engine::OrderedMap<std::string, engine::Color> colors) { _themeColors = std::move(colors); }
    engine::Object* DecorGroup() const { return _decorGroup.Get(); }
    void SetDecorGroup(engine::Handle<engine::Object> group) { _decorGroup = group; }

private:
    engine::AssetRef<ThemeVariantSO> _theme;
    engine::Handle<engine::Object> _decorGroup;
    engine::OrderedMap<std::string, engine::Color> _themeColors;
};

}  // namespace game
