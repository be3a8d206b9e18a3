/*
 * Registers the theme types by name so that scene and data files can refer to them. The order runs
 * from tokens and value kinds through variants and the engine to the bindings, and a type named as
 * a base is registered before those that name it. The value kinds share one helper, as they differ
 * only in type, name and whether they have an authored field.
 */
#include "presentation/theme/theme_classes.h"

#include "engine/registry/registry.h"
#include "presentation/theme/theme_bindings.h"
#include "presentation/theme/theme_engine.h"

namespace game {
namespace {

using namespace Ostrany::OstraFlexTheme;

// Plain kinds, sprites, fonts and lists are authored as "value"; textures and materials are set in code.
template <class Kind>
void RegisterKind(engine::Registry& registry, const char* name) {
    // The kinds are nested in ThemeDatum and the name says so: "BoolValue" becomes
    // "game::Ostrany::OstraFlexTheme::ThemeDatum::BoolValue".
    auto& type = registry.Register<Kind, ThemeDatum::ValueBase>(
        std::string("game::Ostrany::OstraFlexTheme::ThemeDatum::") + name);
    // For a shared texture kAuthored is false, as the type is neither arithmetic, a string nor a
    // colour. `if constexpr` then leaves the Field call uninstantiated, so the field type needs no
    // authored form.
    if constexpr (Kind::kAuthored) type.Field("value", &Kind::value);
}

}  // namespace

void RegisterThemeClasses(engine::Registry& registry) {
    constexpr const char* ns = "game::Ostrany::OstraFlexTheme::";
    const auto named = [](const char* name) { return std::string(ns) + name; };
    registry.Register<ThemeToken>(named("ThemeToken"));
    registry.Register<ThemeDatum::ValueBase>(named("ThemeDatum::ValueBase"));
    RegisterKind<ThemeDatum::BoolValue>(registry, "BoolValue");
    RegisterKind<ThemeDatum::IntValue>(registry, "IntValue");
    RegisterKind<ThemeDatum::FloatValue>(registry, "FloatValue");
    RegisterKind<ThemeDatum::StringValue>(registry, "StringValue");
    RegisterKind<ThemeDatum::ColorValue>(registry, "ColorValue");
    RegisterKind<ThemeDatum::SpriteValue>(registry, "SpriteValue");
    RegisterKind<ThemeDatum::TextureValue>(registry, "TextureValue");
    RegisterKind<ThemeDatum::MaterialValue>(registry, "MaterialValue");
    RegisterKind<ThemeDatum::FontValue>(registry, "FontValue");
    RegisterKind<ThemeDatum::ListSpriteValue>(registry, "ListSpriteValue");
    RegisterKind<ThemeDatum::ListStringValue>(registry, "ListStringValue");
    registry.Register<ThemeDatum>(named("ThemeDatum"));
    registry.Register<ThemeVariantSO::Entry>(named("ThemeVariantSO::Entry"));
    registry.Register<ThemeVariantSO>(named("ThemeVariantSO"));
    registry.Register<ThemeEngine>(named("ThemeEngine"));
    registry.Register<BindingBase>(named("BindingBase"));
    registry.Register<ThemeBindingHost>(named("ThemeBindingHost"));
    // The bindings below sit directly in `game`, so `named` would give them the wrong prefix.
    // Their own Describe methods list only their own fields; `_token` and `_accept` are described
    // by BindingBase, named here as the base.
    registry.Register<ImageSpriteBinding, BindingBase>("game::ImageSpriteBinding");
    registry.Register<ImageSpritev2Binding, BindingBase>("game::ImageSpritev2Binding");
    registry.Register<ImageColorBinding, BindingBase>("game::ImageColorBinding");
    registry.Register<ActiveBinding, BindingBase>("game::ActiveBinding");
    registry.Register<ActiveGroupBinding, BindingBase>("game::ActiveGroupBinding");
    registry.Register<TileColorBinding, BindingBase>("game::TileColorBinding");
    // GenericBinding has no entry: it is a template around a std::function, which is supplied in
    // code.
    registry.Register<CallbackBinding, BindingBase>("game::CallbackBinding");
}

}  // namespace game
