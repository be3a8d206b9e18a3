#include "engine/gfx/draw_list.h"

#include <algorithm>

namespace engine {

void DrawList::Reset(const View& view) {
    _view = view;
    _vertices.clear();
    _indices.clear();
    _items.clear();
    _customs.clear();
    _clips.clear();
    _clipStack.clear();
    _onlyQuads = true;
}

uint64_t DrawList::NextKey(SortKey key) {
    // Layer and order in the high bits (offset so that negative values sort first), the sequence in the low 32:
    // sorting the keys alone is then a stable sort by layer and order.
    const auto field = [](int v) {
        return static_cast<uint64_t>(static_cast<uint16_t>(std::clamp(v, -32768, 32767) + 32768));
    };
    return (field(key.layer) << 48) | (field(key.order) << 32) | static_cast<uint64_t>(_items.size());
}

void DrawList::Quad(const glm::vec3 (&corners)[4], const Rect& uv, Color color, Texture* texture, Material* material,
                    SortKey key) {
    const uint32_t base = static_cast<uint32_t>(_vertices.size());
    const uint32_t packed = PackColor(color);
    const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
    _vertices.resize(base + 4);
    Vertex* v = _vertices.data() + base;
    v[0] = {corners[0], {u0, v0}, packed};
    v[1] = {corners[1], {u1, v0}, packed};
    v[2] = {corners[2], {u1, v1}, packed};
    v[3] = {corners[3], {u0, v1}, packed};
    const uint32_t first = static_cast<uint32_t>(_indices.size());
    _indices.resize(first + 6);
    uint32_t* i = _indices.data() + first;
    i[0] = base, i[1] = base + 1, i[2] = base + 2, i[3] = base, i[4] = base + 2, i[5] = base + 3;
    _items.push_back({NextKey(key), texture, material, _clipStack.empty() ? -1 : _clipStack.back(), first, 6, -1});
}

Vertex* DrawList::Triangles(Texture* texture, Material* material, SortKey key, int vertexCount, const uint32_t* indices,
                            int indexCount) {
    _onlyQuads = false;
    const uint32_t base = static_cast<uint32_t>(_vertices.size());
    _vertices.resize(_vertices.size() + static_cast<size_t>(vertexCount));
    const uint32_t first = static_cast<uint32_t>(_indices.size());
    for (int i = 0; i < indexCount; ++i)
        _indices.push_back(base + indices[i]);
    _items.push_back({NextKey(key), texture, material, _clipStack.empty() ? -1 : _clipStack.back(), first,
                      static_cast<uint32_t>(indexCount), -1});
    return _vertices.data() + base;
}

void DrawList::Custom(SortKey key, std::function<void(Gpu& gpu)> draw) {
    _onlyQuads = false;
    _customs.push_back(std::move(draw));
    _items.push_back({NextKey(key), nullptr, nullptr, _clipStack.empty() ? -1 : _clipStack.back(), 0, 0,
                      static_cast<int>(_customs.size() - 1)});
}

void DrawList::PushClip(Rect pixels) {
    if (!_clipStack.empty()) {
        const Rect& outer = _clips[static_cast<size_t>(_clipStack.back())];
        const float x0 = std::max(pixels.x, outer.x), y0 = std::max(pixels.y, outer.y);
        const float x1 = std::min(pixels.x + pixels.width, outer.x + outer.width);
        const float y1 = std::min(pixels.y + pixels.height, outer.y + outer.height);
        pixels = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    _clips.push_back(pixels);
    _clipStack.push_back(static_cast<int>(_clips.size() - 1));
}

void DrawList::PopClip() {
    if (!_clipStack.empty()) _clipStack.pop_back();
}

}  // namespace engine
