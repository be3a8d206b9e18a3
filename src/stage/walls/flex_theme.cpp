/*
 * Applies a theme to a stage by matching wall object names against colour tables held by the
 * settings. At start the theme id comes from the running theme engine, or is "default" when there
 * is none. FindSetting turns the id into a setting, and SetTheme then recolours the listed walls
 * and switches the decor groups. CacheTheme goes the other way, reading the walls' colours back
 * into a setting's table. Both work only on walls already in `_wallTile` and `_sprWall`.
 */
#include "stage/walls/flex_theme.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/gfx/tile_map.h"
#include "engine/registry/registry.h"
#include "presentation/theme/theme_engine.h"

namespace game {
namespace {

constexpr const char* kDefaultTheme = "default";

// The colour a table gives a wall, else the fallback table's, else none.
const engine::Color* ColourFor(const std::string& name, const engine::OrderedMap<std::string, engine::Color>* source,
                               const engine::OrderedMap<std::string, engine::Color>* fallback) {
    // Either table may be null. The fallback is asked per name, so a theme's table needs to hold
    // only the walls that differ from "default".
    if (source)
        if (const engine::Color* found = source->Find(name)) return found;
    if (fallback)
        if (const engine::Color* found = fallback->Find(name)) return found;
    return nullptr;
}

}  // namespace

void FlexTheme::Describe(engine::Class<FlexTheme>& type) {
    // SetTheme and CacheTheme are overloaded, so the casts pick the versions that take a theme id.
    type.Field("_debugTheme", &FlexTheme::_debugTheme)
        .Field("_wallTile", &FlexTheme::_wallTile)
        .Field("_sprWall", &FlexTheme::_sprWall)
        .Field("_settings", &FlexTheme::_settings)
        .Operation("SetTheme", static_cast<void (FlexTheme::*)(const std::string&)>(&FlexTheme::SetTheme))
        .Operation("GetTileMap", &FlexTheme::GetTileMap)
        .Operation("CacheTheme", static_cast<void (FlexTheme::*)(const std::string&)>(&FlexTheme::CacheTheme));
}

void FlexTheme::OnStart() {
    const auto* themes = Ostrany::OstraFlexTheme::ThemeEngine::Instance();
    if (!themes) {
        engine::Log::Warning("FlexTheme {}: no theme engine runs; the stage takes its \"default\" look",
                             GetObject().Name());
        SetTheme(kDefaultTheme);
        return;
    }
    SetTheme(themes->CurrentTheme());
}

FlexThemeSetting* FlexTheme::FindSetting(const std::string& themeId) const {
    for (const auto& handle : _settings) {
        FlexThemeSetting* setting = handle.Get();
        // A setting whose theme asset is missing serves no theme, not even an empty id.
        if (setting && setting->Theme() && setting->ThemeId() == themeId) return setting;
    }
    return nullptr;
}

void FlexTheme::SetTheme(const std::string& themeId) {
    const FlexThemeSetting* setting = FindSetting(themeId);
    // Leaves before anything is touched, so the walls and decor of the previous theme stay
    // together.
    if (!setting) return;
    // Null when the stage has no "default" setting; walls missing from the theme's own table then
    // keep the colour they have.
    const FlexThemeSetting* fallbackSetting = FindSetting(kDefaultTheme);
    const auto* source = &setting->ThemeColors();
    const auto* fallback = fallbackSetting ? &fallbackSetting->ThemeColors() : nullptr;
    for (const auto& handle : _wallTile)
        if (engine::TileMap* wall = handle.Get())
            if (const engine::Color* colour = ColourFor(wall->GetObject().Name(), source, fallback))
                wall->SetColor(*colour);
    for (const auto& handle : _sprWall)
        if (engine::SpriteRenderer* wall = handle.Get())
            if (const engine::Color* colour = ColourFor(wall->GetObject().Name(), source, fallback))
                wall->SetColor(*colour);
    // Runs over every setting, not just the chosen one, because the groups of the other themes
    // have to be hidden in the same pass.
    for (const auto& handle : _settings)
        if (FlexThemeSetting* each = handle.Get())
            if (engine::Object* group = each->DecorGroup()) group->SetActive(each->ThemeId() == themeId);
}

// Without a debug theme the id is empty. FindSetting matches that only to a present theme whose
// own id is empty; otherwise SetTheme() changes nothing and CacheTheme() logs its warning.
std::string FlexTheme::DebugThemeId() const {
    const FlexThemeSetting::ThemeVariantSO* theme = _debugTheme.Peek();
    return theme ? theme->ThemeId() : std::string();
}

void FlexTheme::SetTheme() {
    SetTheme(DebugThemeId());
}

void FlexTheme::GetTileMap() {
    // The old list is dropped, hand-picked entries included; `_sprWall` is not refilled here.
    _wallTile.clear();
    for (const auto& scene : engine::Run::Current().GetWorld().Scenes())
        for (size_t r = 0; r < scene->RootCount(); ++r)
            for (engine::TileMap* map : scene->Root(r).GetComponentsInChildren<engine::TileMap>())
                _wallTile.emplace_back(map);
}

void FlexTheme::CacheTheme() {
    CacheTheme(DebugThemeId());
}

void FlexTheme::CacheTheme(const std::string& themeId) {
    FlexThemeSetting* setting = FindSetting(themeId);
    if (!setting) {
        engine::Log::Warning("FlexTheme {}: no setting for theme \"{}\" to record into", GetObject().Name(), themeId);
        return;
    }
    // Collected aside and handed over whole, so names no longer on any wall drop out of the table.
    // If a tile map "Wall" is red and a sprite "Wall" is blue, red is stored, and applying the
    // theme later paints both red.
    engine::OrderedMap<std::string, engine::Color> colours;
    for (const auto& handle : _wallTile)
        if (engine::TileMap* wall = handle.Get(); wall && !colours.Contains(wall->GetObject().Name()))
            colours.Set(wall->GetObject().Name(), wall->GetColor());
    for (const auto& handle : _sprWall)
        if (engine::SpriteRenderer* wall = handle.Get(); wall && !colours.Contains(wall->GetObject().Name()))
            colours.Set(wall->GetObject().Name(), wall->GetColor());
    setting->SetThemeColors(std::move(colours));
}

}  // namespace game
