// Pictures of the level's popups over a running level, for a person to look at (NL_SHOTS, else the test's
// temporary folder); each must draw its panel over the level.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/gfx/renderer.h"
#include "engine/gfx/texture.h"
#include "level/end/ingame_popup.h"
#include "level/level_run.h"
#include "meta/meta_classes.h"
#include "meta_run.h"
#include "stage/items/support_item_popup_data.h"

namespace {

using game::Vx::View::Manager;
using meta_test::ShotDir;

TEST(OfferPictures, EachPopupDrawsItsPanelOverTheLevel) {
    const struct {
        const char* file;
        std::function<void()> open;
    } cases[] = {
        {"revive_hide.png",
         [] {
             auto data = std::make_shared<game::IngamePopup>(game::PopupType::ADS_NO, "Revive", nullptr, nullptr);
             Manager::Add("IngamePopup", data);
         }},
        {"revive_hunter.png",
         [] {
             auto data = std::make_shared<game::IngamePopup>(game::PopupType::ADS_NO, "Revive", nullptr, nullptr);
             data->mode = game::E_Mode::Hunter;
             Manager::Add("IngamePopup", data);
         }},
        {"support_item.png",
         [] {
             auto data = std::make_shared<game::SupportItemPopupData>();
             data->itemName = "Special";
             Manager::Add("SupportItemPopup", data);
         }},
        {"starter_pack.png", [] { Manager::Add("StarterPack"); }},
        {"trial_offer.png", [] { Manager::Add("Trial_Skin", true); }},
        {"trial_end.png", [] { Manager::Add("Trial_Skin", false); }},
    };
    for (const auto& c : cases) {
        level_test::LevelRun t([](engine::Registry& registry) { game::RegisterMetaClasses(registry); });
        ASSERT_TRUE(t.Open());
        ASSERT_TRUE(t.UntilPlaying());
        t.Seconds(0.5);
        c.open();
        for (int i = 0; i < 180 && !(Manager::AtRest() && Manager::stackCount() == 2); ++i)
            t.Frame();
        t.Seconds(0.5);
        ASSERT_EQ(Manager::stackCount(), 2) << c.file;
        std::string error;
        ASSERT_TRUE(engine::Renderer::Current().Screenshot((ShotDir("offers") / c.file).string(), error)) << error;
        auto image = engine::Renderer::Current().Capture();
        ASSERT_TRUE(image);
        // The panel's violet lies near its left edge, where the level's floor is brown.
        const engine::Color centre = image->GetPixel(80, 480);
        EXPECT_GT(centre.b, centre.g) << c.file;
    }
}

}  // namespace
