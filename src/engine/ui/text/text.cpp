/*
 * Turns a UTF-8 string into placed, tinted glyph quads inside a rectangle. LayoutInto decodes the
 * string, picks a pixel size and has Arrange break and align the lines; Layout and Paint both go
 * through it, taking the scale from the canvas or from the painter. Glyphs are measured in pixels
 * while line origins are in canvas units, so pixelScale converts between the two. The font is
 * loaded on first use and kept in _loaded until SetFont replaces it. Paint lays the text out anew,
 * so the other setters have nothing to invalidate.
 */
#include "engine/ui/text/text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/registry/registry.h"
#include "engine/text/format.h"
#include "engine/ui/layout/canvas.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/text/font.h"

namespace engine {

void Text::SetNumber(int64_t value) {
    _text = Grouped(value);
}

void Text::SetNumber(double value, int decimals) {
    _text = Grouped(value, decimals);
}

void Text::SetFont(std::string resource) {
    _font = std::move(resource);
    // Dropping the old font makes the next GetFont or LayoutInto load the new name.
    _loaded.reset();
}

std::shared_ptr<Font> Text::GetFont() {
    if (!_loaded) _loaded = Font::Load(_font);
    return _loaded;
}

void Text::SetFont(std::shared_ptr<Font> font) {
    // The name is read before the pointer is moved from, and keeps _font in step with the object
    // in use. Null leaves _loaded empty, so the default is loaded on next use.
    _font = font ? font->Name() : std::string(Font::kDefault);
    _loaded = std::move(font);
}

bool Text::Arrange(TextLayout& layout, FontFace& face, const engine::Rect& local) const {
    const std::u32string& codes = layout.codes;
    const float scale = layout.pixelScale;
    const float room = local.width * scale + 0.5f;  // half a pixel of slack for rounding
    bool fits = true;
    layout.lines.clear();
    auto widthOf = [&](size_t from, size_t to) {
        float width = 0.0f;
        char32_t previous = 0;
        for (size_t k = from; k < to; ++k) {
            width += face.Kerning(previous, codes[k]) + face.Advance(codes[k]);
            previous = codes[k];
        }
        return width;
    };
    size_t start = 0;
    size_t lastSpace = std::u32string::npos;
    float width = 0.0f;
    char32_t previous = 0;
    for (size_t i = 0; i < codes.size(); ++i) {
        const char32_t c = codes[i];
        if (c == U'\n') {
            layout.lines.push_back({start, i, width});
            start = i + 1, width = 0.0f, previous = 0, lastSpace = std::u32string::npos;
            continue;
        }
        float advance = face.Kerning(previous, c) + face.Advance(c);
        // A space never starts a new line; it may hang past the edge. Requiring i > start leaves
        // at least one character on a line, so a glyph wider than the room cannot cause endless
        // empty lines.
        if (_wrap && c != U' ' && width + advance > room && i > start) {
            if (lastSpace != std::u32string::npos && lastSpace >= start) {
                layout.lines.push_back({start, lastSpace, widthOf(start, lastSpace)});
                start = lastSpace + 1;
            } else {
                layout.lines.push_back({start, i, width});  // a word longer than the line is cut
                start = i;
                fits = false;
            }
            lastSpace = std::u32string::npos;
            // The part of the word already passed moves to the new line and is measured again.
            // With 10-pixel advances, no kerning and a room of 40.5, "aa bb" breaks at the last b:
            // the first line is [0, 2) with width 20, and the second starts at 3 with width 10
            // before that b is added.
            width = widthOf(start, i);
            previous = i > start ? codes[i - 1] : 0;
            advance = face.Kerning(previous, c) + face.Advance(c);
        }
        if (c == U' ') lastSpace = i;
        width += advance;
        previous = c;
    }
    layout.lines.push_back({start, codes.size(), width});
    for (auto& line : layout.lines) {
        // Spaces at a line's end take no room.
        size_t end = line.end;
        while (end > line.begin && codes[end - 1] == U' ')
            --end;
        // Only the width shrinks; line.end still includes the spaces.
        if (end != line.end) line.width = widthOf(line.begin, end);
        if (line.width > room) fits = false;
    }
    const float lineHeight = face.LineHeight() * _lineSpacing;
    const float block = lineHeight * static_cast<float>(layout.lines.size());
    if (block > local.height * scale + 0.5f) fits = false;

    layout.lineHeight = lineHeight / scale;
    const float blockUnits = block / scale;
    const float v = _vAlign == VAlign::Top ? 0.0f : _vAlign == VAlign::Middle ? 0.5f : 1.0f;
    const float h = _hAlign == HAlign::Left ? 0.0f : _hAlign == HAlign::Center ? 0.5f : 1.0f;
    // Y points up here, so alignment moves the block down from the top edge. With y 0, height 100
    // and a block of 40, Middle gives 100 - 60 * 0.5 = 70. A block taller than the rectangle makes
    // the difference negative and, in the middle, sticks out equally above and below.
    const float top = local.y + local.height - (local.height - blockUnits) * v;
    bool first = true;
    for (size_t k = 0; k < layout.lines.size(); ++k) {
        auto& line = layout.lines[k];
        const float w = line.width / scale;
        line.origin = {local.x + (local.width - w) * h, top - layout.lineHeight * static_cast<float>(k)};
        const engine::Rect box{line.origin.x, line.origin.y - layout.lineHeight, w, layout.lineHeight};
        // The first box replaces the empty bounds, which would otherwise pull the union towards
        // the origin.
        if (first) {
            layout.bounds = box;
            first = false;
        } else {
            const glm::vec2 lo = glm::min(layout.bounds.Min(), box.Min());
            const glm::vec2 hi = glm::max(layout.bounds.Max(), box.Max());
            layout.bounds = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        }
    }
    layout.fits = fits;
    return fits;
}

TextLayout Text::LayoutAt(float pixelScale, const engine::Rect& local) {
    TextLayout layout;
    LayoutInto(pixelScale, local, layout);
    return layout;
}

void Text::LayoutInto(float pixelScale, const engine::Rect& local, TextLayout& layout) {
    // Every member is set again; the text and line lists keep their storage.
    DecodeUtf8Into(_text, layout.codes);
    layout.lines.clear();
    layout.fontSize = 0.0f;
    layout.pixelSize = 0;
    layout.lineHeight = 0.0f;
    layout.fits = true;
    layout.bounds = {};
    // The scale is a divisor below and in Arrange, so zero or less becomes 1.
    layout.pixelScale = pixelScale > 0.0f ? pixelScale : 1.0f;
    if (!_loaded) _loaded = Font::Load(_font);
    auto arrangeAt = [&](int pixels) {
        FontFace* face = _loaded->Face(pixels);
        if (!face) return false;
        // Read back from the face because Face clamps the size asked for, so fontSize can differ
        // from the one set. A null face leaves the lines empty.
        layout.pixelSize = face->PixelSize();
        layout.fontSize = static_cast<float>(face->PixelSize()) / layout.pixelScale;
        return Arrange(layout, *face, local);
    };
    auto toPixels = [&](float size) { return std::max(1, static_cast<int>(std::lround(size * layout.pixelScale))); };
    if (!_bestFit) {
        arrangeAt(toPixels(_fontSize));
        return;
    }
    // The largest size that fits, by bisection: fitting only gets easier as the size falls.
    int lo = toPixels(_minSize), hi = std::max(lo, toPixels(_maxSize));
    // Trying the maximum first leaves hi as a size known to fail. From 10 to 80, if 50 is the
    // largest that fits, the loop tries 45, 62, 53, 49, 51 and 50, then stops with lo 50 and hi
    // 51.
    if (arrangeAt(hi)) return;
    int best = lo;
    while (lo < hi - 1) {
        const int mid = (lo + hi) / 2;
        if (arrangeAt(mid))
            best = lo = mid;
        else
            hi = mid;
    }
    // The last size tried may have failed and overwritten the lines, so the best one is arranged
    // again. The minimum is used even if it does not fit.
    arrangeAt(best);
}

float Text::CurrentPixelScale() const {
    const RectTransform* rect = Rect();
    const Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    if (!canvas) return 1.0f;
    // The vertical scale alone sets the glyph size, and abs keeps a mirrored rectangle's scale
    // positive: factor 2 with scale -0.5 gives 1.
    return canvas->ScaleFactor() * std::abs(rect->ToCanvas().scale.y);
}

TextLayout Text::Layout() {
    const RectTransform* rect = Rect();
    return LayoutAt(CurrentPixelScale(), rect ? rect->LocalRect() : engine::Rect{});
}

glm::vec2 Text::EndPoint() {
    TextLayout layout = Layout();
    // Arrange makes a line even for empty text, so there are none only when the font has no face.
    if (layout.lines.empty()) return {0.0f, 0.0f};
    const auto& line = layout.lines.back();
    return {line.origin.x + line.width / layout.pixelScale, line.origin.y - layout.lineHeight * 0.5f};
}

bool Text::HitTest(glm::vec2 local) const {
    const RectTransform* rect = Rect();
    return rect && rect->LocalRect().Contains(local);
}

void Text::Paint(UiPainter& painter, const engine::Rect& local) {
    if (_text.empty()) return;
    TextLayout& layout = _painted;
    LayoutInto(painter.PixelScale(), local, layout);
    FontFace* face = _loaded ? _loaded->Face(layout.pixelSize) : nullptr;
    if (!face) return;
    const float scale = layout.pixelScale;
    // A thin outline is kept at one pixel or more: width 0.2 at scale 1 rounds to 0 and becomes 1.
    const int outlinePixels =
        _outlineWidth > 0.0f ? std::max(1, static_cast<int>(std::lround(_outlineWidth * scale))) : 0;
    FontFace* outline = outlinePixels > 0 ? _loaded->Face(layout.pixelSize, outlinePixels) : nullptr;
    Material* material = GetMaterial();
    // The outlines of the whole text are drawn before its fill, so a glyph's outline cannot cover
    // its neighbour's fill. Without an outline face only pass 1 runs.
    for (int pass = outline ? 0 : 1; pass < 2; ++pass) {
        FontFace& pictures = pass == 0 ? *outline : *face;
        const Color color = pass == 0 ? _outlineColor.WithAlpha(_outlineColor.a * _color.a) : _color;
        for (const auto& line : layout.lines) {
            glm::vec2 pen = painter.Snap(line.origin);
            char32_t previous = 0;
            for (size_t k = line.begin; k < line.end; ++k) {
                const char32_t c = layout.codes[k];
                // Kerning and advance come from the plain face in both passes, which keeps outline
                // and fill aligned and matches the widths Arrange measured.
                pen.x += face->Kerning(previous, c) / scale;
                previous = c;
                const Glyph& glyph = pictures.Get(c);
                if (glyph.page) {
                    const glm::vec2 size = glyph.size / scale;
                    const float x = pen.x + glyph.offset.x / scale;
                    // Glyph offsets run down from the line's top while the frame's y runs up,
                    // hence the subtraction; the quad then starts at its bottom edge.
                    const float top = pen.y - glyph.offset.y / scale;
                    painter.Quad({x, top - size.y, size.x, size.y}, glyph.uv, color, glyph.page, material);
                }
                pen.x += face->Advance(c) / scale;
            }
        }
    }
}

void Text::Describe(Class<Text>& type) {
    // _loaded and _painted are not described, since both are rebuilt from these fields.
    type.Base<Graphic>()
        .Field("_text", &Text::_text)
        .Field("_font", &Text::_font)
        .Field("_fontSize", &Text::_fontSize)
        .Field("_hAlign", &Text::_hAlign)
        .Field("_vAlign", &Text::_vAlign)
        .Field("_wrap", &Text::_wrap)
        .Field("_bestFit", &Text::_bestFit)
        .Field("_minSize", &Text::_minSize)
        .Field("_maxSize", &Text::_maxSize)
        .Field("_outlineColor", &Text::_outlineColor)
        .Field("_outlineWidth", &Text::_outlineWidth)
        .Field("_lineSpacing", &Text::_lineSpacing);
}

}  // namespace engine
