#include "engine/gfx/draw_list.h"

#include <algorithm>

namespace engine {

DrawList::DrawList() {
    // More runs of like submissions than a frame of play makes: a frame with a few more than the last grows nothing.
    _items.reserve(256);
}

void DrawList::Reset(const View& view) {
    _view = view;
    _vertexCount = 0;
    _indexCount = 0;
    _items.clear();
    _customs.clear();
    _clips.clear();
    _clipStack.clear();
    _onlyQuads = true;
}

namespace {

// Layer and order in the high 32 bits (offset so that negative values sort first); the low 32 take the sequence.
uint64_t LayerAndOrder(SortKey key) {
    const auto field = [](int v) {
        return static_cast<uint64_t>(static_cast<uint16_t>(std::clamp(v, -32768, 32767) + 32768));
    };
    return (field(key.layer) << 48) | (field(key.order) << 32);
}

}  // namespace

uint64_t DrawList::NextKey(SortKey key) {
    // The sequence in the low bits: sorting the keys alone is then a stable sort by layer and order.
    return LayerAndOrder(key) | static_cast<uint64_t>(_items.size());
}

void DrawList::AddItem(SortKey key, Texture* texture, Material* material, uint32_t firstIndex, uint32_t indexCount,
                       int custom) {
    const int clip = _clipStack.empty() ? -1 : _clipStack.back();
    if (custom < 0 && !_items.empty()) {
        // Straight after a submission of the same place in the order and the same state, this one only lengthens
        // it: nothing else can ever come between the two, so thousands of like sprites are one item.
        Item& last = _items.back();
        if (last.custom < 0 && last.texture == texture && last.material == material && last.clip == clip &&
            (last.key >> 32) == (LayerAndOrder(key) >> 32) && last.firstIndex + last.indexCount == firstIndex) {
            last.indexCount += indexCount;
            return;
        }
    }
    // Field by field into place: building the item whole and copying it in stalls on the copy.
    const uint64_t sortKey = NextKey(key);
    Item& item = _items.emplace_back();
    item.key = sortKey;
    item.texture = texture;
    item.material = material;
    item.clip = clip;
    item.firstIndex = firstIndex;
    item.indexCount = indexCount;
    item.custom = custom;
}

Vertex* DrawList::AddVertices(size_t count) {
    const size_t first = _vertexCount;
    _vertexCount += count;
    if (_vertexCount > _vertices.size()) _vertices.resize(std::max(_vertexCount, _vertices.size() * 2));
    return _vertices.data() + first;
}

uint32_t* DrawList::AddIndices(size_t count) {
    const size_t first = _indexCount;
    _indexCount += count;
    if (_indexCount > _indices.size()) _indices.resize(std::max(_indexCount, _indices.size() * 2));
    // What is written here may overwrite quad pattern that an earlier frame wrote out.
    _patternIndices = std::min(_patternIndices, first);
    return _indices.data() + first;
}

const uint32_t* DrawList::Indices() {
    if (_onlyQuads && _patternIndices < _indexCount) {
        // The pattern stays in the array from frame to frame: only quads beyond what was written before are new.
        if (_indexCount > _indices.size()) _indices.resize(std::max(_indexCount, _indices.size() * 2));
        for (size_t q = _patternIndices / 6; q < _indexCount / 6; ++q) {
            const auto base = static_cast<uint32_t>(q * 4);
            uint32_t* i = _indices.data() + q * 6;
            i[0] = base, i[1] = base + 1, i[2] = base + 2, i[3] = base, i[4] = base + 2, i[5] = base + 3;
        }
        _patternIndices = _indexCount;
    }
    return _indices.data();
}

void DrawList::LeaveQuadPattern() {
    if (!_onlyQuads) return;
    Indices();
    _onlyQuads = false;
}

void DrawList::Quad(const glm::vec3 (&corners)[4], const Rect& uv, Color color, Texture* texture, Material* material,
                    SortKey key) {
    const uint32_t packed = PackColor(color);
    const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
    Vertex* v = AddVertices(4);
    v[0] = {corners[0], {u0, v0}, packed};
    v[1] = {corners[1], {u1, v0}, packed};
    v[2] = {corners[2], {u1, v1}, packed};
    v[3] = {corners[3], {u0, v1}, packed};
    AddQuadItem(texture, material, key);
}

void DrawList::UprightQuad(float x0, float y0, float x1, float y1, float z, const Rect& uv, Color color,
                           Texture* texture, Material* material, SortKey key) {
    const uint32_t packed = PackColor(color);
    const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
    Vertex* v = AddVertices(4);
    v[0] = {{x0, y0, z}, {u0, v0}, packed};
    v[1] = {{x1, y0, z}, {u1, v0}, packed};
    v[2] = {{x1, y1, z}, {u1, v1}, packed};
    v[3] = {{x0, y1, z}, {u0, v1}, packed};
    AddQuadItem(texture, material, key);
}

void DrawList::AddQuadItem(Texture* texture, Material* material, SortKey key) {
    const uint32_t first = static_cast<uint32_t>(_indexCount);
    if (_onlyQuads) {
        _indexCount += 6;  // the pattern, written out by Indices() when someone needs it
    } else {
        const auto base = static_cast<uint32_t>(_vertexCount - 4);
        uint32_t* i = AddIndices(6);
        i[0] = base, i[1] = base + 1, i[2] = base + 2, i[3] = base, i[4] = base + 2, i[5] = base + 3;
    }
    AddItem(key, texture, material, first, 6, -1);
}

Vertex* DrawList::Triangles(Texture* texture, Material* material, SortKey key, int vertexCount, const uint32_t* indices,
                            int indexCount) {
    LeaveQuadPattern();
    const uint32_t base = static_cast<uint32_t>(_vertexCount);
    Vertex* vertices = AddVertices(static_cast<size_t>(vertexCount));
    const uint32_t first = static_cast<uint32_t>(_indexCount);
    uint32_t* out = AddIndices(static_cast<size_t>(indexCount));
    for (int i = 0; i < indexCount; ++i)
        out[i] = base + indices[i];
    AddItem(key, texture, material, first, static_cast<uint32_t>(indexCount), -1);
    return vertices;
}

void DrawList::Custom(SortKey key, std::function<void(Gpu& gpu)> draw) {
    LeaveQuadPattern();
    _customs.push_back(std::move(draw));
    AddItem(key, nullptr, nullptr, 0, 0, static_cast<int>(_customs.size() - 1));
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
