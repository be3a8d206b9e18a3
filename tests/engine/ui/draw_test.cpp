/*
 * Checks how interface elements end up on screen by building small canvases, capturing a picture
 * and probing single pixels on both sides of an edge that matters. Table-driven tests keep one
 * scene and change a property between captures, or rebuild the scene for each row. Expected
 * colours follow from blending over black, so a grey level reads directly as the alpha that
 * reached the screen. Where input matters as well, the same screen points go through the event
 * system's raycast, which has to agree with the drawing. The last test repeats this through a
 * camera, first with a canvas placed in the world and then with one laid out in the camera's
 * pixels.
 */
#include <gmock/gmock.h>

#include "engine/content/scene_builder.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/sprite.h"
#include "engine/ui/debug_labels.h"
#include "engine/ui/widgets/graphic.h"
#include "ui_fixture.h"

namespace {

using engine::Color;
using engine::FillMethod;
using engine::FillOrigin;
using uitest::NearColor;
using uitest::Rgb;
using uitest::Ui;

TEST_F(Ui, FillAmountShowsThatPartOfTheImage) {
    engine::Canvas& canvas = MakeCanvas();
    engine::Image& bar = Block(canvas.GetObject(), {100, 100}, {200, 200}, Color::White());
    bar.SetType(engine::ImageType::Filled);
    const glm::ivec4 white = Rgb(255, 255, 255), black = Rgb(0, 0, 0);
    // Each row has a point that must be filled and one that must not, close to the fill's edge
    // where the method is linear. A quarter of 200 pixels from the left ends at x = 50, so 40 is
    // white and 60 is black; from the right the edge is at 150, so the pair becomes 160 and 140.
    // For 0.3 from the top the edge is at y = 60, between 50 and 70.
    const struct {
        FillMethod method;
        FillOrigin origin;
        bool clockwise;
        float amount;
        glm::vec2 shown, hidden;  // pixels from the image's top-left corner
    } cases[] = {
        {FillMethod::Horizontal, FillOrigin::Left, true, 0.25f, {40, 100}, {60, 100}},
        {FillMethod::Horizontal, FillOrigin::Right, true, 0.25f, {160, 100}, {140, 100}},
        {FillMethod::Vertical, FillOrigin::Bottom, true, 0.5f, {100, 110}, {100, 90}},
        {FillMethod::Vertical, FillOrigin::Top, true, 0.3f, {100, 50}, {100, 70}},
        // A quarter turn from the top, clockwise: the upper-right quarter only.
        {FillMethod::Radial, FillOrigin::Top, true, 0.25f, {150, 50}, {50, 50}},
        {FillMethod::Radial, FillOrigin::Top, true, 0.25f, {150, 50}, {150, 150}},
        // Counter-clockwise from the top: upper-left.
        {FillMethod::Radial, FillOrigin::Top, false, 0.25f, {50, 50}, {150, 50}},
        // Three quarters clockwise from the bottom: all but the lower-right quarter.
        {FillMethod::Radial, FillOrigin::Bottom, true, 0.75f, {50, 150}, {150, 150}},
        {FillMethod::Radial, FillOrigin::Bottom, true, 0.75f, {150, 50}, {150, 150}},
        {FillMethod::Radial, FillOrigin::Left, true, 0.0f, {-10, -10}, {100, 100}},  // nothing at all
    };
    // The same image serves all rows, so each pass sets all four fill properties and nothing
    // carries over from the row before.
    for (const auto& c : cases) {
        bar.SetFillMethod(c.method);
        bar.SetFillOrigin(c.origin);
        bar.SetClockwise(c.clockwise);
        bar.SetFillAmount(c.amount);
        auto image = Capture();
        ASSERT_TRUE(image);
        const glm::vec2 at(100, 100);
        // A negative x marks a row with no filled point to look for, as with the amount of 0.
        if (c.shown.x >= 0) EXPECT_THAT(Probe(*image, at + c.shown), NearColor(white)) << "amount " << c.amount;
        EXPECT_THAT(Probe(*image, at + c.hidden), NearColor(black)) << "amount " << c.amount;
    }
}

// Nine regions of known colour make the slicing visible: a probe's colour tells which part of the
// art landed there.
TEST_F(Ui, SlicedImagesKeepTheirCornersAndStretchTheMiddle) {
    // 30 x 30 art with 10-pixel borders: red corners, green edges, blue middle.
    auto texture = std::make_shared<engine::Texture>(30, 30, Color(0, 0, 1, 1));
    // The pattern is the same when flipped either way, so the test doesn't depend on which row of
    // the texture is the top.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            const bool edgeX = x < 10 || x >= 20, edgeY = y < 10 || y >= 20;
            // Near a side in both directions makes a corner, in one direction an edge, in neither
            // the middle. Pixel (5, 15) is near the left side and so is green; (5, 25) is red.
            if (edgeX && edgeY)
                texture->SetPixel(x, y, Color(1, 0, 0, 1));
            else if (edgeX || edgeY)
                texture->SetPixel(x, y, Color(0, 1, 0, 1));
        }
    // Keeps the colour borders hard. Smooth filtering would mix neighbouring colours close to the
    // seams, where some of the probes sit.
    texture->SetFilter(engine::TextureFilter::Nearest);
    texture->Apply();
    auto sprite = engine::Sprite::FromTexture(texture);
    // At 100 art pixels to a world unit, 0.1 on each of the four sides matches the 10 pixels
    // painted above.
    sprite->SetBorder(glm::vec4(0.1f));  // world units: 10 art pixels

    engine::Canvas& canvas = MakeCanvas();
    engine::Image& panel = Block(canvas.GetObject(), {100, 100}, {300, 160}, Color::White());
    panel.SetSprite(sprite);
    panel.SetType(engine::ImageType::Sliced);
    auto image = Capture();
    ASSERT_TRUE(image);
    const glm::vec2 o(100, 100);
    const glm::ivec4 red = Rgb(255, 0, 0), green = Rgb(0, 255, 0), blue = Rgb(0, 0, 255);
    EXPECT_THAT(Probe(*image, o + glm::vec2(3, 3)), NearColor(red));      // top-left corner
    // Plain stretching would make the 10-pixel border 10 * 300 / 30 = 100 pixels wide and about 53
    // high, so (12, 5), (12, 12) and (5, 80) below tell sliced drawing from stretched.
    EXPECT_THAT(Probe(*image, o + glm::vec2(8, 8)), NearColor(red));      // still 10 pixels, not stretched
    // Four pixels in from the right and bottom sides of the 300 x 160 panel.
    EXPECT_THAT(Probe(*image, o + glm::vec2(296, 156)), NearColor(red));  // bottom-right corner
    EXPECT_THAT(Probe(*image, o + glm::vec2(12, 5)), NearColor(green));   // top edge right after the corner
    EXPECT_THAT(Probe(*image, o + glm::vec2(150, 5)), NearColor(green));  // stretched along
    EXPECT_THAT(Probe(*image, o + glm::vec2(5, 80)), NearColor(green));   // left edge
    EXPECT_THAT(Probe(*image, o + glm::vec2(12, 12)), NearColor(blue));   // the middle starts at the border
    EXPECT_THAT(Probe(*image, o + glm::vec2(150, 80)), NearColor(blue));

    // Smaller than both borders: the corners shrink together and meet in the middle.
    panel.Rect()->SetSizeDelta({10, 10});
    // The borders need 10 + 10 = 20 pixels but have 10, so each shrinks to 5 and no edge or middle
    // is left. (2, 2) falls in the top-left corner and (7, 7) in the bottom-right one, both red.
    image = Capture();
    EXPECT_THAT(Probe(*image, o + glm::vec2(2, 2)), NearColor(red));
    EXPECT_THAT(Probe(*image, o + glm::vec2(7, 7)), NearColor(red));
}

// The child is larger than its mask on all sides, so what is cut off is cut by the mask and not by
// the child's own bounds.
TEST_F(Ui, MasksClipTheirChildrenInDrawingAndInTaps) {
    engine::Canvas& canvas = MakeCanvas();
    engine::RectTransform& window = Box(canvas.GetObject(), {100, 100}, {100, 100});
    window.GetObject().AddComponent<engine::RectMask>();
    // Offset by -50 from the window at (100, 100), the child covers 50 to 350 both ways, while the
    // window shows 100 to 200.
    engine::Image& inside = Block(window.GetObject(), {-50, -50}, {300, 300}, Color(1, 0, 0, 1));
    auto image = Capture();
    ASSERT_TRUE(image);
    EXPECT_THAT(Probe(*image, {150, 150}), NearColor(Rgb(255, 0, 0)));
    EXPECT_THAT(Probe(*image, {105, 195}), NearColor(Rgb(255, 0, 0)));
    EXPECT_THAT(Probe(*image, {95, 150}), NearColor(Rgb(0, 0, 0)));  // the child is there, the mask hides it
    EXPECT_THAT(Probe(*image, {150, 205}), NearColor(Rgb(0, 0, 0)));
    EXPECT_EQ(engine::EventSystem::Raycast({150, 150}), &inside);
    // (220, 150) lies inside the child's rectangle but outside the window: a hidden part must not
    // take taps.
    EXPECT_EQ(engine::EventSystem::Raycast({220, 150}), nullptr);
    // Masks nest: the inner one only narrows.
    engine::RectTransform& inner = Box(inside.GetObject(), {100, 100}, {25, 200});
    // The inner window starts at 50 + 100 = 150 and covers x 150 to 175 and y 150 to 350. Cut by
    // the outer one, it leaves x 150 to 175 and y 150 to 200 for the green block.
    inner.GetObject().AddComponent<engine::RectMask>();
    Block(inner.GetObject(), {0, 0}, {300, 300}, Color(0, 1, 0, 1));
    image = Capture();
    EXPECT_THAT(Probe(*image, {160, 160}), NearColor(Rgb(0, 255, 0)));
    // Right of the inner window but within the outer one, so the red parent shows through where
    // the green block is cut.
    EXPECT_THAT(Probe(*image, {180, 160}), NearColor(Rgb(255, 0, 0)));
    // Inside the inner window but below the outer one. Green here would mean that the inner mask
    // had replaced the outer instead of intersecting it.
    EXPECT_THAT(Probe(*image, {160, 210}), NearColor(Rgb(0, 0, 0)));
}

// Two nested groups and a half-transparent image put three alpha factors on one pixel, next to an
// image under the outer group alone.
TEST_F(Ui, GroupAlphaMultipliesEverythingUnderIt) {
    engine::Canvas& canvas = MakeCanvas();
    engine::RectTransform& outer = Box(canvas.GetObject(), {0, 0}, {400, 400});
    auto& outerGroup = outer.GetObject().AddComponent<engine::CanvasGroup>();
    Block(outer.GetObject(), {0, 0}, {100, 100}, Color::White());
    engine::RectTransform& inner = Box(outer.GetObject(), {200, 0}, {200, 200});
    inner.GetObject().AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
    Block(inner.GetObject(), {0, 0}, {100, 100}, Color(1, 1, 1, 0.5f));
    // The nested level is 255 * outer * 0.5 * 0.5: 64 at outer alpha 1, 32 at 0.5. The plain one
    // is 255 * outer, which gives 128 at 0.5.
    const struct {
        float alpha;
        int plain, nested;  // grey levels over black
    } cases[] = {{1.0f, 255, 64}, {0.5f, 128, 32}, {0.0f, 0, 0}};
    // Changing the outer group alone must reach both images, the nested one through the inner
    // group.
    for (const auto& c : cases) {
        outerGroup.SetAlpha(c.alpha);
        auto image = Capture();
        ASSERT_TRUE(image);
        EXPECT_THAT(Probe(*image, {50, 50}), NearColor(Rgb(c.plain, c.plain, c.plain))) << c.alpha;
        EXPECT_THAT(Probe(*image, {250, 50}), NearColor(Rgb(c.nested, c.nested, c.nested))) << c.alpha;
    }
}

// Two images with equal colours share the screen; the second is the control that shows a change
// leaking through shared material state.
TEST_F(Ui, AnImagesMaterialColourMultipliesItsColourAndTouchesNoOtherImage) {
    engine::Canvas& canvas = MakeCanvas();
    engine::Image& faded = Block(canvas.GetObject(), {0, 0}, {100, 100}, Color(1, 0.5f, 1, 1));
    Block(canvas.GetObject(), {200, 0}, {100, 100}, Color(1, 0.5f, 1, 1));  // the same look, left alone
    // Channels multiply one by one, then alpha blends over black. Material (1, 1, 1, 0.5) on (1,
    // 0.5, 1) gives half of (255, 128, 255), which is (128, 64, 128).
    const struct {
        Color material;
        glm::ivec4 seen;  // over black
    } cases[] = {
        {Color::White(), Rgb(255, 128, 255)},
        {Color(0, 1, 1, 1), Rgb(0, 128, 255)},
        {Color(1, 1, 1, 0.5f), Rgb(128, 64, 128)},
        {Color(1, 1, 1, 0), Rgb(0, 0, 0)},
    };
    for (const auto& c : cases) {
        faded.SetMaterialColor(c.material);
        auto image = Capture();
        ASSERT_TRUE(image);
        EXPECT_THAT(Probe(*image, {50, 50}), NearColor(c.seen)) << c.material.a;
        EXPECT_THAT(Probe(*image, {250, 50}), NearColor(Rgb(255, 128, 255))) << c.material.a;
    }
    // Multiplying happens in drawing: after the last row the image is invisible, yet its own
    // colour reads back unchanged.
    EXPECT_EQ(faded.GetColor(), Color(1, 0.5f, 1, 1)) << "the colour itself is kept";
}

TEST_F(Ui, AuthoredImagesTakeTheirMaterialAndBlend) {
    const struct {
        float blend;
        glm::ivec4 seen;
    } cases[] = {{0.0f, Rgb(255, 255, 255)}, {1.0f, Rgb(0, 0, 0)}};
    for (const auto& c : cases) {
        // fmt reads doubled braces as literal ones, so the JSON needs them throughout; the single
        // pair after _Blend takes the row's value. A brace added to the scene text has to be
        // doubled as well.
        const std::string scene = fmt::format(R"({{"objects": [{{"name": "Canvas", "components": [
            {{"class": "engine::CanvasScaler", "fields": {{"_mode": "ConstantPixelSize"}}}},
            {{"class": "engine::RectTransform"}}, {{"class": "engine::Canvas"}}],
          "children": [{{"name": "Burning", "components": [
            {{"class": "engine::RectTransform", "fields": {{"_sizeDelta": [200, 200]}}}},
            {{"class": "engine::Image", "fields": {{"_material": "dissolve", "_materialFloats": {{"_Blend": {}}}}}}}]}}]}}]}})",
                                              c.blend);
        engine::BuiltRoots built = engine::BuildFromText(run.GetWorld(), scene, "burning.json");
        ASSERT_TRUE(built.Ok()) << built.error;
        run.GetWorld().AddToScene(*built.roots[0], run.GetWorld().ActiveScene());
        auto image = Capture();
        ASSERT_TRUE(image);
        // The middle of the 540 x 960 screen, well inside the centred 200 x 200 image.
        EXPECT_THAT(Probe(*image, {270, 480}), NearColor(c.seen)) << "_Blend " << c.blend;
        // Removes the canvas before the next row builds another. The unburnt white image from the
        // first row would otherwise still be on screen when the second expects black.
        run.GetWorld().DestroyNow(*built.roots[0]);
    }
}

TEST_F(Ui, ImmediateLabelsDrawForOneFrame) {
    engine::DebugLabels::Draw({10, 10}, "60 fps", Color(1, 1, 0, 1), 32);
    // The label waits in a queue until a frame ends; the capture draws it, and the count falls to
    // 0 after the Frame call below.
    EXPECT_EQ(engine::DebugLabels::Pending(), 1);
    auto image = Capture();
    ASSERT_TRUE(image);
    // Counts pixels over a 100 x 40 area instead of probing one point, so the test doesn't depend
    // on exact glyph shapes. The colour limits leave out the darker pixels of smoothed letter
    // edges.
    int yellow = 0;
    for (int y = 10; y < 50; ++y)
        for (int x = 10; x < 110; ++x) {
            const glm::ivec4 p = Probe(*image, {x, y});
            if (p.r > 200 && p.g > 200 && p.b < 60) ++yellow;
        }
    EXPECT_GT(yellow, 100);
    Frame();
    EXPECT_EQ(engine::DebugLabels::Pending(), 0);
}

}  // namespace

namespace {

using uitest::Ui;

// One canvas is used in two modes, and each picture is paired with raycasts at the same pixels.
TEST_F(Ui, WorldAndCameraCanvasesDrawAndTakeTapsThroughTheCamera) {
    auto& camera = run.GetWorld().CreateObject("camera").AddComponent<engine::Camera>();
    // The size is half the visible height, so 10 units fill 960 pixels.
    camera.SetOrthographicSize(5.0f);  // 96 pixels a unit on the 960-pixel-high screen
    camera.SetClearColor(engine::Color::Black());
    // A 2 x 2 unit panel (200 x 200 canvas units) centred one unit right of the camera.
    engine::Object& panel = run.GetWorld().CreateObject("panel");
    // The panel's centre lands at x = 270 + 96 = 366 and its sides at 270 and 462. The filled left
    // half is 270 to 366, so the probe at 318 hits it and the one at 414 finds the empty half.
    panel.SetLocalPosition({1, 0, 0});
    panel.AddComponent<engine::RectTransform>();
    auto& world = panel.AddComponent<engine::Canvas>();
    world.SetMode(engine::CanvasMode::World);
    world.SetWorldSize({200, 200});
    auto& fill = Box(panel, {0, 0}, {100, 200}).GetObject().AddComponent<engine::Image>();  // the left half
    fill.SetColor(engine::Color(1, 0, 0, 1));
    auto image = Capture();
    ASSERT_TRUE(image);
    EXPECT_THAT(Probe(*image, {270 + 48, 480}), uitest::NearColor(uitest::Rgb(255, 0, 0)));  // 0.5 units right
    EXPECT_THAT(Probe(*image, {270 + 144, 480}), uitest::NearColor(uitest::Rgb(0, 0, 0)));   // the right half
    EXPECT_EQ(engine::EventSystem::Raycast({270 + 48, 480}), &fill);
    // The point is on the panel, but no graphic is there to take the tap.
    EXPECT_EQ(engine::EventSystem::Raycast({270 + 144, 480}), nullptr);

    // A screen canvas drawn by the camera lays out for the camera's pixels and sorts with its world.
    world.SetMode(engine::CanvasMode::ScreenCamera);
    world.SetCamera(&camera);
    // Anchored offsets have y up, so -50 moves down from the top. The square covers 50 to 150 both
    // ways: (100, 100) is its middle and (200, 100) lies outside.
    fill.Rect()->Place({0, 1}, {100, 100}, {50, -50});  // top-left corner, in pixels
    image = Capture();
    EXPECT_THAT(Probe(*image, {100, 100}), uitest::NearColor(uitest::Rgb(255, 0, 0)));
    EXPECT_THAT(Probe(*image, {200, 100}), uitest::NearColor(uitest::Rgb(0, 0, 0)));
    EXPECT_EQ(engine::EventSystem::Raycast({100, 100}), &fill);
}

}  // namespace
