/*
 * Checks theme lookup without drawing: values are stored under a ThemeToken in variants or
 * override layers, then read back through ThemeState, ThemeEngine or the colour of a bound image.
 * Layers are asked in the order runtime, remote, variant, and the first one holding a value of the
 * requested type answers. A binding registers with the engine when its host is enabled and is
 * dropped when the host is disabled or destroyed. While it is registered, changes are pushed to
 * it, and it applies a value only if that differs from the last one.
 */
#include "presentation/theme/theme_engine.h"

#include <gtest/gtest.h>

#include "engine/content/data_asset.h"
#include "engine/core/object.h"
#include "presentation/presentation_fixture.h"
#include "presentation/theme/theme_bindings.h"

namespace {

using engine::Color;
using engine::Image;
using engine::Sprite;
using game::Ostrany::OstraFlexTheme::IThemeLayer;
using game::Ostrany::OstraFlexTheme::RemoteOverrideLayer;
using game::Ostrany::OstraFlexTheme::RuntimeOverrideLayer;
using game::Ostrany::OstraFlexTheme::ThemeBindingHost;
using game::Ostrany::OstraFlexTheme::ThemeEngine;
using game::Ostrany::OstraFlexTheme::ThemeState;
using game::Ostrany::OstraFlexTheme::ThemeToken;
using game::Ostrany::OstraFlexTheme::ThemeVariantSO;
using game::Ostrany::OstraFlexTheme::VariantAssetLayer;
using SpritePtr = std::shared_ptr<Sprite>;

// Each channel is exactly 0 or 1, so these colours can be compared with ==, even with one read
// from a hex string such as "#00FF00".
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// Google Test constructs a new fixture for each test, so the token and the world start fresh. The
// helpers share `token`: a variant from Variant() has a colour for exactly what BoundImage()
// follows.
struct Theme : presentation_test::PresentationTest {
    std::shared_ptr<ThemeToken> token = std::make_shared<ThemeToken>();

    std::shared_ptr<ThemeVariantSO> Variant(std::string id, Color color) {
        auto variant = std::make_shared<ThemeVariantSO>(std::move(id));
        variant->SetValue(token, color);
        return variant;
    }
    // A null variant is allowed and gives an engine without a theme. Every call creates another
    // object, so calling it twice in a test makes a second engine.
    ThemeEngine& MakeEngine(std::shared_ptr<const ThemeVariantSO> variant) {
        return world.CreateObject("Theme").AddComponent<ThemeEngine>(std::move(variant));
    }
    // An image whose host binds its colour to `token`.
    Image& BoundImage() {
        engine::Object& object = world.CreateObject("Bound");
        // Kept inactive until the token is set, since enabling the host is what registers the
        // binding and gives the image its first colour.
        object.SetActive(false);
        Image& image = object.AddComponent<Image>();
        object.AddComponent<ThemeBindingHost>().Add<game::ImageColorBinding>().SetToken(token);
        object.SetActive(true);
        return image;
    }
};

// Goes red, green, blue as stronger sources are added. No frame is run between setting an override
// and reading the image, so the push has to happen inside the setter.
TEST_F(Theme, LayersAnswerRuntimeThenRemoteThenVariantAndEachOverrideReachesABoundImageAtOnce) {
    ThemeEngine& theme = MakeEngine(Variant("default", kRed));
    Image& image = BoundImage();
    EXPECT_EQ(image.GetColor(), kRed);
    theme.SetRemoteOverride(token.get(), kGreen);
    EXPECT_EQ(image.GetColor(), kGreen);
    theme.SetRuntimeOverride(token.get(), kBlue);
    EXPECT_EQ(image.GetColor(), kBlue);

    // The same three layers on their own, each given the token in turn, report where the answer came from.
    auto runtime = std::make_shared<RuntimeOverrideLayer>();
    auto remote = std::make_shared<RemoteOverrideLayer>();
    // The order of this vector is the precedence, and the reported layer number is an index into
    // it: 0 for runtime, 1 for remote, 2 for the variant.
    const std::vector<std::shared_ptr<IThemeLayer>> layers{
        runtime, remote, std::make_shared<VariantAssetLayer>(Variant("default", kRed))};
    const struct {
        const char* what;
        std::function<void()> add;
        Color color;
        int layer;
    } cases[] = {
        {"variant only", [] {}, kRed, 2},
        {"remote over variant", [&] { remote->Set(token.get(), kGreen); }, kGreen, 1},
        {"runtime over remote", [&] { runtime->Set(token.get(), kBlue); }, kBlue, 0},
    };
    // The overrides pile up from case to case, because the layers are shared while the state is
    // built anew. By the third case all three layers hold a colour and index 0 must win.
    for (const auto& c : cases) {
        c.add();
        ThemeState state(layers);
        Color color;
        // Starts at -1, which is no layer's index, so a call that leaves it unwritten cannot pass.
        int layer = -1;
        EXPECT_TRUE(state.TryResolveWithSource(token.get(), color, layer)) << c.what;
        EXPECT_EQ(color, c.color) << c.what;
        EXPECT_EQ(layer, c.layer) << c.what;
    }
}

TEST_F(Theme, RequestsMatchExactTypesAndAbsentOverridesFallThrough) {
    auto variant = std::make_shared<ThemeVariantSO>("default");
    auto sprite = Sprite::White();
    // The integer type is spelled out because a stored value answers only requests for its own
    // type.
    variant->SetValue(token, int32_t{3});
    auto spriteToken = std::make_shared<ThemeToken>();
    variant->SetValue(spriteToken, sprite);
    auto remote = std::make_shared<RemoteOverrideLayer>();
    remote->Set(spriteToken.get(), SpritePtr());  // an empty reference reads as absent
    remote->Set(token.get(), true);               // a bool answers only bool requests
    ThemeState state(std::vector<std::shared_ptr<IThemeLayer>>{remote, std::make_shared<VariantAssetLayer>(variant)});

    float asFloat = -1;
    EXPECT_FALSE(state.TryResolve(token.get(), asFloat)) << "an int misses a float request";
    int32_t asInt = 0;
    EXPECT_TRUE(state.TryResolve(token.get(), asInt));
    EXPECT_EQ(asInt, 3);
    // The token now has a bool in the remote layer and an int in the variant. The int request
    // above passed over the remote layer and got 3, while this bool request stops at layer 0.
    bool asBool = false;
    int layer = -1;
    EXPECT_TRUE(state.TryResolveWithSource(token.get(), asBool, layer));
    EXPECT_EQ(layer, 0);
    SpritePtr shown;
    EXPECT_TRUE(state.TryResolveWithSource(spriteToken.get(), shown, layer));
    EXPECT_EQ(shown, sprite) << "the empty sprite override falls through to the variant";
    EXPECT_EQ(layer, 1);
}

// Both rows name the Panel token, red first and green second, and the lookup must give green. The
// order of rows in a variant file therefore matters.
TEST_F(Theme, TheLaterOfTwoRowsForOneTokenWins) {
    const auto variant = std::dynamic_pointer_cast<ThemeVariantSO>(engine::ReadDataAsset(
        R"({"$type": "game::Ostrany::OstraFlexTheme::ThemeVariantSO", "_themeId": "dup", "_items": [
            {"_token": "Themes/Tokens/Panel", "_datum": {"_value": {
                "$type": "game::Ostrany::OstraFlexTheme::ThemeDatum::ColorValue", "value": "#FF0000"}}},
            {"_token": "Themes/Tokens/Panel", "_datum": {"_value": {
                "$type": "game::Ostrany::OstraFlexTheme::ThemeDatum::ColorValue", "value": "#00FF00"}}}]})",
        "dup.json", typeid(ThemeVariantSO)));
    ASSERT_TRUE(variant);
    const auto panel = engine::LoadDataAsset<ThemeToken>("Themes/Tokens/Panel");
    Color color;
    EXPECT_TRUE(variant->TryGet(panel.get(), color));
    EXPECT_EQ(color, kGreen);
}

// Enabling the host applies red, so the count is 1 before the first switch. Halloween is red too
// and leaves it at 1, xmas brings blue and makes it 2, and default, blue here as well, keeps it at
// 2.
TEST_F(Theme, AVariantWithAnEqualValueAppliesNothingAndADifferentOneApplies) {
    ThemeEngine& theme = MakeEngine(Variant("default", kRed));
    engine::Object& object = world.CreateObject("Host");
    object.SetActive(false);
    int applied = 0;
    object.AddComponent<ThemeBindingHost>()
        .Add<game::GenericBinding<Color>>([&](const Color&) { ++applied; })
        .SetToken(token);
    object.SetActive(true);
    // `applied` is the running total after the switch, not the number of calls that switch caused.
    const struct {
        const char* theme;
        Color color;
        int applied;
    } switches[] = {{"halloween", kRed, 1}, {"xmas", kBlue, 2}, {"default", kBlue, 2}};
    for (const auto& s : switches) {
        theme.SetVariant(Variant(s.theme, s.color));
        // The theme's id changes even when no binding has anything to apply, so both are checked
        // after each switch.
        EXPECT_EQ(applied, s.applied) << s.theme;
        EXPECT_TRUE(theme.IsTheme(s.theme));
    }
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(applied, 2) << "re-enabling with unchanged values applies nothing";
}

// Ids with a parent step or a separator must give null, and so must an empty one.
// "Tokens/../default" is refused although it would lead back to "default". "easter" is a plain
// name and also expected to give nothing, so callers have to handle null for ordinary ids too.
TEST_F(Theme, ARemoteThemeIdNeverLeavesTheThemesFolder) {
    const struct {
        const char* id;
        bool found;
    } cases[] = {
        {"halloween", true}, {"xmas", true}, {"../scenes/Main", false}, {"Tokens/../default", false}, {"..", false},
        {"a\\b", false},     {"", false},    {"easter", false}};
    for (const auto& c : cases) {
        const auto variant = game::Ostrany::OstraFlexTheme::LoadThemeVariant(c.id);
        EXPECT_EQ(variant != nullptr, c.found) << c.id;
        if (variant) EXPECT_EQ(variant->ThemeId(), c.id);
    }
    ThemeEngine& theme = MakeEngine(game::Ostrany::OstraFlexTheme::LoadThemeVariant("default"));
    theme.SetVariant(game::Ostrany::OstraFlexTheme::LoadThemeVariant("../themes/default"));
    EXPECT_EQ(theme.CurrentTheme(), "default");
}

TEST_F(Theme, TheShippedThemesShareTokensAndKeepRedForDanger) {
    const auto danger = engine::LoadDataAsset<ThemeToken>("Themes/Tokens/Danger");
    const auto background = engine::LoadDataAsset<ThemeToken>("Themes/Tokens/Background");
    ASSERT_TRUE(danger && background);
    EXPECT_EQ(danger->Id().size(), 36u);
    // Holds the background of "default" for the other themes to differ from, so "default" has to
    // stay first in the list below.
    Color first;
    for (const char* id : {"default", "halloween", "xmas"}) {
        const auto variant = game::Ostrany::OstraFlexTheme::LoadThemeVariant(id);
        ASSERT_TRUE(variant) << id;
        Color red, back;
        EXPECT_TRUE(variant->TryGet(danger.get(), red)) << id;
        EXPECT_GT(red.r, 0.8f) << id;
        EXPECT_LT(red.g, 0.3f) << id;
        ASSERT_TRUE(variant->TryGet(background.get(), back)) << id;
        EXPECT_GT(back.b, back.r) << id << ": the night is blue or violet, not warm";
        if (std::string(id) == "default")
            first = back;
        else
            EXPECT_NE(back, first) << id;
    }
}

// The two ids differ only in case, which also proves that IsTheme() is case-sensitive: the
// surviving engine answers to "halloween" and not to "Halloween".
TEST_F(Theme, ASecondEngineRemovesItselfAndTheFirstStays) {
    ThemeEngine& first = MakeEngine(Variant("halloween", kRed));
    engine::Object& second = world.CreateObject("Theme2");
    second.AddComponent<ThemeEngine>(Variant("Halloween", kBlue));
    // Lets a frame's worth of time pass before looking at which engine is left.
    run.Advance(1.0 / 60);
    EXPECT_EQ(ThemeEngine::Instance(), &first);
    EXPECT_TRUE(first.IsTheme("halloween"));
    EXPECT_FALSE(first.IsTheme("Halloween"));
    world.DestroyNow(first.GetObject());
    EXPECT_EQ(ThemeEngine::Instance(), nullptr) << "the instance reads as gone with its component";
}

// With nothing to resolve, the binding leaves the image at its own white instead of writing some
// default colour.
TEST_F(Theme, WithoutAVariantNothingResolvesAndTheThemeIsEmpty) {
    ThemeEngine& theme = MakeEngine(nullptr);
    EXPECT_EQ(theme.CurrentTheme(), "");
    EXPECT_FALSE(theme.IsTheme("default"));
    EXPECT_EQ(BoundImage().GetColor(), Color::White());
}

// A binding that hides its own host during the enable loop, and one that disables a second host during a push.
TEST_F(Theme, BindingsThatSwitchHostsDuringAPushLeaveNoStrayRegistrations) {
    auto flag = std::make_shared<ThemeToken>();
    auto variant = Variant("default", kRed);
    variant->SetValue(flag, false);
    ThemeEngine& theme = MakeEngine(variant);

    engine::Object& hider = world.CreateObject("Hider");
    hider.SetActive(false);
    auto& host = hider.AddComponent<ThemeBindingHost>();
    host.Add<game::ActiveBinding>().SetToken(flag);  // hides its own host's object
    // Added after the ActiveBinding on purpose: `flag` is false, so the first binding turns the
    // object off while the host is still going through its list, before this one has had its turn.
    auto& later = host.Add<game::ImageColorBinding>();
    later.SetToken(token);
    hider.SetActive(true);
    EXPECT_FALSE(hider.ActiveSelf());
    EXPECT_FALSE(theme.IsRegistered(token.get(), &later)) << "the later binding stays unregistered";

    // First host's push disables the second host, whose binding follows the same token.
    engine::Object& victim = world.CreateObject("Victim");
    victim.SetActive(false);
    int victimApplied = 0;
    auto& victimBinding = victim.AddComponent<ThemeBindingHost>().Add<game::GenericBinding<Color>>(
        [&](const Color&) { ++victimApplied; });
    victimBinding.SetToken(token);
    // The killer reacts to green alone, so enabling it under the red variant does nothing to the
    // victim.
    engine::Object& killer = world.CreateObject("Killer");
    killer.SetActive(false);
    killer.AddComponent<ThemeBindingHost>()
        .Add<game::GenericBinding<Color>>([&](const Color& c) {
            if (c == kGreen) victim.SetActive(false);
        })
        .SetToken(token);
    // The killer is enabled before the victim so that it registers first and is reached first by
    // the push. The victim then gets red, count 1; the green push makes the killer disable it, and
    // the count stays at 1.
    killer.SetActive(true);
    victim.SetActive(true);
    EXPECT_EQ(victimApplied, 1);
    theme.SetVariant(Variant("halloween", kGreen));
    EXPECT_FALSE(theme.IsRegistered(token.get(), &victimBinding));
    EXPECT_EQ(victimApplied, 1) << "a binder removed earlier in the same push is skipped";

    // A destroyed host's bindings are dropped.
    engine::Object& doomed = world.CreateObject("Doomed");
    auto& doomedBinding = doomed.AddComponent<ThemeBindingHost>().Add<game::ImageColorBinding>();
    doomedBinding.SetToken(token);
    // This host was added to an active object, before its binding had a token. Switching the
    // object off and on enables it again, now with the token, and so registers the binding.
    doomed.SetActive(false);
    doomed.SetActive(true);
    ASSERT_TRUE(theme.IsRegistered(token.get(), &doomedBinding));
    world.DestroyNow(doomed);
    EXPECT_FALSE(theme.IsRegistered(token.get(), &doomedBinding));
    theme.SetRuntimeOverride(token.get(), kBlue);  // would touch freed bindings if any were left
}

// SetValue() reports the failure and also drops the red that was there, so a failed call does not
// keep the earlier value.
TEST_F(Theme, AnUnsupportedValueEmptiesTheDatum) {
    auto variant = Variant("default", kRed);
    EXPECT_FALSE(variant->SetValue(token, 2.5));  // a double fits no kind
    Color color;
    EXPECT_FALSE(variant->TryGet(token.get(), color));
    // Starts with a stale red for the token. As nothing resolves, the call returns false and the
    // map ends up empty, so old results are not mistaken for current ones.
    std::map<const ThemeToken*, Color> results{{token.get(), kRed}};
    ThemeState state(std::vector<std::shared_ptr<IThemeLayer>>{std::make_shared<VariantAssetLayer>(variant)});
    EXPECT_FALSE(state.TryResolveMany<Color>(nullptr, &results, true));
    EXPECT_TRUE(results.empty());
}

}  // namespace
