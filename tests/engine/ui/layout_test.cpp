/*
 * Checks the arithmetic of interface layout without capturing a picture: rectangles are set up,
 * then read back in canvas units, where y runs up, or in screen pixels, where it runs down. Boxes
 * are placed from the top-left, so many expected values begin with a subtraction from the canvas
 * height. The tests go from anchors within a parent, through the scale of a whole canvas and the
 * screen's safe area, to groups that place their children and take their own size from them.
 */
#include <gmock/gmock.h>

#include "engine/ui/layout/layout_group.h"
#include "engine/ui/layout/safe_area.h"
#include "engine/ui/layout/screen_info.h"
#include "ui_fixture.h"

namespace {

using engine::Rect;
using engine::RectTransform;
using uitest::Ui;

// Compares field by field with an absolute tolerance of 0.01, since scaling and anchor fractions
// leave rounding errors that exact equality would reject.
MATCHER_P(NearRect, expected, "") {
    return std::abs(arg.x - expected.x) < 0.01f && std::abs(arg.y - expected.y) < 0.01f &&
           std::abs(arg.width - expected.width) < 0.01f && std::abs(arg.height - expected.height) < 0.01f;
}

// The screen size is set first because the parent's position is counted from the top: its lower
// side is 500 + 200 = 700 down, which is y = 800 - 700 = 100 upwards.
TEST_F(Ui, AnchoredRectanglesLayOutInTheirParent) {
    renderer.SetScreenSize({1000, 800});
    engine::Canvas& canvas = MakeCanvas();
    // The parent: 400 x 200 with its lower-left corner at (100, 100).
    auto& parent = Box(canvas.GetObject(), {100, 500}, {400, 200});
    // Size is the anchor span times the parent's size plus sizeDelta; the pivot sits at the anchor
    // point plus position. The inset row gives 400 - 40 by 200 - 20, centred at (300, 200), hence
    // (120, 110, 360, 180). The upper-right row puts the child's corner at (490, 290), hence (440,
    // 240).
    const struct {
        glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect expected;  // canvas units, y up
    } cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {250, 175, 100, 50}},  // centred
        {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {110, 120, 100, 50}},                  // from lower-left
        {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, {440, 240, 50, 50}},                  // from upper-right
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 100, 400, 200}},                // stretched
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {120, 110, 360, 180}},            // stretched, inset
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {-20, 30}, {110, 105, 380, 30}},                 // a bottom bar
        {{0.25f, 0}, {0.75f, 1}, {0, 1}, {0, 0}, {0, 0}, {200, 100, 200, 200}},              // half the width
    };
    RectTransform& child = Box(parent.GetObject(), {0, 0}, {1, 1});
    // One child serves all rows, so each sets all five values. The rectangle is read with no frame
    // in between: a setter has to show in the next read.
    for (const auto& c : cases) {
        child.SetAnchors(c.anchorMin, c.anchorMax);
        child.SetPivot(c.pivot);
        child.SetAnchoredPosition(c.position);
        child.SetSizeDelta(c.sizeDelta);
        EXPECT_THAT(child.CanvasRect(), NearRect(c.expected)) << "anchors (" << c.anchorMin.x << "," << c.anchorMin.y
                                                              << ")-(" << c.anchorMax.x << "," << c.anchorMax.y << ")";
    }
    // A scaled parent scales its children about its own pivot (its top-left corner, (100, 300)); screen pixels have
    // y down.
    parent.SetScale(glm::vec2(0.5f));
    // The child fills the parent, now 200 x 100 and hanging from y = 300, so it reaches down to
    // 200. In screen pixels the top is 800 - 300 = 500.
    child.Stretch();
    EXPECT_THAT(child.CanvasRect(), NearRect(Rect{100, 200, 200, 100}));
    EXPECT_THAT(child.ScreenRect(), NearRect(Rect{100, 500, 200, 100}));
}

TEST_F(Ui, TheScalerMatchesWidthOrHeightOfTheDesign) {
    // On the 1080 x 2340 screen width asks for 1080 / 1080 = 1 and height for 2340 / 1920 =
    // 1.21875. Halfway between is their geometric mean, sqrt(1.21875) = 1.10397; a plain average,
    // 1.109, would fail. The canvas is the screen divided by the scale: 1080 / 1.21875 = 886.15.
    const struct {
        glm::ivec2 screen;
        float match;
        float scale;
        glm::vec2 canvas;
    } cases[] = {
        {{1080, 2340}, 0.0f, 1.0f, {1080, 2340}},         // a taller phone, matched on width: more room below
        {{1080, 2340}, 1.0f, 1.21875f, {886.15f, 1920}},  // matched on height: narrower
        {{1080, 2340}, 0.5f, 1.10397f, {978.29f, 2119.6f}},
        {{1080, 1920}, 0.0f, 1.0f, {1080, 1920}},  // the design itself
        {{1080, 1920}, 1.0f, 1.0f, {1080, 1920}},
        {{540, 960}, 0.5f, 0.5f, {1080, 1920}},  // the window: half size
    };
    engine::Canvas& canvas = MakeCanvas(0, {1080, 1920});
    auto* scaler = canvas.GetObject().GetComponent<engine::CanvasScaler>();
    for (const auto& c : cases) {
        // Screen and match change under an existing canvas, so the scale must follow both and not
        // stay as it was at creation.
        renderer.SetScreenSize(c.screen);
        scaler->SetMatch(c.match);
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
        EXPECT_NEAR(canvas.Size().x, c.canvas.x, 0.1f);
        EXPECT_NEAR(canvas.Size().y, c.canvas.y, 0.1f);
    }
}

TEST_F(Ui, TheSafeAreaBecomesAnchors) {
    // Anchors are the area's edges as fractions of the screen, with y up. In the first row the
    // bottom is 80 / 2340 = 0.0342 and the top (80 + 2200) / 2340 = 0.9744, leaving 60 pixels
    // above.
    const struct {
        Rect safe;
        glm::vec2 screen, min, max;
    } cases[] = {
        {{0, 80, 1080, 2200}, {1080, 2340}, {0, 0.0342f}, {1, 0.9744f}},  // a notch and a gesture bar
        {{0, 0, 1080, 1920}, {1080, 1920}, {0, 0}, {1, 1}},
        {{132, 63, 2268, 1017}, {2400, 1080}, {0.055f, 0.0583f}, {1, 1}},  // landscape, notch on the left
    };
    for (const auto& c : cases) {
        glm::vec2 min, max;
        engine::SafeArea::AnchorsFor(c.safe, c.screen, min, max);
        EXPECT_NEAR(min.x, c.min.x, 1e-3f);
        EXPECT_NEAR(min.y, c.min.y, 1e-4f);
        EXPECT_NEAR(max.x, c.max.x, 1e-3f);
        EXPECT_NEAR(max.y, c.max.y, 1e-4f);
    }

    // The component follows the configured area, and a later change.
    renderer.SetScreenSize({1080, 2340});
    engine::ScreenInfo::SetSafeArea(Rect{0, 80, 1080, 2200});
    engine::Canvas& canvas = MakeCanvas();
    RectTransform& safe = Box(canvas.GetObject(), {0, 0}, {10, 10});
    safe.GetObject().AddComponent<engine::SafeArea>();
    // The 10 x 10 box has taken the whole area, already set before the component was added.
    EXPECT_THAT(safe.CanvasRect(), NearRect(Rect{0, 80, 1080, 2200}));
    engine::ScreenInfo::SetSafeArea(Rect{0, 0, 1080, 2250});
    // The new area is checked after a frame has run with the component in place.
    Frame();
    EXPECT_THAT(safe.CanvasRect(), NearRect(Rect{0, 0, 1080, 2250}));
}

TEST_F(Ui, LayoutGroupsPlaceChildrenAndSizeTheirContent) {
    engine::Canvas& canvas = MakeCanvas();
    RectTransform& column = Box(canvas.GetObject(), {20, 20}, {300, 10});
    auto& linear = column.GetObject().AddComponent<engine::LinearLayoutGroup>();
    // Padding and spacing set the height: 10 + 40 + 5 + 60 + 10 = 125, which replaces the column's
    // starting 10. The width stays 300, so children get 300 - 20 = 280 in place of their own 50.
    linear.SetPadding({10, 10, 10, 10});
    linear.SetSpacing(5);
    linear.SetFitContent(true);
    RectTransform& a = Box(column.GetObject(), {0, 0}, {50, 40});
    RectTransform& b = Box(column.GetObject(), {0, 0}, {50, 60});
    RectTransform& hidden = Box(column.GetObject(), {0, 0}, {50, 500});
    // An inactive child takes neither room nor spacing; its 500 would be hard to miss in the sums
    // below.
    hidden.GetObject().SetActive(false);
    // Top 940 (960 - 20); rows at 10 padding and 5 spacing, stretched across 280.
    EXPECT_THAT(column.CanvasRect(), NearRect(Rect{20, 940 - 125, 300, 125}));
    EXPECT_THAT(a.CanvasRect(), NearRect(Rect{30, 940 - 10 - 40, 280, 40}));
    // The second row starts 10 + 40 + 5 = 55 below the column's top.
    EXPECT_THAT(b.CanvasRect(), NearRect(Rect{30, 940 - 55 - 60, 280, 60}));
    hidden.GetObject().SetActive(true);
    Frame();
    // Once active, the third child adds its 500 and one more spacing of 5.
    EXPECT_NEAR(column.Size().y, 125 + 505, 0.01f);

    // A grid fits as many cells as the width holds, centred, and grows downward.
    RectTransform& grid = Box(canvas.GetObject(), {0, 0}, {520, 10});
    auto& cells = grid.GetObject().AddComponent<engine::GridLayoutGroup>();
    cells.SetCellSize({100, 120});
    cells.SetCellSpacing({20, 20});
    cells.SetFitContent(true);
    std::vector<RectTransform*> items;
    for (int i = 0; i < 9; ++i)
        items.push_back(&Box(grid.GetObject(), {0, 0}, {1, 1}));
    // A fifth column would need 5 * 100 + 4 * 20 = 580, more than 520.
    EXPECT_EQ(cells.ColumnsFor(520), 4);  // 4 x 100 + 3 x 20 = 460
    // Nine items in four columns make three rows, the last holding one.
    EXPECT_NEAR(grid.Size().y, 3 * 120 + 2 * 20, 0.01f);
    // The 520 - 460 = 60 left over is split into 30 on each side, so the first column starts at x
    // = 30 and the second at 30 + 100 + 20 = 150. The second row's lower side is 120 + 20 + 120 =
    // 260 below the top.
    EXPECT_THAT(items[0]->CanvasRect(), NearRect(Rect{30, 960 - 120, 100, 120}));
    EXPECT_THAT(items[5]->CanvasRect(), NearRect(Rect{150, 960 - 260, 100, 120}));  // second row, second column
}

}  // namespace
