#pragma once

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/gfx/material.h"
#include "engine/gfx/renderer_component.h"
#include "engine/gfx/sprite.h"
#include "engine/registry/asset_ref.h"
#include "engine/registry/ordered_map.h"

namespace engine {

/// A grid of tiles from rows of characters ("#" a wall, "." a floor...), with a palette from characters to sprites,
/// drawn as one batch (the palette's pictures are copied into one texture at the drawn cell size). Row 0 is the top
/// row, as the text reads; cell (column, row). The map's object position is the top-left corner of cell (0, 0); cells
/// are `CellSize()` world units square. A space or a character with no palette entry is an empty cell. Each cell has a
/// tint, so walls can be recoloured.
class TileMap : public RendererComponent {
public:
    static void Describe(Class<TileMap>& type);

    void SetRows(std::vector<std::string> rows);
    const std::vector<std::string>& Rows() const { return _rows; }
    void SetPalette(char symbol, std::shared_ptr<Sprite> sprite);
    float CellSize() const { return _cell; }
    void SetCellSize(float units) { _cell = units; }

    int Columns() const { return _columns; }
    int RowCount() const { return static_cast<int>(_rows.size()); }
    /// The character at a cell; ' ' outside the map.
    char At(int column, int row) const;
    void Set(int column, int row, char symbol);
    Color TileColor(int column, int row) const;
    void SetTileColor(int column, int row, Color color);
    /// Tints every cell holding `symbol`.
    void SetColorOf(char symbol, Color color);
    /// The whole map's tint: it multiplies every cell's own colour when drawn (white by default), so recolouring
    /// the map keeps the cells' differences.
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }

    /// World position of a cell's centre, and the cell under a world position (may lie outside the map).
    glm::vec2 CellCenter(int column, int row) const;
    glm::ivec2 CellAt(glm::vec2 world) const;

    const std::shared_ptr<Material>& SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }

    void Draw(DrawList& list) override;
    /// The texture the palette's pictures were copied into at the drawn cell size (null until first drawn).
    const std::shared_ptr<Texture>& Atlas() const { return _atlas; }

protected:
    void OnCreate() override;

private:
    std::vector<std::string> _rows;
    OrderedMap<std::string, AssetRef<Sprite>> _authoredPalette;  // a one-character key to a picture
    int _columns = 0;
    std::vector<Color> _colors;  // row-major, Columns() wide
    Color _color = Color::White();
    std::map<char, std::shared_ptr<Sprite>> _palette;
    std::shared_ptr<Material> _material;
    float _cell = 1.0f;
    // Every palette picture copied into one texture at the drawn cell size, so the map is one draw call.
    void BuildAtlas(int cellPixels);
    std::shared_ptr<Texture> _atlas;
    std::map<char, Rect> _atlasUv;
    int _atlasCell = 0;
    bool _atlasDirty = true;
};

}  // namespace engine
