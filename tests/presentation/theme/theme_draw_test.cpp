/*
 * Draws themed images on a 200 x 200 canvas and reads pixels back, so that a theme value is
 * followed from its token to the screen. A ThemeVariantSO maps tokens to values, a ThemeEngine
 * answers from the variant and its overrides, and a ThemeBindingHost passes the answer to the
 * image on its own object. One test builds its variants in code and changes the colour of a live
 * image; the other reads the variant and the bindings from JSON and follows sprites. Both create
 * the engine before the bound objects are enabled.
 */
#include <gmock/gmock.h>

#include "engine/content/data_asset.h"
#include "engine/content/scene_builder.h"
#include "engine/gfx/sprite.h"
#include "presentation/theme/canvas_drawing.h"
#include "presentation/theme/theme_bindings.h"
#include "presentation/theme/theme_engine.h"

namespace {

using engine::Color;
using game::Ostrany::OstraFlexTheme::ThemeBindingHost;
using game::Ostrany::OstraFlexTheme::ThemeEngine;
using game::Ostrany::OstraFlexTheme::ThemeToken;
using game::Ostrany::OstraFlexTheme::ThemeVariantSO;
using presentation_test::NearColor;
using presentation_test::Rgb;

struct ThemeDrawing : presentation_test::CanvasDrawing {};

// The same image is probed after every change, beside an unbound one that must stay white. That
// shows the new colour reaching the drawn pixels and touching the bound image alone.
TEST_F(ThemeDrawing, AColourBindingRecoloursWhatItsImageDraws) {
    const auto token = std::make_shared<ThemeToken>();
    const auto variant = [&](const char* id, Color color) {
        auto made = std::make_shared<ThemeVariantSO>(id);
        made->SetValue(token, color);
        return made;
    };
    ThemeEngine& theme = world.CreateObject("Theme").AddComponent<ThemeEngine>(variant("default", {1, 0, 0, 1}));
    engine::Object& bound = Box({0, 0}, "Bound");
    // The host is put together while inactive because a binding takes up its token when the host
    // is enabled. SetToken() therefore has to come before SetActive(true).
    bound.SetActive(false);
    bound.AddComponent<engine::Image>();
    bound.AddComponent<ThemeBindingHost>().Add<game::ImageColorBinding>().SetToken(token);
    bound.SetActive(true);
    Box({100, 0}, "Plain").AddComponent<engine::Image>();

    // The steps add up, as nothing is cleared between them, and run from the weakest source to the
    // strongest. With the yellow runtime override set first, the blue remote one would not show.
    const struct {
        const char* what;
        std::function<void()> change;
        glm::ivec4 seen;
    } steps[] = {
        {"the default variant", [] {}, Rgb(255, 0, 0)},
        {"another variant", [&] { theme.SetVariant(variant("halloween", {0, 1, 0, 1})); }, Rgb(0, 255, 0)},
        {"a remote override", [&] { theme.SetRemoteOverride(token.get(), Color(0, 0, 1, 1)); }, Rgb(0, 0, 255)},
        {"a runtime override", [&] { theme.SetRuntimeOverride(token.get(), Color(1, 1, 0, 1)); }, Rgb(255, 255, 0)},
    };
    for (const auto& step : steps) {
        step.change();
        // Boxes are 100 pixels square, so (50, 50) is the middle of the bound one and (150, 50)
        // the middle of the plain one, which starts at x = 100.
        EXPECT_THAT(Probe({50, 50}), NearColor(step.seen)) << step.what;
        EXPECT_THAT(Probe({150, 50}), NearColor(Rgb(255, 255, 255))) << step.what << ": the unbound image";
    }
}

// Sprites are named by path in variant files and in the v2 binding's own `_sprite`; both reach the drawn image.
TEST_F(ThemeDrawing, AuthoredSpritesInAVariantAndInABindingAreDrawn) {
    constexpr const char* kShadow = "characters/wick/shadow.svg";  // a dark ellipse filling its middle
    const auto variant = std::dynamic_pointer_cast<ThemeVariantSO>(engine::ReadDataAsset(
        R"({"$type": "game::Ostrany::OstraFlexTheme::ThemeVariantSO", "_themeId": "default", "_items": [
            {"_token": "Themes/Tokens/Panel", "_datum": {"_value": {
                "$type": "game::Ostrany::OstraFlexTheme::ThemeDatum::SpriteValue", "value": "characters/wick/shadow.svg"}}},
            {"_token": "Themes/Tokens/SeasonDecor", "_datum": {"_value": {
                "$type": "game::Ostrany::OstraFlexTheme::ThemeDatum::IntValue", "value": 1}}},
            {"_token": "Themes/Tokens/Text", "_datum": {"_value": {
                "$type": "game::Ostrany::OstraFlexTheme::ThemeDatum::FontValue", "value": "fonts/Dosis-ExtraBold.otf"}}},
            {"_token": "Themes/Tokens/TextMuted", "_datum": {"_value": {
                "$type": "game::Ostrany::OstraFlexTheme::ThemeDatum::ListSpriteValue",
                "value": ["characters/wick/shadow.svg", "characters/wick/eye.svg"]}}}]})",
        "authored.json", typeid(ThemeVariantSO)));
    ASSERT_TRUE(variant);
    // The returned pointer is a temporary, but it lives to the end of the full expression, so
    // `token(...).get()` stays valid for the TryGet() call it is passed to.
    const auto token = [](const char* name) {
        return engine::LoadDataAsset<ThemeToken>(std::string("Themes/Tokens/") + name);
    };
    std::shared_ptr<engine::Sprite> sprite;
    ASSERT_TRUE(variant->TryGet(token("Panel").get(), sprite));
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->Name(), kShadow);
    std::shared_ptr<engine::Font> font;
    ASSERT_TRUE(variant->TryGet(token("Text").get(), font));
    ASSERT_TRUE(font);
    EXPECT_EQ(font->Name(), "fonts/Dosis-ExtraBold.otf");
    std::shared_ptr<game::Ostrany::OstraFlexTheme::SpriteList> list, again;
    ASSERT_TRUE(variant->TryGet(token("TextMuted").get(), list));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ(list->at(1)->Name(), "characters/wick/eye.svg");
    // Comparing shared pointers compares addresses, so a second list with equal contents would
    // fail here.
    variant->TryGet(token("TextMuted").get(), again);
    EXPECT_EQ(again, list) << "the list answers as one object";

    world.CreateObject("Theme").AddComponent<ThemeEngine>(variant);
    // The root covers the top 200 x 100 of the canvas and its children fill the left and right
    // halves. The first gets its sprite from the variant through Panel; the second names its own,
    // while its token holds the integer 1.
    const engine::BuiltRoots built = engine::BuildFromText(world, R"({"objects": [{"name": "Badges", "components": [
            {"class": "engine::RectTransform", "fields": {"_anchorMin": [0, 1], "_anchorMax": [0, 1], "_pivot": [0, 1],
                "_sizeDelta": [200, 100]}}],
          "children": [
            {"name": "FromVariant", "components": [
                {"class": "engine::RectTransform", "fields": {"_anchorMin": [0, 1], "_anchorMax": [0, 1],
                    "_pivot": [0, 1], "_sizeDelta": [100, 100]}},
                {"class": "engine::Image"},
                {"class": "game::Ostrany::OstraFlexTheme::ThemeBindingHost", "fields": {"_bindings": [
                    {"$type": "game::ImageSpriteBinding", "_token": "Themes/Tokens/Panel"}]}}]},
            {"name": "OwnSprite", "components": [
                {"class": "engine::RectTransform", "fields": {"_anchorMin": [0, 1], "_anchorMax": [0, 1],
                    "_pivot": [0, 1], "_anchoredPosition": [100, 0], "_sizeDelta": [100, 100]}},
                {"class": "engine::Image"},
                {"class": "game::Ostrany::OstraFlexTheme::ThemeBindingHost", "fields": {"_bindings": [
                    {"$type": "game::ImageSpritev2Binding", "_token": "Themes/Tokens/SeasonDecor",
                     "_sprite": "characters/wick/shadow.svg"}]}}]}]}]})",
                                                           "badges.json");
    ASSERT_TRUE(built.Ok()) << built.error;
    world.AddToScene(*built.roots[0], world.ActiveScene());
    built.roots[0]->SetParent(&canvas->GetObject(), false);
    // The sprite each image holds is checked before the pixels, so a failure here points at the
    // binding and one further down at the drawing.
    for (const char* name : {"FromVariant", "OwnSprite"}) {
        const engine::Object* badge = built.roots[0]->FindChild(name);
        ASSERT_TRUE(badge) << name;
        const auto& shown = badge->GetComponent<engine::Image>()->GetSprite();
        ASSERT_TRUE(shown) << name;
        EXPECT_EQ(shown->Name(), kShadow) << name;
    }
    // A white block would read 255; the ellipse's faint dark fill over black reads close to black.
    EXPECT_THAT(Probe({50, 50}), NearColor(Rgb(3, 2, 7)));
    // NearColor allows 4 steps a channel and ignores alpha. A blue of 7 accepts 3 to 11, so the
    // bare black background, with blue 0, fails just as a white block does.
    EXPECT_THAT(Probe({150, 50}), NearColor(Rgb(3, 2, 7)));
}

}  // namespace
