#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/widgets/graphic.h"

namespace engine {

class Font;
class FontFace;

enum class HAlign : uint8_t { Left, Center, Right };
enum class VAlign : uint8_t { Top, Middle, Bottom };

/// Where a text's lines fell: in the rectangle's frame (canvas units), and the size chosen by best fit.
struct TextLayout {
    struct Line {
        size_t begin = 0, end = 0;  // code points [begin, end) of the decoded text
        float width = 0.0f;         // pixels
        glm::vec2 origin{0.0f};     // the line's top-left in the rectangle's frame
    };
    std::u32string codes;
    std::vector<Line> lines;
    float fontSize = 0.0f;    // canvas units
    float pixelScale = 1.0f;  // pixels per canvas unit
    int pixelSize = 0;        // the face's size in pixels
    float lineHeight = 0.0f;  // canvas units
    bool fits = true;         // every line within the width (no word was cut) and the block within the height
    engine::Rect bounds;      // the union of the line boxes
};

/// Text in an interface rectangle: wrapped at word boundaries, aligned, optionally shrunk to fit between a minimum
/// and maximum size, outlined, tinted. Glyphs are rasterised at the size they cover on screen, so they stay sharp;
/// sizes are in canvas units. Overflow is never cut off.
class Text : public Graphic {
public:
    Text() { _raycastTarget = false; }

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    /// A number with group separators ("1,250"), never from the system's locale.
    void SetNumber(int64_t value);
    void SetNumber(double value, int decimals);
    const std::string& FontName() const { return _font; }
    void SetFont(std::string resource);
    /// The font object drawn with (loaded on first use), and handing over one already loaded (a theme's); null
    /// goes back to the default font.
    std::shared_ptr<Font> GetFont();
    void SetFont(std::shared_ptr<Font> font);
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    void SetAlignment(HAlign h, VAlign v) { _hAlign = h, _vAlign = v; }
    void SetWrap(bool wrap) { _wrap = wrap; }
    /// Shrinks (down to `min`) or grows (up to `max`) to the largest size that fits; off: `fontSize` always.
    void SetBestFit(bool on, float min = 10.0f, float max = 80.0f) { _bestFit = on, _minSize = min, _maxSize = max; }
    void SetOutline(Color color, float width) { _outlineColor = color, _outlineWidth = width; }
    void SetLineSpacing(float factor) { _lineSpacing = factor; }

    /// Lays the text out for its rectangle at the canvas's current scale.
    TextLayout Layout();
    /// The point after the last glyph, on the last line's baseline middle, in the rectangle's frame (a caret).
    glm::vec2 EndPoint();

    bool HitTest(glm::vec2 local) const override;
    void Paint(UiPainter& painter, const engine::Rect& local) override;

    static void Describe(Class<Text>& type);

private:
    TextLayout LayoutAt(float pixelScale, const engine::Rect& local);
    void LayoutInto(float pixelScale, const engine::Rect& local, TextLayout& layout);
    bool Arrange(TextLayout& layout, FontFace& face, const engine::Rect& local) const;
    float CurrentPixelScale() const;

    std::string _text;
    std::string _font = "fonts/Dosis-ExtraBold.otf";
    float _fontSize = 40.0f;
    HAlign _hAlign = HAlign::Left;
    VAlign _vAlign = VAlign::Top;
    bool _wrap = true;
    bool _bestFit = false;
    float _minSize = 10.0f;
    float _maxSize = 80.0f;
    Color _outlineColor = Color::Black();
    float _outlineWidth = 0.0f;
    float _lineSpacing = 1.0f;
    std::shared_ptr<Font> _loaded;
    TextLayout _painted;  // the last painted layout, kept so that painting each frame reuses its storage
};

}  // namespace engine
