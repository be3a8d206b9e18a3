/*
 * Turns meshes and polylines into world-space triangles on the CPU and hands them to a draw list.
 * Both Draw methods turn back early if nothing would show, reserve room in the list, then fill
 * exactly the vertices reserved. Line meshes and polylines become quads widened in the XY plane.
 */
#include "engine/gfx/mesh_renderer.h"

#include "engine/core/object.h"

namespace engine {

// Draw passes the bare _material instead, null included; the renderer puts the default in when it
// flushes a batch.
const std::shared_ptr<Material>& MeshRenderer::SharedMaterial() const {
    return _material ? _material : Material::Default();
}

void MeshRenderer::Draw(DrawList& list) {
    if (!_mesh || _mesh->vertices.empty() || _mesh->indices.empty()) return;
    const glm::mat4& m = GetObject().WorldMatrix();
    if (_mesh->topology == MeshTopology::Lines) {
        DrawLines(list, m);
        return;
    }
    Vertex* out = list.Triangles(_texture.get(), _material.get(), Key(), static_cast<int>(_mesh->vertices.size()),
                                 _mesh->indices.data(), static_cast<int>(_mesh->indices.size()));
    // Positions are baked to world space because a batch is drawn with one view-projection and no
    // matrix per object.
    for (const MeshVertex& v : _mesh->vertices)
        *out++ = {glm::vec3(m * glm::vec4(v.position, 1.0f)), v.uv, PackColor(v.color * _color)};
}

void MeshRenderer::DrawLines(DrawList& list, const glm::mat4& m) {
    const std::vector<MeshVertex>& vertices = _mesh->vertices;
    const std::vector<uint32_t>& indices = _mesh->indices;
    // An odd index at the end is dropped: 5 indices make 2 segments.
    const size_t segments = indices.size() / 2;
    if (segments == 0 || _lineWidth <= 0.0f) return;
    _bandIndices.clear();
    for (uint32_t s = 0; s < segments; ++s) {
        const uint32_t b = s * 4;
        _bandIndices.insert(_bandIndices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    Vertex* out = list.Triangles(_texture.get(), _material.get(), Key(), static_cast<int>(segments * 4),
                                 _bandIndices.data(), static_cast<int>(_bandIndices.size()));
    // With width 0.2, a segment from (0, 0) to (1, 0) spans -0.1 to 1.1 in x and -0.1 to 0.1 in y.
    const float half = _lineWidth * 0.5f;
    for (size_t s = 0; s < segments; ++s) {
        const uint32_t ia = indices[s * 2], ib = indices[s * 2 + 1];
        // A bad index draws an empty band rather than reading past the vertices.
        const bool valid = ia < vertices.size() && ib < vertices.size();
        // An invalid segment must still fill its four reserved vertices. Vertex 0 exists, since
        // Draw turns back empty meshes, and w = 0 puts all four corners on it.
        const MeshVertex& va = vertices[valid ? ia : 0];
        const MeshVertex& vb = vertices[valid ? ib : 0];
        const glm::vec3 a(m * glm::vec4(va.position, 1.0f)), b(m * glm::vec4(vb.position, 1.0f));
        // Direction comes from x and y only; each end keeps its own z. Ends that coincide in x and
        // y take (1, 0), which avoids dividing by zero.
        glm::vec2 along = glm::vec2(b - a);
        const float length = glm::length(along);
        along = length > 0.0f ? along / length : glm::vec2(1, 0);
        // Extended by half the width at both ends, so that crossing lines meet without a notch.
        const glm::vec3 side(-along.y * half, along.x * half, 0.0f), reach(along * half, 0.0f);
        const float w = valid ? 1.0f : 0.0f;
        const uint32_t ca = PackColor(va.color * _color), cb = PackColor(vb.color * _color);
        *out++ = {a - (reach + side) * w, va.uv, ca};
        *out++ = {b + (reach - side) * w, vb.uv, cb};
        *out++ = {b + (reach + side) * w, vb.uv, cb};
        *out++ = {a - (reach - side) * w, va.uv, ca};
    }
}

void LineRenderer::Draw(DrawList& list) {
    const size_t n = _points.size();
    if (n < 2 || _width <= 0.0f) return;
    // A closed line has one more segment: with 4 points, the last runs from point 3 to world(4),
    // which the modulo turns into point 0.
    const size_t segments = _loop ? n : n - 1;
    const glm::mat4& m = GetObject().WorldMatrix();
    auto world = [&](size_t i) {
        const glm::vec3& p = _points[i % n];
        return _worldSpace ? p : glm::vec3(m * glm::vec4(p, 1.0f));
    };
    // One quad a segment, plus a square cap at each inner joint so corners have no notch.
    _indices.clear();
    // Two quads a segment, band then cap, as written below: 3 segments make 24 vertices and 36
    // indices.
    for (uint32_t s = 0; s < segments * 2; ++s) {
        const uint32_t b = s * 4;
        _indices.insert(_indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    Vertex* out = list.Triangles(nullptr, nullptr, Key(), static_cast<int>(segments * 8), _indices.data(),
                                 static_cast<int>(_indices.size()));
    const uint32_t color = PackColor(_color);
    const float half = _width * 0.5f;
    for (size_t s = 0; s < segments; ++s) {
        const glm::vec3 a = world(s), b = world(s + 1);
        glm::vec2 along = glm::vec2(b - a);
        const float length = glm::length(along);
        along = length > 0.0f ? along / length : glm::vec2(1, 0);
        const glm::vec3 side(-along.y * half, along.x * half, 0.0f);
        *out++ = {a - side, {0, 0}, color};
        *out++ = {b - side, {1, 0}, color};
        *out++ = {b + side, {1, 1}, color};
        *out++ = {a + side, {0, 1}, color};
        // The cap is aligned to the axes, not to the segment, and sits at its far end b.
        const glm::vec3 x(half, 0, 0), y(0, half, 0);
        *out++ = {b - x - y, {0, 0}, color};
        *out++ = {b + x - y, {1, 0}, color};
        *out++ = {b + x + y, {1, 1}, color};
        *out++ = {b - x + y, {0, 1}, color};
    }
}

}  // namespace engine
