/*
 * Decodes UTF-8 and turns font files into glyph metrics and atlas pictures through SDL_ttf.
 * Font::Load keeps one Font per name and run, and Face creates one FontFace for each size and
 * outline asked of it. The faces of a font share one open library handle and one atlas, so a face
 * calls Select to set its size and outline before it uses the handle. A glyph is rendered on its
 * first Get, trimmed, packed into the atlas and then served from the face's cache.
 */
#include "engine/ui/text/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/core/run.h"
#include "engine/gfx/gl/asset_file.h"
#include "engine/gfx/texture.h"

namespace engine {
namespace {

constexpr int kPageSize = 1024;

struct FontCache {
    std::unordered_map<std::string, std::shared_ptr<Font>> byName;
};

TTF_Font* Ttf(void* p) {
    return static_cast<TTF_Font*>(p);
}

}  // namespace

// ---- UTF-8 ----

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    DecodeUtf8Into(text, out);
    return out;
}

// Replaces the contents of `out`. The byte count is enough room, since each code point uses up at
// least one byte. Malformed bytes become U+FFFD one at a time instead of stopping the decoding.
void DecodeUtf8Into(std::string_view text, std::u32string& out) {
    out.clear();
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits tell how many bytes follow; -1 marks a byte that cannot start a
        // sequence, such as a stray continuation byte.
        int extra = byte < 0x80 ? 0 : (byte >> 5) == 6 ? 1 : (byte >> 4) == 14 ? 2 : (byte >> 3) == 30 ? 3 : -1;
        // Also catches a sequence cut off by the end of the text, so the loop below never reads
        // past it.
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Strips the length bits, keeping 5, 4 or 3 bits for 1, 2 or 3 following bytes. For C3 A9,
        // C3 leaves 3, and 3 << 6 | 0x29 is U+00E9.
        char32_t code = extra == 0 ? byte : byte & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            code = (code << 6) | (next & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips the lead byte alone, so the byte that broke the sequence is decoded afresh: C3
            // 41 gives U+FFFD and then A.
            ++i;
            continue;
        }
        out.push_back(code);
        i += static_cast<size_t>(extra) + 1;
    }
}

// Counts the bytes that are not continuation bytes, which is one per code point in well-formed
// text, without decoding.
size_t CodePointCount(std::string_view text) {
    size_t count = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

// Finds the byte offset where code point number `count` starts, so a cut there does not split a
// well-formed character. For "aéb" and 2 it returns 3; a count at or past the end returns the full
// length.
size_t Utf8PrefixBytes(std::string_view text, size_t count) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (seen == count) return i;
            ++seen;
        }
    }
    return text.size();
}

// ---- FontFace ----

FontFile::~FontFile() {
    // The FontFile owns the library handle; the faces only borrow it.
    TTF_CloseFont(Ttf(ttf));
}

FontFace::FontFace(FontFile& file, int pixelSize, int outline, GlyphAtlas& atlas)
    : _file(file), _pixelSize(pixelSize), _outline(outline), _atlas(atlas) {
    // Line skip and ascent depend on the size set on the shared handle, so this face is selected
    // before they are read.
    TTF_Font* ttf = Ttf(Select());
    _lineHeight = static_cast<float>(TTF_FontLineSkip(ttf));
    _ascent = static_cast<float>(TTF_FontAscent(ttf));
}

FontFace::~FontFace() = default;

// The file remembers the size and outline last applied, whichever face set them. Skipping equal
// values matters because both library calls flush its cache of rendered glyphs.
void* FontFace::Select() {
    // Setting the size first and the outline after is what opening the file at the size and outlining it does.
    if (_file.pixelSize != _pixelSize) {
        TTF_SetFontSize(Ttf(_file.ttf), _pixelSize);  // points at 72 dpi are pixels
        _file.pixelSize = _pixelSize;
    }
    if (_file.outline != _outline) {
        TTF_SetFontOutline(Ttf(_file.ttf), _outline);
        _file.outline = _outline;
    }
    return _file.ttf;
}

float FontFace::Advance(char32_t code) {
    if (auto found = _advances.find(code); found != _advances.end()) return found->second;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    // A failed lookup counts as width 0 and is cached like a real one, so it is not tried again.
    if (TTF_GlyphMetrics32(Ttf(Select()), static_cast<Uint32>(code), &minX, &maxX, &minY, &maxY, &advance) != 0)
        advance = 0;
    return _advances[code] = static_cast<float>(advance);
}

float FontFace::Kerning(char32_t previous, char32_t code) {
    // A previous code of 0 means there is no glyph before this one to kern against.
    if (previous == 0) return 0.0f;
    // The earlier code fills the upper 32 bits, so the key keeps the order: "AV" and "VA" are
    // separate entries.
    const uint64_t pair = (static_cast<uint64_t>(previous) << 32) | code;
    if (auto found = _kerning.find(pair); found != _kerning.end()) return found->second;
    return _kerning[pair] = static_cast<float>(
               TTF_GetFontKerningSizeGlyphs32(Ttf(Select()), static_cast<Uint32>(previous), static_cast<Uint32>(code)));
}

const Glyph& FontFace::Get(char32_t code) {
    if (auto found = _glyphs.find(code); found != _glyphs.end()) return found->second;
    // The entry exists before rendering starts, so a glyph that cannot be rendered is cached too
    // and returned with its advance alone.
    Glyph& glyph = _glyphs[code];
    glyph.advance = Advance(code);
    // Advance may have answered from its cache without touching the handle, so the face is
    // selected here as well.
    TTF_Font* ttf = Ttf(Select());
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    TTF_GlyphMetrics32(ttf, static_cast<Uint32>(code), &minX, &maxX, &minY, &maxY, &advance);
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(ttf, static_cast<Uint32>(code), SDL_Color{255, 255, 255, 255});
    if (!rendered) return glyph;
    // In ARGB8888 the alpha is the top byte of each 32-bit pixel, which alphaAt relies on.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return glyph;
    SDL_LockSurface(surface);
    // The rendered picture starts at the line's top and at the pen, or left of it for a glyph reaching back; the
    // outline widens it by its width on every side. Empty rows and columns are trimmed off.
    const int w = surface->w, h = surface->h;
    auto alphaAt = [&](int x, int y) {
        // Pitch is in bytes and can exceed the width times four, so rows are stepped in bytes
        // before the cast to pixels.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                            static_cast<ptrdiff_t>(y) * surface->pitch);
        return static_cast<uint8_t>(row[x] >> 24);
    };
    // The bounds start inside out; if no pixel has any alpha, as with a space, right stays -1 and
    // nothing is packed.
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (alphaAt(x, y)) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    if (right >= left) {
        const int iw = right - left + 1, ih = bottom - top + 1;
        std::vector<uint8_t> alpha(static_cast<size_t>(iw) * static_cast<size_t>(ih));
        for (int y = 0; y < ih; ++y)
            for (int x = 0; x < iw; ++x)
                alpha[static_cast<size_t>(y) * static_cast<size_t>(iw) + static_cast<size_t>(x)] =
                    alphaAt(left + x, top + y);
        // With outline 2, minX -3 and first inked column 1 and row 5, the offset is (-3 - 2 + 1, 5
        // - 2) = (-4, 3).
        glyph.offset = {static_cast<float>(std::min(0, minX) - _outline + left), static_cast<float>(top - _outline)};
        glyph.size = {static_cast<float>(iw), static_cast<float>(ih)};
        _atlas.Pack(alpha.data(), iw, ih, glyph);
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return glyph;
}

GlyphAtlas::GlyphAtlas() = default;
GlyphAtlas::~GlyphAtlas() = default;

void GlyphAtlas::Pack(const uint8_t* alpha, int width, int height, Glyph& glyph) {
    // A side may be 1022 pixels at most, which leaves a clear pixel at both edges. Anything larger
    // returns with the glyph's page and uv untouched.
    if (width + 2 > kPageSize || height + 2 > kPageSize) return;
    // Shelves left to right, top down, one clear pixel between glyphs so linear filtering never bleeds.
    if (_pages.empty() || _cursor.x + width + 1 > kPageSize) {
        // The next shelf starts below the tallest glyph of this one: a shelf at y 1 with height 20
        // is followed by one at 22.
        _cursor = {1, _cursor.y + _shelfHeight + 1};
        _shelfHeight = 0;
    }
    if (_pages.empty() || _cursor.y + height + 1 > kPageSize) {
        // Coverage alone, a byte a pixel: white with it as alpha is what is drawn.
        _pages.push_back(std::make_shared<Texture>(kPageSize, kPageSize, TextureFormat::Alpha8, Color::Clear()));
        // Earlier pages stay in _pages, because glyphs packed before hold plain pointers to them.
        _cursor = {1, 1};
        _shelfHeight = 0;
    }
    Texture& page = *_pages.back();
    std::vector<uint8_t>& pixels = page.MutablePixels();
    for (int y = 0; y < height; ++y) {
        // The cursor counts from the top, so a glyph's first row at cursor y 1 goes to texture row
        // 1022.
        const int row = kPageSize - 1 - (_cursor.y + y);  // texture rows go bottom-up
        std::memcpy(&pixels[static_cast<size_t>(row) * kPageSize + static_cast<size_t>(_cursor.x)],
                    alpha + static_cast<size_t>(y) * static_cast<size_t>(width), static_cast<size_t>(width));
    }
    // Only the glyph's rectangle goes to the GPU again, not the whole page.
    page.ApplyRegion(_cursor.x, kPageSize - _cursor.y - height, width, height);
    const float size = static_cast<float>(kPageSize);
    glyph.page = &page;
    // The origin is the glyph's lower edge in texture rows: at cursor y 1 with height 20 it is row
    // 1003, matching the rows written above.
    glyph.uv = {static_cast<float>(_cursor.x) / size, static_cast<float>(kPageSize - _cursor.y - height) / size,
                static_cast<float>(width) / size, static_cast<float>(height) / size};
    _cursor.x += width + 1;
    _shelfHeight = std::max(_shelfHeight, height);
}

// ---- Font ----

std::shared_ptr<Font> Font::Load(const std::string& resource) {
    FontCache& cache = PerRun<FontCache>();
    const std::string name = resource.empty() ? kDefault : resource;
    if (auto found = cache.byName.find(name); found != cache.byName.end()) return found->second;
    auto font = std::make_shared<Font>();
    font->_name = name;
    std::filesystem::path file;
    std::string error;
    // Each step runs only if the ones before it succeeded; the last branch therefore has a started
    // library, an existing file and an open font.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error("Cannot start the font library: {}", TTF_GetError());
    } else if (!gl::AssetFile(name, file, error)) {
        Log::Error("Missing font {}: {}", name, error);
    } else if (!std::filesystem::is_regular_file(file)) {
        Log::Error("Missing font {}: no such file", name);
    } else if (TTF_Font* opened = TTF_OpenFont(file.string().c_str(), 16); !opened) {
        Log::Error("Missing font {}: {}", name, TTF_GetError());
    } else {
        TTF_SetFontHinting(opened, TTF_HINTING_LIGHT);
        font->_file = std::make_unique<FontFile>(opened);
        // Matches the size the file was opened at, so Select can tell whether a face needs
        // another.
        font->_file->pixelSize = 16;
        font->_path = file.string();
    }
    // A font that failed to load is stored as well, so its error is logged once per run and
    // callers still get a Font object.
    cache.byName.emplace(name, font);
    return font;
}

Font::~Font() = default;

FontFace* Font::Face(int pixelSize, int outline) {
    // The path is set only after a successful load, so this check also guards the dereference of
    // _file below.
    if (_path.empty()) return nullptr;
    // Clamping comes before the lookup, so sizes 600 and 900 share the face of size 512.
    pixelSize = std::clamp(pixelSize, 1, 512);
    outline = std::clamp(outline, 0, 64);
    auto& slot = _faces[{pixelSize, outline}];
    // The face lives behind its own pointer, so the address returned stays valid as more faces are
    // added.
    if (!slot) slot = std::make_unique<FontFace>(*_file, pixelSize, outline, _atlas);
    return slot.get();
}

}  // namespace engine
