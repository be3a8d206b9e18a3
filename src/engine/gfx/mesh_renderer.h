#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/gfx/material.h"
#include "engine/gfx/renderer_component.h"

namespace engine {

struct MeshVertex {
    glm::vec3 position{0.0f};  // object space
    glm::vec2 uv{0.0f};
    Color color = Color::White();
};

/// How a mesh's indices join its vertices.
enum class MeshTopology : uint8_t {
    Triangles,  // three indices a triangle
    Lines,      // two indices a segment, drawn as a band of the renderer's line width
};

/// Vertices with colours and texture coordinates, joined by indices into triangles or line segments.
struct Mesh {
    std::string name;
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    MeshTopology topology = MeshTopology::Triangles;
};

/// Draws a mesh at its object's transform, with an optional texture, tinted.
class MeshRenderer : public RendererComponent {
public:
    void SetMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }
    const std::shared_ptr<Mesh>& GetMesh() const { return _mesh; }
    void SetTexture(std::shared_ptr<Texture> texture) { _texture = std::move(texture); }
    void SetColor(Color color) { _color = color; }
    Color GetColor() const { return _color; }
    /// Width of the bands that line meshes are drawn as, in world units.
    void SetLineWidth(float units) { _lineWidth = units; }
    float LineWidth() const { return _lineWidth; }
    const std::shared_ptr<Material>& SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }

    void Draw(DrawList& list) override;

private:
    void DrawLines(DrawList& list, const glm::mat4& world);

    std::shared_ptr<Mesh> _mesh;
    std::shared_ptr<Texture> _texture;
    std::shared_ptr<Material> _material;
    Color _color = Color::White();
    float _lineWidth = 0.05f;
    std::vector<uint32_t> _bandIndices;  // reused for line meshes
};

/// A polyline of a thickness in world units, in the object's space (or the world's), optionally closed.
class LineRenderer : public RendererComponent {
public:
    void SetPoints(std::vector<glm::vec3> points) { _points = std::move(points); }
    const std::vector<glm::vec3>& Points() const { return _points; }
    void SetWidth(float units) { _width = units; }
    void SetColor(Color color) { _color = color; }
    void SetLoop(bool loop) { _loop = loop; }
    void SetWorldSpace(bool world) { _worldSpace = world; }

    void Draw(DrawList& list) override;

private:
    std::vector<glm::vec3> _points;
    std::vector<uint32_t> _indices;  // reused
    float _width = 0.05f;
    Color _color = Color::White();
    bool _loop = false;
    bool _worldSpace = false;
};

}  // namespace engine
