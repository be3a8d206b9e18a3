#pragma once

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/rect.h"

namespace engine {

class Texture;

/// One glyph in an atlas page: where its picture sits relative to the pen (x right) and the line's top (y down),
/// in pixels, and its advance.
struct Glyph {
    Texture* page = nullptr;  // null: nothing to draw (a space)
    Rect uv;
    glm::vec2 offset{0.0f};  // picture's top-left from (pen, line top)
    glm::vec2 size{0.0f};
    float advance = 0.0f;
};

/// The atlas pages that every face of a font packs its glyphs into: shelves left to right, top down, a new page
/// when one is full. Shared, so that a font used at many sizes and outlines fills pages instead of starting one each.
class GlyphAtlas {
public:
    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    /// Copies a `width` x `height` coverage picture (rows top-down) into a page and points `glyph` at it; a
    /// picture larger than a page is left out.
    void Pack(const uint8_t* alpha, int width, int height, Glyph& glyph);
    size_t PageCount() const { return _pages.size(); }

private:
    std::vector<std::shared_ptr<Texture>> _pages;
    glm::ivec2 _cursor{1, 1};
    int _shelfHeight = 0;
};

/// A font file opened once, and the size and outline it is set to now; every face of the font shares it and sets
/// its own size and outline before asking it anything.
struct FontFile {
    explicit FontFile(void* opened) : ttf(opened) {}
    ~FontFile();
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;

    void* ttf;  // TTF_Font, owned
    int pixelSize = 0;
    int outline = 0;
};

/// A font at one pixel size, optionally outlined by `outline` pixels, with its glyphs cached in its font's atlas.
/// Glyphs are white with coverage in alpha, to be tinted.
class FontFace {
public:
    FontFace(FontFile& file, int pixelSize, int outline, GlyphAtlas& atlas);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    int PixelSize() const { return _pixelSize; }
    int Outline() const { return _outline; }
    /// Distance between baselines, and from a line's top to its baseline, in pixels.
    float LineHeight() const { return _lineHeight; }
    float Ascent() const { return _ascent; }
    const Glyph& Get(char32_t code);
    float Kerning(char32_t previous, char32_t code);
    /// The advance alone, without rendering the glyph.
    float Advance(char32_t code);

private:
    void* Select();  // the shared file at this face's size and outline

    FontFile& _file;
    int _pixelSize;
    int _outline;
    GlyphAtlas& _atlas;
    float _lineHeight;
    float _ascent;
    std::unordered_map<char32_t, Glyph> _glyphs;
    std::unordered_map<char32_t, float> _advances;
    std::unordered_map<uint64_t, float> _kerning;  // by (previous << 32 | code)
};

/// A font file from the asset folder ("fonts/Dosis-ExtraBold.otf"), with a face per pixel size and outline, all
/// reading one opened file. A
/// missing file logs one error; its faces are null and text using it draws nothing.
class Font {
public:
    static std::shared_ptr<Font> Load(const std::string& resource);
    ~Font();

    const std::string& Name() const { return _name; }
    bool Missing() const { return _path.empty(); }
    /// The face at `pixelSize` (clamped to 1..512) with an outline of `outline` pixels; null when missing.
    FontFace* Face(int pixelSize, int outline = 0);

    /// Atlas pages made so far for this font's glyphs, all faces together.
    size_t AtlasPageCount() const { return _atlas.PageCount(); }

    /// The font the interface uses when a text names none.
    static constexpr const char* kDefault = "fonts/Dosis-ExtraBold.otf";

private:
    std::string _name;
    std::string _path;
    std::unique_ptr<FontFile> _file;  // before the faces, which use it
    GlyphAtlas _atlas;                // before the faces, which point into it
    std::map<std::pair<int, int>, std::unique_ptr<FontFace>> _faces;
};

/// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
/// The same into `out`, which keeps its storage.
void DecodeUtf8Into(std::string_view text, std::u32string& out);
/// Code points in a UTF-8 text, and the byte length of its first `count` code points.
size_t CodePointCount(std::string_view text);
size_t Utf8PrefixBytes(std::string_view text, size_t count);

}  // namespace engine
