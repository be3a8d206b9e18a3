/*
 * Draws a grid of characters as textured quads. SetRows fixes the grid's width and resets the
 * tints, SetPalette ties a character to a sprite, and Draw rebuilds the atlas texture when it is
 * stale or too coarse, then emits a quad for each visible cell that has a picture. _rows and
 * _colors share one layout of _columns by RowCount(), so a single bounds test serves both. Rows
 * count downwards from the object's position while world y points up, so conversions between cell
 * and world subtract from origin.y.
 */
#include "engine/gfx/tile_map.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace engine {

void TileMap::Describe(Class<TileMap>& type) {
    type.Base<RendererComponent>()
        .Field("_rows", &TileMap::_rows)
        .Field("_palette", &TileMap::_authoredPalette)
        .Field("_cellSize", &TileMap::_cell)
        .Field("_color", &TileMap::_color);
}

// Non-empty _colors means SetRows has already run; running it again would wipe any tints set
// since, so that step is then skipped.
void TileMap::OnCreate() {
    // Authored rows and palette arrive as plain fields; lay them out as SetRows and SetPalette would.
    if (_colors.empty() && !_rows.empty()) SetRows(_rows);
    for (const auto& [key, sprite] : _authoredPalette) {
        // size() counts bytes, so a single letter that takes two bytes in UTF-8 is rejected as
        // well.
        if (key.size() != 1) {
            Log::Error("Tile map '{}': palette key '{}' is not one character", GetObject().Name(), key);
            continue;
        }
        // An authored picture replaces one already set for the same character; a null one leaves
        // the palette as it was.
        if (auto picture = sprite.Get()) SetPalette(key[0], std::move(picture));
    }
}

// Makes the grid rectangular: {"##", "#..#"} gives _columns = 4 and pads the first row with two
// spaces. Other methods index any row up to _columns without looking at its own length, so they
// depend on this padding. Every tint returns to white, even when the size is unchanged.
void TileMap::SetRows(std::vector<std::string> rows) {
    _rows = std::move(rows);
    _columns = 0;
    for (const std::string& row : _rows)
        _columns = std::max(_columns, static_cast<int>(row.size()));
    for (std::string& row : _rows)
        row.resize(static_cast<size_t>(_columns), ' ');
    _colors.assign(static_cast<size_t>(_columns) * _rows.size(), Color::White());
}

// Only marks the atlas stale, so several calls before a Draw cost one rebuild. A null sprite makes
// the character an empty cell, because BuildAtlas gives it no uv.
void TileMap::SetPalette(char symbol, std::shared_ptr<Sprite> sprite) {
    _palette[symbol] = std::move(sprite);
    _atlasDirty = true;
}

namespace {

struct AtlasSlot {
    std::shared_ptr<Sprite> sprite;
    int x = 0, y = 0;  // the cell's lower-left pixel
};

// Copies each slot's picture into `atlas` at `cellPixels` a side, with a pixel of its edge repeated around it.
void PaintSlots(const std::vector<AtlasSlot>& slots, int cellPixels, Texture& atlas) {
    std::vector<uint8_t>& into = atlas.MutablePixels();
    const int side = atlas.Width();
    for (const AtlasSlot& slot : slots) {
        Rect uv;
        // uv comes back as the picture's area within the source texture, in fractions of its size;
        // sample() turns those into pixel indices.
        Texture& source = slot.sprite->TextureFor(static_cast<float>(cellPixels), uv);
        const bool bytes = source.Format() == TextureFormat::Rgba8;
        const std::vector<uint8_t>& from = source.Pixels();
        // Where each of the cell's columns and rows (and the border's) samples the source.
        auto sample = [&](int at, float start, float extent, int size) {
            // Clamping `at` makes the border positions -1 and cellPixels read the same source
            // pixel as the cell's edge. Adding 0.5 samples the middle of a destination pixel: with
            // 8 cell pixels over a whole 16-pixel source, at = 0 gives t = 0.0625 and pixel 1, and
            // at = 7 gives 0.9375 and pixel 15.
            const float t = start + extent * (static_cast<float>(std::clamp(at, 0, cellPixels - 1)) + 0.5f) /
                                        static_cast<float>(cellPixels);
            return std::clamp(static_cast<int>(t * static_cast<float>(size)), 0, size - 1);
        };
        for (int y = -1; y <= cellPixels; ++y) {
            const int sy = sample(y, uv.y, uv.height, source.Height());
            for (int x = -1; x <= cellPixels; ++x) {
                const int sx = sample(x, uv.x, uv.width, source.Width());
                // Slot origins start at 1, not 0, so the border at -1 still lands inside the
                // atlas.
                uint8_t* to = &into[(static_cast<size_t>(slot.y + y) * side + static_cast<size_t>(slot.x + x)) * 4];
                if (bytes) {
                    std::memcpy(to, &from[(static_cast<size_t>(sy) * source.Width() + static_cast<size_t>(sx)) * 4], 4);
                } else {
                    const Color c = source.GetPixel(sx, sy);
                    const float channels[4] = {c.r, c.g, c.b, c.a};
                    // NaN compares false against both limits and would reach lround, whose result
                    // for it is unspecified, so it is written as 0. Other values are clamped and
                    // rounded: 0.5 becomes 128.
                    for (int k = 0; k < 4; ++k)
                        to[k] = std::isnan(channels[k])
                                    ? 0
                                    : static_cast<uint8_t>(std::lround(std::clamp(channels[k], 0.0f, 1.0f) * 255.0f));
                }
            }
        }
        source.DropPixels();  // copied: the map draws its own texture, not this one
    }
}

}  // namespace

// Lays the pictures out in a square grid of slots, filled along x first. Five sprites at 32 pixels
// give across = 3, pitch = 34 and side = 102; the fifth (slot 4) has its corner at pixel (35, 35).
// The stored uv covers the cell without its border.
void TileMap::BuildAtlas(int cellPixels) {
    _atlasDirty = false;
    _atlasCell = cellPixels;
    _atlasUv.clear();
    // At least one slot, so an empty palette still yields a texture with a real size.
    const int slots = std::max(1, static_cast<int>(_palette.size()));
    const int across = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(slots))));
    const int pitch = cellPixels + 2;  // a pixel of each edge repeated around a cell, so filtering never bleeds
    const int side = across * pitch;
    _atlas = std::make_shared<Texture>(side, side);
    std::vector<AtlasSlot> placed;
    std::vector<Sprite*> pictures;
    for (const auto& [symbol, sprite] : _palette) {
        // A null entry still counts towards the atlas size but takes no slot, so the placed
        // pictures stay contiguous.
        if (!sprite) continue;
        const int slot = static_cast<int>(placed.size());
        placed.push_back({sprite, (slot % across) * pitch + 1, (slot / across) * pitch + 1});
        pictures.push_back(sprite.get());
        const float size = static_cast<float>(side);
        _atlasUv[symbol] = {static_cast<float>(placed.back().x) / size, static_cast<float>(placed.back().y) / size,
                            static_cast<float>(cellPixels) / size, static_cast<float>(cellPixels) / size};
    }
    Sprite::Prepare(pictures, static_cast<float>(cellPixels));
    PaintSlots(placed, cellPixels, *_atlas);
    _atlas->Apply();
    // Once on the GPU the atlas keeps no pixels: the palette's pictures are copied in again if they are asked for.
    _atlas->LetPixelsGo(
        [placed, cellPixels, side](std::vector<uint8_t>& pixels, std::string&) {
            // Works from captured copies alone: `placed` keeps the sprites alive, and the map
            // itself is not touched. The layout therefore still matches this atlas after the
            // palette has changed.
            Texture again(side, side);
            PaintSlots(placed, cellPixels, again);
            pixels = again.Pixels();
            return true;
        },
        GetObject().Name() + " tile atlas");
}

char TileMap::At(int column, int row) const {
    if (column < 0 || row < 0 || column >= _columns || row >= RowCount()) return ' ';
    return _rows[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

// Cells outside the map are ignored. The tint belongs to the position, so the new character
// inherits it, and the atlas stays valid because it is keyed by palette character rather than by
// cell.
void TileMap::Set(int column, int row, char symbol) {
    if (column < 0 || row < 0 || column >= _columns || row >= RowCount()) return;
    _rows[static_cast<size_t>(row)][static_cast<size_t>(column)] = symbol;
}

Color TileMap::TileColor(int column, int row) const {
    if (column < 0 || row < 0 || column >= _columns || row >= RowCount()) return Color::Clear();
    return _colors[static_cast<size_t>(row) * _columns + column];
}

void TileMap::SetTileColor(int column, int row, Color color) {
    if (column < 0 || row < 0 || column >= _columns || row >= RowCount()) return;
    _colors[static_cast<size_t>(row) * _columns + column] = color;
}

// Tints the cells that hold the symbol now; one given that symbol later keeps the tint it had.
void TileMap::SetColorOf(char symbol, Color color) {
    for (int row = 0; row < RowCount(); ++row)
        for (int column = 0; column < _columns; ++column)
            if (At(column, row) == symbol) SetTileColor(column, row, color);
}

// With the origin at (0, 0) and _cell = 2, cell (1, 0) has its centre at (3, -1).
glm::vec2 TileMap::CellCenter(int column, int row) const {
    const glm::vec3 origin = GetObject().WorldPosition();
    return {origin.x + (static_cast<float>(column) + 0.5f) * _cell,
            origin.y - (static_cast<float>(row) + 0.5f) * _cell};
}

// floor, not a plain cast, keeps points left of or above the map out of cell 0: x = -0.5 with unit
// cells gives column -1, where truncation would give 0. A point on a shared edge belongs to the
// cell to the right or below.
glm::ivec2 TileMap::CellAt(glm::vec2 world) const {
    const glm::vec3 origin = GetObject().WorldPosition();
    return {static_cast<int>(std::floor((world.x - origin.x) / _cell)),
            static_cast<int>(std::floor((origin.y - world.y) / _cell))};
}

const std::shared_ptr<Material>& TileMap::SharedMaterial() const {
    return _material ? _material : Material::Default();
}

void TileMap::Draw(DrawList& list) {
    if (_rows.empty()) return;
    const View& view = list.GetView();
    const glm::vec3 origin = GetObject().WorldPosition();
    // Only the cells the pass can see.
    const Rect& seen = view.worldRect;
    const int c0 = std::max(0, static_cast<int>(std::floor((seen.x - origin.x) / _cell)));
    const int c1 = std::min(_columns - 1, static_cast<int>(std::floor((seen.x + seen.width - origin.x) / _cell)));
    // The view's top edge gives the first row and its bottom edge the last. With origin.y = 0,
    // unit cells and a view from y = -5 to -2, r0 is 2 and r1 is 5. When the map is out of view
    // the ranges come out empty and the loops do nothing.
    const int r0 = std::max(0, static_cast<int>(std::floor((origin.y - seen.y - seen.height) / _cell)));
    const int r1 = std::min(RowCount() - 1, static_cast<int>(std::floor((origin.y - seen.y) / _cell)));
    // Cells are copied at their drawn size, in steps of powers of two (at most 256 pixels a cell).
    int cellPixels = 8;
    while (cellPixels < 256 && static_cast<float>(cellPixels) < _cell * view.pixelsPerUnit)
        cellPixels *= 2;
    // A cell 50 pixels wide on screen asks for 64. Zooming out keeps the finer atlas, so moving
    // back and forth between zoom levels does not rebuild it each time.
    if (_atlasDirty || cellPixels > _atlasCell) BuildAtlas(cellPixels);
    for (int row = r0; row <= r1; ++row) {
        const float top = origin.y - static_cast<float>(row) * _cell;
        for (int column = c0; column <= c1; ++column) {
            const auto found = _atlasUv.find(_rows[static_cast<size_t>(row)][static_cast<size_t>(column)]);
            if (found == _atlasUv.end()) continue;
            const Color color = _colors[static_cast<size_t>(row) * _columns + column] * _color;
            if (color.a <= 0.0f) continue;
            const float left = origin.x + static_cast<float>(column) * _cell;
            const glm::vec3 corners[4] = {{left, top - _cell, origin.z},
                                          {left + _cell, top - _cell, origin.z},
                                          {left + _cell, top, origin.z},
                                          {left, top, origin.z}};
            // _material is passed as it is, null when none was set; the fallback in SharedMaterial
            // is not applied here.
            list.Quad(corners, found->second, color, _atlas.get(), _material.get(), Key());
        }
    }
}

}  // namespace engine
