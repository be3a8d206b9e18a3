#include "ads/networks/admob/admob_banner.h"

#include <gmock/gmock.h>

#include "admob_run.h"
#include "ads/core/ports/request_args.h"

namespace {

using namespace admob_test;
using ads::AdFormat;
using ads::BannerPosition;
using ads::BannerSize;
using sdk::AdScript;
using sdk::mobileads::AdPosition;
using sdk::mobileads::AdSize;
using testing::ElementsAre;

std::shared_ptr<ads::BannerRequestArgs> Request(bool collapsible = false,
                                                BannerPosition position = BannerPosition::Bottom,
                                                BannerSize size = BannerSize::Banner) {
    return std::make_shared<ads::BannerRequestArgs>(ads::AdsNetwork::Admob, collapsible, size, position);
}

// Center goes to the bottom edge; a collapsible request names the edge it expands from, and a plain one carries no
// extras at all.
TEST(AdmobBanner, PositionsAndTheCollapsibleExtra) {
    const struct {
        BannerPosition position;
        AdPosition expected;
        const char* collapsible;
    } cases[] = {
        {BannerPosition::Bottom, AdPosition::Bottom, "bottom"},
        {BannerPosition::Top, AdPosition::Top, "top"},
        {BannerPosition::Center, AdPosition::Bottom, "bottom"},
        {BannerPosition::BottomLeft, AdPosition::BottomLeft, "bottom"},
        {BannerPosition::BottomRight, AdPosition::BottomRight, "bottom"},
        {BannerPosition::TopLeft, AdPosition::TopLeft, "top"},
        {BannerPosition::TopRight, AdPosition::TopRight, "top"},
        {static_cast<BannerPosition>(9), AdPosition::Bottom, "bottom"},
    };
    for (const auto& c : cases) {
        const int at = static_cast<int>(c.position);
        EXPECT_EQ(ads::AdmobBanner::GetAdPosition(c.position), c.expected) << at;
        const auto collapsible = ads::AdmobBanner::BuildAdRequest(true, c.position);
        EXPECT_THAT(collapsible.Extras, ElementsAre(testing::Pair("collapsible", c.collapsible))) << at;
        EXPECT_TRUE(ads::AdmobBanner::BuildAdRequest(false, c.position).Extras.empty()) << at;
    }
}

TEST(AdmobBanner, SizesByRequest) {
    AdmobRun run;
    const struct {
        BannerSize size;
        AdSize expected;
    } cases[] = {
        {BannerSize::Adaptive, AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FullWidth)},
        {BannerSize::Banner, AdSize::Banner()},
        {BannerSize::IABBanner, AdSize::IABBanner()},
        {BannerSize::MediumRectangle, AdSize::MediumRectangle()},
        {BannerSize::Leaderboard, AdSize::Leaderboard()},
        {static_cast<BannerSize>(7), AdSize::Banner()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ads::AdmobBanner::GetAdSize(*Request(false, BannerPosition::Bottom, c.size)), c.expected)
            << static_cast<int>(c.size);
    EXPECT_EQ(AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FullWidth).Type,
              AdSize::Kind::AnchoredAdaptive);
}

// The view loads hidden, shows where the request put it, hides and comes back without a load; a click opens the
// ad's page, which counts as another display; a later load frees the shown view before it makes the next one.
TEST(AdmobBanner, AViewIsHiddenUntilShownAndALoadReplacesIt) {
    AdmobRun run;
    run.Script("Banner", {AdScript{.micros = 400, .currency = "EUR"}});
    run.Listen(AdFormat::Banner);
    ads::AdmobBanner port(Setting({.format = AdFormat::Banner}));
    port.Load(Request(true, BannerPosition::TopLeft));
    ASSERT_TRUE(run.FramesUntil([&] { return port.HasReadyAd(); }));
    EXPECT_TRUE(run.Panels().empty());
    EXPECT_EQ(run.Find("Loaded")->rev->AdUnitId, "admob-banner");

    port.Show("Common_Banner", {});
    run.Frames(2);
    ASSERT_EQ(run.Panels().size(), 1u);
    const engine::Rect at = run.Panels()[0].screen;
    EXPECT_FLOAT_EQ(at.x, 0.0f);
    EXPECT_FLOAT_EQ(at.y, 0.0f);
    EXPECT_FLOAT_EQ(at.width, 480.0f);  // 320 points
    port.HideBanner();
    run.Frames(2);
    EXPECT_TRUE(run.Panels().empty());
    port.Show("Common_Banner", {});
    run.Frames(2);
    EXPECT_EQ(run.Panels().size(), 1u);
    EXPECT_EQ(run.Count("Banner load"), 1);

    const sdk::AdPanelView panel = run.Panels().at(0);
    run.Run().GetInput().PressPointer(panel.screen.Center());
    run.Frames(1);
    run.Run().GetInput().ReleasePointer(panel.screen.Center());
    run.Frames(3);
    EXPECT_THAT(run.HubNames(), ElementsAre("Loaded", "Displayed", "Paid", "Displayed", "Clicked", "Displayed"));
    const HubEvent* paid = run.Find("Paid");
    EXPECT_EQ(paid->rev->AdUnitId, "admob-banner");
    EXPECT_EQ(paid->rev->GetExtra<std::string>("CurrencyCode", ""), "EUR");

    // The port refuses a load while its one banner is cached; a manual refresh reloads the same view.
    const auto view = port.View();
    port.ManualRefresh();
    run.Frames(2);
    EXPECT_EQ(port.View(), view);
    EXPECT_EQ(run.Count("Banner load"), 2);
    EXPECT_EQ(run.Count("Banner destroy"), 1) << "the fill the view held made way for the new one";
}

// Destroying the banner frees its view first and then closes it: the load that follows the close keeps its own
// view, and that banner can be shown.
TEST(AdmobBanner, DestroyFreesTheShownViewAndTheNextBannerKeepsItsOwn) {
    AdmobRun run;
    ads::AdmobBanner port(Setting({.format = AdFormat::Banner}));
    port.Load(Request());
    ASSERT_TRUE(run.FramesUntil([&] { return port.HasReadyAd(); }));
    port.Show("Common_Banner", {});
    run.Frames(2);
    const auto shown = port.View();
    port.DestroyBanner();
    ASSERT_TRUE(run.FramesUntil([&] { return port.HasReadyAd(); }));
    EXPECT_EQ(run.Count("Banner destroy"), 1);
    ASSERT_TRUE(port.View());
    EXPECT_NE(port.View(), shown);
    EXPECT_FALSE(port.IsAdShowing());
    port.Show("Common_Banner", {});
    run.Frames(2);
    EXPECT_EQ(run.Panels().size(), 1u);
    EXPECT_TRUE(port.IsAdShowing());
}

// With no view, hiding, showing, refreshing and destroying do nothing; auto-refresh is never switched.
TEST(AdmobBanner, WithNoViewEveryOperationIsHarmless) {
    AdmobRun run;
    ads::AdmobBanner port(Setting({.format = AdFormat::Banner}));
    port.ToggleAutoRefresh(true);
    port.HideBanner();
    port.ManualRefresh();
    port.DestroyBanner();
    port.Show("Common_Banner", {});
    run.Frames(5);
    EXPECT_TRUE(run.trace.empty());
    EXPECT_FALSE(port.View());
}

}  // namespace
