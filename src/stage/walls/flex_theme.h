#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/gfx/tile_map.h"
#include "engine/registry/asset_ref.h"
#include "stage/walls/flex_theme_setting.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

/// Dresses a stage for the app's theme: recolours its wall tile maps and wall sprites by object name from the
/// theme's table (falling back to the "default" table), and shows only the current theme's decor group.
/// A theme with no setting leaves everything as it is.
class FlexTheme : public engine::Component {
public:
    static void Describe(engine::Class<FlexTheme>& type);

    void SetTheme(const std::string& themeId);
    /// The first setting whose theme has that id, or null.
    FlexThemeSetting* FindSetting(const std::string& themeId) const;

    // Authoring operations (callable from a scene event or a tool).
    /// Applies `_debugTheme`.
    void SetTheme();
    /// `_wallTile` becomes every active tile map of the loaded scenes.
    void GetTileMap();
    /// Records the walls' current colours as `_debugTheme`'s table.
    void CacheTheme();
    /// Clears that theme's table and records every wall's current colour under its object name, tile maps first,
    /// then sprites; the first wall of a name wins.
    void CacheTheme(const std::string& themeId);

    const std::vector<engine::Handle<engine::TileMap>>& WallTiles() const { return _wallTile; }

protected:
    void OnStart() override;

private:
    std::string DebugThemeId() const;

    engine::AssetRef<FlexThemeSetting::ThemeVariantSO> _debugTheme;
    std::vector<engine::Handle<engine::TileMap>> _wallTile;
    std::vector<engine::Handle<engine::SpriteRenderer>> _sprWall;
    std::vector<engine::Handle<FlexThemeSetting>> _settings;
};

}  // namespace game
