/*
 * Checks text from layout to pixels: alignment, wrapping, best fit, rasterised size, colours, the
 * sharing of atlas pages by font faces, and UTF-8 decoding. The layout tests change a label and
 * ask it for a fresh layout, with no frame in between, while the drawing tests capture the screen
 * and read its pixels. The font tests go below the label and ask faces directly for glyphs and
 * measures, because faces of one font share an atlas and an opened file and must not disturb each
 * other.
 */
#include "engine/ui/text/text.h"

#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "engine/ui/text/font.h"
#include "ui_fixture.h"

namespace {

using engine::Color;
using engine::HAlign;
using engine::Text;
using engine::VAlign;
using uitest::Ui;

struct TextLayouts : Ui {
    // Each call makes a canvas of its own where one unit is one pixel, so sizes in the layout
    // equal sizes on the screen. The label's top-left corner is at (20, 20).
    Text& Label(glm::vec2 size, std::string text, float fontSize = 40.0f) {
        engine::Canvas& canvas = MakeCanvas();
        auto& rect = Box(canvas.GetObject(), {20, 20}, size, "label");
        auto& label = rect.GetObject().AddComponent<Text>();
        label.SetText(std::move(text));
        label.SetFontSize(fontSize);
        return label;
    }
};

TEST_F(TextLayouts, AlignsTheBlockInsideItsRectangle) {
    Text& label = Label({400, 300}, "Hide");
    // Local y grows upwards, so the top gap below is measured from y + height and the bottom gap
    // from y.
    const engine::Rect area = label.Rect()->LocalRect();
    const struct {
        HAlign h;
        VAlign v;
    } cases[] = {{HAlign::Left, VAlign::Top},
                 {HAlign::Center, VAlign::Middle},
                 {HAlign::Right, VAlign::Bottom},
                 {HAlign::Center, VAlign::Top},
                 {HAlign::Right, VAlign::Middle}};
    for (const auto& c : cases) {
        label.SetAlignment(c.h, c.v);
        const engine::TextLayout layout = label.Layout();
        ASSERT_EQ(layout.lines.size(), 1u);
        const engine::Rect b = layout.bounds;
        // The bounds belong to the text, not to the rectangle. At under 200 of 400 wide they leave
        // enough slack for left, centre and right to differ clearly.
        EXPECT_GT(b.width, 40.0f);
        EXPECT_LT(b.width, 200.0f);
        const float left = b.x - area.x, right = area.x + area.width - (b.x + b.width);
        const float top = area.y + area.height - (b.y + b.height), bottom = b.y - area.y;
        switch (c.h) {
            case HAlign::Left:
                EXPECT_NEAR(left, 0.0f, 0.01f);
                break;
            case HAlign::Center:
                // Centred means equal gaps on both sides, which holds whatever the width of the
                // word is in this font.
                EXPECT_NEAR(left, right, 0.01f);
                break;
            case HAlign::Right:
                EXPECT_NEAR(right, 0.0f, 0.01f);
                break;
        }
        switch (c.v) {
            case VAlign::Top:
                EXPECT_NEAR(top, 0.0f, 0.01f);
                break;
            case VAlign::Middle:
                EXPECT_NEAR(top, bottom, 0.01f);
                break;
            case VAlign::Bottom:
                EXPECT_NEAR(bottom, 0.0f, 0.01f);
                break;
        }
    }
}

TEST_F(TextLayouts, WrapsAtSpacesWithinTheWidth) {
    Text& label = Label({260, 600}, "Find the key before the lights go out");
    engine::TextLayout layout = label.Layout();
    ASSERT_GT(layout.lines.size(), 1u);
    EXPECT_TRUE(layout.fits);
    for (const auto& line : layout.lines) {
        // The half unit over 260 is a tolerance for rounding.
        EXPECT_LE(line.width, 260.5f);
        // Every line ends at a word's end: no word is split.
        const std::u32string piece = layout.codes.substr(line.begin, line.end - line.begin);
        // A line is the range from begin up to but not including end, counted in code points. The
        // space at which it breaks belongs to neither line, so it adds nothing to the width.
        EXPECT_NE(piece.back(), U' ');
        EXPECT_TRUE(line.end == layout.codes.size() || layout.codes[line.end] == U' ');
    }
    // The block is the line height times the number of lines, with no extra space between or after
    // them.
    EXPECT_NEAR(layout.bounds.height, layout.lineHeight * static_cast<float>(layout.lines.size()), 0.01f);
    // Explicit breaks always break; without wrapping only they do.
    label.SetText("One\nTwo");
    EXPECT_EQ(label.Layout().lines.size(), 2u);
    label.SetWrap(false);
    label.SetText("Find the key before the lights go out");
    layout = label.Layout();
    EXPECT_EQ(layout.lines.size(), 1u);
    // Wrapping is off, so the sentence stays on one line wider than 260, and that is reported
    // through this flag.
    EXPECT_FALSE(layout.fits);
    EXPECT_GT(layout.bounds.width, 260.0f);  // overflow is laid out, not cut
}

TEST_F(TextLayouts, BestFitTakesTheLargestSizeThatFits) {
    Text& label = Label({300, 60}, "Play");
    // The size is searched between 12 and 120, in place of the label's own 40.
    label.SetBestFit(true, 12.0f, 120.0f);
    engine::TextLayout layout = label.Layout();
    EXPECT_TRUE(layout.fits);
    EXPECT_LT(layout.fontSize, 120.0f);  // 120 would be taller than 60
    EXPECT_LE(layout.bounds.height, 60.5f);
    label.SetText("A much longer caption that has to shrink");
    const engine::TextLayout longer = label.Layout();
    EXPECT_TRUE(longer.fits);
    EXPECT_LT(longer.fontSize, layout.fontSize);
    for (const auto& line : longer.lines)
        EXPECT_LE(line.width, 300.5f);
    // One size larger would not have fitted.
    label.SetBestFit(false);
    // Best fit is off by now, so this size is used as given. Failing at one unit more shows that
    // the search stopped less than one unit short of the limit.
    label.SetFontSize(longer.fontSize + 1.0f);
    EXPECT_FALSE(label.Layout().fits);
}

TEST_F(TextLayouts, GlyphsFollowTheScreensPixelSize) {
    // Designed at 1080 x 1920 and shown at 540 x 960: a 40-unit font is rasterised at 20 pixels, not scaled down.
    engine::Canvas& canvas = MakeCanvas(0, {1080, 1920});
    auto& label = Box(canvas.GetObject(), {0, 0}, {400, 100}).GetObject().AddComponent<Text>();
    label.SetText("12");
    label.SetFontSize(40);
    // The canvas is shown at 540 / 1080 = 0.5, so 40 units become 20 pixels. The glyphs are made
    // for the screen's pixels, not for the design size.
    EXPECT_EQ(label.Layout().pixelSize, 20);
    label.SetNumber(int64_t{1250});
    EXPECT_EQ(label.GetText(), "1,250");
}

TEST_F(TextLayouts, DrawsOutlinedTextInItsColours) {
    Text& label = Label({500, 120}, "BOO", 80);
    label.SetColor(Color(1, 1, 0, 1));
    label.SetOutline(Color(1, 0, 0, 1), 4);
    auto image = Capture();
    ASSERT_TRUE(image);
    int fill = 0, outline = 0;
    // Starts inside out, so the first inked pixel sets both corners. If nothing is drawn, lo stays
    // at 10000 and the check on its x fails.
    glm::ivec2 lo(10000), hi(-1);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 540; ++x) {
            const glm::ivec4 p = Probe(*image, {x, y});
            // Yellow fill and red outline differ only in green. Blended pixels with green from 50
            // to 200 count for neither, so the totals hold only clear cases of each.
            if (p.r > 200 && p.g > 200 && p.b < 50) ++fill;
            if (p.r > 200 && p.g < 50) ++outline;
            if (p.r > 50 || p.g > 50) lo = glm::min(lo, glm::ivec2(x, y)), hi = glm::max(hi, glm::ivec2(x, y));
        }
    EXPECT_GT(fill, 500);
    EXPECT_GT(outline, 200);
    // Ink starts at the rectangle's top-left (20, 20), give or take the outline and side bearings.
    EXPECT_NEAR(lo.x, 20, 8);
    // The outline may reach 4 pixels above the rectangle's top at 20, but not further.
    EXPECT_GE(lo.y, 16);
    EXPECT_LT(hi.y, 20 + 120);
}

TEST_F(TextLayouts, FacesOfOneFontShareAtlasPagesWithoutOverlapping) {
    // Each size and outline a screen uses is a face of its own; a page each would take megabytes per face.
    const std::shared_ptr<engine::Font> font = engine::Font::Load(engine::Font::kDefault);
    ASSERT_FALSE(font->Missing());
    std::vector<engine::Rect> placed;
    // The list has a plain and an outlined face of the same size, 32, because the outline alone
    // also makes a separate face.
    for (const auto& [size, outline] : std::vector<std::pair<int, int>>{{20, 0}, {32, 0}, {32, 3}, {48, 2}}) {
        engine::FontFace* face = font->Face(size, outline);
        ASSERT_NE(face, nullptr);
        for (char32_t code = U'A'; code <= U'Z'; ++code) {
            const engine::Glyph& glyph = face->Get(code);
            ASSERT_NE(glyph.page, nullptr);
            // All glyphs must lie on one page, which is also what makes their uv rectangles
            // comparable below.
            EXPECT_EQ(glyph.page, font->Face(20)->Get(U'A').page);
            placed.push_back(glyph.uv);
        }
    }
    EXPECT_EQ(font->AtlasPageCount(), 1u);
    // Compares each pair once: 4 faces of 26 letters give 104 glyphs and 5356 pairs.
    for (size_t i = 0; i < placed.size(); ++i)
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const engine::Rect& a = placed[i];
            const engine::Rect& b = placed[j];
            // Two rectangles are apart if one ends before the other begins on either axis.
            // Touching edges are allowed.
            const bool apart =
                a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << "glyphs " << i << " and " << j << " overlap";
        }
}

TEST_F(TextLayouts, AMissingFontIsOneErrorAndDrawsNothing) {
    engine::LogCapture capture;
    Text& label = Label({300, 100}, "Hello");
    label.SetFont("fonts/none.ttf");
    label.Layout();
    label.Layout();
    auto image = Capture();
    ASSERT_TRUE(image);
    // Two layouts and a capture all use the missing font, and the error must still be logged only
    // once, with the path in it.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(capture.Contains("fonts/none.ttf", engine::LogLevel::Error));
}

// What a face measures and draws for a few letters, in the order asked: metrics, kerning and each glyph's picture
// size and place.
std::vector<float> Measures(engine::FontFace& face, std::u32string_view codes) {
    // Two values for the face and then six for each letter, so nine letters give 2 + 9 * 6 = 56.
    // The test below builds its own list in this same order, and the two must change together.
    std::vector<float> out = {face.LineHeight(), face.Ascent()};
    // The first letter has nothing before it, so its kerning is asked with 0.
    char32_t previous = 0;
    for (char32_t code : codes) {
        const engine::Glyph& glyph = face.Get(code);
        out.insert(out.end(), {face.Kerning(previous, code), face.Advance(code), glyph.offset.x, glyph.offset.y,
                               glyph.size.x, glyph.size.y});
        previous = code;
    }
    return out;
}

TEST(FontFaces, MeasureAndDrawTheSameWhateverFaceWasUsedBefore) {
    // The faces of a font read one opened file at their own size and outline, so one used between another's
    // glyphs must leave it as it was.
    const std::vector<std::pair<int, int>> faces = {{20, 0}, {48, 3}, {32, 0}, {32, 2}};
    // Holds pairs that fonts often kern, such as AV, To and Wa, along with a space, a comma and a
    // letter that hangs below the line.
    const std::u32string_view codes = U"AVTo Wa,g";
    std::vector<std::vector<float>> alone;
    for (const auto& [size, outline] : faces) {
        // Each face gets a run and a loaded font to itself, so no other face is used before or
        // between its letters. Only plain numbers are kept, and they outlive the run.
        engine::Run run{uitest::Options()};
        const auto font = engine::Font::Load(engine::Font::kDefault);
        ASSERT_FALSE(font->Missing());
        alone.push_back(Measures(*font->Face(size, outline), codes));
    }
    engine::Run run{uitest::Options()};
    const auto font = engine::Font::Load(engine::Font::kDefault);
    std::vector<engine::FontFace*> shared;
    for (const auto& [size, outline] : faces)
        shared.push_back(font->Face(size, outline));
    // Each kind of question goes round every face in turn, as layout, drawing and kerning do across the texts on
    // a screen: advances first, then pictures of letters already measured, then kerning.
    const size_t n = codes.size();
    std::vector<std::vector<float>> advances(faces.size(), std::vector<float>(n)), kerning = advances;
    // The glyphs are kept by address and read only after every face has been asked for every
    // letter, so a reference from Get has to stay valid while more glyphs are added.
    std::vector<std::vector<const engine::Glyph*>> glyphs(faces.size(), std::vector<const engine::Glyph*>(n));
    // Letters are the outer loop and faces the inner one, so each question goes to a different
    // face than the one before. With the loops swapped, each face would finish its letters
    // undisturbed and the test would prove little.
    for (size_t k = 0; k < n; ++k)
        for (size_t i = 0; i < faces.size(); ++i)
            advances[i][k] = shared[i]->Advance(codes[k]);
    for (size_t k = 0; k < n; ++k)
        for (size_t i = 0; i < faces.size(); ++i)
            glyphs[i][k] = &shared[i]->Get(codes[k]);
    for (size_t k = 0; k < n; ++k)
        for (size_t i = 0; i < faces.size(); ++i)
            kerning[i][k] = shared[i]->Kerning(k > 0 ? codes[k - 1] : 0, codes[k]);
    std::vector<std::vector<float>> together;
    for (size_t i = 0; i < faces.size(); ++i) {
        together.push_back({shared[i]->LineHeight(), shared[i]->Ascent()});
        for (size_t k = 0; k < n; ++k) {
            const engine::Glyph& glyph = *glyphs[i][k];
            // The same six values in the same order as in Measures, though they were asked for in
            // a different order.
            together[i].insert(together[i].end(), {kerning[i][k], advances[i][k], glyph.offset.x, glyph.offset.y,
                                                   glyph.size.x, glyph.size.y});
        }
    }
    for (size_t i = 0; i < faces.size(); ++i)
        EXPECT_EQ(together[i], alone[i]) << "face " << faces[i].first << "/" << faces[i].second;
    // Guards the comparison itself, since it would also pass if all faces measured the same.
    EXPECT_NE(alone[0], alone[2]);  // the sizes do measure differently
}

TEST(Utf8, DecodesAndCountsCodePoints) {
    // The four characters take one, two, three and four bytes, which covers every length UTF-8
    // has.
    EXPECT_EQ(engine::DecodeUtf8("Aé€😀"), std::u32string(U"Aé€😀"));
    // The byte 0xFF cannot occur in UTF-8. It becomes one replacement character and the text
    // before it is kept.
    EXPECT_EQ(engine::DecodeUtf8("a\xff"), std::u32string(U"a\uFFFD"));
    EXPECT_EQ(engine::CodePointCount("é€x"), 3u);
    // The first two characters take 2 + 3 = 5 bytes, so a cut there does not split a character.
    EXPECT_EQ(engine::Utf8PrefixBytes("é€x", 2), 5u);
}

}  // namespace
